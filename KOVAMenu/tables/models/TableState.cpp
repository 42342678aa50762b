/*
 * Translates state numbers into labels and picture names, joins conditions for queries on
 * KVB_Point, and writes new states into that table. A condition carries its SQL text and its bound
 * values side by side, and joining has to keep both in the same order. The states written by the
 * refresh functions are the ones the state conditions filter on afterwards.
 */
#include "tables/models/TableState.h"
#include "system/NumberText.h"
#include "link/commands/Business_TableRefreshState.h"
#include "system/DBHelper.h"

namespace TableState {

// Relies on the enum running from 1 to 5 without gaps, with Free lowest and BuyBill highest.
bool isKnown(int state) { return state >= Free && state <= BuyBill; }

QString label(int state)
{
    switch (state) {
    case Free: return QStringLiteral("空闲");
    case Cleaning: return QStringLiteral("清扫");
    case InUse: return QStringLiteral("占用");
    case Booked: return QStringLiteral("预订");
    case BuyBill: return QStringLiteral("埋单");
    default: return QString();
    }
}

QString pictureName(int state)
{
    switch (state) {
    case Free: return QStringLiteral("tablestate_free");
    case Cleaning: return QStringLiteral("tablestate_cleaning");
    case InUse: return QStringLiteral("tablestate_inuse");
    case Booked: return QStringLiteral("tablestate_booked");
    case BuyBill: return QStringLiteral("tablestate_buybill");
    default: return QString();
    }
}

QString badgeName(int state)
{
    switch (state) {
    case Free: return QStringLiteral("Free");
    case Cleaning: return QStringLiteral("Clearing");
    case InUse: return QStringLiteral("InUse");
    case Booked: return QStringLiteral("Booked");
    case BuyBill: return QStringLiteral("BuyBill");
    default: return QString();
    }
}

} // namespace TableState

TableCondition TableCondition::both(const TableCondition& a, const TableCondition& b)
{
    // "1=1" is not empty, so the joined condition no longer counts as all and whereClause() still
    // yields a valid " WHERE 1=1".
    if (a.isAll() && b.isAll())
        return {QStringLiteral("1=1"), {}};
    if (a.isAll())
        return {QStringLiteral("(%1)").arg(b.sql), b.args};
    if (b.isAll())
        return {QStringLiteral("(%1)").arg(a.sql), a.args};
    // One arg() call fills both places in a single pass; chained calls would search the inserted
    // text again and alter a filter holding LIKE '%2%'. The values are joined in the same order as
    // the texts, since "?" marks are bound by position: area "A1" and state 3 give "(cAreaID = ?)
    // AND (iCurrStateFlg = ?)" with "A1", 3.
    return {QStringLiteral("(%1) AND (%2)").arg(a.sql, b.sql), a.args + b.args};
}

int TableStateRefresh::applyReply(DBHelper* db, bool success, const QString& replyXml)
{
    if (!db || !success)
        return 0;
    QList<DBStatement> updates;
    for (const QMap<QString, QString>& point : Business_TableRefreshState::ReplyList(replyXml)) {
        if (!point.contains(QStringLiteral("Code")))
            continue;
        // The invalid QVariant stands for NULL, which keeps a missing state apart from a state of
        // 0.
        const QVariant state = point.contains(QStringLiteral("CurrStateFlg"))
                                   ? QVariant(kova::leadingInt(point.value(QStringLiteral("CurrStateFlg"))))
                                   : QVariant();
        updates.append(DBStatement(QStringLiteral("update KVB_Point set iCurrStateFlg = ? where cCode = ?"),
                                   {state, point.value(QStringLiteral("Code"))}));
    }
    // Without a usable element the database helper is not called at all.
    if (updates.isEmpty())
        return 0;
    return db->execEach(updates);
}

// Changes just the local row; a later applyReply() that names this table overwrites it with the
// server's state. Without a database the answer is false.
bool TableStateRefresh::markInUse(DBHelper* db, const QString& tableCode)
{
    return db && db->execSql(QStringLiteral("update KVB_Point set iCurrStateFlg = ? where cCode = ?"),
                             {int(TableState::InUse), tableCode});
}
