#pragma once
#include "link/commands/Business_Base.h"
#include "system/NumberText.h"

// "RVCount": are there new online reservations?
class Business_RVTip : public Business_Base {
public:
    Business_RVTip();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("RVCount"); }

    // Reply: "Msg" "1" means new reservations.
    static bool hasNewReservations(const QString& msg) { return kova::leadingInt(msg) == 1; }
};
