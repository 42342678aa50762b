/*
 * Passes the table code and the class codes to pointCodesDocument, with ClasList as list name and
 * Clas for entries.
 */
#include "link/commands/Business_SpeedUpOrder_CL.h"

Business_SpeedUpOrder_CL::Business_SpeedUpOrder_CL(const QString& TableCode, const QStringList& ClasList)
    : m_TableCode(TableCode), m_ClasList(ClasList)
{
}

QString Business_SpeedUpOrder_CL::RequestXML()
{
    return pointCodesDocument(m_TableCode, QStringLiteral("ClasList"), QStringLiteral("Clas"), m_ClasList);
}
