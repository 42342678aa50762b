#pragma once
#include "link/commands/Business_Base.h"

// "CXZD": bill of a table. Bill types other than 0 and 1 leave "BillType" without a value.
class Business_Bill : public Business_Base {
public:
    Business_Bill(const QString& TableCode, int BillType);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("CXZD"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    int BillType() const { return m_BillType; }
    void setBillType(int value) { m_BillType = value; }

    // Reply: one "ItemList" element per bill line, and the bill's own values as children.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("ItemList")); }

private:
    QString m_TableCode;
    int m_BillType = 0;
};
