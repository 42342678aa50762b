#pragma once
#include "link/commands/Business_Base.h"

// "RANKMM": one of the two dish rankings.
class Business_RefreshItem_RankingMM : public Business_Base {
public:
    Business_RefreshItem_RankingMM();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("RANKMM"); }

    // Reply: one "ItemList" element per ranked dish.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }
};
