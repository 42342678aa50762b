/*
 * Passes the table code and the class codes to pointCodesDocument, naming the list ClasList and
 * its entries Clas.
 */
#include "link/commands/Business_RiseOrder_CL.h"

Business_RiseOrder_CL::Business_RiseOrder_CL(const QString& TableCode, const QStringList& ClasList)
    : m_TableCode(TableCode), m_ClasList(ClasList)
{
}

QString Business_RiseOrder_CL::RequestXML()
{
    return pointCodesDocument(m_TableCode, QStringLiteral("ClasList"), QStringLiteral("Clas"), m_ClasList);
}
