/*
 * Keeps a user code and a password for one check request. The setters may replace either value at
 * any time before RequestXML, which reads whatever is stored then.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "CHKU": check a waiter's password (no screen sends it).
class Business_CheckUser : public Business_Base {
public:
    Business_CheckUser(const QString& UserCode, const QString& PWD);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("CHKU"); }

    QString UserCode() const { return m_UserCode; }
    void setUserCode(const QString& value) { m_UserCode = value; }
    QString PWD() const { return m_PWD; }
    void setPWD(const QString& value) { m_PWD = value; }

private:
    QString m_UserCode;
    QString m_PWD;
};
