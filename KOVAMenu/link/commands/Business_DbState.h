#pragma once
#include "link/commands/Business_Base.h"

// "CXGX": database state poll (sent without progress dialog).
class Business_DbState : public Business_Base {
public:
    Business_DbState();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("CXGX"); }

    // Reply root attributes: "UpdateFlg" read as an integer (-1 nothing to fetch, 0 data
    // file, 1 menu file, 2 both) and "DevCode", when present, the terminal code.
    static int UpdateFlg(const QString& xml) { return intValue(replyAttribute(xml, QStringLiteral("UpdateFlg"))); }
    static std::optional<QString> ReplyDevCode(const QString& xml);
};
