/*
 * Builds the open-table request from five stored strings, sent in a different order from the
 * constructor's parameters.
 */
#include "link/commands/Business_OpenTable.h"

Business_OpenTable::Business_OpenTable(const QString& TableCode, const QString& UserCode, const QString& SellEmpCode, const QString& CustomerID, const QString& Number)
    : m_TableCode(TableCode), m_Number(Number), m_UseCode(UserCode), m_SellEmpCode(SellEmpCode), m_CustomerID(CustomerID)
{
}

QString Business_OpenTable::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    // Number is the constructor's last parameter but goes second in the document.
    addValue(root, QStringLiteral("PeopQty"), m_Number);
    // The field is spelled m_UseCode; the name in the document is UserCode.
    addValue(root, QStringLiteral("UserCode"), m_UseCode);
    addValue(root, QStringLiteral("SellEmpCode"), m_SellEmpCode);
    addValue(root, QStringLiteral("CustomerID"), m_CustomerID);
    return documentText(root);
}
