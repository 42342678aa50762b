/*
 * Builds a request text from two table codes, written under the standard root as PointCode and
 * then DestPointCode, both passed on unchecked.
 */
#include "link/Business_TransAccounts.h"

Business_TransAccounts::Business_TransAccounts(const QString& TableCode, const QString& DestTableCode)
    : m_TableCode(TableCode), m_DestTableCode(DestTableCode)
{
}

QString Business_TransAccounts::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    addValue(root, QStringLiteral("DestPointCode"), m_DestTableCode);
    return documentText(root);
}
