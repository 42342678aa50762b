/*
 * Computes a reservation's totals in two queries: row count and dish amount first, then the making
 * fees, which OrderTotals works out per detail. Without a data helper the totals keep their
 * initial values.
 */
#include "reservations/models/RVTotals.h"
#include "ordering/models/OrderTotals.h"
#include "system/DBHelper.h"

RVTotals RVTotals::ofReservation(DBHelper* db, const QString& rvID)
{
    RVTotals totals;
    if (!db)
        return totals;
    {
        DBResultSet rs = db->queryData(QStringLiteral("SELECT count(*), sum(mQty * mStdPr) FROM Online_RVItem WHERE cRVID = ?"), {rvID});
        if (rs.next()) {
            totals.rows = rs.intValue(0);
            totals.amount = rs.doubleValue(1);
        }
    }
    {
        // Free texts carry the code "0", which no making method has, so they add nothing.
        DBResultSet rs = db->queryData(
            QStringLiteral("SELECT r.mQty, m.iChgMode, m.mMakeFee, m.iRelateQtyFlg FROM Online_RVItemDetails d "
                           "JOIN Online_RVItem r ON r.iRVItemID = d.iRVItemID AND r.cRVID = ? ")
                + QLatin1String(OrderTotals::MakingMethodJoin) + QStringLiteral("WHERE d.iType = 2"),
            {rvID});
        // The quantity is column 0 but the last argument of makingFee; keep both orders in step
        // when changing the SELECT.
        while (rs.next())
            totals.makingFees += OrderTotals::makingFee(rs.intValue(1), rs.doubleValue(2), rs.intValue(3), rs.doubleValue(0));
    }
    // amount includes the fees from here on: dishes of 25 and fees of 3 give 28, with makingFees
    // still 3, so callers must not add them again.
    totals.amount += totals.makingFees;
    return totals;
}

QString RVTotals::amountText() const { return OrderTotals::amountText(amount, makingFees); }
