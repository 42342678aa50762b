#pragma once
#include "link/commands/Business_Base.h"

// "CXGX": database state poll (sent without progress dialog).
class Business_DbState : public Business_Base {
public:
    Business_DbState();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("CXGX"); }

    // What "UpdateFlg" says is to fetch.
    enum UpdateFlag { NothingToFetch = -1, DataFile = 0, MenuFile = 1, BothFiles = 2 };
    // Reply root attributes: "UpdateFlg" read as an integer (a reply without it has
    // nothing to fetch) and "DevCode", when present, the terminal code.
    static int UpdateFlg(const QString& xml);
    static std::optional<QString> ReplyDevCode(const QString& xml);
};
