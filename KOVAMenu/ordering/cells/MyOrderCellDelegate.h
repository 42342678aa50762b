#pragma once
#include <QtGlobal>

// What a line of the my-order list asks of its screen (a line id each). Optional.
class MyOrderCellDelegate {
public:
    virtual ~MyOrderCellDelegate() = default;
    virtual void itemSetting(int soldID) { Q_UNUSED(soldID); }
    virtual void itemDelete(int soldID) { Q_UNUSED(soldID); }
    virtual void itemSettingSetMeal(int soldID) { Q_UNUSED(soldID); }
};
