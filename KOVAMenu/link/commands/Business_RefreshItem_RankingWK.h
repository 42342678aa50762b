#pragma once
#include "link/commands/Business_Base.h"

// "RANKWK": the other of the two dish rankings.
class Business_RefreshItem_RankingWK : public Business_Base {
public:
    Business_RefreshItem_RankingWK();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("RANKWK"); }

    // Reply: one "ItemList" element per ranked dish.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }
};
