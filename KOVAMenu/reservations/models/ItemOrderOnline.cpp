/*
 * Reads and writes one online reservation through SQL, with m_rvID as the key of its dish rows and
 * m_orderNO as the key of its order row. addItem makes a separate row for each portion added, so a
 * dish can have several rows: getItemCount adds them up, setItemCount spreads a new total over
 * them, and modifyItemCount changes a single one. The data helper is fetched anew on each call;
 * when there is none, nothing is written to the tables and the queries answer a default.
 */
#include "reservations/models/ItemOrderOnline.h"
#include "platform/AlertView.h"
#include "platform/Log.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QList>
#include <QPair>
#include <cmath>

ItemOrderOnline::ItemOrderOnline(const QString& rvID, KOVASystem* system)
    : m_rvID(rvID), m_system(system ? system : KOVASystem::shared())
{
    // The point id from the reservation leads to the table's name and code. Both must be loaded
    // before newOrderNO, which copies them into a newly made order row.
    if (DBHelper* d = db()) {
        DBResultSet rv = d->queryData(QStringLiteral("SELECT cPointID FROM Online_RV WHERE cRvID = ? LIMIT 1"), {m_rvID});
        if (rv.next())
            m_pointID = rv.stringValue(0);
        rv.close();
        DBResultSet pt = d->queryData(QStringLiteral("SELECT cName, cCode FROM KVB_Point WHERE cPointID = ? LIMIT 1"), {m_pointID});
        if (pt.next()) {
            m_pointName = pt.stringValue(0);
            m_pointCode = pt.stringValue(1);
        }
    }
    newOrderNO();
}

DBHelper* ItemOrderOnline::db() const { return m_system ? m_system->getDataHelper() : nullptr; }

// Can be called repeatedly: the order number is the reservation id, and the row is inserted,
// unlocked, only when none has that number. An existing row keeps its stored table and lock flag.
void ItemOrderOnline::newOrderNO()
{
    m_orderNO = m_rvID;
    DBHelper* d = db();
    if (!d)
        return;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT count(*) FROM KVB_Order WHERE cOrderNO = ?"), {m_orderNO});
    const bool exists = rs.next() && rs.intValue(0) > 0;
    rs.close();
    if (!exists)
        d->execSql(QStringLiteral("INSERT INTO KVB_Order (cOrderNO, cPointCode, cPointName, iLockFlg) VALUES (?, ?, ?, 0)"),
                   {m_orderNO, m_pointCode, m_pointName});
}

// Marks the stored order row and mirrors the flag in m_bLock, so bLock() answers without a query.
void ItemOrderOnline::lock()
{
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("UPDATE KVB_Order SET iLockFlg = 1 WHERE cOrderNO = ?"), {m_orderNO});
    m_bLock = true;
}

bool ItemOrderOnline::deleteOrder()
{
    DBHelper* d = db();
    if (!d)
        return false;
    // The order of the statements matters: the details are found through the dish rows, so they
    // must go while those rows still exist.
    const bool ok = d->execSqls({
        {"DELETE FROM Online_RVItemDetails WHERE iRVItemID IN (SELECT iRVItemID FROM Online_RVItem WHERE cRVID = ?)", {m_rvID}},
        {"DELETE FROM Online_RVItem WHERE cRVID = ?", {m_rvID}},
        {"DELETE FROM Online_RV WHERE cRvID = ?", {m_rvID}},
        {"DELETE FROM KVB_Order WHERE cOrderNO = ?", {m_orderNO}},
    });
    if (!ok)
        kova::log(QStringLiteral("预订单[%1]删除失败").arg(m_rvID));
    return ok;
}

// Sums the quantities over the dish's rows: one row of 1 and one of 2 give 3.
double ItemOrderOnline::getItemCount(const QString& itemID) const
{
    DBHelper* d = db();
    if (!d)
        return 0;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT sum(mQty) FROM Online_RVItem WHERE cRVID = ? AND cItemID = ?"), {m_rvID, itemID});
    return rs.next() ? rs.doubleValue(0) : 0;
}

// Counts rows, not portions: a row with quantity 3 and another with quantity 1 give 2.
int ItemOrderOnline::getSumCount() const
{
    DBHelper* d = db();
    if (!d)
        return 0;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT count(*) FROM Online_RVItem WHERE cRVID = ?"), {m_rvID});
    return rs.next() ? rs.intValue(0) : 0;
}

// Numbers run within one reservation, from the largest iSno plus 1: 1, 2 and 5 give 6, so gaps are
// not filled. max() over no rows is NULL, hence the isNull test that starts an empty reservation
// at 1.
int ItemOrderOnline::newRVItemID() const
{
    DBHelper* d = db();
    if (!d)
        return 1;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT max(iSno) FROM Online_RVItem WHERE cRVID = ?"), {m_rvID});
    return rs.next() && !rs.isNull(0) ? rs.intValue(0) + 1 : 1;
}

// Copies the dish's present name, unit, class and price from ItemView into a new row with quantity
// 1. A sold-out or stopped dish is refused with an alert. The id is returned in those cases too,
// and for an unknown dish, so it does not prove that a row was written.
int ItemOrderOnline::addItem(const QString& itemID)
{
    const int id = newRVItemID();
    DBHelper* d = db();
    if (!d)
        return id;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT cItemID, cName, cCode, cUnitName, cItemClasID, iSetMealFlg, iSelloutFlg, "
                                                 "iStopFlg, mStdPr, cItemClasName FROM ItemView WHERE cItemID = ? LIMIT 1"),
                                  {itemID});
    if (!rs.next())
        return id;
    auto refuse = [](const QString& message) {
        auto* alert = new kova::AlertView(QStringLiteral("抱歉"), message, nullptr, QStringLiteral("好的"), {QStringLiteral("取消")});
        alert->show();
    };
    if (rs.intValue(QStringLiteral("iSelloutFlg")) == 1) {
        refuse(QStringLiteral("该菜品已经沽清"));
        return id;
    }
    if (rs.intValue(QStringLiteral("iStopFlg")) == 1) {
        refuse(QStringLiteral("该菜品已经停用"));
        return id;
    }
    // Rounded to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35.
    const double price = std::round(rs.doubleValue(QStringLiteral("mStdPr")) * 100.0) / 100.0;
    // The order must match the column list of the INSERT below. The id fills both iRVItemID and
    // iSno, the latter being what newRVItemID reads next time. All values are taken out before the
    // result set is closed.
    const QVariantList values{id, id, rs.stringValue(QStringLiteral("cItemID")), rs.stringValue(QStringLiteral("cName")),
                              rs.stringValue(QStringLiteral("cCode")), rs.stringValue(QStringLiteral("cUnitName")), price,
                              rs.stringValue(QStringLiteral("cItemClasID")), rs.stringValue(QStringLiteral("cItemClasName")),
                              1.0, 0.0, m_rvID};
    rs.close();
    d->execSql(QStringLiteral("INSERT INTO Online_RVItem (iRVItemID, iSno, cItemID, cItemName, cItemCode, cUnitName, mStdPr, "
                              "cItemClasID, cItemClasName, mQty, msQty, cRVID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
    return id;
}

bool ItemOrderOnline::existsItemByItemID(const QString& itemID) const
{
    DBHelper* d = db();
    if (!d)
        return false;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT count(*) FROM Online_RVItem WHERE cRVID = ? AND cItemID = ?"), {m_rvID, itemID});
    return rs.next() && rs.intValue(0) > 0;
}

void ItemOrderOnline::deleteItemByCode(const QString& itemID)
{
    // The details go with their dish, so a later dish on the same row id starts clean.
    if (DBHelper* d = db())
        d->execSqls({
            {"DELETE FROM Online_RVItemDetails WHERE iRVItemID IN "
             "(SELECT iRVItemID FROM Online_RVItem WHERE cRVID = ? AND cItemID = ?)",
             {m_rvID, itemID}},
            {"DELETE FROM Online_RVItem WHERE cRVID = ? AND cItemID = ?", {m_rvID, itemID}},
        });
}

// Works out the whole change first and writes it in one execSqls call. A count of zero or less is
// refused; removing a dish is the work of deleteItemByCode.
bool ItemOrderOnline::setItemCount(const QString& itemID, double count)
{
    DBHelper* d = db();
    if (!d || count <= 0)
        return false;
    QList<QPair<int, double>> rows;
    double sum = 0;
    {
        DBResultSet rs = d->queryData(QStringLiteral("SELECT iRVItemID, mQty FROM Online_RVItem WHERE cRVID = ? AND cItemID = ? ORDER BY iRVItemID"),
                                      {m_rvID, itemID});
        while (rs.next()) {
            rows.append({rs.intValue(0), rs.doubleValue(1)});
            sum += rows.last().second;
        }
    }
    if (rows.isEmpty())
        return false;
    QList<DBStatement> statements;
    // With rows of 2, 1 and 1 and a count of 2, the change is -2: the newest row goes and leaves
    // -1, the next goes and leaves 0, and the oldest keeps its 2. With a count of 6, the change of
    // +2 lands on the newest row, which becomes 3.
    double change = count - sum;
    for (qsizetype i = rows.size() - 1; i >= 0 && change != 0; --i) {
        const auto [rowID, qty] = rows.at(i);
        double next = qty + change;
        if (next <= 0 && i > 0) {
            // The portion goes with the row; what is left comes off the older rows.
            change = next;
            statements.append({"DELETE FROM Online_RVItemDetails WHERE iRVItemID = ?", {rowID}});
            statements.append({"DELETE FROM Online_RVItem WHERE cRVID = ? AND iRVItemID = ?", {m_rvID, rowID}});
            continue;
        }
        statements.append({"UPDATE Online_RVItem SET mQty = ? WHERE cRVID = ? AND iRVItemID = ?", {next, m_rvID, rowID}});
        change = 0;
    }
    // No statements means the rows already add up to the count, which is reported as success.
    return statements.isEmpty() || d->execSqls(statements);
}

// Unlike the dish row ids, this runs over the whole table. coalesce makes an empty table give 1,
// so 0 signals that no key could be read. The key is not reserved: insert one detail before asking
// for the next.
int ItemOrderOnline::getOnlineRVItemDetailsPrimaryKey() const
{
    DBHelper* d = db();
    if (!d)
        return 0;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT coalesce(max(iRVItemDetailsID), 0) FROM Online_RVItemDetails"));
    return rs.next() ? rs.intValue(0) + 1 : 0;
}

// Stores newID as given, so it must be unused. The code serves as both cID and cCode; details of
// type 2 are the ones RVTotals reads for making fees.
void ItemOrderOnline::updateSOLDetail(int rvItemID, int type, int newID, const QString& code, const QString& name, double price)
{
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("INSERT INTO Online_RVItemDetails (iRVItemDetailsID, iRVItemID, cID, cName, cCode, iType, mPrice) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {newID, rvItemID, code, name, code, type, qlonglong(std::llround(price))});
}

void ItemOrderOnline::deleteItemInfoByRVItemID(int rvItemID)
{
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("DELETE FROM Online_RVItemDetails WHERE iRVItemID = ?"), {rvItemID});
}

// The fields change only when the row is found; a miss leaves the former binding. m_rvID is
// untouched, so the dish methods keep working on the same reservation.
bool ItemOrderOnline::refreshOrderNO(const QString& orderNO)
{
    DBHelper* d = db();
    if (!d)
        return false;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT cPointCode, cPointName, cOrderNO, iLockFlg FROM KVB_Order WHERE cOrderNO = ? LIMIT 1"),
                                  {orderNO});
    if (!rs.next())
        return false;
    m_pointCode = rs.stringValue(0);
    m_pointName = rs.stringValue(1);
    m_orderNO = rs.stringValue(2);
    m_bLock = rs.intValue(3) == 1;
    return true;
}

// Sets one row and leaves the dish's other rows alone, whereas setItemCount takes the dish's
// total. The count is written unchecked, and zero does not remove the row.
void ItemOrderOnline::modifyItemCount(int rvItemID, double count)
{
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("UPDATE Online_RVItem SET mQty = ? WHERE cRVID = ? AND iRVItemID = ?"), {count, m_rvID, rvItemID});
}

// The cast cuts off the fraction: 2.9 is stored as 2.
void ItemOrderOnline::modifyItemZS(int rvItemID, double count)
{
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("UPDATE Online_RVItem SET msQty = ? WHERE cRVID = ? AND iRVItemID = ?"),
                   {qlonglong(count), m_rvID, rvItemID});
}

void ItemOrderOnline::deleteItemInfoBytemID(const QString& itemID)
{
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("DELETE FROM Online_RVItemDetails WHERE iRVItemID = "
                                  "(SELECT iRVItemID FROM Online_RVItem WHERE cRVID = ? AND cItemID = ? LIMIT 1)"),
                   {m_rvID, itemID});
}
