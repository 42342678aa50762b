#pragma once
#include "link/commands/Business_Base.h"

// "CXHY": find members by a search text.
class Business_FindCoustomer : public Business_Base {
public:
    explicit Business_FindCoustomer(const QString& Filter);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("CXHY"); }

    QString Filter() const { return m_Filter; }
    void setFilter(const QString& value) { m_Filter = value; }

    // Reply: one "CustomerList" element per member.
    static QList<QMap<QString, QString>> ReplyList(const QString& xml) { return replyList(xml, QStringLiteral("CustomerList")); }

private:
    QString m_Filter;
};
