/*
 * Builds the ZZQC request with the table code alone, as PointCode; no dish or class list goes
 * along.
 */
#include "link/commands/Business_RiseOrder_ZZ.h"

Business_RiseOrder_ZZ::Business_RiseOrder_ZZ(const QString& TableCode)
    : m_TableCode(TableCode)
{
}

QString Business_RiseOrder_ZZ::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    return documentText(root);
}
