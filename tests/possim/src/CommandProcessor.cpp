/*
 * Turns a request document into a reply document. The request is parsed, matched to a handler by
 * its CMD attribute, checked against configured refusals, tied to a device and looked up in the
 * replay cache; only then does the handler run, inside one SQL transaction. Every early return
 * skips the steps after it, so the place of a check decides which side effects have already
 * happened. Handlers work on a Ctx, and the require helpers at the end fill in the failure reply
 * themselves when they return false.
 */
#include "CommandProcessor.h"
#include "Commands.h"
#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

namespace possim {

namespace {

using Handler = Reply (*)(Ctx&);

struct CommandInfo {
    Handler handler;
    bool replayCache; // a byte-identical retry within the replay window gets the stored reply
};

// Built once on first use and never changed, so the iterator that process holds stays valid. Codes
// are matched exactly, including case, as in RVCount. A new command needs an entry here, and its
// flag decides whether an identical retry runs the handler again or gets the stored reply.
const QHash<QString, CommandInfo>& catalogue()
{
    static const QHash<QString, CommandInfo> table = {
        {QStringLiteral("DL"), {cmdDL, false}},         {QStringLiteral("LINK"), {cmdLINK, false}},
        {QStringLiteral("CXGX"), {cmdCXGX, false}},     {QStringLiteral("GXZT"), {cmdGXZT, false}},
        {QStringLiteral("XGMM"), {cmdXGMM, true}},      {QStringLiteral("CHKU"), {cmdCHKU, false}},
        {QStringLiteral("CTCX"), {cmdCTCX, false}},     {QStringLiteral("THKX"), {cmdTHKX, false}},
        {QStringLiteral("KT"), {cmdKT, true}},          {QStringLiteral("YDKT"), {cmdYDKT, true}},
        {QStringLiteral("CT"), {cmdCT, true}},          {QStringLiteral("HT"), {cmdHT, true}},
        {QStringLiteral("BT"), {cmdBT, true}},          {QStringLiteral("XGTT"), {cmdXGTT, false}},
        {QStringLiteral("CXZD"), {cmdCXZD, false}},     {QStringLiteral("DYDC"), {cmdDYDC, false}},
        {QStringLiteral("KHYQ"), {cmdKHYQ, false}},     {QStringLiteral("DC"), {cmdDC, true}},
        {QStringLiteral("TC"), {cmdTC, false}},         {QStringLiteral("QC"), {cmdQC, false}},
        {QStringLiteral("CC"), {cmdCC, true}},          {QStringLiteral("ZZQC"), {cmdZZQC, false}},
        {QStringLiteral("ZZCC"), {cmdZZCC, true}},      {QStringLiteral("DLQC"), {cmdDLQC, false}},
        {QStringLiteral("CLCC"), {cmdCLCC, true}},      {QStringLiteral("ITEM"), {cmdITEM, false}},
        {QStringLiteral("GQ"), {cmdGQ, false}},         {QStringLiteral("XL"), {cmdXL, false}},
        {QStringLiteral("SJ"), {cmdSJ, false}},         {QStringLiteral("TEMPITEM"), {cmdTEMPITEM, false}},
        {QStringLiteral("NEWTEMPITEM"), {cmdNEWTEMPITEM, true}},
        {QStringLiteral("RANKMM"), {cmdRANKMM, false}}, {QStringLiteral("RANKWK"), {cmdRANKWK, false}},
        {QStringLiteral("CXHY"), {cmdCXHY, false}},     {QStringLiteral("KHFW"), {cmdKHFW, false}},
        {QStringLiteral("RVCount"), {cmdRVCount, false}}, {QStringLiteral("RVBill"), {cmdRVBill, false}},
        {QStringLiteral("RVItem"), {cmdRVItem, false}},
    };
    return table;
}

QString failureDocument(const QString& message)
{
    return ReplyBuilder().document(false, message);
}

// Gives the lowest free number, padded to two digits: with 01 and 03 taken the result is 02, and
// after 99 comes 100. When 1 to 9999 are all taken it returns a null string.
QString nextDeviceCode(sqlite3* db)
{
    for (int n = 1; n < 10000; ++n) {
        const QString code = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!sqlScalar(db, "SELECT 1 FROM devices WHERE code=?", {code}).isValid())
            return code;
    }
    return QString();
}

} // namespace

QStringList CommandProcessor::commandCodes()
{
    QStringList codes = catalogue().keys();
    // QHash keeps no defined order, so the keys are sorted to give callers a stable list.
    codes.sort();
    return codes;
}

CommandProcessor::CommandProcessor(PosState& state) : m_state(state) {}

QString CommandProcessor::process(const QString& requestDocument)
{
    if (requestDocument.trimmed().isEmpty()) {
        m_lastSummary = QStringLiteral("? refused: empty request");
        return failureDocument(QStringLiteral("请求报文为空"));
    }
    XmlElement root;
    QString error;
    // A well-formed document with another root element gets the same answer as broken XML.
    if (!parseXml(requestDocument, &root, &error) || root.name != QLatin1String("Request")) {
        m_lastSummary = QStringLiteral("? refused: malformed request");
        return failureDocument(QStringLiteral("请求报文格式错误"));
    }
    bool hasCmd = false;
    const QString cmd = root.attribute(QStringLiteral("CMD"), &hasCmd);
    // An empty code is not in the table either, so it ends in the unknown-command reply and is
    // logged as "?".
    const auto it = catalogue().constFind(cmd);
    if (it == catalogue().constEnd()) {
        const QString m = QStringLiteral("未知的命令[%1]").arg(cmd);
        m_lastSummary = (cmd.isEmpty() ? QStringLiteral("?") : cmd) + QStringLiteral(" refused: ") + m;
        return failureDocument(m);
    }
    // For refusals after the command is known: it records the summary and builds the reply
    // together, so the two carry the same message.
    auto refuseWith = [&](const QString& m) {
        m_lastSummary = cmd + QStringLiteral(" refused: ") + m;
        return failureDocument(m);
    };
    // Comes before any database access, so a command refused here neither registers a device nor
    // touches its last_seen.
    if (m_refusals.contains(cmd)) {
        // Copied first, because the entry may be removed just below.
        const QString message = m_refusals.value(cmd);
        // Only limited refusals have a counter. With a limit of 2, the first refusal leaves 1, the
        // second reaches 0 and removes both entries, and the third request runs normally.
        if (m_refusalsLeft.contains(cmd) && --m_refusalsLeft[cmd] <= 0) {
            m_refusals.remove(cmd);
            m_refusalsLeft.remove(cmd);
        }
        ++m_refusedCount;
        return refuseWith(message);
    }

    sqlite3* db = m_state.db();
    // One reading of the clock serves the whole request, so device stamps, handler and replay
    // window agree. The stamps are compared inside SQL, so what formatTime writes must sort in
    // time order.
    const QDateTime now = m_state.now();
    // Tables whose cleaning time is over are free again.
    sqlExec(db, "UPDATE points SET state=1, cleaning_until=NULL WHERE state=2 AND cleaning_until IS NOT NULL AND cleaning_until<=?",
            {formatTime(now)});

    // The values go in by position and must keep the order of the members in Ctx. The empty
    // strings and the false flag are filled in by the device step below.
    Ctx c{m_state, db, root, requestDocument, cmd, QString(), QString(), QString(), false, now};
    bool hasDevId = false;
    // Trimmed and upper-cased, so different spellings of one identifier find the same row.
    c.devId = root.attribute(QStringLiteral("DevID"), &hasDevId).trimmed().toUpper();
    c.sentDevCode = root.attribute(QStringLiteral("DevCode"));
    // A DevID that is present but blank is refused, while a request without the attribute is
    // judged by its DevCode instead.
    if (hasDevId) {
        if (c.devId.isEmpty())
            return refuseWith(QStringLiteral("设备未注册,请在服务器上登记本机"));
        const QVariant code = sqlScalar(db, "SELECT code FROM devices WHERE dev_id=?", {c.devId});
        if (!code.isValid()) {
            if (!m_state.flag(QStringLiteral("auto_register")))
                return refuseWith(QStringLiteral("设备未注册,请在服务器上登记本机"));
            // A new device starts as having acknowledged the current data and menu generations.
            // Only when its first command is CXGX can the setting put one or both back to 0:
            // "data" resets the first, "menu" the second, "both" matches both conditions.
            int ackData = m_state.generation(true), ackMenu = m_state.generation(false);
            if (cmd == QLatin1String("CXGX")) {
                const QString pending = m_state.setting(QStringLiteral("new_device_pending"));
                if (pending == QLatin1String("both") || pending == QLatin1String("data"))
                    ackData = 0;
                if (pending == QLatin1String("both") || pending == QLatin1String("menu"))
                    ackMenu = 0;
            }
            c.devCode = nextDeviceCode(db);
            c.newDevice = true;
            // Runs before the transaction opens, so the device stays registered even if the
            // handler fails and is rolled back.
            sqlExec(db, "INSERT INTO devices(dev_id,code,name,first_seen,ack_data,ack_menu) VALUES (?,?,'',?,?,?)",
                    {c.devId, c.devCode, formatTime(now), ackData, ackMenu});
        } else {
            c.devCode = code.toString();
        }
        // In strict mode the sent code must equal the registered one. DL is exempt, so a device
        // can send it without knowing its code.
        if (m_state.flag(QStringLiteral("strict_device")) && cmd != QLatin1String("DL") && c.sentDevCode != c.devCode)
            return refuseWith(QStringLiteral("设备编号[%1]与设备ID不符").arg(c.sentDevCode));
        sqlExec(db, "UPDATE devices SET last_seen=? WHERE dev_id=?", {formatTime(now), c.devId});
    } else {
        // Without a DevID the sent code is taken as it is, and only strict mode checks that it is
        // registered.
        c.devCode = c.sentDevCode;
        if (m_state.flag(QStringLiteral("strict_device"))
            && (c.devCode.isEmpty() || !sqlScalar(db, "SELECT 1 FROM devices WHERE code=?", {c.devCode}).isValid()))
            return refuseWith(QStringLiteral("设备编号[%1]未注册").arg(c.devCode));
    }

    // The key covers the whole document, so a single changed character or space makes it a
    // different request.
    const QString replayKey = QString::fromLatin1(
        QCryptographicHash::hash(requestDocument.toUtf8(), QCryptographicHash::Sha256).toHex());
    if (it->replayCache) {
        const int window = m_state.setting(QStringLiteral("replay_window_seconds")).toInt();
        // With a window of 60 seconds, a request at 12:01:00 still matches a reply stored at
        // 12:00:00. The look-up comes after the device checks, so a retry has to pass them again.
        Stmt s(db, "SELECT reply FROM replay_cache WHERE key=? AND at>=?",
               {replayKey, formatTime(now.addSecs(-window))});
        if (s.next()) {
            m_lastSummary = cmd + QStringLiteral(" ok (replayed)");
            return s.text(0);
        }
    }

    // SQLite does not nest BEGIN, so handlers must not open a transaction of their own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    Reply r = it->handler(c);
    // A failing command changes nothing.
    sqlite3_exec(db, r.ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    const QString reply = r.body.document(r.ok, r.msg);
    // Only successful replies are stored. A refused command changed nothing, so its retry runs the
    // handler afresh.
    if (r.ok && it->replayCache) {
        const int window = m_state.setting(QStringLiteral("replay_window_seconds")).toInt();
        // Drops the entries that have left the window, which keeps the table from growing without
        // end.
        sqlExec(db, "DELETE FROM replay_cache WHERE at<?", {formatTime(now.addSecs(-window))});
        sqlExec(db, "INSERT OR REPLACE INTO replay_cache VALUES (?,?,?)", {replayKey, reply, formatTime(now)});
    }
    m_lastSummary = r.ok ? cmd + QStringLiteral(" ok") : cmd + QStringLiteral(" refused: ") + r.msg;
    return reply;
}

void CommandProcessor::refuse(const QString& cmd, const QString& message)
{
    // A negative count means the refusal stands until it is lifted.
    refuse(cmd, message, -1);
}

void CommandProcessor::refuse(const QString& cmd, const QString& message, int times)
{
    // Any earlier counter goes first; otherwise a standing refusal would inherit it and run out.
    // An empty message or a count of 0 lifts the refusal altogether.
    m_refusalsLeft.remove(cmd);
    if (message.isEmpty() || times == 0) {
        m_refusals.remove(cmd);
        return;
    }
    m_refusals.insert(cmd, message);
    if (times > 0)
        m_refusalsLeft.insert(cmd, times);
}

void CommandProcessor::clearRefusals()
{
    m_refusals.clear();
    m_refusalsLeft.clear();
}

// ---- shared helpers ----

QString Ctx::value(const char* name) const
{
    // Gives a null string for a missing child, a child without text, and the literal text
    // "(null)", so handlers see one form of no value.
    const XmlElement* e = root.child(QString::fromLatin1(name));
    if (!e || !e->hasText || e->text == QLatin1String("(null)"))
        return QString();
    return e->text;
}

bool Ctx::hasValue(const char* name) const
{
    // Unlike value, this also answers true for the text "(null)", so it tells whether something
    // was sent, not whether it is usable.
    const XmlElement* e = root.child(QString::fromLatin1(name));
    return e && e->hasText;
}

namespace msg {
QString empty() { return QStringLiteral("台位号不能为空"); }
QString unknown(const QString& code) { return QStringLiteral("台位[%1]不存在").arg(code); }
QString notOpen(const QString& code) { return QStringLiteral("台位[%1]未开台").arg(code); }
QString open(const QString& code) { return QStringLiteral("台位[%1]已开台").arg(code); }
QString booked(const QString& code) { return QStringLiteral("台位[%1]已被预订,请使用预定开台").arg(code); }
QString cleaning(const QString& code) { return QStringLiteral("台位[%1]正在清扫,暂不能开台").arg(code); }
QString noBill(const QString& code) { return QStringLiteral("台位[%1]没有未结账单").arg(code); }
QString people() { return QStringLiteral("人数必须是大于0的整数"); }
QString waiter(const QString& code) { return QStringLiteral("服务员[%1]不存在").arg(code); }
} // namespace msg

TableRow findTable(sqlite3* db, const QString& code)
{
    TableRow t;
    // A NULL bill number is read as an empty string, so callers test for a missing bill with
    // isEmpty alone.
    Stmt s(db, "SELECT id,code,name,area_id,state,COALESCE(bill_no,'') FROM points WHERE code=?", {code});
    if (s.next()) {
        t.found = true;
        t.id = s.text(0);
        t.code = s.text(1);
        t.name = s.text(2);
        t.areaId = s.text(3);
        t.state = int(s.integer(4));
        t.billNo = s.text(5);
    }
    return t;
}

// On false, r already holds the failure and the handler can return it at once. On true, t holds
// the row that was found.
bool requireTable(Ctx& c, const QString& code, TableRow* t, Reply* r)
{
    if (code.trimmed().isEmpty()) {
        *r = fail(msg::empty());
        return false;
    }
    *t = findTable(c.db, code);
    if (!t->found) {
        *r = fail(msg::unknown(code));
        return false;
    }
    return true;
}

// Takes the code from the PointCode element and builds on requireTable, so a blank or unknown code
// is reported before the state is looked at.
bool requireOpenTable(Ctx& c, TableRow* t, Reply* r)
{
    if (!requireTable(c, c.value("PointCode"), t, r))
        return false;
    if (!isOpenState(t->state)) {
        *r = fail(msg::notOpen(t->code));
        return false;
    }
    return true;
}

bool requireBilledTable(Ctx& c, TableRow* t, Reply* r)
{
    if (!requireTable(c, c.value("PointCode"), t, r))
        return false;
    // Both conditions give the same message, so a table that is not open is also reported as
    // having no unsettled bill.
    if (!isOpenState(t->state) || t->billNo.isEmpty()) {
        *r = fail(msg::noBill(t->code));
        return false;
    }
    return true;
}

// Accepts 1 to 999 with surrounding blanks. "007" gives 7, "0" passes the pattern but fails the
// check below it, and "1000" or "-1" fails the pattern. The output may be null and is left alone
// on failure.
bool validPeople(const QString& text, int* people)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return false;
    const int n = t.toInt();
    if (n < 1)
        return false;
    if (people)
        *people = n;
    return true;
}

// Clears the bill in both cases. With a positive cleaning time the table goes to state 2 with an
// end time, and the first request that reaches the clean-up in process after that time sets it to
// 1. With 0, or a setting that is no number, it goes to state 1 at once.
void freeTable(Ctx& c, const QString& code)
{
    const int secs = c.state.setting(QStringLiteral("cleaning_seconds")).toInt();
    if (secs > 0)
        sqlExec(c.db, "UPDATE points SET state=2, bill_no=NULL, cleaning_until=? WHERE code=?",
                {formatTime(c.now.addSecs(secs)), code});
    else
        sqlExec(c.db, "UPDATE points SET state=1, bill_no=NULL, cleaning_until=NULL WHERE code=?", {code});
}

bool parseNumber(const QString& text, double* v)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return false;
    bool okay = false;
    *v = t.toDouble(&okay);
    return okay;
}

} // namespace possim
