#pragma once
#include "platform/TableView.h"
#include <QList>
#include <QString>

// One section of the making-method list: the dish's own methods (ID "0", "<专有>") or one
// making-method class of KVB_MOClass.
struct MakeMethClass {
    // Section id of the dish's own methods.
    static constexpr const char* OwnID = "0";

    QString ID;
    QString cName;
    bool bOpen = false;
    // Rows removed when the section was last closed, put back when it opens.
    QList<kova::IndexPath> indexPaths;
    int rowCount = 0;
};
