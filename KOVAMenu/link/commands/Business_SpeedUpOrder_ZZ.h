#pragma once
#include "link/commands/Business_Base.h"

// "ZZCC": rush a whole table (no screen sends it).
class Business_SpeedUpOrder_ZZ : public Business_Base {
public:
    explicit Business_SpeedUpOrder_ZZ(const QString& TableCode);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("ZZCC"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }

private:
    QString m_TableCode;
};
