/*
 * Writes the table code and the quantity under the standard root.
 */
#include "link/commands/Business_ChangePropQty.h"

Business_ChangePropQty::Business_ChangePropQty(const QString& TableCode, const QString& PropQty)
    : m_TableCode(TableCode), m_PropQty(PropQty)
{
}

QString Business_ChangePropQty::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    // The element is spelled "PeopQty", unlike the member; the server sees this spelling.
    addValue(root, QStringLiteral("PeopQty"), m_PropQty);
    return documentText(root);
}
