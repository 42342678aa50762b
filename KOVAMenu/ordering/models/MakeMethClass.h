#pragma once
#include "ordering/models/FoldingSection.h"

// One section of the making-method list: the dish's own methods (ID "0", "<专有>") or one
// making-method class of KVB_MOClass.
struct MakeMethClass : FoldingSection {
    // Section id of the dish's own methods.
    static constexpr const char* OwnID = "0";
};
