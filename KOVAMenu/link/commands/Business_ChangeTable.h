/*
 * Keeps the two table codes that RequestXML turns into a document; swapping them reverses the
 * direction of the move.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "HT": move a table to another table.
class Business_ChangeTable : public Business_Base {
public:
    Business_ChangeTable(const QString& TableCode, const QString& DestTableCode);

    QString RequestXML() override;
    // The shared writer calls this virtual method, so the code here ends up in the root's "CMD"
    // attribute.
    QString CMD() const override { return QStringLiteral("HT"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    QString DestTableCode() const { return m_DestTableCode; }
    void setDestTableCode(const QString& value) { m_DestTableCode = value; }

private:
    QString m_TableCode;
    QString m_DestTableCode;
};
