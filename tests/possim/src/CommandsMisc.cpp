// Device, login and database state; dishes; members and service calls; online reservations.
#include "Commands.h"
#include <QRegularExpression>
#include <QVersionNumber>

namespace possim {

using Attrs = QList<QPair<QString, QString>>;

namespace {

// Shared checks of "DL" and "CHKU"; empty: the user and password are right.
QString checkUser(Ctx& c, const QString& user, const QString& password)
{
    // The first failed check decides the message: unknown user, then disabled user, then password.
    // The password is compared last, so a wrong one is only reported for an active user.
    Stmt s(c.db, "SELECT active FROM employees WHERE code=?", {user});
    if (!s.next())
        return QStringLiteral("用户[%1]不存在").arg(user);
    if (s.integer(0) == 0)
        return QStringLiteral("用户[%1]已停用").arg(user);
    if (!c.state.checkPassword(user, password))
        return QStringLiteral("密码错误,请重新输入");
    return QString();
}

} // namespace

// Login writes to the device row only after the user, the password and the version have passed. A
// refused login therefore leaves the previous login data as it was.
Reply cmdDL(Ctx& c)
{
    const QString user = c.value("UserCode");
    const QString error = checkUser(c, user, c.value("PWD"));
    if (!error.isEmpty())
        return fail(error);
    const QString minVersion = c.state.setting(QStringLiteral("min_dev_version"));
    const QString version = c.root.attribute(QStringLiteral("DevVersion"));
    // An empty minimum switches the version check off. QVersionNumber compares part by part as
    // numbers, so 1.10 is above 1.9, which a text comparison would reverse. A missing DevVersion
    // gives a null version, which is below a minimum such as 1.0, and "2" counts as below "2.0".
    if (!minVersion.isEmpty() && QVersionNumber::fromString(version) < QVersionNumber::fromString(minVersion))
        return fail(QStringLiteral("终端版本过低,请升级后再登录"));
    // This is an update, not an insert, so the login is only kept if the device already has its
    // row.
    sqlExec(c.db, "UPDATE devices SET login_emp=?, login_at=?, login_version=?, login_note=? WHERE dev_id=?",
            {user, c.nowText(), version, c.root.attribute(QStringLiteral("DevNote")), c.devId});
    Reply r = ok(QStringLiteral("登录成功"));
    r.body.element(QStringLiteral("UserName"), sqlScalar(c.db, "SELECT name FROM employees WHERE code=?", {user}).toString());
    r.body.element(QStringLiteral("UserCode"), user);
    r.body.element(QStringLiteral("DevCode"), c.devCode);
    return r;
}

// Runs the same check as cmdDL but writes nothing, so the login stored for the device stays
// untouched.
Reply cmdCHKU(Ctx& c)
{
    const QString error = checkUser(c, c.value("UserCode"), c.value("PWD"));
    return error.isEmpty() ? ok(QStringLiteral("验证通过")) : fail(error);
}

// Checks that the user exists, then the old password, and only then the new one. The active flag
// is not read here, unlike in checkUser.
Reply cmdXGMM(Ctx& c)
{
    const QString user = c.value("UserCode");
    if (!sqlScalar(c.db, "SELECT 1 FROM employees WHERE code=?", {user}).isValid())
        return fail(QStringLiteral("用户[%1]不存在").arg(user));
    if (!c.state.checkPassword(user, c.value("OldPWD")))
        return fail(QStringLiteral("原密码错误"));
    const QString newPassword = c.value("NewPWD");
    if (newPassword.isEmpty())
        return fail(QStringLiteral("新密码不能为空"));
    c.state.setPassword(user, newPassword);
    return ok(QStringLiteral("密码修改成功"));
}

Reply cmdLINK(Ctx&) { return ok(QStringLiteral("连接成功")); }

// First half of the update handshake with cmdGXZT: it compares the generations the device has
// acknowledged with the current ones and records what it offers. cmdGXZT later turns that offer
// into the acknowledgement.
Reply cmdCXGX(Ctx& c)
{
    const int genData = c.state.generation(true), genMenu = c.state.generation(false);
    // Starting from the current generations makes a device without a row count as up to date, so
    // it gets flag -1.
    int ackData = genData, ackMenu = genMenu;
    Stmt s(c.db, "SELECT ack_data, ack_menu FROM devices WHERE dev_id=?", {c.devId});
    if (s.next()) {
        ackData = int(s.integer(0));
        ackMenu = int(s.integer(1));
    }
    const bool data = ackData < genData, menu = ackMenu < genMenu;
    // 2 means both, 0 data only, 1 menu only, -1 nothing. With acknowledged data 3 and menu 5
    // against current 4 and 5, only data is behind and the flag is 0.
    const int flag = data && menu ? 2 : data ? 0 : menu ? 1 : -1;
    // The offered generation is stored so that cmdGXZT acknowledges exactly that one. If data 4 is
    // offered and the state moves on to 5 during the download, the device acknowledges 4 and is
    // offered 5 next time. A half that is not offered keeps its acknowledged value.
    sqlExec(c.db, "UPDATE devices SET offer_data=?, offer_menu=?, offer_at=? WHERE dev_id=?",
            {data ? genData : ackData, menu ? genMenu : ackMenu, c.nowText(), c.devId});
    Reply r = ok(flag >= 0 ? QStringLiteral("有新的档案需要下载") : QString());
    r.body.attribute(QStringLiteral("UpdateFlg"), QString::number(flag));
    r.body.attribute(QStringLiteral("DevCode"), c.devCode);
    return r;
}

Reply cmdGXZT(Ctx& c)
{
    const QString state = c.value("State").trimmed();
    if (state != QLatin1String("1") && state != QLatin1String("0"))
        return fail(QStringLiteral("更新状态无效"));
    // Both outcomes are logged, but only a success moves the acknowledged generations.
    sqlExec(c.db, "INSERT INTO update_log VALUES (?,?,?,?,?)",
            {c.devId, c.value("ArchVer"), c.value("PicVer"), state, c.nowText()});
    // Returning here leaves the acknowledgement alone, so the next cmdCXGX offers the same update
    // again.
    if (state == QLatin1String("0"))
        return ok(QStringLiteral("更新失败已记录"));
    // Without a recorded offer the current generations are acknowledged instead.
    sqlExec(c.db, "UPDATE devices SET ack_data=COALESCE(offer_data,?), ack_menu=COALESCE(offer_menu,?) WHERE dev_id=?",
            {c.state.generation(true), c.state.generation(false), c.devId});
    c.state.setSetting(QStringLiteral("pending"), QStringLiteral("0"));
    return ok(QStringLiteral("更新结果已记录"));
}

// ---- dishes ----

Reply cmdITEM(Ctx& c)
{
    // Stopped and sold-out dishes are listed too, with their flags. The remaining quantity is "0"
    // for a dish without a limit, so it only has meaning together with iSaleLimitFlg.
    QList<Attrs> items;
    for (Stmt s(c.db, "SELECT code,price,sale_limit,remaining,sold_out,stopped FROM dishes ORDER BY code"); s.next();)
        items.append({{QStringLiteral("cCode"), s.text(0)}, {QStringLiteral("mStdPr"), formatMoney(s.real(1))},
                      {QStringLiteral("iSaleLimitFlg"), s.integer(2) ? QStringLiteral("1") : QStringLiteral("0")},
                      {QStringLiteral("mCurrSaleQty"), s.integer(2) ? formatQty(s.real(3)) : QStringLiteral("0")},
                      {QStringLiteral("iSelloutFlg"), s.integer(4) ? QStringLiteral("1") : QStringLiteral("0")},
                      {QStringLiteral("iStopFlg"), s.integer(5) ? QStringLiteral("1") : QStringLiteral("0")}});
    Reply r = ok(QString());
    r.body.list(QStringLiteral("ItemList"), QStringLiteral("Item"), items);
    return r;
}

Reply cmdGQ(Ctx& c)
{
    QList<Attrs> items;
    // No match is not a failure: the reply is ok with an empty list, as in the other dish queries
    // here.
    for (Stmt s(c.db, "SELECT code FROM dishes WHERE sold_out=1 ORDER BY code"); s.next();)
        items.append({{QStringLiteral("cCode"), s.text(0)}});
    Reply r = ok(QString());
    r.body.list(QStringLiteral("ItemList"), QStringLiteral("Item"), items);
    return r;
}

Reply cmdXL(Ctx& c)
{
    QList<Attrs> items;
    for (Stmt s(c.db, "SELECT code, remaining FROM dishes WHERE sale_limit=1 ORDER BY code"); s.next();)
        items.append({{QStringLiteral("cCode"), s.text(0)}, {QStringLiteral("mCurrSaleQty"), formatQty(s.real(1))}});
    Reply r = ok(QString());
    r.body.list(QStringLiteral("ItemList"), QStringLiteral("Item"), items);
    return r;
}

Reply cmdSJ(Ctx& c)
{
    QList<Attrs> items;
    for (Stmt s(c.db, "SELECT code, price FROM dishes WHERE cur_pr=1 ORDER BY code"); s.next();)
        items.append({{QStringLiteral("cCode"), s.text(0)}, {QStringLiteral("mStdPr"), formatMoney(s.real(1))}});
    Reply r = ok(QString());
    r.body.list(QStringLiteral("ItemList"), QStringLiteral("Item"), items);
    return r;
}

Reply cmdTEMPITEM(Ctx& c)
{
    QList<Attrs> items;
    // created_seq rises with the serial given out by cmdNEWTEMPITEM, so the dishes it made come in
    // order of creation.
    for (Stmt s(c.db, "SELECT id,name,code,keyword,unit,class_id,price FROM dishes WHERE temporary=1 ORDER BY created_seq");
         s.next();)
        items.append({{QStringLiteral("cItemID"), s.text(0)}, {QStringLiteral("cName"), s.text(1)},
                      {QStringLiteral("cCode"), s.text(2)}, {QStringLiteral("cKeyWD"), s.text(3)},
                      {QStringLiteral("cUnitName"), s.text(4)}, {QStringLiteral("cItemClasID"), s.text(5)},
                      {QStringLiteral("mStdPr"), formatMoney(s.real(6))}});
    Reply r = ok(QString());
    r.body.list(QStringLiteral("ItemList"), QStringLiteral("Item"), items);
    return r;
}

// All input checks come before the serial is advanced, so a refused request uses up no number. The
// new row is marked temporary, which is what makes cmdTEMPITEM list it.
Reply cmdNEWTEMPITEM(Ctx& c)
{
    const QString name = c.value("cItemName").trimmed();
    const QString unit = c.value("cUnitName").trimmed();
    const QString classCode = c.value("cItemClassCode");
    const QString priceText = c.value("mPrice").trimmed();
    if (name.isEmpty())
        return fail(QStringLiteral("菜品名称不能为空"));
    if (unit.isEmpty())
        return fail(QStringLiteral("单位不能为空"));
    static const QRegularExpression money(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    if (!money.match(priceText).hasMatch())
        return fail(QStringLiteral("菜品价格不正确"));
    // Only a level 2 class can take the dish. The request sends the class code, but the row stores
    // the class id.
    const QVariant classId = sqlScalar(c.db, "SELECT id FROM classes WHERE code=? AND level=2", {classCode});
    if (!classId.isValid())
        return fail(QStringLiteral("菜品小类[%1]不存在").arg(classCode));
    const QString idPrefix = c.state.setting(QStringLiteral("temp_id_prefix"));
    const QString codePrefix = c.state.setting(QStringLiteral("temp_code_prefix"));
    int serial = c.state.setting(QStringLiteral("temp_serial")).toInt();
    QString id, code;
    // Serials whose id or code already belongs to a dish are skipped. The number is padded to four
    // digits, so 7 gives 0007, while 12345 keeps its five digits.
    do {
        ++serial;
        id = idPrefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
        code = codePrefix + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
    } while (sqlScalar(c.db, "SELECT 1 FROM dishes WHERE code=? OR id=?", {code, id}).isValid());
    // Saving the serial actually used, after any skips, lets the next request start behind it.
    c.state.setSetting(QStringLiteral("temp_serial"), QString::number(serial));
    sqlExec(c.db, "INSERT INTO dishes(id,code,name,keyword,unit,class_id,price,temporary,created_seq) VALUES (?,?,?,?,?,?,?,1,?)",
            {id, code, name, code, unit, classId, priceText.toDouble(), 100000 + serial});
    return ok(QStringLiteral("新建临时菜成功"));
}

namespace {

// Adds the stored counts of the given type to the sales booked since the period began. Both
// cmdRANKMM and cmdRANKWK end here.
Reply ranking(Ctx& c, int type)
{
    QDate from = c.now.date();
    // Type 3 starts on the first of the month, any other type on Monday. On Wednesday the 15th
    // dayOfWeek is 3, so 1 - 3 = -2 days leads to the 13th; on a Monday the shift is 0.
    if (type == 3)
        from = QDate(from.year(), from.month(), 1);
    else
        from = from.addDays(1 - from.dayOfWeek()); // Monday
    QList<Attrs> items;
    // UNION ALL is needed because UNION would merge equal rows, and two sales of one portion of
    // the same dish would count once. Equal totals are ordered by item id, which keeps the list
    // stable.
    for (Stmt s(c.db, "SELECT item_id, sum(n) AS total FROM ("
                      " SELECT item_id, count AS n FROM rankings WHERE type=?"
                      " UNION ALL SELECT item_id, qty AS n FROM dish_sales WHERE at>=?)"
                      " GROUP BY item_id HAVING total>0 ORDER BY total DESC, item_id",
                {type, from.toString(QStringLiteral("yyyy-MM-dd"))});
         s.next();)
        items.append({{QStringLiteral("cItemID"), s.text(0)}, {QStringLiteral("mAllCount"), formatQty(s.real(1))}});
    Reply r = ok(QString());
    r.body.list(QStringLiteral("ItemList"), QStringLiteral("Item"), items);
    return r;
}

} // namespace

Reply cmdRANKMM(Ctx& c) { return ranking(c, 3); }
Reply cmdRANKWK(Ctx& c) { return ranking(c, 4); }

// ---- members and service calls ----

Reply cmdCXHY(Ctx& c)
{
    const QString filter = c.value("CustomerFilter");
    QList<Attrs> members;
    for (Stmt s(c.db, "SELECT id,code,name,sex,type,telephone,mobile FROM members ORDER BY code"); s.next();) {
        // The limit of 50 counts matches, not rows read, so a match far down the table is still
        // found.
        if (members.size() >= 50)
            break;
        // The filter may occur anywhere in the code, the name or either phone number, regardless
        // of case. An empty filter is contained in every text and so lists members up to the
        // limit.
        const bool match = s.text(1).contains(filter, Qt::CaseInsensitive) || s.text(2).contains(filter, Qt::CaseInsensitive)
            || s.text(5).contains(filter, Qt::CaseInsensitive) || s.text(6).contains(filter, Qt::CaseInsensitive);
        if (!match)
            continue;
        members.append({{QStringLiteral("ID"), s.text(0)}, {QStringLiteral("Code"), s.text(1)}, {QStringLiteral("Name"), s.text(2)},
                        {QStringLiteral("Sex"), s.text(3)}, {QStringLiteral("Type"), s.text(4)},
                        {QStringLiteral("Telephone"), s.text(5)}, {QStringLiteral("Mobile"), s.text(6)}});
    }
    Reply r = ok(QString());
    r.body.list(QStringLiteral("CustomerList"), QStringLiteral("Customer"), members);
    return r;
}

// The table only has to pass requireTable; its open state is not checked, so a guest can call
// service before the table is opened.
Reply cmdKHFW(Ctx& c)
{
    Reply r;
    TableRow t;
    if (!requireTable(c, c.value("PointCode"), &t, &r))
        return r;
    sqlExec(c.db, "INSERT INTO service_calls VALUES (?,?,?,?)", {t.code, c.value("Contact"), c.devId, c.nowText()});
    return ok(QStringLiteral("已通知服务员,请稍候"));
}

// ---- online reservations ----

Reply cmdRVCount(Ctx& c)
{
    const int serial = c.state.setting(QStringLiteral("rv_serial")).toInt();
    // What was seen is kept per device code, and a device without a row reads as 0.
    const int seen = sqlScalar(c.db, "SELECT serial FROM rv_seen WHERE code=?", {c.devCode}).toInt();
    const bool pending = sqlScalar(c.db, "SELECT 1 FROM reservations WHERE status='pending'").isValid();
    // Both conditions are needed: with serial 7 and seen 5 the device is told "1", but not once no
    // reservation is pending any more.
    const bool unseen = pending && seen < serial;
    // With this setting the report itself counts as seen, so the next call answers "0" until the
    // serial rises. Otherwise the device keeps getting "1" until cmdRVBill marks the list as seen.
    if (unseen && c.state.flag(QStringLiteral("rvcount_clear_on_report")))
        sqlExec(c.db, "INSERT OR REPLACE INTO rv_seen VALUES (?,?)", {c.devCode, serial});
    return ok(unseen ? QStringLiteral("1") : QStringLiteral("0"));
}

Reply cmdRVBill(Ctx& c)
{
    QList<Attrs> bills;
    // The left join keeps reservations whose table is unknown; their Name is then just "-".
    for (Stmt s(c.db, "SELECT r.id,r.no,r.channel,r.table_id,r.people,r.phone,r.person,r.time,COALESCE(p.code,''),"
                      "COALESCE(p.name,'') FROM reservations r LEFT JOIN points p ON p.id=r.table_id "
                      "WHERE r.status='pending' ORDER BY r.time, r.id");
         s.next();)
        bills.append({{QStringLiteral("Name"), s.text(8) + QLatin1Char('-') + s.text(9)}, {QStringLiteral("PointID"), s.text(3)},
                      {QStringLiteral("PeopQty"), QString::number(s.integer(4))}, {QStringLiteral("Phone"), s.text(5)},
                      {QStringLiteral("RvMan"), s.text(6)}, {QStringLiteral("RvTime"), s.text(7)},
                      {QStringLiteral("RvNo"), s.text(1)}, {QStringLiteral("RvID"), s.text(0)},
                      {QStringLiteral("Type"), QString::number(s.integer(2))}});
    // Fetching the list marks the current serial as seen for this device, which ends the "1"
    // answers of cmdRVCount.
    sqlExec(c.db, "INSERT OR REPLACE INTO rv_seen VALUES (?,?)", {c.devCode, c.state.setting(QStringLiteral("rv_serial")).toInt()});
    Reply r = ok(QString());
    r.body.list(QStringLiteral("BillList"), QStringLiteral("Bill"), bills);
    return r;
}

Reply cmdRVItem(Ctx& c)
{
    const QString id = c.value("RvID");
    // Reading the items does not change the status; cmdDC sets "consumed" when the order is
    // booked.
    const QVariant status = sqlScalar(c.db, "SELECT status FROM reservations WHERE id=?", {id});
    if (!status.isValid())
        return fail(QStringLiteral("预订单[%1]不存在").arg(id));
    if (status.toString() == QLatin1String("consumed"))
        return fail(QStringLiteral("预订单[%1]已下单").arg(id));
    if (status.toString() == QLatin1String("cancelled"))
        return fail(QStringLiteral("预订单[%1]已取消").arg(id));
    QList<Attrs> items;
    for (Stmt s(c.db, "SELECT code, qty FROM reservation_items WHERE rv_id=? ORDER BY seq", {id}); s.next();)
        items.append({{QStringLiteral("Code"), s.text(0)}, {QStringLiteral("Qty"), formatQty(s.real(1))}});
    Reply r = ok(QString());
    r.body.list(QStringLiteral("ItemList"), QStringLiteral("Item"), items);
    return r;
}

} // namespace possim
