/*
 * Passes two table codes to pointToPointDocument, the source first and the destination second;
 * swapping them would reverse the direction.
 */
#include "link/commands/Business_TransAccounts.h"

Business_TransAccounts::Business_TransAccounts(const QString& TableCode, const QString& DestTableCode)
    : m_TableCode(TableCode), m_DestTableCode(DestTableCode)
{
}

QString Business_TransAccounts::RequestXML()
{
    return pointToPointDocument(m_TableCode, m_DestTableCode);
}
