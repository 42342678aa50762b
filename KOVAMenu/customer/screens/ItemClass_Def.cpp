/*
 * Ties the class picker to the KVB_ItemClass table and gives it the matching small-class pane.
 */
#include "customer/screens/ItemClass_Def.h"
#include "customer/panes/ItemClass_Def_SmallClass.h"

ItemClass_Def::ItemClass_Def(QObject* parent) : ItemClass_View(QStringLiteral("KVB_ItemClass"), parent) {}

ItemClass_SmallClass* ItemClass_Def::makeSmallClassView(QWidget* parent) { return new ItemClass_Def_SmallClass(parent); }
