/*
 * Builds the DYDC request, which adds just the table code, under the name PointCode.
 */
#include "link/commands/Business_PrintBill.h"

Business_PrintBill::Business_PrintBill(const QString& TableCode)
    : m_TableCode(TableCode)
{
}

QString Business_PrintBill::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    return documentText(root);
}
