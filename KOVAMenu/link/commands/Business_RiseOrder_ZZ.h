#pragma once
#include "link/commands/Business_Base.h"

// "ZZQC": call up a whole table (no screen sends it).
class Business_RiseOrder_ZZ : public Business_Base {
public:
    explicit Business_RiseOrder_ZZ(const QString& TableCode);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("ZZQC"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }

private:
    QString m_TableCode;
};
