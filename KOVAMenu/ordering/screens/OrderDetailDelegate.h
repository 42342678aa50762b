#pragma once
#include <QString>
#include <QtGlobal>

// What a row of the order details list asks of its screen. All optional.
class OrderDetailDelegate {
public:
    virtual ~OrderDetailDelegate() = default;
    virtual void changeCount(int soldID, const QString& cCount, const QString& newZS) { Q_UNUSED(soldID); Q_UNUSED(cCount); Q_UNUSED(newZS); }
    virtual void infoChanged(int soldID, double newCount, double newZS) { Q_UNUSED(soldID); Q_UNUSED(newCount); Q_UNUSED(newZS); }
    virtual void itemSetting(int soldID) { Q_UNUSED(soldID); }
    virtual void itemDetail(int soldID, const QString& itemCode, int setMealFlag) { Q_UNUSED(soldID); Q_UNUSED(itemCode); Q_UNUSED(setMealFlag); }
    virtual void deleteItem(int iSno) { Q_UNUSED(iSno); }
};
