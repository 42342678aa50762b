#pragma once
#include "link/commands/Business_Base.h"

// "LINK": link check before the guest menu.
class Business_Link : public Business_Base {
public:
    Business_Link();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("LINK"); }
};
