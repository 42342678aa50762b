/*
 * Builds the CT request, whose one added value is the table code, sent under the name PointCode.
 */
#include "link/commands/Business_CloseTable.h"

Business_CloseTable::Business_CloseTable(const QString& TableCode)
    : m_TableCode(TableCode)
{
}

QString Business_CloseTable::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    return documentText(root);
}
