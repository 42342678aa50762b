/*
 * Builds a request for one table with a list of codes, each the Code attribute of its own Clas
 * element; an empty list leaves ClasList without children.
 */
#include "link/Business_RiseOrder_CL.h"

Business_RiseOrder_CL::Business_RiseOrder_CL(const QString& TableCode, const QStringList& ClasList)
    : m_TableCode(TableCode), m_ClasList(ClasList)
{
}

QString Business_RiseOrder_CL::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    kova::XmlElement& list = addNoValue(root, QStringLiteral("ClasList"));
    for (const QString& code : m_ClasList)
        addNoValue(list, QStringLiteral("Clas")).setAttribute(QStringLiteral("Code"), code);
    return documentText(root);
}
