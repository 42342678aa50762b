#pragma once
#include "customer/panes/ItemClass_SmallClass.h"

// The small-class list of ItemClass_Def. Over the standard class tree; a touch anywhere on a row reports its class.
class ItemClass_Def_SmallClass : public ItemClass_SmallClass {
    Q_OBJECT
public:
    explicit ItemClass_Def_SmallClass(QWidget* parent = nullptr);
};
