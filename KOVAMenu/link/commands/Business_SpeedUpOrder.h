/*
 * Keeps a table code and the codes of the dishes to rush. setItemList replaces the whole list, and
 * RequestXML uses the table and list as they stand when it is called.
 */
#pragma once
#include "link/commands/Business_Base.h"
#include <QStringList>

// "CC": rush chosen dishes (a list of dish codes).
class Business_SpeedUpOrder : public Business_Base {
public:
    Business_SpeedUpOrder(const QString& TableCode, const QStringList& ItemList);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("CC"); }

    QString TableCode() const { return m_TableCode; }
    void setTableCode(const QString& value) { m_TableCode = value; }
    QStringList ItemList() const { return m_ItemList; }
    void setItemList(const QStringList& value) { m_ItemList = value; }

private:
    QString m_TableCode;
    QStringList m_ItemList;
};
