/*
 * Builds the ZZCC request with the table code alone, as PointCode; no dish or class list goes
 * along.
 */
#include "link/commands/Business_SpeedUpOrder_ZZ.h"

Business_SpeedUpOrder_ZZ::Business_SpeedUpOrder_ZZ(const QString& TableCode)
    : m_TableCode(TableCode)
{
}

QString Business_SpeedUpOrder_ZZ::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    return documentText(root);
}
