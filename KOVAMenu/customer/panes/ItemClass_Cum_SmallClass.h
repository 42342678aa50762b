#pragma once
#include "customer/panes/ItemClass_SmallClass.h"

// The small-class list of ItemClass_Cum. Over the guest menus' custom class tree; only the name button of a row reports its class.
class ItemClass_Cum_SmallClass : public ItemClass_SmallClass {
    Q_OBJECT
public:
    explicit ItemClass_Cum_SmallClass(QWidget* parent = nullptr);
};
