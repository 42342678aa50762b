/*
 * Holds the three texts until RequestXML is called, so a value set before then is the one sent.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "XGMM": change a waiter's password (no screen sends it).
class Business_ChangePWD : public Business_Base {
public:
    // All three are QString, so the compiler will not notice the old and new password being
    // swapped.
    Business_ChangePWD(const QString& UserCode, const QString& OldPWD, const QString& NewPWD);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("XGMM"); }

    QString UserCode() const { return m_UserCode; }
    void setUserCode(const QString& value) { m_UserCode = value; }
    QString OldPWD() const { return m_OldPWD; }
    void setOldPWD(const QString& value) { m_OldPWD = value; }
    QString NewPWD() const { return m_NewPWD; }
    void setNewPWD(const QString& value) { m_NewPWD = value; }

private:
    QString m_UserCode;
    QString m_OldPWD;
    QString m_NewPWD;
};
