/*
 * Builds a request for one table with a list of codes, each the Code attribute of its own Item
 * element; an empty list leaves ItemList without children.
 */
#include "link/Business_SpeedUpOrder.h"

Business_SpeedUpOrder::Business_SpeedUpOrder(const QString& TableCode, const QStringList& ItemList)
    : m_TableCode(TableCode), m_ItemList(ItemList)
{
}

QString Business_SpeedUpOrder::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    kova::XmlElement& list = addNoValue(root, QStringLiteral("ItemList"));
    for (const QString& code : m_ItemList)
        addNoValue(list, QStringLiteral("Item")).setAttribute(QStringLiteral("Code"), code);
    return documentText(root);
}
