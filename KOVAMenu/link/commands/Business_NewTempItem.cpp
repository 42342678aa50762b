/*
 * Builds the NEWTEMPITEM request from four stored strings describing a temporary dish.
 */
#include "link/commands/Business_NewTempItem.h"

Business_NewTempItem::Business_NewTempItem(const QString& cItemName, const QString& cUnitName, const QString& cPrice, const QString& cItemClassCode)
    : m_cItemName(cItemName), m_cUnitName(cUnitName), m_cPrice(cPrice), m_cItemClassCode(cItemClassCode)
{
}

QString Business_NewTempItem::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("cItemName"), m_cItemName);
    addValue(root, QStringLiteral("cUnitName"), m_cUnitName);
    // The class code goes ahead of the price here, although the constructor takes them the other
    // way round.
    addValue(root, QStringLiteral("cItemClassCode"), m_cItemClassCode);
    // The field is called cPrice, but the name in the document is mPrice.
    addValue(root, QStringLiteral("mPrice"), m_cPrice);
    return documentText(root);
}
