#pragma once
#include <QString>

class DBHelper;

// Count and amount of one order of the local order book, as the ordering screens show them.
struct OrderTotals {
    // Sum of mQty over plain rows and set-meal components (heads left out), as the database
    // writes it; "0" when the order has no lines.
    QString count = QStringLiteral("0");
    // Sum of mQty x mStdPr, making-method fees included.
    double amount = 0;
    // The making-method fees within `amount`.
    double makingFees = 0;

    static OrderTotals ofOrder(DBHelper* db, const QString& orderNO);
    // "￥ 12.00  " followed by "(其中含制作费:￥ 2.00)" when there are fees.
    QString amountText() const;
};
