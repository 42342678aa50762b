/*
 * Keeps the table, head count and two employee-related codes needed to open a booked table, all as
 * strings that RequestXML reads when called.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "YDKT": open a booked table.
class Business_OpenTable_Booked : public Business_Base {
public:
    // All parameters have the same type, so the compiler cannot catch a wrong order; Number goes
    // last.
    Business_OpenTable_Booked(const QString& TableCode, const QString& UserCode, const QString& SellEmpCode, const QString& Number);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("YDKT"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    QString Number() const { return m_Number; }
    void setNumber(const QString& value) { m_Number = value; }
    QString UseCode() const { return m_UseCode; }
    void setUseCode(const QString& value) { m_UseCode = value; }
    QString SellEmpCode() const { return m_SellEmpCode; }
    void setSellEmpCode(const QString& value) { m_SellEmpCode = value; }

private:
    QString m_TableCode;
    QString m_Number;
    // Sent under the name UserCode, despite the field's spelling.
    QString m_UseCode;
    QString m_SellEmpCode;
};
