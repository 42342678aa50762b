#pragma once
#include "customer/screens/ItemClass_View.h"

// The class picker over the guest menus' custom class tree (KVB_ItemClass_Custom).
class ItemClass_Cum : public ItemClass_View {
    Q_OBJECT
public:
    explicit ItemClass_Cum(QObject* parent = nullptr);

protected:
    ItemClass_SmallClass* makeSmallClassView(QWidget* parent) override;
};
