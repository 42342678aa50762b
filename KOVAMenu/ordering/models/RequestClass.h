#pragma once
#include "ordering/models/FoldingSection.h"
#include <QStringList>

// One section of the taste or request list: a class of KVB_RequestClass (ID cRequClasID)
// and the codes ticked in it, in the order they were ticked.
struct RequestClass : FoldingSection {
    RequestClass() { bOpen = true; }
    // At most one entry of the class may be ticked.
    bool bSingleSelect = false;
    QStringList selectedList;
};
