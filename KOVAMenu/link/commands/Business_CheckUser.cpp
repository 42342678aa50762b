/*
 * Builds the CHKU request by adding the stored user code and then the password to the standard
 * root.
 */
#include "link/commands/Business_CheckUser.h"

Business_CheckUser::Business_CheckUser(const QString& UserCode, const QString& PWD)
    : m_UserCode(UserCode), m_PWD(PWD)
{
}

QString Business_CheckUser::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("UserCode"), m_UserCode);
    addValue(root, QStringLiteral("PWD"), m_PWD);
    return documentText(root);
}
