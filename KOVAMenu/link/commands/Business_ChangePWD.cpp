/*
 * Writes the user code, then the old and the new password, as children of the standard root; an
 * empty one goes out as "(null)".
 */
#include "link/commands/Business_ChangePWD.h"

Business_ChangePWD::Business_ChangePWD(const QString& UserCode, const QString& OldPWD, const QString& NewPWD)
    : m_UserCode(UserCode), m_OldPWD(OldPWD), m_NewPWD(NewPWD)
{
}

QString Business_ChangePWD::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("UserCode"), m_UserCode);
    addValue(root, QStringLiteral("OldPWD"), m_OldPWD);
    addValue(root, QStringLiteral("NewPWD"), m_NewPWD);
    return documentText(root);
}
