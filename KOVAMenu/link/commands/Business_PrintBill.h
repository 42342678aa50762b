/*
 * Keeps the code of the table whose bill is to be printed; RequestXML puts the current value into
 * the document it builds.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "DYDC": print the bill.
class Business_PrintBill : public Business_Base {
public:
    explicit Business_PrintBill(const QString& TableCode);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("DYDC"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }

private:
    QString m_TableCode;
};
