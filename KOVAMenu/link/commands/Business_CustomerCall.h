/*
 * Keeps a table code and a contact text for a service call. Both are plain strings that RequestXML
 * reads when called, so one object can be changed and used again.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "KHFW": a guest calls for service.
class Business_CustomerCall : public Business_Base {
public:
    Business_CustomerCall(const QString& TableCode, const QString& Contact);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("KHFW"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    QString Contact() const { return m_Contact; }
    void setContact(const QString& value) { m_Contact = value; }

private:
    QString m_TableCode;
    QString m_Contact;
};
