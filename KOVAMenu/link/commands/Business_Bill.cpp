/*
 * Builds the request for a table's bill from the table code and bill type held when RequestXML is
 * called.
 */
#include "link/commands/Business_Bill.h"

Business_Bill::Business_Bill(const QString& TableCode, int BillType)
    : m_TableCode(TableCode), m_BillType(BillType)
{
}

QString Business_Bill::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    // The element is written in both cases, so the document keeps its shape.
    if (m_BillType == 0 || m_BillType == 1)
        addValue(root, QStringLiteral("BillType"), QString::number(m_BillType));
    else
        addNoValue(root, QStringLiteral("BillType"));
    return documentText(root);
}
