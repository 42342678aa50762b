#pragma once
#include "link/commands/Business_Base.h"

// "GQ": sold-out dishes.
class Business_RefreshItem_GQ : public Business_Base {
public:
    Business_RefreshItem_GQ();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("GQ"); }

    // Reply: one "ItemList" element per dish.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }
};
