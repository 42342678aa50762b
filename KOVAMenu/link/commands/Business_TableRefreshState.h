#pragma once
#include "link/commands/Business_Base.h"

// "CTCX": states of all tables.
class Business_TableRefreshState : public Business_Base {
public:
    Business_TableRefreshState();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("CTCX"); }

    // Reply: one "PointList" element per table ("Code", "CurrStateFlg").
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("PointList")); }
};
