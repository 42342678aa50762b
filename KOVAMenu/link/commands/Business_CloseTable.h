/*
 * Keeps the code of the table to close; RequestXML reads it when called, so a later setTableCode
 * affects the next document built.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "CT": close a table.
class Business_CloseTable : public Business_Base {
public:
    explicit Business_CloseTable(const QString& TableCode);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("CT"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }

private:
    QString m_TableCode;
};
