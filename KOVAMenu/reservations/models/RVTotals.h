#pragma once
#include <QString>

class DBHelper;

// Totals of one reservation's dishes (Online_RVItem), as the reservation screens show them.
// Making-method fees follow the ordering rule (OrderTotals::makingFee).
struct RVTotals {
    // Dish rows, not portions: one dish of quantity 5 counts 1.
    int rows = 0;
    // Sum of mQty x mStdPr, making-method fees included.
    double amount = 0;
    // The making-method fees within `amount`.
    double makingFees = 0;

    static RVTotals ofReservation(DBHelper* db, const QString& rvID);
    // "￥ 12.00  " followed by "(其中含制作费:￥ 2.00)" when there are fees.
    QString amountText() const;
};
