#pragma once
#include "link/commands/Business_Base.h"

// "TEMPITEM": temporary dishes.
class Business_RefreshItem_TEMP : public Business_Base {
public:
    Business_RefreshItem_TEMP();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("TEMPITEM"); }

    // Reply: one "ItemList" element per temporary dish.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }
};
