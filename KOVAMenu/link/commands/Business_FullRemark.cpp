/*
 * Builds the KHYQ request from the table code, sent as PointCode, and the remark text, sent under
 * the name RemarkContent.
 */
#include "link/commands/Business_FullRemark.h"

Business_FullRemark::Business_FullRemark(const QString& TableCode, const QString& Remark)
    : m_TableCode(TableCode), m_Remark(Remark)
{
}

QString Business_FullRemark::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    addValue(root, QStringLiteral("RemarkContent"), m_Remark);
    return documentText(root);
}
