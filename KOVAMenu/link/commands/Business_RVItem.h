#pragma once
#include "link/commands/Business_Base.h"

// "RVItem": dishes of one online reservation.
class Business_RVItem : public Business_Base {
public:
    explicit Business_RVItem(const QString& rvID);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("RVItem"); }

    QString rvID() const { return m_rvID; }
    void setRvID(const QString& value) { m_rvID = value; }

    // Reply: one "ItemList" element per dish ("Code", "Qty").
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }

private:
    QString m_rvID;
};
