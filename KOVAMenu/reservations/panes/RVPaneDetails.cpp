/*
 * Reads the stored details of one reservation dish row and type as code and name pairs, ordered by
 * detail id; without a database or a match the list is empty.
 */
#include "reservations/panes/RVPaneDetails.h"
#include "system/DBHelper.h"

QList<QPair<QString, QString>> rvStoredDetails(DBHelper* db, int iRVItemID, int type)
{
    QList<QPair<QString, QString>> rows;
    if (!db)
        return rows;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT cCode, cName FROM Online_RVItemDetails WHERE iRVItemID = ? AND iType = ? "
                                                  "ORDER BY iRVItemDetailsID"),
                                   {iRVItemID, type});
    while (rs.next())
        rows.append({rs.stringValue(0), rs.stringValue(1)});
    return rows;
}
