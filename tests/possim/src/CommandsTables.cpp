// Tables and bills: CTCX, THKX, KT, YDKT, CT, HT, BT, XGTT, CXZD, DYDC, KHYQ.
#include "Commands.h"
#include <QSet>

namespace possim {

namespace {

// A miss is told by found alone; code and name stay empty then, so check found before using them.
struct Employee {
    bool found = false;
    QString code, name;
};

// Inactive employees count as missing, because the query asks for active=1. Code and name come
// from the stored row, and openBill() writes these to the bill.
Employee findEmployee(sqlite3* db, const QString& code)
{
    Employee e;
    Stmt s(db, "SELECT code,name FROM employees WHERE code=? AND active=1", {code});
    if (s.next()) {
        e.found = true;
        e.code = s.text(0);
        e.name = s.text(1);
    }
    return e;
}

// Opens a bill on a free table; checks people, waiter and marketer. Empty result: opened.
QString openBill(Ctx& c, const TableRow& t, const QString& customerId, const QString& customerName, QString* billNo)
{
    // All checks come before newBillNo() and the two writes, so a refused opening takes no bill
    // number and changes no row.
    int people = 0;
    if (!validPeople(c.value("PeopQty"), &people))
        return msg::people();
    const QString waiterCode = c.value("UserCode");
    if (waiterCode.trimmed().isEmpty())
        return QStringLiteral("服务员不能为空");
    const Employee waiter = findEmployee(c.db, waiterCode);
    if (!waiter.found)
        return msg::waiter(waiterCode);
    const QString marketer = c.value("SellEmpCode");
    // The marketer is optional: an empty SellEmpCode goes onto the bill as it is, but a code that
    // is given must belong to an active employee.
    if (!marketer.isEmpty() && !findEmployee(c.db, marketer).found)
        return QStringLiteral("营销员[%1]不存在").arg(marketer);
    QString memberName = customerName;
    // A member id overrides the name passed in. cmdKT sends an id and no name, cmdYDKT sends the
    // guest's name and no id, so the bill gets one or the other.
    if (!customerId.isEmpty()) {
        const QVariant name = sqlScalar(c.db, "SELECT name FROM members WHERE id=?", {customerId});
        if (!name.isValid())
            return QStringLiteral("会员[%1]不存在").arg(customerId);
        memberName = name.toString();
    }
    *billNo = c.state.newBillNo();
    sqlExec(c.db, "INSERT INTO bills(no,table_code,opened_at,people,waiter_code,waiter_name,marketer_code,member_id,"
                  "customer_name,status) VALUES (?,?,?,?,?,?,?,?,?,'open')",
            {*billNo, t.code, c.nowText(), people, waiter.code, waiter.name, marketer, customerId, memberName});
    // Ties the table to its new bill. The booking link and the cleaning deadline belong to the
    // state the table is leaving, so they are cleared in the same statement.
    sqlExec(c.db, "UPDATE points SET state=3, bill_no=?, booking_id=NULL, cleaning_until=NULL WHERE code=?", {*billNo, t.code});
    return QString();
}

} // namespace

// Reports the bare state number of each point, in code order; the caller has to know what the
// numbers mean.
Reply cmdCTCX(Ctx& c)
{
    Reply r = ok(QString());
    QList<QList<QPair<QString, QString>>> points;
    // The statement lives in the loop header: the condition steps it to the next row, and it ends
    // with the loop.
    for (Stmt s(c.db, "SELECT code,state FROM points ORDER BY code"); s.next();)
        points.append({{QStringLiteral("Code"), s.text(0)}, {QStringLiteral("CurrStateFlg"), QString::number(s.integer(1))}});
    r.body.list(QStringLiteral("PointList"), QStringLiteral("Point"), points);
    return r;
}

// The answer is the text of a successful reply: "0" if isOpenState() holds for the table,
// otherwise "1". A failure comes only from requireTable(), which leaves it in r.
Reply cmdTHKX(Ctx& c)
{
    Reply r;
    TableRow t;
    if (!requireTable(c, c.value("PointCode"), &t, &r))
        return r;
    return ok(isOpenState(t.state) ? QStringLiteral("0") : QStringLiteral("1"));
}

// Opens a table that nobody has reserved. State 4 is refused here because such a table has to go
// through cmdYDKT, which also uses up the booking.
Reply cmdKT(Ctx& c)
{
    Reply r;
    TableRow t;
    if (!requireTable(c, c.value("PointCode"), &t, &r))
        return r;
    if (isOpenState(t.state))
        return fail(msg::open(t.code));
    if (t.state == 4)
        return fail(msg::booked(t.code));
    // A table being cleaned can be opened early only when open_cleaning_table is set; openBill()
    // then clears its cleaning deadline.
    if (t.state == 2 && !c.state.flag(QStringLiteral("open_cleaning_table")))
        return fail(msg::cleaning(t.code));
    QString billNo;
    const QString error = openBill(c, t, c.value("CustomerID"), QString(), &billNo);
    if (!error.isEmpty())
        return fail(error);
    return ok(QStringLiteral("开台成功"));
}

// Counterpart of cmdKT for booked tables: it accepts state 4 alone and puts the guest's name from
// the booking on the bill.
Reply cmdYDKT(Ctx& c)
{
    Reply r;
    TableRow t;
    if (!requireTable(c, c.value("PointCode"), &t, &r))
        return r;
    if (isOpenState(t.state))
        return fail(msg::open(t.code));
    if (t.state != 4)
        return fail(QStringLiteral("台位[%1]没有预订").arg(t.code));
    // Takes the booking with the lowest id that is still 'booked'. If the table is in state 4
    // without such a row, it opens all the same, with an empty customer name.
    Stmt b(c.db, "SELECT id,guest FROM bookings WHERE table_code=? AND status='booked' ORDER BY id LIMIT 1", {t.code});
    const bool hasBooking = b.next();
    const qint64 bookingId = hasBooking ? b.integer(0) : 0;
    const QString guest = hasBooking ? b.text(1) : QString();
    QString billNo;
    const QString error = openBill(c, t, QString(), guest, &billNo);
    if (!error.isEmpty())
        return fail(error);
    // The booking is used up only after openBill() has succeeded, so an attempt refused for a
    // wrong waiter, for example, can be repeated.
    if (hasBooking)
        sqlExec(c.db, "UPDATE bookings SET status='used' WHERE id=?", {bookingId});
    return ok(QStringLiteral("预定开台成功"));
}

// The table's state decides what happens: 1 and 4 are refused, 2 ends the cleaning, and the
// remaining states close the bill and free the table.
Reply cmdCT(Ctx& c)
{
    const QString code = c.value("PointCode");
    if (code.trimmed().isEmpty())
        return fail(QStringLiteral("请先选择台位"));
    Reply r;
    TableRow t;
    if (!requireTable(c, code, &t, &r))
        return r;
    if (t.state == 1)
        return fail(msg::notOpen(t.code));
    if (t.state == 4)
        return fail(QStringLiteral("预订台位不能关台"));
    // Ending the cleaning returns before any bill is touched.
    if (t.state == 2) {
        sqlExec(c.db, "UPDATE points SET state=1, cleaning_until=NULL WHERE code=?", {t.code});
        return ok(QStringLiteral("清台完成"));
    }
    // Under the strict policy a line blocks closing while a paid or free quantity is left. With
    // qty 3 and 2 cancelled, 1 remains and the table stays open; with all 3 cancelled and nothing
    // free, the line no longer counts.
    if (c.state.setting(QStringLiteral("close_policy")) == QLatin1String("strict")
        && sqlScalar(c.db, "SELECT 1 FROM bill_lines l JOIN bills b ON b.no=l.bill_no WHERE b.no=? AND b.status='open' "
                           "AND (l.qty-l.qty_cancelled>0 OR l.free_qty-l.free_cancelled>0)",
                     {t.billNo}).isValid())
        return fail(QStringLiteral("台位[%1]有未结账的消费,请到前台结账").arg(t.code));
    sqlExec(c.db, "UPDATE bills SET status='closed', closed_at=? WHERE no=?", {c.nowText(), t.billNo});
    freeTable(c, t.code);
    return ok(QStringLiteral("关台成功"));
}

namespace {

// On false, r holds the failure to send. The source is looked up first and && stops there, so if
// both codes are bad the reply is about the source table.
bool requireTwoTables(Ctx& c, TableRow* src, TableRow* dst, Reply* r)
{
    const QString a = c.value("PointCode"), b = c.value("DestPointCode");
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) {
        *r = fail(msg::empty());
        return false;
    }
    return requireTable(c, a, src, r) && requireTable(c, b, dst, r);
}

} // namespace

// Moves a whole bill to another table. The bill keeps its number, so its lines and orders, which
// refer to that number, need no change.
Reply cmdHT(Ctx& c)
{
    Reply r;
    TableRow src, dst;
    if (!requireTwoTables(c, &src, &dst, &r))
        return r;
    if (src.code == dst.code)
        return fail(QStringLiteral("目标台号不能和原台号相同"));
    if (!isOpenState(src.state))
        return fail(QStringLiteral("原台位[%1]未开台").arg(src.code));
    // The target must be free (1), or in cleaning (2) if the flag allows it. A booked table is
    // refused like one in use.
    if (!(dst.state == 1 || (dst.state == 2 && c.state.flag(QStringLiteral("open_cleaning_table")))))
        return fail(QStringLiteral("目标台位[%1]不是空闲状态").arg(dst.code));
    sqlExec(c.db, "UPDATE bills SET table_code=? WHERE no=?", {dst.code, src.billNo});
    // The source's state is copied instead of being set to 3, so a table in state 5 is still in
    // state 5 after the move.
    sqlExec(c.db, "UPDATE points SET state=?, bill_no=?, cleaning_until=NULL WHERE code=?", {src.state, src.billNo, dst.code});
    freeTable(c, src.code);
    return ok(QStringLiteral("换台成功"));
}

// Merges the source bill into the bill of another table. Unlike cmdHT, the target must be open
// already, since its bill takes over the lines.
Reply cmdBT(Ctx& c)
{
    Reply r;
    TableRow src, dst;
    if (!requireTwoTables(c, &src, &dst, &r))
        return r;
    if (src.code == dst.code)
        return fail(QStringLiteral("原台号和目标台号不能相同"));
    if (!isOpenState(src.state))
        return fail(QStringLiteral("原台位[%1]未开台").arg(src.code));
    if (!isOpenState(dst.state))
        return fail(QStringLiteral("目标台位[%1]未开台").arg(dst.code));
    // Any stored line counts here, even one that is cancelled in full, because the query doesn't
    // look at quantities.
    if (!sqlScalar(c.db, "SELECT 1 FROM bill_lines WHERE bill_no=?", {src.billNo}).isValid())
        return fail(QStringLiteral("原台位没有可转的消费"));
    const int tickets = sqlScalar(c.db, "SELECT ticket_count FROM bills WHERE no=?", {src.billNo}).toInt();
    // Lines and orders must move together, because both carry the bill number. The ticket count is
    // added on top: 2 from the source and 3 on the target make 5.
    sqlExec(c.db, "UPDATE bill_lines SET bill_no=? WHERE bill_no=?", {dst.billNo, src.billNo});
    sqlExec(c.db, "UPDATE orders SET bill_no=? WHERE bill_no=?", {dst.billNo, src.billNo});
    sqlExec(c.db, "UPDATE bills SET ticket_count=ticket_count+? WHERE no=?", {tickets, dst.billNo});
    // If the source stays open, its bill goes on empty and its ticket count restarts at 0, as
    // those tickets now count on the target. Otherwise the bill ends as 'transferred' and the
    // table is freed.
    if (c.state.flag(QStringLiteral("bt_keep_source_open"))) {
        sqlExec(c.db, "UPDATE bills SET ticket_count=0 WHERE no=?", {src.billNo});
    } else {
        sqlExec(c.db, "UPDATE bills SET status='transferred', closed_at=? WHERE no=?", {c.nowText(), src.billNo});
        freeTable(c, src.code);
    }
    return ok(QStringLiteral("转账成功"));
}

// Changes the head count alone; fees are worked out when the bill is queried and don't depend on
// it.
Reply cmdXGTT(Ctx& c)
{
    Reply r;
    TableRow t;
    if (!requireOpenTable(c, &t, &r))
        return r;
    int people = 0;
    if (!validPeople(c.value("PeopQty"), &people))
        return fail(msg::people());
    sqlExec(c.db, "UPDATE bills SET people=? WHERE no=?", {people, t.billNo});
    return ok(QStringLiteral("修改人数成功"));
}

// ---- the bill ----

namespace {

// Separates codes from free texts, which begin with '@' and may contain commas. "01,02,@no
// salt,less oil,@hot" gives the codes 01 and 02 and the texts "no salt,less oil" and "hot". A code
// placed after the first '@' is therefore read as text.
QStringList splitDetails(const QString& field, QStringList* freeTexts)
{
    QStringList codes;
    bool inFree = false;
    for (const QString& token : field.split(QLatin1Char(','))) {
        if (token.startsWith(QLatin1Char('@'))) {
            freeTexts->append(token.mid(1));
            inFree = true;
        } else if (inFree) {
            // inFree is set only after an append, so last() has an entry to extend. Putting the
            // comma back restores the text as it was before the split.
            freeTexts->last() += QLatin1Char(',') + token;
        } else if (!token.isEmpty()) {
            codes << token;
        }
    }
    return codes;
}

// An unknown code gives an empty string, which billLines() later drops from the request text.
QString lookupName(sqlite3* db, const char* sql, const QString& code)
{
    const QVariant v = sqlScalar(db, sql, {code});
    return v.isValid() ? v.toString() : QString();
}

// One bill line ready for display: quantities are net of cancellations, and codes are already
// turned into names.
struct BillLineView {
    QString code, name, unit, profMode, servWay, servInfo, request;
    double price = 0, count = 0, free = 0, money = 0;
};

// With byOrder, each stored line gives one view, cancelled ones included. Without it, lines that
// have nothing left are skipped and equal ones are merged.
QList<BillLineView> billLines(sqlite3* db, const QString& billNo, bool byOrder)
{
    QList<BillLineView> lines;
    Stmt s(db, "SELECT code,name,unit,price,qty-qty_cancelled,free_qty-free_cancelled,role,gift,fee_fixed,fee_per_unit,"
               "COALESCE(serve_way,''),make_meth,tast_text,requ_text,called_up,rush_count FROM bill_lines WHERE bill_no=? "
               "ORDER BY order_id, seq",
           {billNo});
    while (s.next()) {
        BillLineView l;
        l.code = s.text(0);
        // A component is indented and shown at price 0, and it adds no money whatever price its
        // row holds.
        const bool component = s.text(6) == QLatin1String("component");
        l.name = component ? QStringLiteral("  >") + s.text(1) : s.text(1);
        l.unit = s.text(2);
        l.price = component ? 0.0 : s.real(3);
        // Clamped so that cancelling more than was ordered shows as 0 instead of lowering the
        // total.
        l.count = qMax(0.0, s.real(4));
        l.free = qMax(0.0, s.real(5));
        const bool gift = s.integer(7) != 0;
        // The fixed fee is charged once per line, the other fee per unit: price 20, 3 left, fixed
        // fee 5 and 2 per unit give 60+5+6=71. With nothing left the fixed fee goes too. A gift
        // keeps its price but has no money.
        if (!gift && !component)
            l.money = l.price * l.count + (l.count > 0 ? s.real(8) : 0.0) + s.real(9) * l.count;
        // Tested first, so a cancelled component or gift is marked as cancelled.
        if (l.count <= 0 && l.free <= 0) {
            if (!byOrder)
                continue;
            l.profMode = QStringLiteral("退菜");
        } else if (component) {
            l.profMode = QStringLiteral("套餐");
        } else if (gift) {
            l.profMode = QStringLiteral("赠送");
        }
        const QString way = s.text(10);
        l.servWay = way.isEmpty() ? QString() : lookupName(db, "SELECT name FROM serve_ways WHERE code=?", way);
        QStringList info;
        if (s.integer(14))
            info << QStringLiteral("已起菜");
        if (s.integer(15) > 0)
            info << QStringLiteral("催菜%1次").arg(s.integer(15));
        l.servInfo = info.join(QLatin1Char(','));
        // One list gathers the free texts of all three fields, so the request shows the looked-up
        // names first and the free texts after them.
        QStringList names, freeTexts;
        for (const QString& code : splitDetails(s.text(11), &freeTexts))
            names << lookupName(db, "SELECT name FROM making_methods WHERE code=?", code);
        for (const QString& code : splitDetails(s.text(12), &freeTexts))
            names << lookupName(db, "SELECT name FROM tastes WHERE code=?", code);
        for (const QString& code : splitDetails(s.text(13), &freeTexts))
            names << lookupName(db, "SELECT name FROM tastes WHERE code=?", code);
        names.removeAll(QString());
        l.request = (names + freeTexts).join(QLatin1Char(','));
        lines.append(l);
    }
    if (byOrder)
        return lines;
    // Summary: one line per code, price and kind, in order of first appearance.
    QList<BillLineView> merged;
    // Adds only the parts that are not there yet: "A,B" and "B,C" become "A,B,C".
    auto joinDistinct = [](QString& into, const QString& add) {
        if (add.isEmpty())
            return;
        QStringList parts = into.isEmpty() ? QStringList() : into.split(QLatin1Char(','));
        for (const QString& p : add.split(QLatin1Char(',')))
            if (!parts.contains(p))
                parts << p;
        into = parts.join(QLatin1Char(','));
    };
    for (const BillLineView& l : lines) {
        // qFuzzyCompare() is unreliable when a value is 0, and components have price 0, hence the
        // added 1.0. Comparing profMode keeps gifts apart from paid units of the same dish.
        auto it = std::find_if(merged.begin(), merged.end(), [&](const BillLineView& m) {
            return m.code == l.code && qFuzzyCompare(1.0 + m.price, 1.0 + l.price) && m.profMode == l.profMode;
        });
        if (it == merged.end()) {
            merged.append(l);
            continue;
        }
        it->count += l.count;
        it->free += l.free;
        it->money += l.money;
        joinDistinct(it->servWay, l.servWay);
        joinDistinct(it->servInfo, l.servInfo);
        joinDistinct(it->request, l.request);
    }
    return merged;
}

// Reads a remark as a run of codes without separators. With codes "1" for A and "12" for B, "121x"
// becomes "B,A,x". Longer codes are tried first, otherwise "12" would be taken as "1" followed by
// "2".
QString renderRemark(sqlite3* db, const QString& raw)
{
    QList<QPair<QString, QString>> codes;
    for (Stmt s(db, "SELECT code,text FROM remarks ORDER BY length(code) DESC"); s.next();)
        codes.append({s.text(0), s.text(1)});
    QStringList parts;
    QString rest = raw;
    for (bool found = true; found && !rest.isEmpty();) {
        found = false;
        for (const auto& [code, text] : codes) {
            // An empty code has to be skipped: every text starts with it and rest would never get
            // shorter, so the outer loop would not end.
            if (!code.isEmpty() && rest.startsWith(code)) {
                parts << text;
                rest = rest.mid(code.size());
                found = true;
                break;
            }
        }
    }
    // From the first place where no code fits, the remainder is kept as typed, even if codes
    // follow later in it.
    if (!rest.isEmpty())
        parts << rest;
    return parts.join(QLatin1Char(','));
}

} // namespace

// The total is built from the lines, then the area's service rate and room fee are added; nothing
// is written.
Reply cmdCXZD(Ctx& c)
{
    Reply r;
    TableRow t;
    if (!requireBilledTable(c, &t, &r))
        return r;
    const bool byOrder = c.value("BillType").trimmed() == QLatin1String("1");
    Stmt b(c.db, "SELECT no,waiter_name,opened_at,customer_name,people,ticket_count,full_remark FROM bills WHERE no=?",
           {t.billNo});
    if (!b.next())
        return fail(msg::noBill(t.code));
    const QList<BillLineView> lines = billLines(c.db, t.billNo, byOrder);
    double sum = 0;
    QList<QList<QPair<QString, QString>>> items;
    // Both views give the same sum, because the lines missing from the summary have count 0 and so
    // no money.
    for (const BillLineView& l : lines) {
        sum += l.money;
        items.append({{QStringLiteral("Code"), l.code}, {QStringLiteral("Name"), l.name},
                      {QStringLiteral("UnitName"), l.unit}, {QStringLiteral("Price"), formatMoney(l.price)},
                      {QStringLiteral("Count"), formatQty(l.count)}, {QStringLiteral("CSQty"), formatQty(l.free)},
                      {QStringLiteral("AlMoney"), formatMoney(l.money)}, {QStringLiteral("ProfMode"), l.profMode},
                      {QStringLiteral("ServWay"), l.servWay}, {QStringLiteral("ServInfo"), l.servInfo},
                      {QStringLiteral("cRequestText"), l.request}});
    }
    // Both stay 0 if the table's area has no row.
    double rate = 0, roomFee = 0;
    Stmt a(c.db, "SELECT service_rate, room_fee FROM areas WHERE id=?", {t.areaId});
    if (a.next()) {
        rate = a.real(0);
        roomFee = a.real(1);
    }
    // Rounded to cents before it is added, so the SvcFee shown and the total agree: a rate of 0.1
    // on 33.33 gives 3.33.
    const double svc = std::round(rate * sum * 100.0) / 100.0;
    QString remark = b.text(6);
    if (c.state.flag(QStringLiteral("render_remark_codes")))
        remark = renderRemark(c.db, remark);
    r = ok(QStringLiteral("查询成功"));
    r.body.element(QStringLiteral("POS"), b.text(0));
    r.body.element(QStringLiteral("ServEmpName"), b.text(1));
    r.body.element(QStringLiteral("Create"), b.text(2));
    r.body.element(QStringLiteral("CustomerName"), b.text(3));
    r.body.element(QStringLiteral("PeopQty"), QString::number(b.integer(4)));
    r.body.element(QStringLiteral("TicketCnt"), QString::number(b.integer(5)));
    r.body.element(QStringLiteral("SvcFee"), formatMoney(svc));
    r.body.element(QStringLiteral("RoomFee"), formatMoney(roomFee));
    r.body.element(QStringLiteral("AllMoney"), formatMoney(sum + svc + roomFee));
    r.body.element(QStringLiteral("FullRemark"), remark);
    r.body.list(QStringLiteral("ItemList"), QStringLiteral("Item"), items);
    return r;
}

// Records the print in print_jobs, where a test can read what would have been on paper.
Reply cmdDYDC(Ctx& c)
{
    Reply r;
    TableRow t;
    if (!requireBilledTable(c, &t, &r))
        return r;
    // What was printed: the summary lines as "code x count".
    QStringList printed;
    // Free units are not in the text, so a line with only free units left is recorded with count
    // 0.
    for (const BillLineView& l : billLines(c.db, t.billNo, false))
        printed << QStringLiteral("%1 x %2").arg(l.code, formatQty(l.count));
    sqlExec(c.db, "INSERT INTO print_jobs VALUES (?,?,?,?)",
            {t.billNo, c.devId.isEmpty() ? c.devCode : c.devId, c.nowText(), printed.join(QLatin1Char(';'))});
    sqlExec(c.db, "UPDATE bills SET print_count=print_count+1 WHERE no=?", {t.billNo});
    // Only state 3 moves on to 5; printing again in state 5 adds a job and raises the count but
    // leaves the state alone.
    if (t.state == 3 && c.state.flag(QStringLiteral("print_sets_paying")))
        sqlExec(c.db, "UPDATE points SET state=5 WHERE code=?", {t.code});
    return ok(QStringLiteral("账单已发送到打印机"));
}

// Replaces the whole remark, so empty content clears it. It is stored as sent; codes are turned
// into text only when cmdCXZD reads the bill.
Reply cmdKHYQ(Ctx& c)
{
    Reply r;
    TableRow t;
    if (!requireOpenTable(c, &t, &r))
        return r;
    sqlExec(c.db, "UPDATE bills SET full_remark=? WHERE no=?", {c.value("RemarkContent"), t.billNo});
    return ok(QStringLiteral("整单备注已保存"));
}

} // namespace possim
