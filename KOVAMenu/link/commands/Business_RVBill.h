#pragma once
#include "link/commands/Business_Base.h"

// "RVBill": list of online reservations.
class Business_RVBill : public Business_Base {
public:
    Business_RVBill();

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("RVBill"); }

    // Reply: one "BillList" element per reservation.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("BillList")); }
};
