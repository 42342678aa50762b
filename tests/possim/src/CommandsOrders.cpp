// Orders and the kitchen: DC, TC, QC, CC, ZZQC, ZZCC, DLQC, CLCC.
#include "Commands.h"
#include <QHash>
#include <QSet>

namespace possim {

namespace {

// A snapshot of the dish row taken while an order is checked. It is not refreshed when lines are
// booked, so remaining is the stock before this order.
struct Dish {
    bool found = false;
    QString id, code, name, unit;
    double price = 0, remaining = 0;
    // banquet reflects only the price type of the row, so it has to be read together with setMeal,
    // as cmdDC does.
    bool setMeal = false, banquet = false, saleLimit = false, soldOut = false, stopped = false;
};

// An unknown code gives a Dish with found false and default values, so callers must test found
// first.
Dish findDish(sqlite3* db, const QString& code)
{
    Dish d;
    Stmt s(db, "SELECT id,code,name,unit,price,remaining,set_meal,set_meal_pr_type,sale_limit,sold_out,stopped FROM dishes "
               "WHERE code=?",
           {code});
    if (s.next()) {
        d.found = true;
        d.id = s.text(0);
        d.code = s.text(1);
        d.name = s.text(2);
        d.unit = s.text(3);
        d.price = s.real(4);
        d.remaining = s.real(5);
        d.setMeal = s.integer(6) != 0;
        d.banquet = s.integer(7) == 1;
        d.saleLimit = s.integer(8) != 0;
        d.soldOut = s.integer(9) != 0;
        d.stopped = s.integer(10) != 0;
    }
    return d;
}

// One line of the request, filled in stages by cmdDC: first the texts as sent, then dish and role,
// then the parsed quantities. qty and free are still 0 until the quantity check has run.
struct OrderItem {
    QString lineIndex, code, setMealCode, replaced, serveWay, makeMeth, tastText, requText;
    QString qtyText, freeText, perSetText;
    int changeFlg = 0;
    double qty = 0, free = 0, perSet = 1;
    Dish dish;
    // At most one of the two is set by classify; neither means a plain dish.
    bool head = false, component = false;
};

// Splits a comma list into codes, drops empty entries and stops at the first one starting with
// "@". "A1,,B2,@less,C3" gives A1 and B2.
QStringList detailCodes(const QString& field)
{
    QStringList codes;
    for (const QString& token : field.split(QLatin1Char(','))) {
        if (token.startsWith(QLatin1Char('@')))
            break;
        if (!token.isEmpty())
            codes << token;
    }
    return codes;
}

// A line is a set-meal head when it names its own set meal (or is a set meal without one).
void classify(OrderItem& it)
{
    // Set meal S1 sent with no set-meal code or with S1 is a head. A dish sent with S1 is a
    // component, and so is another set meal S2 sent with S1.
    if (it.dish.setMeal && (it.setMealCode.isEmpty() || it.setMealCode == it.code))
        it.head = true;
    else if (!it.setMealCode.isEmpty())
        it.component = true;
}

} // namespace

// Runs in three stages: duplicates are answered, everything is checked, then the order is booked.
// Up to the insert into orders the database is only read, so any refusal leaves bill, stock and
// reservation unchanged.
Reply cmdDC(Ctx& c)
{
    const QString pda = c.value("PDAIndex");
    const QString rvId = c.value("RvID");
    const int dedupeHours = c.state.setting(QStringLiteral("order_dedupe_hours")).toInt();
    // The window reaches back from now by the configured hours: 24 hours give 86400 seconds. The
    // LL suffix makes the product 64-bit.
    const QString since = formatTime(c.now.addSecs(-3600LL * dedupeHours));
    const QString duplicate = QStringLiteral("该菜单已经提交过,本次提交未生效");
    // A resent order is answered with ok, so the terminal can regard it as delivered. The test
    // precedes the table checks, so a resend still succeeds after the table has been closed.
    // Orders without a PDAIndex skip it.
    if (!pda.isEmpty()
        && sqlScalar(c.db, "SELECT 1 FROM order_index WHERE dev_id=? AND pda_index=? AND at>=?", {c.devId, pda, since}).isValid())
        return ok(duplicate);
    // A reservation can be ordered once, whatever PDAIndex or device the second attempt carries,
    // and without a time window.
    if (!rvId.isEmpty() && sqlScalar(c.db, "SELECT 1 FROM reservations WHERE id=? AND status='consumed'", {rvId}).isValid())
        return ok(duplicate);

    Reply r;
    TableRow t;
    if (!requireTable(c, c.value("PointCode"), &t, &r))
        return r;
    if (!isOpenState(t.state))
        return fail(QStringLiteral("台位[%1]未开台,请先开台").arg(t.code));
    const QString waiter = c.value("UserCode");
    if (waiter.trimmed().isEmpty())
        return fail(QStringLiteral("点菜员不能为空"));
    if (!sqlScalar(c.db, "SELECT 1 FROM employees WHERE code=? AND active=1", {waiter}).isValid())
        return fail(msg::waiter(waiter));
    const bool gift = c.value("IsPresent").trimmed() == QLatin1String("1");
    const QString auth = c.value("AuthNO");
    if (gift && auth.trimmed().isEmpty())
        return fail(QStringLiteral("赠送菜品需要授权码"));
    // A gift needs a non-blank code in any case. It is compared with auth_codes only when that
    // table has rows.
    if (gift && sqlScalar(c.db, "SELECT count(*) FROM auth_codes").toInt() > 0
        && !sqlScalar(c.db, "SELECT 1 FROM auth_codes WHERE code=?", {auth}).isValid())
        return fail(QStringLiteral("授权码[%1]无效").arg(auth));
    // A consumed reservation was already answered as a duplicate above, which leaves unknown and
    // cancelled ones to refuse here.
    if (c.hasValue("RvID")) {
        const QVariant status = sqlScalar(c.db, "SELECT status FROM reservations WHERE id=?", {rvId});
        if (!status.isValid())
            return fail(QStringLiteral("预订单[%1]不存在").arg(rvId));
        if (status.toString() == QLatin1String("cancelled"))
            return fail(QStringLiteral("预订单[%1]已取消").arg(rvId));
    }

    QList<OrderItem> items;
    if (const XmlElement* list = c.list("ItemList")) {
        for (const XmlElement& e : list->children) {
            OrderItem it;
            it.lineIndex = e.attribute(QStringLiteral("LineIndex")).trimmed();
            it.code = e.attribute(QStringLiteral("ItemCode"));
            it.qtyText = e.attribute(QStringLiteral("Quantity"));
            bool hasFree = false, hasPerSet = false;
            // A missing or blank free quantity means none, so it becomes "0" here and passes the
            // number check further down.
            it.freeText = e.attribute(QStringLiteral("SgQuantity"), &hasFree);
            if (!hasFree || it.freeText.trimmed().isEmpty())
                it.freeText = QStringLiteral("0");
            it.perSetText = e.attribute(QStringLiteral("Quantity_1"), &hasPerSet);
            it.setMealCode = e.attribute(QStringLiteral("SetMealCode"));
            it.changeFlg = e.attribute(QStringLiteral("ChangeFlg")).trimmed().toInt();
            it.replaced = e.attribute(QStringLiteral("ReplacedItemCode"));
            it.serveWay = e.attribute(QStringLiteral("ServeWay"));
            it.makeMeth = e.attribute(QStringLiteral("MakeMeth"));
            it.tastText = e.attribute(QStringLiteral("TastText"));
            it.requText = e.attribute(QStringLiteral("RequText"));
            // An unreadable quantity per set does not refuse the order; it counts as 1.
            if (hasPerSet && !parseNumber(it.perSetText, &it.perSet))
                it.perSet = 1;
            items.append(it);
        }
    }
    if (items.isEmpty())
        return fail(QStringLiteral("没有可提交的菜品"));
    // Dish and role are settled for the whole list first, because the later checks look across
    // lines.
    for (OrderItem& it : items) {
        it.dish = findDish(c.db, it.code);
        if (!it.dish.found)
            return fail(QStringLiteral("菜品[%1]不存在").arg(it.code));
        classify(it);
    }
    for (const OrderItem& it : items)
        if (it.dish.stopped)
            return fail(QStringLiteral("菜品[%1]已停用").arg(it.code));
    for (const OrderItem& it : items)
        if (it.dish.soldOut)
            return fail(QStringLiteral("菜品[%1]已沽清").arg(it.code));
    for (const OrderItem& it : items)
        if (it.dish.setMeal && it.dish.banquet)
            return fail(QStringLiteral("宴会套餐请到前台下单"));
    for (OrderItem& it : items) {
        // The paid quantity must be above 0 even when free portions are ordered, while the free
        // quantity may be 0. The numbers parsed here are the ones used from now on.
        if (!parseNumber(it.qtyText, &it.qty) || it.qty <= 0 || !parseNumber(it.freeText, &it.free) || it.free < 0)
            return fail(QStringLiteral("菜品[%1]数量不正确").arg(it.code));
    }
    const bool reservationOrder = c.hasValue("RvID");
    // Comes after the number check and before the stock check: a malformed free quantity is still
    // refused, but a valid one no longer uses up the limit.
    if (reservationOrder && c.state.flag(QStringLiteral("rv_ignore_sgquantity")))
        for (OrderItem& it : items)
            it.free = 0;
    // The demand is added up per code, since a dish may appear on several lines. With 5 left, two
    // lines of 3 pass one by one but together need 6 and are refused. Free portions count as well.
    QHash<QString, double> wanted;
    for (const OrderItem& it : items)
        if (it.dish.saleLimit)
            wanted[it.code] += it.qty + it.free;
    for (const OrderItem& it : items) {
        // The small tolerance absorbs rounding of doubles, so 0.1 + 0.2 is accepted against a
        // remaining 0.3.
        if (it.dish.saleLimit && wanted.value(it.code) > it.dish.remaining + 1e-9)
            return fail(QStringLiteral("菜品[%1]限量,仅剩%2").arg(it.code, formatQty(it.dish.remaining)));
    }
    for (const OrderItem& it : items) {
        if (!it.component)
            continue;
        // The line index ties a set meal together, so the same set meal can be ordered twice under
        // different indexes without mixing the parts.
        const bool headInGroup = std::any_of(items.begin(), items.end(), [&](const OrderItem& h) {
            return h.head && h.lineIndex == it.lineIndex && h.code == it.setMealCode;
        });
        if (!headInGroup)
            return fail(QStringLiteral("套餐[%1]明细不正确").arg(it.setMealCode));
    }
    const bool strict = c.state.flag(QStringLiteral("strict_details"));
    for (const OrderItem& it : items) {
        // Returns the first unknown code, or an empty text if all are known. That is unambiguous
        // because empty codes never get here: detailCodes drops them and serveWay is tested before
        // the call.
        auto check = [&](const QStringList& codes, const char* sql) -> QString {
            for (const QString& code : codes)
                if (!sqlScalar(c.db, sql, {code}).isValid())
                    return code;
            return QString();
        };
        QString bad = check(detailCodes(it.makeMeth), "SELECT 1 FROM making_methods WHERE code=?");
        if (bad.isEmpty())
            bad = check(detailCodes(it.tastText) + detailCodes(it.requText), "SELECT 1 FROM tastes WHERE code=?");
        if (bad.isEmpty() && !it.serveWay.isEmpty())
            bad = check({it.serveWay}, "SELECT 1 FROM serve_ways WHERE code=?");
        // Without strict_details an unknown code is tolerated and stored on the line as sent.
        if (!bad.isEmpty() && strict)
            return fail(QStringLiteral("做法[%1]不存在").arg(bad));
    }

    // Accepted: book the order and its lines.
    sqlExec(c.db, "INSERT INTO orders(bill_no,pda_index,dev_id,accepted_at,is_present,auth_no,waiter_code,remark,rv_id,text) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?)",
            {t.billNo, pda, c.devId, c.nowText(), int(gift), auth, waiter, c.value("RemarkContent"), rvId, c.text});
    // Must be read before the bill lines are inserted, as each insert replaces the last id.
    const qint64 orderId = sqlLastId(c.db);
    QHash<QString, qint64> headSeq; // lineIndex -> seq of its head
    for (const OrderItem& it : items) {
        double price = it.dish.price;
        // The price of a head is its own price plus the surcharges of its exchanged parts. With a
        // base of 100, an add_price of 5 and 2 per set the result is 110 if the surcharge goes by
        // quantity, else 105. Unchanged parts and those of kind 'default' add nothing.
        if (it.head) {
            for (const OrderItem& part : items) {
                if (!part.component || part.lineIndex != it.lineIndex || part.changeFlg == 0)
                    continue;
                Stmt p(c.db, "SELECT add_price, add_by_qty FROM set_meal_parts WHERE set_meal_id=? AND code=? AND kind<>'default' "
                             "LIMIT 1",
                       {it.dish.id, part.code});
                if (p.next())
                    price += p.real(0) * (p.integer(1) ? part.perSet : 1.0);
            }
        }
        // Components are carried at 0, since the head's price already covers them; otherwise they
        // would be charged twice.
        if (it.component)
            price = 0;
        double feeFixed = 0, feePerUnit = 0;
        for (const QString& code : detailCodes(it.makeMeth)) {
            Stmt m(c.db, "SELECT chg_mode, relate_qty, fee FROM making_methods WHERE code=?", {code});
            // Only methods with charge mode 2 cost something. Fees that depend on quantity are
            // summed apart from fixed ones: a fixed 3 and a per-unit 2 are stored as 3 and 2, not
            // as 5, and neither goes into the price.
            if (m.next() && m.integer(0) == 2)
                (m.integer(1) ? feePerUnit : feeFixed) += m.real(2);
        }
        const QString role = it.head ? QStringLiteral("head") : it.component ? QStringLiteral("component") : QStringLiteral("plain");
        // Name, unit and price are copied into the line, so a later change to the dish does not
        // alter this bill. head_seq stays null except for components.
        sqlExec(c.db, "INSERT INTO bill_lines(bill_no,order_id,line_index,code,name,unit,price,qty,free_qty,role,set_meal_code,"
                      "change_flg,replaced_code,qty_per_set,serve_way,make_meth,tast_text,requ_text,fee_fixed,fee_per_unit,gift,head_seq) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {t.billNo, orderId, it.lineIndex, it.code, it.dish.name, it.dish.unit, price, it.qty, it.free, role,
                 it.setMealCode, it.changeFlg, it.replaced, it.perSet, it.serveWay, it.makeMeth, it.tastText, it.requText,
                 feeFixed, feePerUnit, int(gift), it.component ? QVariant(headSeq.value(it.lineIndex)) : QVariant()});
        // Read before the next insert changes the last id. Components following in the list store
        // it as head_seq, by which cmdTC finds them when their head is cancelled.
        if (it.head)
            headSeq.insert(it.lineIndex, sqlLastId(c.db));
        if (it.dish.saleLimit) {
            // Takes off paid and free portions together, matching the demand checked above. The
            // floor of 0 catches the tiny negative rest the tolerance can allow.
            sqlExec(c.db, "UPDATE dishes SET remaining=max(0,remaining-?) WHERE code=?", {it.qty + it.free, it.code});
            // The dish is only marked sold out at 0 if this setting is on.
            if (c.state.flag(QStringLiteral("limit_sellout")))
                sqlExec(c.db, "UPDATE dishes SET sold_out=1 WHERE code=? AND remaining<=0", {it.code});
        }
        // Feeds the sales half of the rankings; free portions are left out.
        sqlExec(c.db, "INSERT INTO dish_sales VALUES (?,?,?)", {it.dish.id, c.nowText(), it.qty});
    }
    // One ticket per order, however many lines it has.
    sqlExec(c.db, "UPDATE bills SET ticket_count=ticket_count+1 WHERE no=?", {t.billNo});
    // From here on the reservation is missing from cmdRVBill, and a resend gets the duplicate
    // answer.
    if (reservationOrder)
        sqlExec(c.db, "UPDATE reservations SET status='consumed' WHERE id=?", {rvId});
    // Recorded only for a booked order, so a refused one can be corrected and sent again under the
    // same PDAIndex. Replacing lets an index older than the window be used anew.
    if (!pda.isEmpty())
        sqlExec(c.db, "INSERT OR REPLACE INTO order_index VALUES (?,?,?,?)", {c.devId, pda, orderId, c.nowText()});
    return ok(QStringLiteral("下单成功,共%1个菜品").arg(items.size()));
}

Reply cmdTC(Ctx& c)
{
    const int dedupeHours = c.state.setting(QStringLiteral("order_dedupe_hours")).toInt();
    {
        // A repeat is recognised by the complete request text within the same window as orders;
        // the newest match supplies the answer.
        Stmt s(c.db, "SELECT reply FROM cancellations WHERE text=? AND at>=? ORDER BY id DESC LIMIT 1",
               {c.text, formatTime(c.now.addSecs(-3600LL * dedupeHours))});
        if (s.next()) {
            // The same cancellation again: the stored answer, nothing cancelled twice.
            XmlElement stored;
            QString error;
            if (parseXml(s.text(0), &stored, &error)) {
                // Only successful cancellations are stored, so answering with ok and the stored
                // message repeats the first reply.
                Reply r = ok(stored.child(QStringLiteral("Msg")) ? stored.child(QStringLiteral("Msg"))->text : QString());
                return r;
            }
        }
    }
    Reply r;
    TableRow t;
    if (!requireBilledTable(c, &t, &r))
        return r;
    struct Item {
        QString code, qtyText, freeText;
        double qty = 0, free = 0;
    };
    QList<Item> items;
    QString reason;
    if (const XmlElement* list = c.list("ItemList")) {
        for (const XmlElement& e : list->children) {
            Item it;
            it.code = e.attribute(QStringLiteral("ItemCode"));
            it.qtyText = e.attribute(QStringLiteral("Quantity"));
            it.freeText = e.attribute(QStringLiteral("SgQuantity"));
            if (it.freeText.trimmed().isEmpty())
                it.freeText = QStringLiteral("0");
            // The first reason found in the list applies to the whole request.
            if (reason.isEmpty())
                reason = e.attribute(QStringLiteral("CancReasCode"));
            items.append(it);
        }
    }
    if (items.isEmpty())
        return fail(QStringLiteral("没有需要退的菜品"));
    if (reason.isEmpty() && c.state.flag(QStringLiteral("cancel_reason_required")))
        return fail(QStringLiteral("请选择退菜原因"));
    // A reason may be left out unless the setting demands one, but a reason that is sent must
    // exist.
    if (!reason.isEmpty() && !sqlScalar(c.db, "SELECT 1 FROM cancel_reasons WHERE code=?", {reason}).isValid())
        return fail(QStringLiteral("退菜原因[%1]不存在").arg(reason));
    const QString auth = c.value("AuthNO");
    if (c.state.flag(QStringLiteral("cancel_auth_required"))
        && (auth.isEmpty() || !sqlScalar(c.db, "SELECT 1 FROM auth_codes WHERE code=?", {auth}).isValid()))
        return fail(QStringLiteral("退菜授权码错误"));
    QHash<QString, QPair<double, double>> perCode;
    // Keeps the codes in the order sent, since QHash has no defined order. Both the first error
    // reported and the stored summary depend on it.
    QStringList order;
    for (Item& it : items) {
        if (!sqlScalar(c.db, "SELECT 1 FROM bill_lines WHERE bill_no=? AND code=?", {t.billNo, it.code}).isValid())
            return fail(QStringLiteral("菜品[%1]不在账单中").arg(it.code));
        // The first lookup proves that the code is on the bill, this one that it is there other
        // than as part of a set meal. The two cases get different messages.
        if (!sqlScalar(c.db, "SELECT 1 FROM bill_lines WHERE bill_no=? AND code=? AND role<>'component'", {t.billNo, it.code})
                 .isValid())
            return fail(QStringLiteral("套餐明细不能单独退菜"));
        // Unlike in an order, a quantity of 0 is allowed, so free portions can be cancelled alone.
        if (!parseNumber(it.qtyText, &it.qty) || it.qty < 0 || !parseNumber(it.freeText, &it.free) || it.free < 0)
            return fail(QStringLiteral("退菜数量不正确"));
        if (!perCode.contains(it.code))
            order << it.code;
        perCode[it.code].first += it.qty;
        perCode[it.code].second += it.free;
    }
    // All codes are compared with what is left before any line is changed, so a refusal cancels
    // nothing. With 3 ordered and 1 already cancelled, asking for 2 passes and 3 is refused.
    for (const QString& code : order) {
        Stmt s(c.db, "SELECT sum(qty-qty_cancelled), sum(free_qty-free_cancelled) FROM bill_lines WHERE bill_no=? AND code=? "
                     "AND role<>'component'",
               {t.billNo, code});
        s.next();
        if (perCode[code].first > s.real(0) + 1e-9)
            return fail(QStringLiteral("菜品[%1]退菜数量超过已点数量").arg(code));
        if (perCode[code].second > s.real(1) + 1e-9)
            return fail(QStringLiteral("菜品[%1]退赠送数量超过赠送数量").arg(code));
    }
    // Take the quantities from the code's lines, latest first; components follow their head.
    for (const QString& code : order) {
        double qtyLeft = perCode[code].first, freeLeft = perCode[code].second;
        struct Line { qint64 seq; double qty, qtyRemaining, free, freeRemaining; };
        QList<Line> lines;
        // The rows are collected first, so no query is still stepping through bill_lines while the
        // loop below updates it.
        for (Stmt s(c.db, "SELECT seq, qty, qty-qty_cancelled, free_qty, free_qty-free_cancelled FROM bill_lines "
                          "WHERE bill_no=? AND code=? AND role<>'component' ORDER BY seq DESC",
                    {t.billNo, code});
             s.next();)
            lines.append({s.integer(0), s.real(1), s.real(2), s.real(3), s.real(4)});
        for (const Line& l : lines) {
            const double takeQty = qMin(qtyLeft, qMax(0.0, l.qtyRemaining));
            const double takeFree = qMin(freeLeft, qMax(0.0, l.freeRemaining));
            if (takeQty <= 0 && takeFree <= 0)
                continue;
            qtyLeft -= takeQty;
            freeLeft -= takeFree;
            sqlExec(c.db, "UPDATE bill_lines SET qty_cancelled=qty_cancelled+?, free_cancelled=free_cancelled+? WHERE seq=?",
                    {takeQty, takeFree, l.seq});
            // The share refers to the quantity originally ordered, not to the rest, so partial
            // cancellations add up. Cancelling 1 of 4 set meals gives 0.25, which takes 2 from a
            // component of 8; four such steps cancel all 8.
            const double qtyShare = l.qty > 0 ? takeQty / l.qty : 0.0;
            const double freeShare = l.free > 0 ? takeFree / l.free : 0.0;
            // min keeps rounding from cancelling more than was ordered. For a plain dish no line
            // carries its seq as head_seq, so nothing changes.
            sqlExec(c.db, "UPDATE bill_lines SET qty_cancelled=min(qty, qty_cancelled+qty*?), "
                          "free_cancelled=min(free_qty, free_cancelled+free_qty*?) WHERE head_seq=?",
                    {qtyShare, freeShare, l.seq});
        }
        const double given = perCode[code].first + perCode[code].second;
        // Gives paid and free portions of the code back to its limit and makes the dish orderable
        // again. Dishes without a limit are not touched.
        sqlExec(c.db, "UPDATE dishes SET remaining=remaining+?, sold_out=0 WHERE code=? AND sale_limit=1", {given, code});
    }
    QStringList summary;
    for (const QString& code : order)
        summary << QStringLiteral("%1:%2/%3").arg(code, formatQty(perCode[code].first), formatQty(perCode[code].second));
    Reply done = ok(QStringLiteral("退菜成功"));
    // The finished reply is stored with the request text, which is what the lookup at the start of
    // cmdTC needs to answer a repeat.
    sqlExec(c.db, "INSERT INTO cancellations(text,dev_id,pda_index,at,reason,auth_no,items,reply) VALUES (?,?,?,?,?,?,?,?)",
            {c.text, c.devId, c.value("PDAIndex"), c.nowText(), reason, auth, summary.join(QLatin1Char(';')),
             done.body.document(true, done.msg)});
    return done;
}

// ---- call up and rush ----

namespace {

enum class Kitchen { CallUp, Rush };

// Common end of the call-up and rush commands. Callers pass lines they have already checked, since
// nothing is refused here any more.
Reply kitchen(Ctx& c, Kitchen kind, const QList<qint64>& seqs, const QString& codes)
{
    if (kind == Kitchen::CallUp) {
        for (qint64 seq : seqs)
            sqlExec(c.db, "UPDATE bill_lines SET called_up=1 WHERE seq=?", {seq});
    } else {
        // Rushing counts up with each command, whereas calling up sets a mark that a repeat leaves
        // unchanged.
        for (qint64 seq : seqs)
            sqlExec(c.db, "UPDATE bill_lines SET rush_count=rush_count+1 WHERE seq=?", {seq});
    }
    // One event per command, not per line, with the codes joined by commas. The device code stands
    // in when there is no device id.
    sqlExec(c.db, "INSERT INTO kitchen_events VALUES (?,?,?,?,?)",
            {kind == Kitchen::CallUp ? QStringLiteral("callup") : QStringLiteral("rush"), c.value("PointCode"), codes,
             c.devId.isEmpty() ? c.devCode : c.devId, c.nowText()});
    return ok(kind == Kitchen::CallUp ? QStringLiteral("起菜成功") : QStringLiteral("催菜成功"));
}

Reply byCodes(Ctx& c, Kitchen kind)
{
    Reply r;
    TableRow t;
    if (!requireBilledTable(c, &t, &r))
        return r;
    QStringList codes;
    // Repeated codes are dropped; otherwise a code sent twice would raise the rush count of its
    // lines by two.
    if (const XmlElement* list = c.list("ItemList"))
        for (const XmlElement& e : list->children)
            if (!codes.contains(e.attribute(QStringLiteral("Code"))))
                codes << e.attribute(QStringLiteral("Code"));
    if (codes.isEmpty())
        return fail(kind == Kitchen::CallUp ? QStringLiteral("请选择要起菜的菜品") : QStringLiteral("请选择要催的菜品"));
    QList<qint64> seqs;
    // The lines of all codes are gathered before kitchen changes any, so one code without an
    // active line refuses the whole command.
    for (const QString& code : codes) {
        bool any = false;
        // any is set in the loop's step, so it becomes true only after a row was read. Fully
        // cancelled lines do not count.
        for (Stmt s(c.db, "SELECT seq FROM bill_lines WHERE bill_no=? AND code=? AND qty-qty_cancelled>0", {t.billNo, code});
             s.next(); any = true)
            seqs << s.integer(0);
        if (!any)
            return fail(QStringLiteral("菜品[%1]不在账单中").arg(code));
    }
    return kitchen(c, kind, seqs, codes.join(QLatin1Char(',')));
}

Reply wholeTable(Ctx& c, Kitchen kind)
{
    Reply r;
    TableRow t;
    if (!requireBilledTable(c, &t, &r))
        return r;
    QList<qint64> seqs;
    QStringList codes;
    // Takes all lines not fully cancelled, set-meal components included; codes are listed once
    // each for the event.
    for (Stmt s(c.db, "SELECT seq, code FROM bill_lines WHERE bill_no=? AND qty-qty_cancelled>0 ORDER BY seq", {t.billNo}); s.next();) {
        seqs << s.integer(0);
        if (!codes.contains(s.text(1)))
            codes << s.text(1);
    }
    if (seqs.isEmpty())
        return fail(kind == Kitchen::CallUp ? QStringLiteral("台位[%1]没有可起的菜品").arg(t.code)
                                            : QStringLiteral("台位[%1]没有可催的菜品").arg(t.code));
    return kitchen(c, kind, seqs, codes.join(QLatin1Char(',')));
}

Reply byClass(Ctx& c, Kitchen kind)
{
    Reply r;
    TableRow t;
    if (!requireBilledTable(c, &t, &r))
        return r;
    QStringList classes;
    // Empty class codes are dropped. The query below gives dishes without a class an empty code,
    // and an empty entry here would match them.
    if (const XmlElement* list = c.list("ClasList"))
        for (const XmlElement& e : list->children)
            if (!e.attribute(QStringLiteral("Code")).isEmpty())
                classes << e.attribute(QStringLiteral("Code"));
    if (classes.isEmpty())
        return fail(QStringLiteral("请选择菜品类别"));
    QList<qint64> seqs;
    QStringList codes;
    // A dish belongs to its small class and to that class's big class.
    for (Stmt s(c.db, "SELECT l.seq, l.code, COALESCE(k.code,''), COALESCE(p.code,'') FROM bill_lines l "
                      "LEFT JOIN dishes d ON d.code=l.code LEFT JOIN classes k ON k.id=d.class_id "
                      "LEFT JOIN classes p ON p.id=k.parent WHERE l.bill_no=? AND l.qty-l.qty_cancelled>0 ORDER BY l.seq",
                {t.billNo});
         s.next();) {
        // Either level may be named: for a dish in class 0101 below 01, both codes select it.
        if (classes.contains(s.text(2)) || classes.contains(s.text(3))) {
            seqs << s.integer(0);
            if (!codes.contains(s.text(1)))
                codes << s.text(1);
        }
    }
    if (seqs.isEmpty())
        return fail(kind == Kitchen::CallUp ? QStringLiteral("所选类别没有可起的菜品") : QStringLiteral("所选类别没有可催的菜品"));
    return kitchen(c, kind, seqs, codes.join(QLatin1Char(',')));
}

} // namespace

// These commands combine the two kitchen actions with the three ways of choosing lines: by dish,
// by table and by class.
Reply cmdQC(Ctx& c) { return byCodes(c, Kitchen::CallUp); }
Reply cmdCC(Ctx& c) { return byCodes(c, Kitchen::Rush); }
Reply cmdZZQC(Ctx& c) { return wholeTable(c, Kitchen::CallUp); }
Reply cmdZZCC(Ctx& c) { return wholeTable(c, Kitchen::Rush); }
Reply cmdDLQC(Ctx& c) { return byClass(c, Kitchen::CallUp); }
Reply cmdCLCC(Ctx& c) { return byClass(c, Kitchen::Rush); }

} // namespace possim
