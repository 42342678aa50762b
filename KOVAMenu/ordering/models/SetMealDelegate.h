#pragma once
#include <QString>

// What the component views and the replacement list report to the set-meal choice. Every
// operation is optional (empty by default); positions are indexes into DefItems / OptItems.
class SetMealDelegate {
public:
    virtual ~SetMealDelegate() = default;
    virtual void defItemReplace(int index, const QString& itemCode) { Q_UNUSED(index); Q_UNUSED(itemCode); }
    virtual void defItemCancelReplace(int index) { Q_UNUSED(index); }
    virtual void optItemCountChange(int index, double newCount) { Q_UNUSED(index); Q_UNUSED(newCount); }
    virtual void optItemSelect(int index, bool isSelected) { Q_UNUSED(index); Q_UNUSED(isSelected); }
};
