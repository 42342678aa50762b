/*
 * Computes an order's count, amount and making-method fees with three independent queries, then
 * adds the fees into the amount. A null database leaves the defaults, and makingFees stays
 * available so that amountText can show it as a share of the total.
 */
#include "ordering/models/OrderTotals.h"
#include "system/DBHelper.h"

OrderTotals OrderTotals::ofOrder(DBHelper* db, const QString& orderNO)
{
    OrderTotals totals;
    if (!db)
        return totals;
    {
        DBResultSet rs = db->queryData(
            QStringLiteral("SELECT SUM(mQty) FROM KVB_SOLDItem WHERE cOrderNO = ? AND IFNULL(iSetMealFlg, 0) IN (0, 2)"), {orderNO});
        // SUM over no rows still returns one row holding NULL, so the null check is what keeps the
        // "0".
        if (rs.next() && !rs.isNull(0))
            totals.count = rs.stringValue(0);
    }
    {
        // Needs no iSetMealFlg filter: SetMeal writes component lines at price 0, and the head
        // carries the whole price.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT SUM(mQty * mStdPr) FROM KVB_SOLDItem WHERE cOrderNO = ?"), {orderNO});
        if (rs.next())
            totals.amount = rs.doubleValue(0);
    }
    {
        // A making method counts when it is in KVB_MO with iChgMode 2 (first row of its code).
        DBResultSet rs = db->queryData(
            QStringLiteral("SELECT s.mQty, m.iChgMode, m.mMakeFee, m.iRelateQtyFlg FROM KVB_SOLDItemDetails d "
                           "JOIN KVB_SOLDItem s ON s.cSOLDID = d.cSOLDID ")
                + QLatin1String(MakingMethodJoin) + QStringLiteral("WHERE s.cOrderNO = ? AND d.iType = 2"),
            {orderNO});
        while (rs.next())
            totals.makingFees += makingFee(rs.intValue(1), rs.doubleValue(2), rs.intValue(3), rs.doubleValue(0));
    }
    totals.amount += totals.makingFees;
    return totals;
}

double OrderTotals::makingFee(int iChgMode, double mMakeFee, int iRelateQtyFlg, double qty)
{
    if (iChgMode != 2)
        return 0;
    // A fee of 2 on a line of 3 adds 6 with the flag at 1, otherwise 2.
    return iRelateQtyFlg == 1 ? mMakeFee * qty : mMakeFee;
}

QString OrderTotals::amountText(double amount, double makingFees)
{
    const QString feePart = makingFees > 0 ? QString::asprintf("(其中含制作费:￥ %.2f)", makingFees) : QString();
    return QString::asprintf("￥ %.2f  ", amount) + feePart;
}
