/*
 * Sets the shared list to the standard table, with row-touch reports.
 */
#include "customer/panes/ItemClass_Def_SmallClass.h"

ItemClass_Def_SmallClass::ItemClass_Def_SmallClass(QWidget* parent)
    : ItemClass_SmallClass(QStringLiteral("KVB_ItemClass"), true, parent)
{
}
