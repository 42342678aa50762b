/*
 * Builds the ClasList form of a table request: PointCode first, then one Clas element per code in
 * list order, duplicates included, as nothing here filters them.
 */
#include "link/Business_SpeedUpOrder_CL.h"

Business_SpeedUpOrder_CL::Business_SpeedUpOrder_CL(const QString& TableCode, const QStringList& ClasList)
    : m_TableCode(TableCode), m_ClasList(ClasList)
{
}

QString Business_SpeedUpOrder_CL::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    kova::XmlElement& list = addNoValue(root, QStringLiteral("ClasList"));
    for (const QString& code : m_ClasList)
        addNoValue(list, QStringLiteral("Clas")).setAttribute(QStringLiteral("Code"), code);
    return documentText(root);
}
