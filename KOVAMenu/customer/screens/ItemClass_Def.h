#pragma once
#include "customer/screens/ItemClass_View.h"

// The class picker over the standard class tree (KVB_ItemClass).
class ItemClass_Def : public ItemClass_View {
    Q_OBJECT
public:
    explicit ItemClass_Def(QObject* parent = nullptr);

protected:
    ItemClass_SmallClass* makeSmallClassView(QWidget* parent) override;
};
