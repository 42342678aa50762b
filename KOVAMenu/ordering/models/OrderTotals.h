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
    QString amountText() const { return amountText(amount, makingFees); }
    static QString amountText(double amount, double makingFees);

    // What one making method (its KVB_MO row) adds to a line of quantity `qty`: its fee only
    // with iChgMode 2, times the quantity when iRelateQtyFlg is 1. Every order list uses this.
    static double makingFee(int iChgMode, double mMakeFee, int iRelateQtyFlg, double qty);
    // The KVB_MO row of a making method's code: the first one of that code.
    static constexpr const char* MakingMethodJoin = "JOIN KVB_MO m ON m.rowid = (SELECT rowid FROM KVB_MO WHERE cCode = d.cCode LIMIT 1) ";
};
