#pragma once
#include "platform/TableView.h"
#include <QList>
#include <QString>
#include <QStringList>

// One section of the taste or request list: a class of KVB_RequestClass and the codes ticked
// in it, in the order they were ticked.
struct RequestClass {
    QString ID;   // cRequClasID
    QString cName;
    bool bOpen = true;
    // Rows removed when the section was last closed, put back when it opens.
    QList<kova::IndexPath> indexPaths;
    int rowCount = 0;
    // At most one entry of the class may be ticked.
    bool bSingleSelect = false;
    QStringList selectedList;
};
