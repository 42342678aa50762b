/*
 * Builds the KHFW request from the stored table code, sent as PointCode, followed by the contact
 * text, sent as Contact.
 */
#include "link/commands/Business_CustomerCall.h"

Business_CustomerCall::Business_CustomerCall(const QString& TableCode, const QString& Contact)
    : m_TableCode(TableCode), m_Contact(Contact)
{
}

QString Business_CustomerCall::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), m_TableCode);
    addValue(root, QStringLiteral("Contact"), m_Contact);
    return documentText(root);
}
