#pragma once
#include "link/commands/Business_Base.h"
#include <QVariantMap>
#include <QDateTime>

// "TC": cancel dishes. Each line is a record with "ItemCode", "Quantity" and "SgQuantity"; the
// request index is made once, when the command is made, so a retry repeats it.
class Business_CancelOrder : public Business_Base {
public:
    Business_CancelOrder(const QString& TableCode, const QString& ReasCode, const QString& AuthNo, const QList<QVariantMap>& ItemList);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("TC"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    QString ReasCode() const { return m_ReasCode; }
    void setReasCode(const QString& value) { m_ReasCode = value; }
    QString AuthNo() const { return m_AuthNo; }
    void setAuthNo(const QString& value) { m_AuthNo = value; }
    QList<QVariantMap> ItemList() const { return m_ItemList; }
    void setItemList(const QList<QVariantMap>& value) { m_ItemList = value; }
    QString PDAIndex() const { return m_PDAIndex; }
    void setPDAIndex(const QString& value) { m_PDAIndex = value; }

    // The terminal code followed by the local time as "yyyyMMddHHmmss" (24-hour clock, so
    // that two requests twelve hours apart never share an index).
    static QString makePDAIndex(const QString& devCode, const QDateTime& when);

private:
    QString m_TableCode;
    QString m_ReasCode;
    QString m_AuthNo;
    QList<QVariantMap> m_ItemList;
    QString m_PDAIndex;
};
