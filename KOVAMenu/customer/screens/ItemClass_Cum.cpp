/*
 * Ties the class picker to the KVB_ItemClass_Custom table and gives it the matching small-class
 * pane.
 */
#include "customer/screens/ItemClass_Cum.h"
#include "customer/panes/ItemClass_Cum_SmallClass.h"

ItemClass_Cum::ItemClass_Cum(QObject* parent) : ItemClass_View(QStringLiteral("KVB_ItemClass_Custom"), parent) {}

ItemClass_SmallClass* ItemClass_Cum::makeSmallClassView(QWidget* parent) { return new ItemClass_Cum_SmallClass(parent); }
