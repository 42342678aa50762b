#pragma once
#include "link/commands/Business_Base.h"

// "SJ": dish prices (no screen sends it).
class Business_RefreshItem_SJ : public Business_Base {
public:
    Business_RefreshItem_SJ();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("SJ"); }

    // Reply: one "ItemList" element per dish.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }
};
