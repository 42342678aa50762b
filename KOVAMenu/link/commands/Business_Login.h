#pragma once
#include "link/commands/Business_Base.h"

// "DL": waiter login.
class Business_Login : public Business_Base {
public:
    Business_Login(const QString& UserCode, const QString& PWD);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("DL"); }

    QString UserCode() const { return m_UserCode; }
    void setUserCode(const QString& value) { m_UserCode = value; }
    QString PWD() const { return m_PWD; }
    void setPWD(const QString& value) { m_PWD = value; }

    // The login's fixed device note.
    static const char* const DevNote;
    // The application's build version (the project version when none was set).
    static QString appVersion();
    // Reply: the waiter's name and code and, when the reply has one, the terminal code the
    // server gives.
    static QString ReplyUserName(const QString& xml) { return replyChild(xml, QStringLiteral("UserName")); }
    static QString ReplyUserCode(const QString& xml) { return replyChild(xml, QStringLiteral("UserCode")); }
    static std::optional<QString> ReplyDevCode(const QString& xml);

private:
    QString m_UserCode;
    QString m_PWD;
};
