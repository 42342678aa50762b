/*
 * Keeps a table code and a quantity that RequestXML reads when called.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "XGTT": change the number of persons at a table.
class Business_ChangePropQty : public Business_Base {
public:
    Business_ChangePropQty(const QString& TableCode, const QString& PropQty);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("XGTT"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    // Held as text and never checked to be a number, so the caller must supply a valid one.
    QString PropQty() const { return m_PropQty; }
    void setPropQty(const QString& value) { m_PropQty = value; }

private:
    QString m_TableCode;
    QString m_PropQty;
};
