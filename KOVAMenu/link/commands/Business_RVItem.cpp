/*
 * Builds the RVItem request from terminalRoot and adds the reservation's identifier as RvID.
 */
#include "link/commands/Business_RVItem.h"

Business_RVItem::Business_RVItem(const QString& rvID)
    : m_rvID(rvID)
{
}

QString Business_RVItem::RequestXML()
{
    kova::XmlElement root = terminalRoot(CMD());
    addValue(root, QStringLiteral("RvID"), m_rvID);
    return documentText(root);
}
