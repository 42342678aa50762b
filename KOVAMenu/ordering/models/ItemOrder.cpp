/*
 * Keeps an order in database tables: its head in KVB_Order, its lines in KVB_SOLDItem and the
 * details of the lines in KVB_SOLDItemDetails. The object holds only the number, point and lock
 * flag of the current order; lines are read and written by SQL on each call. A set meal is a head
 * line with flag 1 and component lines with flag 2 that carry the head's id in iSno, while a plain
 * dish carries its own id there. Deleting, counting and requests rely on that shared iSno to reach
 * a whole group.
 */
#include "ordering/models/ItemOrder.h"
#include "platform/Clock.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <cmath>

namespace {
// Prices and quantities travel with two decimals, as the server's file holds them.
QString twoDecimals(double v) { return QString::number(v, 'f', 2); }

// Resolves to one second: 18:05:09 ends the number with 180509. Two orders started within the same
// second would get equal numbers, which makeOrderNO() steps past.
const char* const kOrderNOFormat = "yyyyMMdd-HHmmss";
}

const QString& ItemOrder::tempPointName()
{
    static const QString name = QStringLiteral("<临时>");
    return name;
}

// Constructing an ItemOrder touches the database: newOrderNO() takes over the stored temporary
// order or inserts a new one.
ItemOrder::ItemOrder(KOVASystem* system) : m_kvSystem(system ? system : KOVASystem::shared())
{
    newOrderNO();
}

// May be null, so the methods test the result and skip their database work without it.
DBHelper* ItemOrder::db() const { return m_kvSystem ? m_kvSystem->getDataHelper() : nullptr; }

QString ItemOrder::dishViewName(KOVASystem* system)
{
    // Both settings have to be on for the custom view; a null system gets the ordinary one.
    if (system && system->r_ShowCustomerMode() && system->r_AddOrderMode())
        return QStringLiteral("PadItemView_Custom");
    return QStringLiteral("ItemView");
}

// For text written straight into a statement: O'Neil becomes 'O''Neil'. Values bound to a ? must
// not go through here, or the quotes would become part of the value.
QString ItemOrder::sqlQuoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString ItemOrder::makeOrderNO() const
{
    QDateTime at = kova::Clock::now();
    DBHelper* helper = db();
    // The number names the order in the command and in its lines: never hand out one that a
    // stored order still carries.
    for (int guard = 0; guard < 86400; ++guard) {
        // Each clash moves the time on by one second: with numbers ending in 180509 and 180510
        // stored, the one ending in 180511 is returned. Without a database there is nothing to
        // compare with and the first number is taken.
        const QString number = at.toString(QLatin1String(kOrderNOFormat));
        if (!helper)
            return number;
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT 1 FROM KVB_Order WHERE cOrderNO = ? LIMIT 1"), {number});
        if (!rs.next())
            return number;
        at = at.addSecs(1);
    }
    return at.toString(QLatin1String(kOrderNOFormat));
}

void ItemOrder::newOrderNO()
{
    DBHelper* helper = db();
    QString number;
    bool found = false;
    if (helper) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cOrderNO, iLockFlg FROM KVB_Order WHERE cPointCode = ?"),
                                           {QString::fromLatin1(TempPointCode)});
        // An order already stored under the temporary point code is continued with its number and
        // lock flag, so its lines stay attached to it. Only when there is none is a number made
        // and a head row inserted.
        if (rs.next()) {
            number = rs.stringValue(0);
            m_bLock = rs.intValue(1) == 1;
            found = true;
        }
    }
    if (!found) {
        number = makeOrderNO();
        if (helper)
            helper->execSql(QStringLiteral("INSERT INTO KVB_Order (cOrderNO, cPointCode, cPointName, iLockFlg) VALUES (?, ?, ?, 0)"),
                            {number, QString::fromLatin1(TempPointCode), tempPointName()});
        m_bLock = false;
    }
    // Reached with or without a database; without one the new number lives only in this object.
    m_OrderNO = number;
    m_PointCode = QString::fromLatin1(TempPointCode);
    m_PointName = tempPointName();
}

void ItemOrder::refreshOrderNO(const QString& orderNO)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    DBResultSet rs = helper->queryData(
        QStringLiteral("SELECT cOrderNO, cPointCode, cPointName, iLockFlg FROM KVB_Order WHERE cOrderNO = ?"), {orderNO});
    // An unknown number leaves the current order as it was; the members change only once a row has
    // been found.
    if (!rs.next())
        return;
    m_OrderNO = rs.stringValue(0);
    m_PointCode = rs.stringValue(1);
    m_PointName = rs.stringValue(2);
    m_bLock = rs.intValue(3) == 1;
}

int ItemOrder::NewSOLDID() const
{
    DBHelper* helper = db();
    if (!helper)
        return 1;
    // The cast makes MAX compare numbers: as text, 9 would rank above 10. The search covers the
    // lines of all orders, so ids are unique across them. Nothing is reserved: two calls without
    // an insert between them give the same id, so addItem() counts on by itself for a set meal's
    // components.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT MAX(CAST(cSOLDID AS INTEGER)) FROM KVB_SOLDItem"));
    return rs.next() ? rs.intValue(0) + 1 : 1;
}

int ItemOrder::newSODLDeailsID() const
{
    DBHelper* helper = db();
    if (!helper)
        return 1;
    // As with line ids, nothing is reserved; whoever writes several details from one id has to
    // count on from it, as updateSOLDetail() does.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT MAX(CAST(cSOLDDetailsID AS INTEGER)) FROM KVB_SOLDItemDetails"));
    return rs.next() ? rs.intValue(0) + 1 : 1;
}

bool ItemOrder::existsItem(const QString& column, const QString& key) const
{
    return itemSOLDID(column, key) != -1;
}

// Answers -1 when the current order has no such line. Component lines (flag 2) are left out, so a
// dish that is present only inside a set meal counts as not ordered. IFNULL keeps lines with a
// NULL flag, because NULL <> 2 is not true in SQL and would drop them.
int ItemOrder::itemSOLDID(const QString& column, const QString& key) const
{
    DBHelper* helper = db();
    if (!helper)
        return -1;
    // column is one of our own names, never outside text.
    DBResultSet rs = helper->queryData(
        QStringLiteral("SELECT cSOLDID FROM KVB_SOLDItem WHERE cOrderNO = ? AND %1 = ? AND IFNULL(iSetMealFlg, 0) <> 2").arg(column),
        {m_OrderNO, key});
    return rs.next() ? rs.intValue(0) : -1;
}

// Asks the dish table, not the order line. A dish missing there answers 0, just like a plain one,
// which is why deletePlainLine() looks at the line's own flag again.
int ItemOrder::itemSetMealFlg(const QString& column, const QString& key) const
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT iSetMealFlg FROM KVB_Item WHERE %1 = ?").arg(column), {key});
    return rs.next() ? rs.intValue(0) : 0;
}

bool ItemOrder::existsItemByID(const QString& itemID) const { return existsItem(QStringLiteral("cItemID"), itemID); }
bool ItemOrder::existsItemByCode(const QString& code) const { return existsItem(QStringLiteral("cCode"), code); }
int ItemOrder::itemSOLDIDByID(const QString& itemID) const { return itemSOLDID(QStringLiteral("cItemID"), itemID); }
int ItemOrder::itemSOLDIDByCode(const QString& code) const { return itemSOLDID(QStringLiteral("cCode"), code); }
int ItemOrder::itemSetMealFlgByID(const QString& itemID) const { return itemSetMealFlg(QStringLiteral("cItemID"), itemID); }
int ItemOrder::itemSetMealFlgByCode(const QString& code) const { return itemSetMealFlg(QStringLiteral("cCode"), code); }

int ItemOrder::addItemByID(const QString& itemID) { return addItem(QStringLiteral("cItemID"), itemID, 1.0); }
int ItemOrder::addItemByID(const QString& itemID, double addCount) { return addItem(QStringLiteral("cItemID"), itemID, addCount); }
void ItemOrder::addItemByCode(const QString& code) { addItem(QStringLiteral("cCode"), code, 1.0); }

int ItemOrder::lineOfAdd(const QString& itemID, int returnedID) const
{
    DBHelper* helper = db();
    if (!helper)
        return -1;
    DBResultSet plain = helper->queryData(
        QStringLiteral("SELECT cSOLDID FROM KVB_SOLDItem WHERE cSOLDID = ? AND cOrderNO = ? AND cItemID = ? AND IFNULL(iSetMealFlg, 0) = 0"),
        {returnedID, m_OrderNO, itemID});
    if (plain.next())
        return plain.intValue(0);
    plain.close();
    // A set meal answers the id after its last line: its head is the group that line belongs to.
    DBResultSet head = helper->queryData(
        QStringLiteral("SELECT h.cSOLDID FROM KVB_SOLDItem l JOIN KVB_SOLDItem h ON h.cSOLDID = l.iSno AND h.cOrderNO = l.cOrderNO "
                       "WHERE l.cSOLDID = ? AND l.cOrderNO = ? AND h.cItemID = ? AND h.iSetMealFlg = 1"),
        {returnedID - 1, m_OrderNO, itemID});
    // Both queries also compare the dish id, so a neighbouring line that belongs to another dish
    // is not taken for the added one.
    return head.next() ? head.intValue(0) : -1;
}

// Inserts new lines even if the dish is already in the order; raising a count is the work of
// changeItemCount(). Returns the line id for a plain dish and the id after the last component for
// a set meal. When the dish is not found it returns the id that would have come next, so the
// result alone does not prove that a line was written; lineOfAdd() checks that.
int ItemOrder::addItem(const QString& column, const QString& key, double count)
{
    int n = NewSOLDID();
    DBHelper* helper = db();
    if (!helper)
        return n;
    DBResultSet dish = helper->queryData(
        QStringLiteral("SELECT cItemID, cName, cCode, cUnitName, cItemClasID, iSetMealFlg, mStdPr, cItemClasName FROM %1 WHERE %2 = ?")
            .arg(dishViewName(m_kvSystem), column),
        {key});
    if (!dish.next())
        return n;
    const QString cItemID = dish.stringValue(0);
    const QString cName = dish.stringValue(1);
    const QString cCode = dish.stringValue(2);
    const QString cUnitName = dish.stringValue(3);
    const QString cItemClasID = dish.stringValue(4);
    const int iSetMealFlg = dish.intValue(5);
    const double mStdPr = dish.doubleValue(6);
    const QString cItemClasName = dish.stringValue(7);
    dish.close();

    // The line's own id goes into iSno, making a plain dish a group of one. That lets
    // deleteItemBySno() treat it and a set meal alike.
    if (iSetMealFlg != 1) {
        helper->execSql(QStringLiteral("INSERT INTO KVB_SOLDItem (cSOLDID, cItemID, cName, cCode, cUnitName, cItemClasID, "
                                       "cItemClasName, iSetMealFlg, iChangeFlg, mStdPr, mQty, msQty, mQty_1, msQty_1, iSno, "
                                       "cPointCode, cReplacedItemCode, cSetMealCode, cOrderNO) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 1, 0, ?, ?, '', '', ?)"),
                        {n, cItemID, cName, cCode, cUnitName, cItemClasID, cItemClasName, iSetMealFlg, twoDecimals(mStdPr),
                         twoDecimals(count), n, m_PointCode, m_OrderNO});
        return n;
    }

    // A set meal: head and one line per default component, all or nothing.
    struct Component {
        QString cItemID, cCode, cName, cUnitName, cSetMealDTID;
        double mQty = 0;
    };
    QList<Component> components;
    double addPrice = 0;
    {
        DBResultSet rs = helper->queryData(
            QStringLiteral("SELECT cItemID, cCode, cName, cUnitName, cSetMealDTID, mQty, mOptionAddPr, iAddPriRelateQtyFlg "
                           "FROM SetMeal_Def WHERE cSetMealID = ?"),
            {cItemID});
        while (rs.next()) {
            Component c{rs.stringValue(0), rs.stringValue(1), rs.stringValue(2), rs.stringValue(3), rs.stringValue(4),
                        rs.doubleValue(5)};
            const double optionAdd = rs.doubleValue(6);
            // With the flag at 1 the surcharge counts per piece: 2.50 at quantity 2 adds 5.00.
            // Otherwise it is added once, as 2.50. The sum raises the price of one meal.
            addPrice += rs.intValue(7) == 1 ? optionAdd * c.mQty : optionAdd;
            components.append(c);
        }
    }
    QList<DBStatement> statements;
    // The head carries the whole price, surcharges included, and the components get 0.00, so a sum
    // over the lines counts the meal once. Its own code also goes into cSetMealCode, so a delete
    // by that code takes the head along with the components.
    statements.append(DBStatement(
        QStringLiteral("INSERT INTO KVB_SOLDItem (cSOLDID, cItemID, cName, cCode, cUnitName, cItemClasID, cItemClasName, mStdPr, "
                       "mQty, msQty, mQty_1, msQty_1, iSetMealFlg, iChangeFlg, cReplacedItemCode, cSetMealCode, iSno, cPointCode, "
                       "cOrderNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 0, 1, 0, '', ?, ?, ?, ?)"),
        {n, cItemID, cName, cCode, cUnitName, cItemClasID, cItemClasName, twoDecimals(mStdPr + addPrice), twoDecimals(count),
         cCode, n, m_PointCode, m_OrderNO}));
    int id = n;
    // Components take the ids right after the head and keep its id in iSno: head 10 gives 11, 12,
    // 13. They are filed under the head's class, not their own. mQty_1 keeps the quantity for one
    // meal, the base from which changeItemCount() works.
    for (const Component& c : components) {
        ++id;
        statements.append(DBStatement(
            QStringLiteral("INSERT INTO KVB_SOLDItem (cSOLDID, cItemID, cCode, cUnitName, cName, cItemClasID, cItemClasName, "
                           "mStdPr, mQty, mQty_1, msQty, msQty_1, iSetMealFlg, iChangeFlg, cReplacedItemCode, cSetMealCode, iSno, "
                           "cPointCode, cSetMealDTID, cOrderNO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, '0.00', ?, ?, 0, 0, 2, 0, '', ?, ?, ?, ?, ?)"),
            {id, c.cItemID, c.cCode, c.cUnitName, QString::fromLatin1(ComponentPrefix) + c.cName, cItemClasID, cItemClasName,
             twoDecimals(c.mQty), twoDecimals(c.mQty), cCode, n, m_PointCode, c.cSetMealDTID, m_OrderNO}));
    }
    helper->execSqls(statements);
    return id + 1;
}

void ItemOrder::deleteItemByID(const QString& itemID)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    // The dish's flag decides how much goes. A set meal is removed by its code, which takes each
    // copy of it in the order; a plain dish loses a single line, even if it stands there twice.
    if (itemSetMealFlgByID(itemID) != 0) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode FROM KVB_Item WHERE cItemID = ?"), {itemID});
        if (!rs.next())
            return;
        const QString code = rs.stringValue(0);
        rs.close();
        deleteItem(QStringLiteral("cSetMealCode"), code);
        return;
    }
    deletePlainLine(itemSOLDIDByID(itemID));
}

void ItemOrder::deleteItemByCode(const QString& code)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    // Same choice as in deleteItemByID(), but the code is already at hand and needs no lookup.
    if (itemSetMealFlgByCode(code) != 0) {
        deleteItem(QStringLiteral("cSetMealCode"), code);
        return;
    }
    deletePlainLine(itemSOLDIDByCode(code));
}

void ItemOrder::deletePlainLine(int soldID)
{
    DBHelper* helper = db();
    // -1 is the answer of itemSOLDID() for a dish that is not in the order.
    if (!helper || soldID == -1)
        return;
    // A set-meal head found here belongs to a set meal whose dish row is gone: deleting the head
    // alone would leave its lines without a head, so nothing goes.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT IFNULL(iSetMealFlg, 0) FROM KVB_SOLDItem WHERE cSOLDID = ?"), {soldID});
    if (!rs.next() || rs.intValue(0) != 0)
        return;
    rs.close();
    helper->execSql(QStringLiteral("DELETE FROM KVB_SOLDItemDetails WHERE cSOLDID = ?"), {soldID});
    helper->execSql(QStringLiteral("DELETE FROM KVB_SOLDItem WHERE cSOLDID = ?"), {soldID});
}

// Removes one plain line or one set meal with its components. Unlike a delete by code, another
// copy of the same meal stays, since it has its own iSno.
void ItemOrder::deleteItemBySno(int iSno)
{
    deleteItem(QStringLiteral("iSno"), QString::number(iSno));
}

QList<DBStatement> ItemOrder::deleteStatements(const QString& column, const QString& key) const
{
    // iSno compares as an integer, the codes as text; column is one of our own names.
    const QString match = column == QLatin1String("iSno") ? QStringLiteral("CAST(iSno AS INTEGER) = CAST(? AS INTEGER)")
                                                          : column + QStringLiteral(" = ?");
    // The details have to go first: their delete finds the line ids through KVB_SOLDItem, and once
    // the lines were gone it would match nothing and leave the details behind.
    return {
        DBStatement(QStringLiteral("DELETE FROM KVB_SOLDItemDetails WHERE cSOLDID IN "
                                   "(SELECT cSOLDID FROM KVB_SOLDItem WHERE cOrderNO = ? AND %1)").arg(match),
                    {m_OrderNO, key}),
        DBStatement(QStringLiteral("DELETE FROM KVB_SOLDItem WHERE cOrderNO = ? AND %1").arg(match), {m_OrderNO, key}),
    };
}

// Only builds the statements, so a caller can run them together with its own. They are bound to
// the order number current at this call; switching the order later does not change them.
QList<DBStatement> ItemOrder::deleteItemBySnoStatements(int iSno) const
{
    return deleteStatements(QStringLiteral("iSno"), QString::number(iSno));
}

void ItemOrder::deleteItem(const QString& column, const QString& key)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    for (const DBStatement& st : deleteStatements(column, key))
        helper->execSql(st.sql, st.args);
}

void ItemOrder::changeItemCount(int soldID, double newCount, double newZS)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT iSetMealFlg, cCode, iSno FROM KVB_SOLDItem WHERE cSOLDID = ?"), {soldID});
    if (!rs.next())
        return;
    const int flag = rs.intValue(0);
    const int iSno = rs.intValue(2);
    rs.close();
    // A set meal's head scales its whole group from the quantity for one meal, not from the
    // current one, so repeated changes do not build up. For a count of 3, a component with mQty_1
    // of 2 gets 6 and the head, with 1, gets 3. newZS is not used here.
    if (flag == 1) {
        helper->execSql(QStringLiteral("UPDATE KVB_SOLDItem SET mQty = ROUND(? * IFNULL(mQty_1, 1), 2) "
                                       "WHERE cOrderNO = ? AND CAST(iSno AS INTEGER) = ?"),
                        {newCount, m_OrderNO, iSno});
        return;
    }
    // Changes this line alone, also when it is a component. The count keeps two decimals, while
    // newZS is rounded to a whole number with halves away from zero: 1.5 is stored as 2.
    helper->execSql(QStringLiteral("UPDATE KVB_SOLDItem SET mQty = ?, msQty = ? WHERE cSOLDID = ?"),
                    {twoDecimals(newCount), QString::number(std::llround(newZS)), soldID});
}

void ItemOrder::updateSOLDetail(int soldID, int type, int newID, const QString& cCode, const QString& cName)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    const QString insert = QStringLiteral("INSERT INTO KVB_SOLDItemDetails (cSOLDDetailsID, cSOLDID, iType, cCode, cName, cID) "
                                          "VALUES (?, ?, ?, ?, ?, ?)");
    // With the setting on, a request made on one line is written to each line of its iSno group.
    // Other detail types, or the setting off, give a single row for the given line.
    if (type == DetailRequest && m_kvSystem && m_kvSystem->r_SetMealRequest()) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT iSno FROM KVB_SOLDItem WHERE cSOLDID = ?"), {soldID});
        if (!rs.next())
            return;
        const int iSno = rs.intValue(0);
        rs.close();
        // The line ids are collected first, so that reading is finished before the inserts begin.
        QList<int> rows;
        DBResultSet group = helper->queryData(QStringLiteral("SELECT cSOLDID FROM KVB_SOLDItem WHERE CAST(iSno AS INTEGER) = ?"), {iSno});
        while (group.next())
            rows.append(group.intValue(0));
        group.close();
        int id = newID;
        // Each copy needs its own detail id: newID 40 and a group of three lines use 40, 41 and
        // 42. The caller therefore has to fetch a fresh id before the next detail.
        for (int row : rows)
            helper->execSql(insert, {id++, row, type, cCode, cName, cCode});
        return;
    }
    helper->execSql(insert, {newID, soldID, type, cCode, cName, cCode});
}

void ItemOrder::deleteSOLDetail(int soldID)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    // With the setting on, details of iType 1 leave the whole group, whichever of its lines was
    // given. Other types on the sibling lines stay.
    if (m_kvSystem && m_kvSystem->r_SetMealRequest()) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT iSno FROM KVB_SOLDItem WHERE cSOLDID = ?"), {soldID});
        if (rs.next()) {
            const int iSno = rs.intValue(0);
            rs.close();
            helper->execSql(QStringLiteral("DELETE FROM KVB_SOLDItemDetails WHERE iType = 1 AND cSOLDID IN "
                                           "(SELECT cSOLDID FROM KVB_SOLDItem WHERE CAST(iSno AS INTEGER) = ?)"),
                            {iSno});
        }
    }
    // Runs in either case and clears the given line of its details of every type.
    helper->execSql(QStringLiteral("DELETE FROM KVB_SOLDItemDetails WHERE cSOLDID = ?"), {soldID});
}

void ItemOrder::deleteOrder()
{
    DBHelper* helper = db();
    if (!helper)
        return;
    // Goes from the details up to the head, because the details are found through the lines. The
    // object still carries the deleted number afterwards; newOrderNO() or refreshOrderNO() has to
    // give it a stored order before lines are added again.
    helper->execSqls({
        {"DELETE FROM KVB_SOLDItemDetails WHERE cSOLDID IN (SELECT cSOLDID FROM KVB_SOLDItem WHERE cOrderNO = ?)", {m_OrderNO}},
        {"DELETE FROM KVB_SOLDItem WHERE cOrderNO = ?", {m_OrderNO}},
        {"DELETE FROM KVB_Order WHERE cOrderNO = ?", {m_OrderNO}},
    });
}

void ItemOrder::clearOrder()
{
    DBHelper* helper = db();
    if (!helper)
        return;
    // The KVB_Order row stays, unlike in deleteOrder(), so number, point and lock flag remain
    // valid and new lines can follow at once.
    helper->execSqls({
        {"DELETE FROM KVB_SOLDItemDetails WHERE cSOLDID IN (SELECT cSOLDID FROM KVB_SOLDItem WHERE cOrderNO = ?)", {m_OrderNO}},
        {"DELETE FROM KVB_SOLDItem WHERE cOrderNO = ?", {m_OrderNO}},
    });
}

// The stored 1 is what newOrderNO() and refreshOrderNO() read back as locked. Without a database
// the lock holds only in this object.
void ItemOrder::lock()
{
    DBHelper* helper = db();
    if (helper)
        helper->execSql(QStringLiteral("UPDATE KVB_Order SET iLockFlg = 1 WHERE cOrderNO = ?"), {m_OrderNO});
    m_bLock = true;
}

// Tells whether the dish table knows the dish at all; whether it has been ordered is answered by
// existsItemByID().
bool ItemOrder::checkItemExist(const QString& itemID) const
{
    DBHelper* helper = db();
    if (!helper)
        return false;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT 1 FROM KVB_Item WHERE cItemID = ? LIMIT 1"), {itemID});
    return rs.next();
}
