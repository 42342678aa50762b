#pragma once
#include "platform/TableView.h"
#include <QList>
#include <QString>

// One section of a dish-setting list that folds: its id and name, whether it is open, how
// many rows it has, and the rows taken out when it last closed.
struct FoldingSection {
    QString ID;
    QString cName;
    bool bOpen = false;
    // Rows removed when the section was last closed, put back when it opens.
    QList<kova::IndexPath> indexPaths;
    int rowCount = 0;
};
