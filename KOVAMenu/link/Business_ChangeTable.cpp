/*
 * Builds the request text for an action on two tables, sending the first as PointCode and the
 * second as DestPointCode.
 */
#include "link/Business_ChangeTable.h"

Business_ChangeTable::Business_ChangeTable(const QString& TableCode, const QString& DestTableCode)
    : m_TableCode(TableCode), m_DestTableCode(DestTableCode)
{
}

QString Business_ChangeTable::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    addValue(root, QStringLiteral("DestPointCode"), m_DestTableCode);
    return documentText(root);
}
