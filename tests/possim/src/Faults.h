#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace possim {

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
    };
    Soap soap = Soap::None;
    int soapFaultsLeft = -1;   // how many SOAP exchanges the fault hits (-1: all)
    QString soapCommand;       // non-empty: the SOAP fault hits only "Request" calls of this "CMD"
    int slowMs = 0;            // delay every reply (SOAP and HTTP) by this many milliseconds

    enum class Http { None, Http404, Http500, CutOff, SizeMismatch, NoAnswer };
    Http http = Http::None;    // for "/db/<file>" and "info.xml"
    QString httpPath;          // non-empty: the HTTP fault hits only this path (say "/db/KOVAMenu.db")
    int httpFaultsLeft = -1;   // how many HTTP exchanges the fault hits (-1: all)
    qint64 cutOffAfter = 0;    // CutOff: bytes sent before the connection is closed (0: half the body)
    qint64 sizeDelta = 0;      // SizeMismatch: announced length = real length + delta

    bool discoverySilent = false; // do not answer "getServiceIP"
    QStringList discoveryReplies; // non-empty: answer with these texts, one datagram each

    enum class Stats { None, ErrorCode, NoReturnCode, NonJson, NoAnswer };
    Stats stats = Stats::None;     // the statistics endpoint's reply
    int statsErrorCode = 500;      // Stats::ErrorCode: the "errorCode" answered

    void clear() { *this = Faults(); }

    // Parses one command-line fault ("soap-no-answer", "http-cut-off=5000", "slow=4500",
    // "refuse=CXGX:message" is handled by the caller). False for an unknown name.
    bool parse(const QString& spec, QString* error = nullptr);
    static QStringList names();
};

} // namespace possim
