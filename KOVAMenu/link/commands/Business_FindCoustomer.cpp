/*
 * Builds the CXHY member search, sending the stored search text under the name CustomerFilter.
 */
#include "link/commands/Business_FindCoustomer.h"

Business_FindCoustomer::Business_FindCoustomer(const QString& Filter)
    : m_Filter(Filter)
{
}

QString Business_FindCoustomer::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("CustomerFilter"), m_Filter);
    return documentText(root);
}
