/*
 * Lets a test inspect and steer the running simulator through JSON over HTTP. handle() turns away
 * callers that are not local, splits the path below /sim and parses the body; route() then picks
 * the command by the first segment and the number of segments. Commands work directly on the
 * Server's own state, faults and command processor, so their effects meet the same data the
 * simulator uses. Fields reads the optional body values and keeps the reason when one is wrong.
 * Fault rules come in through ruleFromJson() and are shown again through ruleToJson().
 */
#include "ControlServer.h"
#include "CommandProcessor.h"
#include "Faults.h"
#include "PosSim.h"
#include "PosSql.h"
#include "PosState.h"
#include "SoapService.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace possim {

namespace {

// These names are also part of setting keys such as "published_at:KOVAMenu.db", so renaming one
// would cut it off from its stored values.
const QStringList& servedNames()
{
    static const QStringList names{QStringLiteral("KOVAData.db"), QStringLiteral("KOVAMenu.db")};
    return names;
}

// Settings of the simulator that may be changed while it runs (the ports may not).
const QStringList& settingKeys()
{
    // The settings command passes this list to Fields::only(), so a key that is missing here is
    // answered with 400. The state command is not bound by it and shows all stored settings.
    static const QStringList keys{
        QStringLiteral("auto_register"), QStringLiteral("strict_device"), QStringLiteral("new_device_pending"),
        QStringLiteral("min_dev_version"), QStringLiteral("open_cleaning_table"), QStringLiteral("cleaning_seconds"),
        QStringLiteral("close_policy"), QStringLiteral("bt_keep_source_open"), QStringLiteral("print_sets_paying"),
        QStringLiteral("render_remark_codes"), QStringLiteral("replay_window_seconds"), QStringLiteral("order_dedupe_hours"),
        QStringLiteral("strict_details"), QStringLiteral("limit_sellout"), QStringLiteral("rv_ignore_sgquantity"),
        QStringLiteral("cancel_reason_required"), QStringLiteral("cancel_auth_required"), QStringLiteral("rvcount_clear_on_report"),
        QStringLiteral("temp_id_prefix"), QStringLiteral("temp_code_prefix")};
    return keys;
}

HttpResponse json(int status, const QJsonObject& body)
{
    return HttpResponse::make(status, "application/json; charset=utf-8", QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// Builds the error reply but sends nothing; the caller has to return it.
HttpResponse failure(int status, const QString& why) { return json(status, {{QStringLiteral("error"), why}}); }

// Works on a copy and puts "ok" in last, so an "ok" in more would be overwritten. The status is
// fixed at 200; replies for created objects use json() with 201.
HttpResponse done(const QJsonObject& more = {})
{
    QJsonObject o = more;
    o.insert(QStringLiteral("ok"), true);
    return json(200, o);
}

// HTTP requires a 405 reply to name the permitted methods in an Allow header.
HttpResponse onlyMethod(const QByteArray& allowed)
{
    HttpResponse r = failure(405, QStringLiteral("method not allowed"));
    r.addHeader("Allow", allowed);
    return r;
}

// Rows of a query as JSON objects named by their columns.
QJsonArray rows(sqlite3* db, const char* sql, const QStringList& args = {})
{
    // A statement that can't be prepared gives an empty array, which looks the same to the caller
    // as a query without rows.
    QJsonArray out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return out;
    }
    // SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it copy the bytes,
    // which is needed because a is gone at the end of each pass. All arguments are bound as text.
    for (int i = 0; i < args.size(); ++i) {
        const QByteArray a = args[i].toUtf8();
        sqlite3_bind_text(st, i + 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        QJsonObject row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, c));
            // SQLite types belong to the value and not to the column, so one column may switch
            // between number, text and null from row to row.
            switch (sqlite3_column_type(st, c)) {
            // JSON numbers are doubles here, so integers stay exact up to 2^53.
            case SQLITE_INTEGER: row.insert(name, double(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: row.insert(name, sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT:
                row.insert(name, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)));
                break;
            // Blobs end up here together with real nulls, so their content is not shown.
            default: row.insert(name, QJsonValue::Null); break;
            }
        }
        out.append(row);
    }
    sqlite3_finalize(st);
    return out;
}

// An empty path or an unreadable file gives size 0 and no "sha256", which tells it apart from an
// empty file that does exist. The whole file is read into memory for the hash.
QJsonObject fileRecord(const QString& path, int generation)
{
    QFile f(path);
    QJsonObject o{{QStringLiteral("generation"), generation}};
    if (!path.isEmpty() && f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        o.insert(QStringLiteral("size"), double(bytes.size()));
        o.insert(QStringLiteral("sha256"), QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    } else {
        o.insert(QStringLiteral("size"), 0);
    }
    return o;
}

// Describes each served file and, once a publish has been recorded, the one it replaced. The times
// and the "previous" data come from settings that the publish command writes.
QJsonArray publications(const PosState& state)
{
    QJsonArray out;
    for (const QString& name : servedNames()) {
        // generation() is asked with true for KOVAData.db and false for the other file, the same
        // way as in the publish command.
        const bool data = name == QLatin1String("KOVAData.db");
        QJsonObject o = fileRecord(state.servedFile(name), state.generation(data));
        o.insert(QStringLiteral("file"), name);
        o.insert(QStringLiteral("publishedAt"), state.setting(QStringLiteral("published_at:") + name));
        const QString previous = state.setting(QStringLiteral("previous_path:") + name);
        if (!previous.isEmpty())
            o.insert(QStringLiteral("previous"), fileRecord(previous, state.setting(QStringLiteral("previous_gen:") + name).toInt()));
        out.append(o);
    }
    return out;
}

// "seq" is the number a caller hands back as "since" to the log command to get later entries only.
QJsonObject entryJson(const ExchangeEntry& e)
{
    return {{QStringLiteral("seq"), double(e.seq)},
            {QStringLiteral("at"), e.at.toString(Qt::ISODateWithMs)},
            {QStringLiteral("channel"), e.channel},
            {QStringLiteral("op"), e.operation},
            {QStringLiteral("cmd"), e.command},
            {QStringLiteral("path"), e.path},
            {QStringLiteral("peer"), e.peer},
            {QStringLiteral("devId"), e.devId},
            {QStringLiteral("devCode"), e.devCode},
            {QStringLiteral("request"), e.request},
            {QStringLiteral("reply"), e.reply},
            {QStringLiteral("status"), e.status},
            {QStringLiteral("delayMs"), e.delayMs},
            {QStringLiteral("fault"), e.fault},
            {QStringLiteral("line"), e.line}};
}

// Readers of optional body fields; false (and why) for a value of the wrong type.
struct Fields {
    // Held by reference, so the object must outlive the reader; ruleFromJson() and route() both
    // keep theirs for the whole call.
    const QJsonObject& body;
    // Set whenever a reader returns false, and meant to be sent as the text of a 400 reply.
    QString error;

    // Also true for a null value. It tells a field that was sent from a default, which the readers
    // alone can't do.
    bool has(const char* key) const { return body.contains(QLatin1String(key)); }
    // A missing field leaves *out alone, so what the caller put there is the default; the other
    // readers do the same. Numbers are accepted and written out: 12 becomes "12", but a code such
    // as "01" has to be sent as a string to keep its zero.
    bool text(const char* key, QString* out)
    {
        const QJsonValue v = body.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        if (v.isString()) { *out = v.toString(); return true; }
        if (v.isDouble()) { *out = QString::number(v.toDouble(), 'g', 15); return true; }
        error = QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key));
        return false;
    }
    // Both limits are included. Null is an error here, since only a missing field counts as not
    // given.
    bool number(const char* key, double* out, double min, double max)
    {
        const QJsonValue v = body.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        if (v.isDouble() && v.toDouble() >= min && v.toDouble() <= max) { *out = v.toDouble(); return true; }
        error = QStringLiteral("\"%1\" must be a number from %2 to %3").arg(QLatin1String(key)).arg(min).arg(max);
        return false;
    }
    // number() checks the range first, so the conversion to int can't overflow. 2.5 is then
    // refused because int(2.5) is 2.
    bool integer(const char* key, int* out, int min, int max)
    {
        double d = *out;
        if (!number(key, &d, min, max)) return false;
        if (d != double(int(d))) {
            error = QStringLiteral("\"%1\" must be a whole number").arg(QLatin1String(key));
            return false;
        }
        *out = int(d);
        return true;
    }
    // Takes 1 and 0 as well as true and false, so a flag can be sent back in the form in which
    // database rows show it.
    bool flag(const char* key, bool* out)
    {
        const QJsonValue v = body.value(QLatin1String(key));
        if (v.isUndefined()) return true;
        if (v.isBool()) { *out = v.toBool(); return true; }
        if (v.isDouble() && (v.toDouble() == 0 || v.toDouble() == 1)) { *out = v.toDouble() == 1; return true; }
        error = QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key));
        return false;
    }
    // No field beyond these.
    bool only(const QStringList& allowed)
    {
        // Refusing unknown names turns a misspelt field into an error instead of a default that is
        // used silently.
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (!allowed.contains(it.key())) {
                error = QStringLiteral("unknown field \"%1\"").arg(it.key());
                return false;
            }
        }
        return true;
    }
};

// Finds the lowest free number, padded to two digits: with "01" and "02" taken it gives "03", and
// "99" is followed by "100". The result is empty once 1 to 9999 are all in use.
QString nextDeviceCode(sqlite3* db)
{
    for (int n = 1; n < 10000; ++n) {
        const QString code = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!sqlScalar(db, "SELECT 1 FROM devices WHERE code=?", {code}).isValid()) return code;
    }
    return QString();
}

// The result is placed between double quotes in ruleFromJson(), so a quote inside it would end the
// attribute early.
QString attrEscape(const QString& s) { return SoapService::escapeText(s).replace(QLatin1Char('"'), QStringLiteral("&quot;")); }

} // namespace

// The callback sends incoming requests to handle(); address and port are chosen later, in
// listen().
ControlServer::ControlServer(Server& server, QObject* parent) : QObject(parent), m_server(server)
{
    m_http = new HttpServer(QStringLiteral("control"), [this](const HttpRequest& r) { return handle(r); }, this);
}

ControlServer::~ControlServer() = default;

bool ControlServer::listen(const QHostAddress& address, quint16 port, QString* error)
{
    bool v4 = false;
    const quint32 a = address.toIPv4Address(&v4);
    if (!v4 || (a >> 24) != 127) {
        if (error) *error = QStringLiteral("the control interface listens on loopback addresses only");
        return false;
    }
    return m_http->listen(address, port, error);
}

quint16 ControlServer::port() const { return m_http->port(); }

// Works on a local rule and copies it to *rule at the very end, so a false result leaves the
// caller's rule as it was.
bool ControlServer::ruleFromJson(const QJsonObject& input, FaultRule* rule, QString* error)
{
    auto bad = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // "match", "when" and "action" may group the fields; they read as if written flat.
    QJsonObject in;
    // For example, {"match":{"cmd":"KT"},"fault":"x"} is read as {"cmd":"KT","fault":"x"}. Only
    // one level is opened, and if a name occurs both inside a group and outside, the one inserted
    // later wins.
    for (auto it = input.begin(); it != input.end(); ++it) {
        if ((it.key() == QLatin1String("match") || it.key() == QLatin1String("when") || it.key() == QLatin1String("action"))
            && it.value().isObject()) {
            const QJsonObject group = it.value().toObject();
            for (auto g = group.begin(); g != group.end(); ++g) in.insert(g.key(), g.value());
        } else {
            // A group name whose value is not an object is copied too, and only() then rejects it
            // as an unknown field.
            in.insert(it.key(), it.value());
        }
    }
    Fields f{in, QString()};
    if (!f.only({QStringLiteral("channel"), QStringLiteral("op"), QStringLiteral("cmd"), QStringLiteral("path"),
                 QStringLiteral("devId"), QStringLiteral("devCode"), QStringLiteral("nth"), QStringLiteral("next"),
                 QStringLiteral("uses"), QStringLiteral("probability"), QStringLiteral("seed"), QStringLiteral("fault"),
                 QStringLiteral("refuse"), QStringLiteral("result"), QStringLiteral("msg"), QStringLiteral("document")}))
        return bad(f.error);
    FaultRule r;
    // -1 stands for "not given"; the allowed range starts at 1, so a value from the request can't
    // be mistaken for it.
    int next = -1;
    double seed = 1;
    if (!f.text("channel", &r.channel) || !f.text("op", &r.operation) || !f.text("cmd", &r.command) || !f.text("path", &r.path)
        || !f.text("devId", &r.devId) || !f.text("devCode", &r.devCode) || !f.integer("nth", &r.nth, 0, 1000000)
        || !f.integer("next", &next, 1, 1000000) || !f.integer("uses", &r.uses, -1, 1000000)
        || !f.number("probability", &r.probability, 0, 1) || !f.number("seed", &seed, 0, 4294967295.0))
        return bad(f.error);
    // "next" is another way to write "uses" and wins if both are sent.
    if (next > 0) r.uses = next;
    if (r.uses == 0) return bad(QStringLiteral("\"uses\" of 0 would never apply"));
    // The seed was read as a double; the limit of 4294967295 keeps whole numbers exact, and a
    // fraction is cut off here.
    r.seed = quint64(seed);

    // A single name and a list both end up in r.actions. A null is refused, because only a missing
    // "fault" is let through.
    const QJsonValue fault = in.value(QStringLiteral("fault"));
    if (fault.isString()) {
        r.actions << fault.toString();
    } else if (fault.isArray()) {
        for (const QJsonValue& v : fault.toArray()) {
            if (!v.isString()) return bad(QStringLiteral("\"fault\" lists fault names"));
            r.actions << v.toString();
        }
    } else if (!fault.isUndefined()) {
        return bad(QStringLiteral("\"fault\" must be a fault name or a list of them"));
    }
    // Each spec is parsed into a throwaway Faults, which checks it and brings back the reason
    // without touching the live faults.
    for (const QString& spec : r.actions) {
        Faults scratch;
        QString why;
        if (!scratch.parse(spec, &why)) return bad(why);
    }
    QString refuse, msg, document;
    if (!f.text("refuse", &refuse) || !f.text("msg", &msg) || !f.text("document", &document)) return bad(f.error);
    // "result" and "msg" count as one reply since they fill the same document; "refuse" and
    // "document" each make a whole reply of their own.
    const int replies = int(f.has("refuse")) + int(f.has("result") || f.has("msg")) + int(f.has("document"));
    if (replies > 1) return bad(QStringLiteral("one of \"refuse\", \"result\"/\"msg\" and \"document\" at a time"));
    // An empty "refuse" still refuses, with the default text.
    if (f.has("refuse")) {
        r.replyDocument = SoapService::replyDocument(false, refuse.isEmpty() ? QStringLiteral("服务器忙,请稍后再试") : refuse);
    } else if (f.has("document")) {
        // Taken over without escaping or checking, so a test can have a malformed document sent.
        r.replyDocument = document;
    } else if (f.has("result") || f.has("msg")) {
        // Any "Result" text ("01", "1.5", "true"); null leaves the attribute out.
        const QJsonValue result = in.value(QStringLiteral("result"));
        // Without "result" the attribute is "0", so a rule with only "msg" still carries a result.
        // A number is written as text, so 2 gives "2".
        QString attr;
        if (result.isString()) attr = QStringLiteral(" Result=\"%1\"").arg(attrEscape(result.toString()));
        else if (result.isDouble()) attr = QStringLiteral(" Result=\"%1\"").arg(result.toDouble());
        else if (!result.isNull() && !result.isUndefined()) return bad(QStringLiteral("\"result\" must be a text or null"));
        else if (result.isUndefined()) attr = QStringLiteral(" Result=\"0\"");
        // Both values go into one arg() call, which replaces the markers in a single pass; a "%1"
        // or "%2" inside the message stays as it is.
        r.replyDocument = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response%1><Msg>%2</Msg></Response>")
                              .arg(attr, SoapService::escapeText(msg));
    }
    r.replaceReply = replies == 1;
    // Match fields alone would give a rule that has nothing to do when it applies.
    if (r.actions.isEmpty() && !r.replaceReply) return bad(QStringLiteral("a rule needs a \"fault\" or a reply"));

    // The channel follows from what the rule names when it is not given.
    if (r.channel.isEmpty()) {
        // The order matters: an operation, a command or a device points to soap even if a path is
        // given too, and a path outranks a reply document.
        if (!r.operation.isEmpty() || !r.command.isEmpty() || !r.devId.isEmpty() || !r.devCode.isEmpty())
            r.channel = QStringLiteral("soap");
        else if (!r.path.isEmpty())
            r.channel = QStringLiteral("http");
        else if (r.replaceReply)
            r.channel = QStringLiteral("soap");
        else {
            // The part before the first '-' of the first fault decides: "http-x" gives http and
            // "discovery-x" gives udp. Later faults in the list have no say, and any other prefix
            // leaves the channel empty.
            const QString first = r.actions.value(0).section(QLatin1Char('-'), 0, 0);
            if (first == QLatin1String("soap") || first == QLatin1String("http") || first == QLatin1String("stats")) r.channel = first;
            else if (first == QLatin1String("discovery")) r.channel = QStringLiteral("udp");
        }
    }
    // The empty channel is in the list, so a rule whose channel could not be derived is accepted.
    static const QStringList channels{QString(), QStringLiteral("soap"), QStringLiteral("http"), QStringLiteral("stats"),
                                      QStringLiteral("udp")};
    if (!channels.contains(r.channel)) return bad(QStringLiteral("unknown channel \"%1\"").arg(r.channel));
    if (r.replaceReply && r.channel != QLatin1String("soap")) return bad(QStringLiteral("a reply document is for the soap channel"));
    // Rules for udp are not kept in the rule list: route() turns them into standing faults, which
    // have no counters and nothing to match on. Fields that would limit or select requests are
    // therefore refused instead of ignored.
    if (r.channel == QLatin1String("udp")
        && (r.nth > 0 || r.uses >= 0 || r.probability < 1.0 || !r.operation.isEmpty() || !r.command.isEmpty() || !r.path.isEmpty()
            || !r.devId.isEmpty() || !r.devCode.isEmpty()))
        return bad(QStringLiteral("discovery faults hold for every request until removed"));
    *rule = r;
    return true;
}

// Shows a rule in flat form, without the groups that ruleFromJson() accepts, and adds its matched
// and applied counters so a test can see whether it took effect.
QJsonObject ControlServer::ruleToJson(const FaultRule& r)
{
    QJsonArray actions;
    for (const QString& a : r.actions) actions.append(a);
    QJsonObject o{{QStringLiteral("channel"), r.channel}, {QStringLiteral("op"), r.operation}, {QStringLiteral("cmd"), r.command},
                  {QStringLiteral("path"), r.path}, {QStringLiteral("devId"), r.devId}, {QStringLiteral("devCode"), r.devCode},
                  {QStringLiteral("nth"), r.nth}, {QStringLiteral("uses"), r.uses}, {QStringLiteral("probability"), r.probability},
                  {QStringLiteral("fault"), actions}, {QStringLiteral("matched"), r.matched}, {QStringLiteral("applied"), r.applied},
                  {QStringLiteral("description"), r.describe()}};
    // Left out for rules that keep the normal reply, so the presence of "document" tells the two
    // kinds apart.
    if (r.replaceReply) o.insert(QStringLiteral("document"), r.replyDocument);
    return o;
}

// The caller is checked first, then the path, then the body, so a foreign caller gets 403 whatever
// it asked for.
HttpResponse ControlServer::handle(const HttpRequest& req)
{
    const QString target = QString::fromUtf8(req.method) + QLatin1Char(' ') + QString::fromUtf8(req.target);
    auto finish = [&](const HttpResponse& r) {
        emit request(QStringLiteral("control %1 %2 -> %3").arg(req.peer.toString(), target).arg(r.status));
        return r;
    };
    // The second test covers IPv4 loopback addresses that arrive in IPv6-mapped form, such as
    // ::ffff:127.0.0.1.
    bool v4 = false;
    const quint32 peer = req.peer.toIPv4Address(&v4);
    if (!(req.peer.isLoopback() || (v4 && (peer >> 24) == 127))) return finish(failure(403, QStringLiteral("loopback only")));
    // A web page must not drive the simulator through the user's browser.
    if (req.hasHeader("Origin")) return finish(failure(403, QStringLiteral("no requests from web pages")));

    const QString path = QString::fromUtf8(req.path);
    // The slash in the prefix test keeps paths such as "/simple" out.
    if (path != QLatin1String("/sim") && !path.startsWith(QLatin1String("/sim/"))) return finish(failure(404, QStringLiteral("no such request")));
    QStringList segments;
    // mid(5) drops "/sim/". The path is split before it is decoded, so an encoded slash stays
    // inside its segment: "tables/A%2F1" gives "tables" and "A/1".
    for (const QString& s : path.mid(5).split(QLatin1Char('/'), Qt::SkipEmptyParts)) segments << QUrl::fromPercentEncoding(s.toUtf8());

    // A request without a body is treated like an empty object, so commands whose fields are all
    // optional can be sent without one.
    QJsonObject body;
    if (!req.body.trimmed().isEmpty()) {
        // The prefix test allows an added parameter such as a charset.
        if (!req.header("Content-Type").startsWith("application/json"))
            return finish(failure(415, QStringLiteral("bodies are application/json")));
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(req.body, &err);
        // Valid JSON that is not an object, an array for instance, is refused too, because the
        // commands look up fields by name.
        if (err.error != QJsonParseError::NoError || !doc.isObject())
            return finish(failure(400, QStringLiteral("the body is not a JSON object")));
        body = doc.object();
    }
    return finish(route(req, segments, body));
}

// Each branch tests name and segment count before the method: a known command with the wrong
// method gets 405, and anything that matches no branch reaches the 404 at the end.
HttpResponse ControlServer::route(const HttpRequest& req, const QStringList& seg, const QJsonObject& body)
{
    PosState& state = m_server.state();
    sqlite3* db = state.db();
    const QByteArray method = req.method;
    const bool post = method == "POST";
    // value() gives an empty string when there are no segments, as for plain "/sim", where
    // operator[] would be out of range.
    const QString what = seg.value(0);
    Fields f{body, QString()};

    // One reply holds the whole state, so a test can compare before and after without further
    // requests.
    if (what == QLatin1String("state") && seg.size() == 1) {
        if (method != "GET") return onlyMethod("GET");
        QJsonObject settings;
        // Turns the key and value rows into a single object, so a setting can be looked up by its
        // name.
        for (const QJsonValue& v : rows(db, "SELECT key, value FROM settings ORDER BY key")) {
            const QJsonObject o = v.toObject();
            settings.insert(o.value(QStringLiteral("key")).toString(), o.value(QStringLiteral("value")));
        }
        QJsonArray bills;
        // Each bill carries its own lines, which saves the reader from matching bill numbers;
        // reservations get their items in the same way.
        for (const QJsonValue& v : rows(db, "SELECT * FROM bills ORDER BY rowid")) {
            QJsonObject bill = v.toObject();
            bill.insert(QStringLiteral("lines"), rows(db, "SELECT * FROM bill_lines WHERE bill_no=? ORDER BY seq",
                                                      {bill.value(QStringLiteral("no")).toString()}));
            bills.append(bill);
        }
        QJsonArray reservations;
        for (const QJsonValue& v : rows(db, "SELECT * FROM reservations ORDER BY id")) {
            QJsonObject rv = v.toObject();
            rv.insert(QStringLiteral("items"), rows(db, "SELECT seq, code, qty FROM reservation_items WHERE rv_id=? ORDER BY seq",
                                                    {rv.value(QStringLiteral("id")).toString()}));
            reservations.append(rv);
        }
        QJsonArray rules;
        for (const FaultRule& r : m_server.faults().rules) rules.append(ruleToJson(r));
        return json(200, {
            {QStringLiteral("now"), formatTime(state.now())},
            {QStringLiteral("pendingUpdate"), state.pendingUpdate()},
            {QStringLiteral("settings"), settings},
            {QStringLiteral("devices"), rows(db, "SELECT * FROM devices ORDER BY rowid")},
            {QStringLiteral("employees"), rows(db, "SELECT code, name, role, active FROM employees ORDER BY code")},
            {QStringLiteral("areas"), rows(db, "SELECT * FROM areas ORDER BY ord")},
            {QStringLiteral("tables"), rows(db, "SELECT * FROM points ORDER BY code")},
            {QStringLiteral("bookings"), rows(db, "SELECT * FROM bookings ORDER BY id")},
            {QStringLiteral("bills"), bills},
            {QStringLiteral("orders"), rows(db, "SELECT * FROM orders ORDER BY id")},
            {QStringLiteral("cancellations"), rows(db, "SELECT * FROM cancellations ORDER BY id")},
            {QStringLiteral("dishes"), rows(db, "SELECT * FROM dishes ORDER BY code")},
            {QStringLiteral("reservations"), reservations},
            {QStringLiteral("members"), rows(db, "SELECT * FROM members ORDER BY id")},
            {QStringLiteral("serviceCalls"), rows(db, "SELECT * FROM service_calls ORDER BY rowid")},
            {QStringLiteral("printJobs"), rows(db, "SELECT * FROM print_jobs ORDER BY rowid")},
            {QStringLiteral("kitchenEvents"), rows(db, "SELECT * FROM kitchen_events ORDER BY rowid")},
            {QStringLiteral("updateLog"), rows(db, "SELECT * FROM update_log ORDER BY rowid")},
            {QStringLiteral("publications"), publications(state)},
            {QStringLiteral("rules"), rules},
        });
    }

    // Channel and command are filtered by exchangeEntries(), the other conditions in the loop
    // below. They add up: an entry has to meet all that are given.
    if (what == QLatin1String("log") && seg.size() == 1) {
        if (method != "GET") return onlyMethod("GET");
        const QUrlQuery q(QString::fromUtf8(req.query));
        auto param = [&](const char* name) { return q.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
        const QString op = param("op"), path = param("path");
        // A "since" that is missing or not a number reads as 0. With since=40 the reply starts at
        // entry 41, as the given number itself is left out.
        const qint64 since = param("since").toLongLong();
        const bool faulted = param("faulted") == QLatin1String("1");
        QJsonArray out;
        for (const ExchangeEntry& e : m_server.exchangeEntries(param("channel"), param("cmd"))) {
            if ((!op.isEmpty() && e.operation != op) || (!path.isEmpty() && e.path != path) || e.seq <= since
                || (faulted && e.fault.isEmpty()))
                continue;
            out.append(entryJson(e));
        }
        return json(200, {{QStringLiteral("entries"), out}});
    }

    if (what == QLatin1String("reset") && seg.size() == 1) {
        if (!post) return onlyMethod("POST");
        return m_server.reset() ? done() : failure(500, QStringLiteral("the fixture could not be loaded"));
    }

    if (what == QLatin1String("faults") && seg.size() == 1) {
        Faults& faults = m_server.faults();
        if (method == "GET") {
            QJsonArray rules;
            for (const FaultRule& r : faults.rules) rules.append(ruleToJson(r));
            return json(200, {{QStringLiteral("rules"), rules}});
        }
        if (method == "DELETE") {
            // The command processor is told separately to drop its refusals; clearing the faults
            // alone would leave that call out.
            faults.clear();
            m_server.commands().clearRefusals();
            return done();
        }
        if (!post) return onlyMethod("GET, POST, DELETE");
        FaultRule rule;
        QString why;
        if (!ruleFromJson(body, &rule, &why)) return failure(400, why);
        // ruleFromJson() has parsed these specs once already, so the result is not checked again.
        // The rule itself is not stored, and the list returned by GET doesn't show it.
        if (rule.channel == QLatin1String("udp")) {
            // Discovery reads the standing faults on every datagram.
            for (const QString& spec : rule.actions) faults.parse(spec);
            return json(201, {{QStringLiteral("standing"), true}, {QStringLiteral("description"), rule.describe()}});
        }
        faults.rules.append(rule);
        QJsonObject o = ruleToJson(rule);
        // The size after appending, which is the rule's position counted from 1 in the list that
        // GET returns.
        o.insert(QStringLiteral("rule"), int(faults.rules.size()));
        return json(201, o);
    }

    if (what == QLatin1String("publish") && seg.size() == 1) {
        if (!post) return onlyMethod("POST");
        if (!f.only({QStringLiteral("files")})) return failure(400, f.error);
        // Without "files" both are published; a list narrows it to the files named, and an empty
        // list is an error instead of meaning all.
        QStringList files = servedNames();
        if (body.contains(QStringLiteral("files"))) {
            files.clear();
            if (!body.value(QStringLiteral("files")).isArray()) return failure(400, QStringLiteral("\"files\" lists file names"));
            for (const QJsonValue& v : body.value(QStringLiteral("files")).toArray()) {
                // An entry that is not a string reads as empty text and is refused here as well.
                if (!servedNames().contains(v.toString())) return failure(400, QStringLiteral("not a served file: %1").arg(v.toString()));
                files << v.toString();
            }
            if (files.isEmpty()) return failure(400, QStringLiteral("no file named"));
        }
        // Has to run before publishSnapshot(), while servedFile() and generation() still describe
        // the files being replaced; publications() reports them as "previous".
        for (const QString& name : files) {
            state.setSetting(QStringLiteral("previous_path:") + name, state.servedFile(name));
            state.setSetting(QStringLiteral("previous_gen:") + name, QString::number(state.generation(name == QLatin1String("KOVAData.db"))));
        }
        if (!state.publishSnapshot(files.contains(QStringLiteral("KOVAData.db")), files.contains(QStringLiteral("KOVAMenu.db"))))
            return failure(500, QStringLiteral("the files could not be written"));
        // Stamped only after the files have been written, so a failed publish leaves the old
        // times.
        for (const QString& name : files) state.setSetting(QStringLiteral("published_at:") + name, formatTime(state.now()));
        return done({{QStringLiteral("publications"), publications(state)}});
    }

    if (what == QLatin1String("tables") && seg.size() == 2) {
        if (!post) return onlyMethod("POST");
        const QString code = seg[1];
        // A negative state means that there is no such table.
        if (state.tableState(code) < 0) return failure(404, QStringLiteral("no table %1").arg(code));
        int target = 0, people = 2;
        QString waiter;
        if (!f.only({QStringLiteral("state"), QStringLiteral("waiter"), QStringLiteral("people")}) || !f.integer("state", &target, 1, 5)
            || !f.text("waiter", &waiter) || !f.integer("people", &people, 1, 999))
            return failure(400, f.error);
        // The accepted range is 1 to 5, so 0 can only mean that the field was missing.
        if (target == 0) return failure(400, QStringLiteral("\"state\" is needed"));
        // Must be worked out before the state changes, because it asks whether the table has an
        // open bill now. A table going to state 3 or 5 without one needs a waiter for the bill.
        const bool opensBill = (target == 3 || target == 5) && state.openBillNo(code).isEmpty();
        if (opensBill && waiter.isEmpty()) return failure(409, QStringLiteral("a table in use needs a \"waiter\""));
        // An inactive or unknown waiter gives an empty name, which the next line turns into a 400
        // before anything is changed.
        const QString waiterName = sqlScalar(db, "SELECT name FROM employees WHERE code=? AND active=1", {waiter}).toString();
        if (!waiter.isEmpty() && waiterName.isEmpty()) return failure(400, QStringLiteral("no active waiter %1").arg(waiter));
        state.setTableState(code, target);
        // Asked again, because the call above may have changed which bill is open.
        const QString bill = state.openBillNo(code);
        if (!bill.isEmpty() && !waiter.isEmpty())
            sqlExec(db, "UPDATE bills SET waiter_code=?, waiter_name=? WHERE no=?", {waiter, waiterName, bill});
        // The default of 2 people is meant for a new bill. A bill that was open before keeps its
        // count unless "people" was sent.
        if (!bill.isEmpty() && (opensBill || f.has("people"))) sqlExec(db, "UPDATE bills SET people=? WHERE no=?", {people, bill});
        return done({{QStringLiteral("table"), code}, {QStringLiteral("state"), state.tableState(code)}, {QStringLiteral("bill"), bill}});
    }

    if (what == QLatin1String("bookings") && seg.size() == 1) {
        if (!post) return onlyMethod("POST");
        // The time defaults to the simulator's own now, to the minute, so a clock set by a test
        // carries over to bookings.
        QString table, guest, phone, time = state.now().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        int people = 2;
        if (!f.only({QStringLiteral("table"), QStringLiteral("guest"), QStringLiteral("phone"), QStringLiteral("people"), QStringLiteral("time")})
            || !f.text("table", &table) || !f.text("guest", &guest) || !f.text("phone", &phone) || !f.text("time", &time)
            || !f.integer("people", &people, 1, 999))
            return failure(400, f.error);
        const int current = state.tableState(table);
        if (current < 0) return failure(404, QStringLiteral("no table %1").arg(table));
        // Only a free table can be booked, since booking moves it to state 4 and would otherwise
        // hide that it is in use or in cleaning.
        if (current != 1) return failure(409, QStringLiteral("table %1 is not free (state %2)").arg(table).arg(current));
        sqlExec(db, "INSERT INTO bookings(table_code,guest,phone,people,time,status) VALUES (?,?,?,?,?,'booked')",
                {table, guest, phone, people, time});
        // Read straight after the insert, before another insert could change it; the table needs
        // it for its link to the booking.
        const qint64 id = sqlLastId(db);
        sqlExec(db, "UPDATE points SET state=4, booking_id=? WHERE code=?", {id, table});
        return json(201, {{QStringLiteral("ok"), true}, {QStringLiteral("id"), double(id)}, {QStringLiteral("table"), table}});
    }
    if (what == QLatin1String("bookings") && seg.size() == 2) {
        if (method != "DELETE") return onlyMethod("DELETE");
        bool ok = false;
        const qint64 id = seg[1].toLongLong(&ok);
        // An id that is not a number, an unknown booking and one already used or cancelled all
        // give an empty table and so the same 404.
        const QString table = ok ? sqlScalar(db, "SELECT table_code FROM bookings WHERE id=? AND status='booked'", {id}).toString() : QString();
        if (table.isEmpty()) return failure(404, QStringLiteral("no booking %1").arg(seg[1]));
        sqlExec(db, "UPDATE bookings SET status='cancelled' WHERE id=?", {id});
        // The table is freed only if it still waits for this very booking; if it has been opened
        // or holds another one, it is left alone.
        sqlExec(db, "UPDATE points SET state=1, booking_id=NULL WHERE code=? AND state=4 AND booking_id=?", {table, id});
        return done({{QStringLiteral("table"), table}, {QStringLiteral("state"), state.tableState(table)}});
    }

    if (what == QLatin1String("bills") && seg.size() == 3 && seg[2] == QLatin1String("settle")) {
        if (!post) return onlyMethod("POST");
        if (state.tableState(seg[1]) < 0) return failure(404, QStringLiteral("no table %1").arg(seg[1]));
        // Read before settling, because the reply has to name the bill that was settled.
        const QString bill = state.openBillNo(seg[1]);
        if (bill.isEmpty() || !state.settleBill(seg[1])) return failure(409, QStringLiteral("table %1 has no open bill").arg(seg[1]));
        return done({{QStringLiteral("bill"), bill}, {QStringLiteral("state"), state.tableState(seg[1])}});
    }

    if (what == QLatin1String("dishes") && seg.size() == 2) {
        if (!post) return onlyMethod("POST");
        // Loads the current values first so that a field left out keeps its value; setDish() takes
        // the complete set.
        Stmt s(db, "SELECT price, sold_out, stopped, sale_limit, remaining FROM dishes WHERE code=?", {seg[1]});
        if (!s.next()) return failure(404, QStringLiteral("no dish %1").arg(seg[1]));
        double price = s.real(0), remaining = s.real(4);
        bool soldOut = s.integer(1) != 0, stopped = s.integer(2) != 0, saleLimit = s.integer(3) != 0;
        if (!f.only({QStringLiteral("price"), QStringLiteral("soldOut"), QStringLiteral("stopped"), QStringLiteral("saleLimit"),
                     QStringLiteral("remaining")})
            || !f.number("price", &price, 0, 1e9) || !f.flag("soldOut", &soldOut) || !f.flag("stopped", &stopped)
            || !f.flag("saleLimit", &saleLimit) || !f.number("remaining", &remaining, 0, 1e9))
            return failure(400, f.error);
        state.setDish(seg[1], price, soldOut, stopped, saleLimit, remaining);
        return done({{QStringLiteral("dish"), rows(db, "SELECT * FROM dishes WHERE code=?", {seg[1]}).first()}});
    }

    if (what == QLatin1String("reservations") && seg.size() == 1) {
        if (!post) return onlyMethod("POST");
        QString table, person, phone, time;
        int channel = 0, people = 2;
        if (!f.only({QStringLiteral("table"), QStringLiteral("channel"), QStringLiteral("people"), QStringLiteral("person"),
                     QStringLiteral("phone"), QStringLiteral("time"), QStringLiteral("items")})
            || !f.text("table", &table) || !f.text("person", &person) || !f.text("phone", &phone) || !f.text("time", &time)
            || !f.integer("channel", &channel, 0, 2) || !f.integer("people", &people, 1, 999))
            return failure(400, f.error);
        if (state.tableState(table) < 0) return failure(404, QStringLiteral("no table %1").arg(table));
        QList<QPair<QString, double>> items;
        // Without "items" the array is empty and the reservation has no dishes. A missing "qty"
        // counts as 1. All items are checked before addReservation() runs, so a bad one leaves
        // nothing behind.
        for (const QJsonValue& v : body.value(QStringLiteral("items")).toArray()) {
            const QString code = v.toObject().value(QStringLiteral("code")).toString();
            const double qty = v.toObject().value(QStringLiteral("qty")).toDouble(1);
            if (!sqlScalar(db, "SELECT 1 FROM dishes WHERE code=?", {code}).isValid()) return failure(400, QStringLiteral("no dish %1").arg(code));
            if (qty <= 0) return failure(400, QStringLiteral("\"qty\" must be above 0"));
            items.append({code, qty});
        }
        const QString id = state.addReservation(channel, table, people, person, items);
        // addReservation() takes neither phone nor time, so they are written afterwards, and only
        // if they were sent.
        if (!phone.isEmpty()) sqlExec(db, "UPDATE reservations SET phone=? WHERE id=?", {phone, id});
        if (!time.isEmpty()) sqlExec(db, "UPDATE reservations SET time=? WHERE id=?", {time, id});
        return json(201, {{QStringLiteral("ok"), true}, {QStringLiteral("id"), id}});
    }
    if (what == QLatin1String("reservations") && seg.size() == 2) {
        if (method != "DELETE") return onlyMethod("DELETE");
        if (!state.cancelReservation(seg[1])) return failure(404, QStringLiteral("no pending reservation %1").arg(seg[1]));
        return done({{QStringLiteral("id"), seg[1]}});
    }

    if (what == QLatin1String("devices") && seg.size() == 2) {
        if (!post) return onlyMethod("POST");
        // Trimmed and put in upper case, so "ab12" and "AB12" are the same device.
        const QString devId = seg[1].trimmed().toUpper();
        QString code, name;
        if (!f.only({QStringLiteral("code"), QStringLiteral("name")}) || !f.text("code", &code) || !f.text("name", &name))
            return failure(400, f.error);
        if (devId.isEmpty()) return failure(400, QStringLiteral("a device needs its id"));
        // A code from the request comes first, then the one the device already has, and only then
        // the next free number; registering a device again keeps its code.
        if (code.isEmpty()) code = state.deviceCode(devId).isEmpty() ? nextDeviceCode(db) : state.deviceCode(devId);
        // The device's own row is left out of the search, so sending its present code is no
        // conflict.
        if (sqlScalar(db, "SELECT 1 FROM devices WHERE code=? AND dev_id<>?", {code, devId}).isValid())
            return failure(409, QStringLiteral("code %1 belongs to another device").arg(code));
        state.registerDevice(devId, code);
        if (f.has("name")) sqlExec(db, "UPDATE devices SET name=? WHERE dev_id=?", {name, devId});
        return done({{QStringLiteral("devId"), devId}, {QStringLiteral("code"), code}});
    }

    if (what == QLatin1String("dayclose") && seg.size() == 1) {
        if (!post) return onlyMethod("POST");
        state.dayClose();
        return done();
    }

    if (what == QLatin1String("clock") && seg.size() == 1) {
        if (!post) return onlyMethod("POST");
        if (!f.only({QStringLiteral("now"), QStringLiteral("shiftSeconds")})) return failure(400, f.error);
        const QJsonValue now = body.value(QStringLiteral("now"));
        double shift = 0;
        // Checked before the clock is touched, so a bad shift leaves the time as it was even if
        // "now" is valid.
        if (!f.number("shiftSeconds", &shift, -1e9, 1e9)) return failure(400, f.error);
        if (now.isNull()) {
            // Null is passed on as an invalid QDateTime; leaving "now" out skips the call instead.
            state.setNow(QDateTime());
        } else if (now.isString()) {
            QDateTime t = QDateTime::fromString(now.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!t.isValid()) t = QDateTime::fromString(now.toString(), Qt::ISODate);
            if (!t.isValid()) return failure(400, QStringLiteral("\"now\" is yyyy-MM-dd HH:mm:ss"));
            state.setNow(t);
        } else if (!now.isUndefined()) {
            return failure(400, QStringLiteral("\"now\" is a time or null"));
        }
        // Runs after "now" has been applied, so the two can be combined: "now" at 10:00:00 with a
        // shift of 3600 gives 11:00:00. Negative shifts go back in time.
        if (f.has("shiftSeconds")) state.setNow(state.now().addSecs(qint64(shift)));
        return done({{QStringLiteral("now"), formatTime(state.now())}});
    }

    if (what == QLatin1String("settings") && seg.size() == 1) {
        if (!post) return onlyMethod("POST");
        if (!f.only(settingKeys())) return failure(400, f.error);
        // All values are collected and checked before the first one is stored, so a single bad
        // value leaves the settings as they were.
        QList<QPair<QString, QString>> values;
        for (auto it = body.begin(); it != body.end(); ++it) {
            const QJsonValue v = it.value();
            if (!v.isBool() && !v.isDouble() && !v.isString()) return failure(400, QStringLiteral("\"%1\" needs a value").arg(it.key()));
            // Settings are stored as text: true becomes "1", false "0", and a number is written
            // with up to 15 digits.
            values.append({it.key(), v.isBool() ? QString::fromLatin1(v.toBool() ? "1" : "0")
                                     : v.isDouble() ? QString::number(v.toDouble(), 'g', 15)
                                                    : v.toString()});
        }
        for (const auto& [key, value] : values) state.setSetting(key, value);
        return done();
    }

    // Unknown names arrive here, and so do known ones with the wrong number of segments, such as
    // "tables" without a code.
    return failure(404, QStringLiteral("no such request"));
}

} // namespace possim
