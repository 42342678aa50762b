#pragma once
#include "link/commands/Business_Base.h"

// "XL": sale-limited dishes.
class Business_RefreshItem_XL : public Business_Base {
public:
    Business_RefreshItem_XL();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("XL"); }

    // Reply: one "ItemList" element per dish.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }
};
