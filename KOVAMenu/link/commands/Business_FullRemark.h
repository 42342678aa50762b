/*
 * Keeps a table code and one remark that applies to the whole bill. Constructor and setters just
 * store the strings; RequestXML turns their current values into a document.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "KHYQ": whole-bill remark.
class Business_FullRemark : public Business_Base {
public:
    Business_FullRemark(const QString& TableCode, const QString& Remark);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("KHYQ"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    QString Remark() const { return m_Remark; }
    void setRemark(const QString& value) { m_Remark = value; }

private:
    QString m_TableCode;
    QString m_Remark;
};
