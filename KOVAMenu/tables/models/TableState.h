#pragma once
#include <QString>
#include <QVariantList>

class DBHelper;

// The table states the server keeps in KVB_Point.iCurrStateFlg, with their labels, picture
// names and the badge names of the waiter main screen. Any other value has none of these:
// a control showing such a table keeps what it showed before.
namespace TableState {

enum State { Free = 1, Cleaning = 2, InUse = 3, Booked = 4, BuyBill = 5 };

bool isKnown(int state);
// "空闲", "清扫", "占用", "预订", "埋单"; "" for any other value.
QString label(int state);
// "tablestate_free" ... "tablestate_buybill"; "" for any other value.
QString pictureName(int state);
// "Free", "Clearing", "InUse", "Booked", "BuyBill"; "" for any other value.
QString badgeName(int state);

} // namespace TableState

// One condition on KVB_Point: a piece of SQL and the values bound to its "?" marks. "All"
// is the empty condition. A server-made area filter (Filter.cWhere) is taken as the server
// wrote it; everything else the terminal knows is bound.
struct TableCondition {
    QString sql;
    QVariantList args;

    static TableCondition all() { return {}; }
    static TableCondition area(const QString& areaId) { return {QStringLiteral("cAreaID = ?"), {areaId}}; }
    static TableCondition state(int state) { return {QStringLiteral("iCurrStateFlg = ?"), {state}}; }
    // The condition text of a server-made area filter, used unchanged.
    static TableCondition serverWhere(const QString& cWhere) { return {cWhere, {}}; }

    bool isAll() const { return sql.trimmed().isEmpty(); }
    friend bool operator==(const TableCondition& a, const TableCondition& b) { return a.sql == b.sql && a.args == b.args; }

    // "(a) AND (b)", each side in parentheses so that a server filter holding OR stays one
    // condition; "1=1" when both are all.
    static TableCondition both(const TableCondition& a, const TableCondition& b);
    // " WHERE ..." for a query, or "" when the condition is all.
    QString whereClause() const { return isAll() ? QString() : QStringLiteral(" WHERE ") + sql; }
};

// The one apply step of a "CTCX" reply, shared by every screen that sends it (the waiter main
// screen, the order and reservation submit dialogs).
class TableStateRefresh {
public:
    // When success is set: every element of the reply's "PointList", in document order, sets
    // iCurrStateFlg of the KVB_Point row with that Code (a missing CurrStateFlg writes NULL;
    // an element without Code changes nothing). Each update stands alone: a failing one is
    // undone by itself and reported by the database helper, the others still apply. All run in
    // one transaction with a savepoint per table, so a long list costs one commit. Tables the
    // list does not name keep their state. Answers the number of updates that ran.
    static int applyReply(DBHelper* db, bool success, const QString& replyXml);

    // Marks one table in use right after the server opened it.
    static bool markInUse(DBHelper* db, const QString& tableCode);
};
