#pragma once
#include "platform/TableView.h"
#include <QList>
#include <QString>

// One big class of a class list: its small-class count and whether its rows are shown.
// The guest class pickers fill only the id and the name.
struct ItemBigClass {
    QString cBigClassID;
    QString cBigClassName;
    QString cBigClassFilter;   // nothing sets or reads it
    int iSmallClassCount = 0;
    bool bOpen = false;
    QList<kova::IndexPath> indexPaths;   // rows kept for an animated collapse
};

// The same record for the custom add-dishes class tree.
struct ItemBigClass_Pad {
    QString cBigClassID;
    QString cBigClassName;
    QString cBigClassFilter;
    int iSmallClassCount = 0;
    bool bOpen = false;
    QList<kova::IndexPath> indexPaths;
};
