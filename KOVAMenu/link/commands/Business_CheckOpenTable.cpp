/*
 * Sends a table code as the one child of the standard root; an empty code becomes "(null)".
 */
#include "link/commands/Business_CheckOpenTable.h"

Business_CheckOpenTable::Business_CheckOpenTable(const QString& TableCode)
    : m_TableCode(TableCode)
{
}

QString Business_CheckOpenTable::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    return documentText(root);
}
