#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace possim {

// A fault that applies to chosen exchanges only: the first rule (in the order added) whose match
// holds and whose turn it is applies its action over the standing faults. Empty match fields
// match anything.
struct FaultRule {
    QString channel;   // "soap", "http", "stats" (empty: any of them)
    QString operation; // SOAP operation ("Request", "TestConnect", ...)
    QString command;   // "CMD" of a command document
    QString path;      // HTTP path on port 9000 ("/db/KOVAMenu.db")
    QString devId;     // "DevID" of a command document (compared in upper case)
    QString devCode;   // "DevCode" of a command document

    int nth = 0;               // > 0: only the nth matching exchange
    double probability = 1.0;  // below 1: applies at this rate, drawn from a fixed start value
    quint64 seed = 1;          // the start value of those draws
    int uses = -1;             // applications left (-1: never expires); "the next n exchanges"

    QStringList actions;       // fault names as on the command line ("soap-drop", "slow=6000")
    bool replaceReply = false; // answer replyDocument instead of executing the command
    QString replyDocument;

    // Counters kept while the rule is in force.
    int matched = 0;
    int applied = 0;
    quint64 draw = 0;          // state of the probability draws (0: not started)

    QString describe() const;
};

// What the simulator does wrong on purpose. Settable from tests and from the command line.
struct Faults {
    enum class Soap {
        None,
        NoAnswer,          // accept the request, never answer (held past the terminal's time-outs)
        DropConnection,    // close the connection without a reply
        SoapFault,         // answer a SOAP fault
        NonXml,            // answer 200 with a body that is not XML
        WrongContentType,  // a correct envelope with Content-Type text/plain
        Http404,
        Http500,
        // The head of a reply (200, text/xml, full Content-Length), no body, then close; not
        // executed. Unlike DropConnection, an HTTP stack that resends requests lost on a
        // reused connection sees bytes and does not resend, so one attempt is one request.
        CutOffReply,
        // Reply shapes the terminal must read as described (the command runs unless noted).
        ErrorStatusValidReply, // status 500, text/xml, the normal reply
        EmptyResponseField,    // <KOVAService:AResponseXML/>
        TypedResponseField,    // AResponseXML carrying xsi:type="xsd:string"
        NoBody,                // a text/xml envelope without Body; not executed
        EmptyBody,             // 200, text/xml, Content-Length 0; not executed
        ForeignPrefixFault,    // 500, a Fault under another prefix than the Body's; not executed
        AuthChallenge,         // 401 with "WWW-Authenticate: Basic"; not executed
        ReplaceReply,          // soapReply as the reply document instead of the command's; not executed
    };
    Soap soap = Soap::None;
    QString soapReply;         // ReplaceReply: the reply document sent as it is (escaped once)
    int holdMs = 0;            // NoAnswer: > 0 closes the held connection after this many ms
    int soapFaultsLeft = -1;   // how many SOAP exchanges the fault hits (-1: all)
    QString soapCommand;       // non-empty: the SOAP fault hits only "Request" calls of this "CMD"
    int slowMs = 0;            // delay every reply (SOAP and HTTP) by this many milliseconds

    enum class Http {
        None, Http404, Http500, CutOff, SizeMismatch, NoAnswer,
        Stall,        // the head and cutOffAfter bytes (0: half), then nothing, the connection kept
        IgnoreRange,  // a ranged request gets 200 and the whole file
        NotDatabase,  // 200 with 12 KB of HTML instead of the file
        Chunked,      // the file in chunked coding, without Content-Length
        // "If-Range" not looked at: a resumed range is answered from the file as it is now,
        // even when it has changed since the part the client holds (a new publication).
        IgnoreIfRange,
    };
    Http http = Http::None;    // for "/db/<file>" and "info.xml"
    // Non-empty: the HTTP fault hits only this path (say "/db/KOVAMenu.db"); then 404, 500 and
    // NoAnswer work on any path of port 9000 ("/CorpInfo.jpg" too).
    QString httpPath;
    int httpFaultsLeft = -1;   // how many HTTP exchanges the fault hits (-1: all)
    qint64 cutOffAfter = 0;    // CutOff: bytes sent before the connection is closed (0: half the body)
    qint64 sizeDelta = 0;      // SizeMismatch: announced length = real length + delta
    qint64 throttleBytesPerSecond = 0; // > 0: database files are sent at about this rate
    QByteArray infoXml;        // non-empty: served as "/info.xml" instead of the generated one

    bool discoverySilent = false; // do not answer "getServiceIP"
    QStringList discoveryReplies; // non-empty: answer with these texts, one datagram each
    int discoveryDelayMs = 0;     // answer after this delay

    enum class Stats { None, ErrorCode, NoReturnCode, NonJson, NoAnswer };
    Stats stats = Stats::None;     // the statistics endpoint's reply
    int statsErrorCode = 500;      // Stats::ErrorCode: the "errorCode" answered

    QList<FaultRule> rules;        // evaluated in the order added

    void clear() { *this = Faults(); }

    // Parses one command-line fault ("soap-no-answer", "http-cut-off=5000", "slow=4500",
    // "refuse=CXGX:message" is handled by the caller). False for an unknown name.
    bool parse(const QString& spec, QString* error = nullptr);
    static QStringList names();
};

} // namespace possim
