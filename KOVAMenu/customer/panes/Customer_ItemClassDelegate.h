#pragma once
#include <QString>
#include <QtGlobal>

// What the class bars of the one-dish-per-page menu report.
class Customer_ItemClassDelegate {
public:
    virtual ~Customer_ItemClassDelegate() = default;
    // A sub-class was chosen; custom tells which class tree it belongs to (optional).
    virtual void SelectClass(bool custom, const QString& cSmallClasID) { Q_UNUSED(custom); Q_UNUSED(cSmallClasID); }
};
