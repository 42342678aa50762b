/*
 * Leaves the whole document to pointToPointDocument, which takes the command code from CMD.
 */
#include "link/commands/Business_ChangeTable.h"

Business_ChangeTable::Business_ChangeTable(const QString& TableCode, const QString& DestTableCode)
    : m_TableCode(TableCode), m_DestTableCode(DestTableCode)
{
}

QString Business_ChangeTable::RequestXML()
{
    return pointToPointDocument(m_TableCode, m_DestTableCode);
}
