#pragma once
#include "link/commands/Business_Base.h"

// "ITEM": dish prices and states.
class Business_RefreshItem : public Business_Base {
public:
    Business_RefreshItem();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("ITEM"); }

    // Reply: one "ItemList" element per dish.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }
};
