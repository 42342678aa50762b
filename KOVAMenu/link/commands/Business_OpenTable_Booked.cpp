/*
 * Builds the YDKT request for a booked table from four stored strings; unlike the plain open-table
 * request, it sends no CustomerID.
 */
#include "link/commands/Business_OpenTable_Booked.h"

Business_OpenTable_Booked::Business_OpenTable_Booked(const QString& TableCode, const QString& UserCode, const QString& SellEmpCode, const QString& Number)
    : m_TableCode(TableCode), m_Number(Number), m_UseCode(UserCode), m_SellEmpCode(SellEmpCode)
{
}

QString Business_OpenTable_Booked::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    // Number is the last constructor parameter but the second value in the document.
    addValue(root, QStringLiteral("PeopQty"), m_Number);
    addValue(root, QStringLiteral("UserCode"), m_UseCode);
    addValue(root, QStringLiteral("SellEmpCode"), m_SellEmpCode);
    return documentText(root);
}
