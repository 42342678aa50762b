/*
 * Builds the waiter login request and picks the terminal code out of the reply. The request
 * describes the device in root attributes and carries the login itself as added values.
 */
#include "link/commands/Business_Login.h"
#include "system/KOVAVersion.h"
#include <QCoreApplication>

Business_Login::Business_Login(const QString& UserCode, const QString& PWD)
    : m_UserCode(UserCode), m_PWD(PWD)
{
}

QString Business_Login::RequestXML()
{
    // The root is put together by hand here, not taken from standardRoot as in the other commands.
    kova::XmlElement root(QStringLiteral("Request"));
    root.setAttribute(QStringLiteral("DevID"), DevID());
    root.setAttribute(QStringLiteral("DevCode"), QString(""));
    root.setAttribute(QStringLiteral("DevVersion"), appVersion());
    root.setAttribute(QStringLiteral("DevNote"), QString::fromUtf8(DevNote));
    root.setAttribute(QStringLiteral("CMD"), CMD());
    addValue(root, QStringLiteral("UserCode"), m_UserCode);
    addValue(root, QStringLiteral("PWD"), m_PWD);
    return documentText(root);
}

const char* const Business_Login::DevNote = "iPad平板点餐系统2.0";

QString Business_Login::appVersion()
{
    // The kova:: prefix is needed: a bare appVersion() would find this member and recurse.
    return kova::appVersion();
}

std::optional<QString> Business_Login::ReplyDevCode(const QString& xml)
{
    const std::optional<kova::XmlElement> root = readReply(xml);
    // Here DevCode is a child element, whereas the CXGX reply has it as a root attribute. The
    // pointer refers into root, so root must outlive it.
    const kova::XmlElement* code = root ? root->firstChild(QStringLiteral("DevCode")) : nullptr;
    if (!code)
        return std::nullopt;
    return code->text();
}
