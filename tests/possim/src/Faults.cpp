/*
 * Turns fault specs of the form name or name=value into settings of Faults, and turns a rule back
 * into one readable line. parse() handles one spec per call and changes just the fields that spec
 * concerns, so several calls build up a combination, such as a SOAP fault plus the command it is
 * limited to. Specs that set the same enum replace each other, and the last one wins. Nothing is
 * injected here; the code that answers requests reads the fields.
 */
#include "Faults.h"

namespace possim {

// Lists the match fields that are filled in, then the actions. A rule with channel "soap", command
// "DC" and action "soap-drop" gives "channel=soap cmd=DC -> soap-drop"; with no match field set
// the left side is "any".
QString FaultRule::describe() const
{
    QStringList match;
    for (const auto& [name, value] : {qMakePair(QStringLiteral("channel"), channel), qMakePair(QStringLiteral("op"), operation),
                                      qMakePair(QStringLiteral("cmd"), command), qMakePair(QStringLiteral("path"), path),
                                      qMakePair(QStringLiteral("devId"), devId), qMakePair(QStringLiteral("devCode"), devCode)})
        if (!value.isEmpty()) match << name + QLatin1Char('=') + value;
    QStringList what = actions;
    if (replaceReply) what << QStringLiteral("reply");
    return (match.isEmpty() ? QStringLiteral("any") : match.join(QLatin1Char(' '))) + QStringLiteral(" -> ") + what.join(QLatin1Char(','));
}

// Help texts, not keys: square brackets mark an optional value and capitals stand for the value.
// The names before "=" must be kept in step with parse() by hand. "refuse" is listed although
// parse() reports it as unknown, because its caller handles that one.
QStringList Faults::names()
{
    return {QStringLiteral("soap-no-answer[=N]"), QStringLiteral("soap-drop[=N]"), QStringLiteral("soap-fault[=N]"),
            QStringLiteral("soap-non-xml[=N]"), QStringLiteral("soap-wrong-content-type[=N]"), QStringLiteral("soap-404[=N]"),
            QStringLiteral("soap-500[=N]"), QStringLiteral("soap-cut-off[=N]"), QStringLiteral("soap-500-valid[=N]"),
            QStringLiteral("soap-empty-field[=N]"), QStringLiteral("soap-typed-field[=N]"), QStringLiteral("soap-no-body[=N]"),
            QStringLiteral("soap-empty-body[=N]"), QStringLiteral("soap-foreign-fault[=N]"), QStringLiteral("soap-auth[=N]"),
            QStringLiteral("soap-reply=DOCUMENT"), QStringLiteral("soap-hold=MS"), QStringLiteral("soap-cmd=CMD"), QStringLiteral("slow=MS"),
            QStringLiteral("http-404[=N]"), QStringLiteral("http-500[=N]"), QStringLiteral("http-no-answer[=N]"),
            QStringLiteral("http-cut-off[=BYTES]"), QStringLiteral("http-stall[=BYTES]"),
            QStringLiteral("http-ignore-range[=N]"), QStringLiteral("http-not-database[=N]"), QStringLiteral("http-chunked[=N]"), QStringLiteral("http-ignore-if-range[=N]"),
            QStringLiteral("http-throttle=BYTES_PER_SECOND"), QStringLiteral("http-size-mismatch[=DELTA]"), QStringLiteral("http-path=PATH"),
            QStringLiteral("discovery-silent"), QStringLiteral("discovery-reply=TEXT"), QStringLiteral("discovery-delay=MS"), QStringLiteral("stats-error[=CODE]"),
            QStringLiteral("stats-no-return-code"), QStringLiteral("stats-non-json"), QStringLiteral("stats-no-answer"),
            QStringLiteral("refuse=CMD:MESSAGE")};
}

bool Faults::parse(const QString& spec, QString* error)
{
    // Splits at the first "=", so a value may contain more of them. The name is trimmed, the value
    // is kept as typed.
    const int eq = spec.indexOf(QLatin1Char('='));
    const QString name = (eq < 0 ? spec : spec.left(eq)).trimmed();
    const QString value = eq < 0 ? QString() : spec.mid(eq + 1);
    bool numberOk = true;
    // An empty value counts as number 0 with numberOk still true. The branches below rely on this:
    // where 0 is refused a value is required, where 0 is accepted it is optional.
    const qint64 number = value.isEmpty() ? 0 : value.toLongLong(&numberOk);
    // Returns false so that a branch can report and leave in one statement, also after "||".
    auto bad = [&](const QString& why) {
        if (error) *error = QStringLiteral("fault %1: %2").arg(spec, why);
        return false;
    };
    // No value means no limit (-1), "=3" means the next three exchanges, and zero, negative or
    // non-numeric values are refused.
    auto count = [&](int* left) {
        if (value.isEmpty()) *left = -1;
        else if (!numberOk || number <= 0) return false;
        else *left = int(number);
        return true;
    };

    static const QList<QPair<QString, Soap>> soapNames{
        {QStringLiteral("soap-no-answer"), Soap::NoAnswer}, {QStringLiteral("soap-drop"), Soap::DropConnection},
        {QStringLiteral("soap-fault"), Soap::SoapFault}, {QStringLiteral("soap-non-xml"), Soap::NonXml},
        {QStringLiteral("soap-wrong-content-type"), Soap::WrongContentType}, {QStringLiteral("soap-404"), Soap::Http404},
        {QStringLiteral("soap-500"), Soap::Http500}, {QStringLiteral("soap-cut-off"), Soap::CutOffReply},
        {QStringLiteral("soap-500-valid"), Soap::ErrorStatusValidReply}, {QStringLiteral("soap-empty-field"), Soap::EmptyResponseField},
        {QStringLiteral("soap-typed-field"), Soap::TypedResponseField}, {QStringLiteral("soap-no-body"), Soap::NoBody},
        {QStringLiteral("soap-empty-body"), Soap::EmptyBody}, {QStringLiteral("soap-foreign-fault"), Soap::ForeignPrefixFault},
        {QStringLiteral("soap-auth"), Soap::AuthChallenge}};
    for (const auto& s : soapNames) {
        if (s.first != name) continue;
        soap = s.second;
        return count(&soapFaultsLeft) || bad(QStringLiteral("the count must be a positive number"));
    }
    static const QList<QPair<QString, Http>> httpNames{
        {QStringLiteral("http-404"), Http::Http404}, {QStringLiteral("http-500"), Http::Http500},
        {QStringLiteral("http-no-answer"), Http::NoAnswer}, {QStringLiteral("http-ignore-range"), Http::IgnoreRange},
        {QStringLiteral("http-not-database"), Http::NotDatabase}, {QStringLiteral("http-chunked"), Http::Chunked},
        {QStringLiteral("http-ignore-if-range"), Http::IgnoreIfRange}};
    for (const auto& h : httpNames) {
        if (h.first != name) continue;
        http = h.second;
        return count(&httpFaultsLeft) || bad(QStringLiteral("the count must be a positive number"));
    }
    // Narrows the SOAP fault without choosing one, so it is combined with a second spec, in either
    // order.
    if (name == QLatin1String("soap-cmd")) {
        if (value.isEmpty()) return bad(QStringLiteral("needs a command code"));
        soapCommand = value;
        return true;
    }
    if (name == QLatin1String("soap-reply")) {
        soap = Soap::ReplaceReply;
        soapReply = value;
        return true;
    }
    // A form of NoAnswer that ends: "soap-hold=3000" leaves the request unanswered and sets the
    // close after 3000 ms. Without a value the number is 0 and the spec is refused.
    if (name == QLatin1String("soap-hold")) {
        if (!numberOk || number <= 0) return bad(QStringLiteral("needs milliseconds"));
        soap = Soap::NoAnswer;
        holdMs = int(number);
        return true;
    }
    // No value leaves 0, which stands for half the body. The field is shared with http-cut-off, so
    // the later of the two specs decides it.
    if (name == QLatin1String("http-stall")) {
        if (!numberOk || number < 0) return bad(QStringLiteral("needs a byte count"));
        http = Http::Stall;
        cutOffAfter = number;
        return true;
    }
    // Kept outside the Http enum, so throttling can be combined with one of the HTTP faults.
    if (name == QLatin1String("http-throttle")) {
        if (!numberOk || number <= 0) return bad(QStringLiteral("needs bytes per second"));
        throttleBytesPerSecond = number;
        return true;
    }
    if (name == QLatin1String("discovery-delay")) {
        if (!numberOk || number < 0) return bad(QStringLiteral("needs milliseconds"));
        discoveryDelayMs = int(number);
        return true;
    }
    // Bounded to 600000 ms, ten minutes; 0 switches the delay off again.
    if (name == QLatin1String("slow")) {
        if (!numberOk || number < 0 || number > 600000) return bad(QStringLiteral("needs milliseconds"));
        slowMs = int(number);
        return true;
    }
    if (name == QLatin1String("http-cut-off")) {
        if (!numberOk || number < 0) return bad(QStringLiteral("needs a byte count"));
        http = Http::CutOff;
        cutOffAfter = number;
        return true;
    }
    // The difference may be negative: with -200 a 5000-byte file is announced as 4800. Without a
    // value it is 1000, while an explicit 0 stays 0.
    if (name == QLatin1String("http-size-mismatch")) {
        if (!numberOk) return bad(QStringLiteral("needs a byte difference"));
        http = Http::SizeMismatch;
        sizeDelta = value.isEmpty() ? 1000 : number;
        return true;
    }
    // The leading slash is required, which also refuses an empty value.
    if (name == QLatin1String("http-path")) {
        if (!value.startsWith(QLatin1Char('/'))) return bad(QStringLiteral("needs a path"));
        httpPath = value;
        return true;
    }
    // These flag-like faults take no value; "discovery-silent=1" matches no branch and ends as an
    // unknown fault.
    if (name == QLatin1String("discovery-silent") && value.isEmpty()) {
        discoverySilent = true;
        return true;
    }
    // Appends, so repeating the spec gives several datagrams for one request, in the order given.
    if (name == QLatin1String("discovery-reply")) {
        discoveryReplies << value;
        return true;
    }
    // Without a value the code is 500; zero and negative numbers are accepted.
    if (name == QLatin1String("stats-error")) {
        if (!numberOk) return bad(QStringLiteral("needs a number"));
        stats = Stats::ErrorCode;
        statsErrorCode = value.isEmpty() ? 500 : int(number);
        return true;
    }
    if (name == QLatin1String("stats-no-return-code") && value.isEmpty()) { stats = Stats::NoReturnCode; return true; }
    if (name == QLatin1String("stats-non-json") && value.isEmpty()) { stats = Stats::NonJson; return true; }
    if (name == QLatin1String("stats-no-answer") && value.isEmpty()) { stats = Stats::NoAnswer; return true; }
    return bad(QStringLiteral("unknown fault"));
}

} // namespace possim
