/*
 * Fills a set-meal component from query rows in two ways: fromDefinition() builds a new one from
 * its own row, and takeDish() later swaps only the dish in it, leaving the defined code, quantity
 * and price as the reference.
 */
#include "ordering/models/SetMealItem.h"
#include "system/DBHelper.h"

SetMealItem SetMealItem::fromDefinition(const DBResultSet& row, const QString& setMealID, bool required)
{
    SetMealItem c;
    c.cSetMealDTID = row.stringValue(QStringLiteral("cSetMealDTID"));
    c.cSetMealID = setMealID;
    c.cItemCode = row.stringValue(QStringLiteral("cCode"));
    c.cRepItemCode = c.cItemCode;
    c.cItemID = row.stringValue(QStringLiteral("cItemID"));
    c.cItemName = row.stringValue(QStringLiteral("cName"));
    c.cItemUnitName = row.stringValue(QStringLiteral("cUnitName"));
    c.mItemCount = row.doubleValue(QStringLiteral("mQty"));
    c.mCount = c.mItemCount;
    c.iReqdFlage = required ? 1 : 0;
    c.bSelected = required;
    // Optional components get 0 here, whatever their row holds.
    c.iRepCount = required ? row.intValue(QStringLiteral("iRepCount")) : 0;
    c.mItemPrice = row.doubleValue(QStringLiteral("mStdPr"));
    c.mOptionAddPro = row.doubleValue(QStringLiteral("mOptionAddPr"));
    c.iAddPriRelateQt = row.intValue(QStringLiteral("iAddPriRelateQtyFlg"));
    return c;
}

// cRepItemCode stays, so isReplaced() turns true for a different code and false again once the
// component's own row is taken. Quantity and added price change with the dish.
void SetMealItem::takeDish(const DBResultSet& row)
{
    cItemCode = row.stringValue(QStringLiteral("cCode"));
    cItemID = row.stringValue(QStringLiteral("cItemID"));
    cItemName = row.stringValue(QStringLiteral("cName"));
    cItemUnitName = row.stringValue(QStringLiteral("cUnitName"));
    mCount = row.doubleValue(QStringLiteral("mQty"));
    mOptionAddPro = row.doubleValue(QStringLiteral("mOptionAddPr"));
    iAddPriRelateQt = row.intValue(QStringLiteral("iAddPriRelateQtyFlg"));
}
