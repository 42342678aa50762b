/*
 * Passes the table code and the dish codes to pointCodesDocument, naming the list ItemList and its
 * entries Item.
 */
#include "link/commands/Business_RiseOrder.h"

Business_RiseOrder::Business_RiseOrder(const QString& TableCode, const QStringList& ItemList)
    : m_TableCode(TableCode), m_ItemList(ItemList)
{
}

QString Business_RiseOrder::RequestXML()
{
    return pointCodesDocument(m_TableCode, QStringLiteral("ItemList"), QStringLiteral("Item"), m_ItemList);
}
