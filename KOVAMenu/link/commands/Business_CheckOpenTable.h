#pragma once
#include "link/commands/Business_Base.h"
#include "system/NumberText.h"

// "THKX": is the table open?
class Business_CheckOpenTable : public Business_Base {
public:
    explicit Business_CheckOpenTable(const QString& TableCode);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("THKX"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }

    // Reply: "Msg" read as an integer; 1 means the table is not open.
    static bool isTableNotOpen(const QString& msg) { return kova::leadingInt(msg) == 1; }

private:
    QString m_TableCode;
};
