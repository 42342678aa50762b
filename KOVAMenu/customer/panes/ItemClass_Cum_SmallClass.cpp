/*
 * Sets the shared list to the custom table, without row-touch reports.
 */
#include "customer/panes/ItemClass_Cum_SmallClass.h"

ItemClass_Cum_SmallClass::ItemClass_Cum_SmallClass(QWidget* parent)
    : ItemClass_SmallClass(QStringLiteral("KVB_ItemClass_Custom"), false, parent)
{
}
