/*
 * Keeps the name, unit, price and class code of a dish to be added. All four are strings, and
 * RequestXML reads them when called.
 */
#pragma once
#include "link/commands/Business_Base.h"

// "NEWTEMPITEM": add a temporary dish. The price goes last in the document.
class Business_NewTempItem : public Business_Base {
public:
    // The four parameters share one type, so swapped arguments still compile; the price comes
    // third here and the class code last.
    Business_NewTempItem(const QString& cItemName, const QString& cUnitName, const QString& cPrice, const QString& cItemClassCode);

    QString RequestXML() override;
    QString CMD() const override { return QStringLiteral("NEWTEMPITEM"); }

    QString cItemName() const { return m_cItemName; }
    void setCItemName(const QString& value) { m_cItemName = value; }
    QString cUnitName() const { return m_cUnitName; }
    void setCUnitName(const QString& value) { m_cUnitName = value; }
    QString cPrice() const { return m_cPrice; }
    void setCPrice(const QString& value) { m_cPrice = value; }
    QString cItemClassCode() const { return m_cItemClassCode; }
    void setCItemClassCode(const QString& value) { m_cItemClassCode = value; }

private:
    QString m_cItemName;
    QString m_cUnitName;
    // Kept as text and passed on without any number conversion in this class.
    QString m_cPrice;
    QString m_cItemClassCode;
};
