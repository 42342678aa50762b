/*
 * Holds one set meal while it is being composed and turns it into order rows. read loads the dish
 * with its default components and options, and readStored then lays the choices of an already
 * ordered meal over them, so it has to follow read. Replacing a component, cancelling that and
 * ticking options change only the object. insertStatements finally produces the rows from that
 * state without running them, which leaves the transaction to the caller.
 */
#include "ordering/models/SetMeal.h"
#include "system/DBHelper.h"

namespace {

const QString kDefColumns = QStringLiteral(
    "cSetMealDTID,cSetMealID,cItemID,cCode,cName,cUnitName,cDesp,mQty,mStdPr,cItemClasID,cItemClasName,"
    "mOptionAddPr,iAddPriRelateQtyFlg,iRepCount,bPic1");
const QString kOptColumns = QStringLiteral(
    "cSetMealDTID,cSetMealID,cItemID,cCode,cName,cUnitName,cDesp,mQty,mStdPr,cItemClasID,cItemClasName,"
    "mOptionAddPr,iAddPriRelateQtyFlg,bPic1");

// Amounts go into the order tables with two decimals.
QString amount(double value) { return QString::number(value, 'f', 2); }

} // namespace

// Everything held before is discarded first, so a null database or an unknown code leaves an empty
// set meal with quantity 1 and no components.
void SetMeal::read(DBHelper* db, const QString& setMealCode)
{
    *this = SetMeal();
    mQty = 1;
    if (!db)
        return;
    DBResultSet dish = db->queryData(
        QStringLiteral("SELECT cItemID,cCode,cName,cItemClasID,cItemClasName,cUnitName,mStdPr,EditOptQtyFlg  FROM ItemView WHERE cCode = ?"),
        {setMealCode});
    if (!dish.next())
        return;
    cSetMealID = dish.stringValue(QStringLiteral("cItemID"));
    cItemCode = dish.stringValue(QStringLiteral("cCode"));
    cItemName = dish.stringValue(QStringLiteral("cName"));
    cItemClasID = dish.stringValue(QStringLiteral("cItemClasID"));
    cItemClasName = dish.stringValue(QStringLiteral("cItemClasName"));
    cUnitName = dish.stringValue(QStringLiteral("cUnitName"));
    mStdPr = dish.doubleValue(QStringLiteral("mStdPr"));
    iEditOptFlg = dish.intValue(QStringLiteral("EditOptQtyFlg"));
    dish.close();

    DBResultSet defs = db->queryData(QStringLiteral("SELECT %1  FROM SetMeal_Def WHERE cSetMealID = ?").arg(kDefColumns), {cSetMealID});
    while (defs.next())
        DefItems.append(SetMealItem::fromDefinition(defs, cSetMealID, true));
    DBResultSet opts = db->queryData(
        QStringLiteral("SELECT %1  FROM SetMeal_Opt WHERE cSetMealID = ? order by mOptionAddPr").arg(kOptColumns), {cSetMealID});
    while (opts.next())
        OptItems.append(SetMealItem::fromDefinition(opts, cSetMealID, false));
}

// Returns the group number (iSno) of the stored meal, or 0 when the database is null or the row is
// gone; in those cases the object is left untouched.
int SetMeal::readStored(DBHelper* db, int soldID)
{
    if (!db)
        return 0;
    DBResultSet head = db->queryData(QStringLiteral("select * from KVB_SOLDItem WHERE cSOLDID=?"), {soldID});
    if (!head.next())
        return 0;
    const int sno = head.intValue(QStringLiteral("iSno"));
    iSOLDID = soldID;
    mQty = head.doubleValue(QStringLiteral("mQty"));
    msQty = head.doubleValue(QStringLiteral("msQty"));
    head.close();

    for (SetMealItem& c : DefItems) {
        // The stored row keeps the default dish in cReplacedItemCode and the dish served instead
        // in cCode. The match therefore needs cItemCode to be still the default one, as read
        // leaves it.
        DBResultSet line = db->queryData(
            QStringLiteral("select * from KVB_SOLDItem WHERE iSno=?  and iChangeFlg=1 and cReplacedItemCode=? "), {sno, c.cItemCode});
        if (!line.next())
            continue;
        const QString code = line.stringValue(QStringLiteral("cCode"));
        line.close();
        // The replacement's data comes from SetMeal_Rep and not from the order row; if that dish
        // is not listed there for this component, the default stays.
        DBResultSet rep = db->queryData(QStringLiteral("select * from SetMeal_Rep where cSetMealDTID=? and cCode=?"),
                                        {c.cSetMealDTID, code});
        if (rep.next())
            c.takeDish(rep);
    }
    for (SetMealItem& c : OptItems) {
        // mQty_1 is the amount per single set meal, which is what mCount means; mQty is already
        // multiplied by the number of meals.
        DBResultSet line = db->queryData(
            QStringLiteral("select mQty_1 from KVB_SOLDItem WHERE iSno=? and iChangeFlg=2 and cCode=?"), {sno, c.cItemCode});
        if (!line.next())
            continue;
        c.bSelected = true;
        c.mCount = line.doubleValue(QStringLiteral("mQty_1"));
    }
    return sno;
}

// `p` is a position in DefItems. A bad position, or a code not offered for that component, returns
// false and changes nothing.
bool SetMeal::replaceDefItem(DBHelper* db, int p, const QString& code)
{
    if (!db || p < 0 || p >= DefItems.size())
        return false;
    SetMealItem& c = DefItems[p];
    DBResultSet rep = db->queryData(
        QStringLiteral("select cItemID,cName,cUnitName,cCode,mQty,mOptionAddPr,iAddPriRelateQtyFlg from SetMeal_Rep where cSetMealDTID=? and cCode=?"),
        {c.cSetMealDTID, code});
    if (!rep.next())
        return false;
    c.takeDish(rep);
    return true;
}

// Undoes a replacement by reading the component's own definition row again, found by its
// cSetMealDTID, so no copy of the default dish has to be kept.
bool SetMeal::cancelReplace(DBHelper* db, int p)
{
    if (!db || p < 0 || p >= DefItems.size())
        return false;
    SetMealItem& c = DefItems[p];
    DBResultSet def = db->queryData(
        QStringLiteral("SELECT cItemID,cCode,cName,cUnitName,mQty,mOptionAddPr,iAddPriRelateQtyFlg FROM SetMeal_Def WHERE cSetMealDTID=?"),
        {c.cSetMealDTID});
    if (!def.next())
        return false;
    c.takeDish(def);
    return true;
}

double SetMeal::addedPrice() const
{
    double added = 0;
    for (const SetMealItem& c : DefItems)
        added += c.addedPrice();
    for (const SetMealItem& c : OptItems)
        if (c.bSelected)
            added += c.addedPrice();
    return added;
}

// Only stores the sum for reading later; insertStatements works it out afresh and does not depend
// on this call.
double SetMeal::refreshPrice()
{
    mOptionAddPro = addedPrice();
    return mOptionAddPro;
}

// Gives the head first, then every default component, then the ticked options, with consecutive
// ids. With firstID 10, two components and one ticked option the rows get ids 10 to 13. `group`
// goes into iSno of each row and ties them together.
QList<DBStatement> SetMeal::insertStatements(int firstID, int group, const QString& pointCode, const QString& orderNO) const
{
    static const QString insertHead = QStringLiteral(
        "INSERT INTO KVB_SOLDItem (cSOLDID,cItemID,cName,cCode,cUnitName,cItemClasID,cItemClasName,mStdPr,mQty,msQty,"
        "mQty_1,msQty_1,iSetMealFlg,iChangeFlg,cReplacedItemCode,cSetMealCode,iSno,cPointCode,cOrderNO) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    static const QString insertLine = QStringLiteral(
        "INSERT INTO KVB_SOLDItem (cSOLDID,cItemID,cName,cCode,cUnitName,cItemClasID,cItemClasName,mStdPr,mQty,msQty,"
        "mQty_1,msQty_1,iSetMealFlg,iChangeFlg,cReplacedItemCode,cSetMealCode,iSno,cPointCode,cSetMealDTID,cOrderNO) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

    QList<DBStatement> rows;
    int id = firstID;
    // The head alone bears the price, extras included: a standard price of 50 with extras of 6 is
    // stored as "56.00".
    rows.append(DBStatement(insertHead, {id++, cSetMealID, cItemName, cItemCode, cUnitName, cItemClasID, cItemClasName,
                                         amount(mStdPr + addedPrice()), amount(mQty), amount(msQty), amount(1), amount(0),
                                         1, 0, QString(), cItemCode, group, pointCode, orderNO}));
    // Captures `id` and `rows` by reference, so each call goes on from the last id. The class
    // written is the set meal's, not the component's. With mCount 2 and three meals, mQty is
    // "6.00" and mQty_1 "2.00".
    auto line = [&](const SetMealItem& c, const QString& name, int changeFlg) {
        rows.append(DBStatement(insertLine, {id++, c.cItemID, name, c.cItemCode, c.cItemUnitName, cItemClasID, cItemClasName,
                                             amount(0), amount(c.mCount * mQty), amount(0), amount(c.mCount), amount(0),
                                             2, changeFlg, c.cRepItemCode, cItemCode, group, pointCode, c.cSetMealDTID, orderNO}));
    };
    const QString prefix = QStringLiteral("  >");
    // The change flag is what readStored searches by later: 1 for a replaced component, 2 for a
    // chosen option below. Default components get 0 and need no restoring.
    for (const SetMealItem& c : DefItems) {
        if (c.isReplaced())
            line(c, prefix + QStringLiteral("[替]") + c.cItemName, 1);
        else
            line(c, prefix + c.cItemName, 0);
    }
    for (const SetMealItem& c : OptItems)
        if (c.bSelected)
            line(c, prefix + QStringLiteral("[选]") + c.cItemName, 2);
    return rows;
}
