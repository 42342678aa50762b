/*
 * Carries command documents and database files over SOAP. parse turns the HTTP body into a Call,
 * leaving ok unset and giving a reason when it cannot; answer then hands the unwrapped command
 * document to the command processor, confirms a connection test, or reads a served file and
 * reports its size or one base64 part. Broken envelopes and bad part requests become SOAP faults
 * with status 500, while a Request gets status 200 even when its reply says failure. The parsing
 * and envelope helpers are static; answer works on the shared PosState and CommandProcessor.
 */
#include "SoapService.h"
#include "CommandProcessor.h"
#include "PosState.h"

#include <QFile>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>

namespace possim {

namespace {

QString localName(const xmlNode* n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

// xmlNodeGetContent joins the text of the node and its descendants into an allocated copy, which
// is freed here.
QString textOf(const xmlNode* n)
{
    xmlChar* c = xmlNodeGetContent(n);
    const QString s = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return s;
}

const xmlNode* firstElement(const xmlNode* n)
{
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

// escapeText leaves double quotes alone because element text allows them; inside a double-quoted
// attribute they would end the value early.
QString escapeAttr(const QString& s)
{
    QString out = SoapService::escapeText(s);
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return out;
}

// Accepts the bare name or one with a service prefix: "KOVAService___Request" is cut after the
// last triple underscore and gives "Request". An empty result means the operation is unknown;
// matching is case-sensitive.
QString knownOperation(const QString& name)
{
    static const QStringList ops{QStringLiteral("Request"), QStringLiteral("TestConnect"),
                                 QStringLiteral("GetDBFileInfo"), QStringLiteral("DownloadDBPart")};
    QString op = name;
    const int sep = op.lastIndexOf(QStringLiteral("___"));
    if (sep >= 0) op = op.mid(sep + 3);
    return ops.contains(op) ? op : QString();
}

} // namespace

bool SoapService::Call::hasField(const QString& name) const
{
    for (const auto& f : fields)
        if (f.first == name) return true;
    return false;
}

// Runs through all fields without stopping, so a repeated name yields its last value. An absent
// field gives a null string; hasField separates that from an empty one.
QString SoapService::Call::field(const QString& name) const
{
    QString v;
    for (const auto& f : fields)
        if (f.first == name) v = f.second;
    return v;
}

// The fallback for a part size of zero or less keeps the divisions in answer valid. Both
// references are only borrowed, so state and commands must outlive the service.
SoapService::SoapService(PosState& state, CommandProcessor& commands, int partSize, int partBase)
    : m_state(state), m_commands(commands), m_partSize(partSize > 0 ? partSize : 65536), m_partBase(partBase)
{
}

// Every early return leaves ok false and sets error; ok is set only at the very end, once an
// operation is known.
SoapService::Call SoapService::parse(const QByteArray& body, const QByteArray& soapAction)
{
    Call call;
    call.serviceNamespace = QString::fromLatin1(DefaultNamespace);
    if (body.trimmed().isEmpty()) {
        call.error = QStringLiteral("empty request body");
        return call;
    }
    // No network, no DTD loading, no entity substitution; diagnostics stay out of stderr.
    const int flags = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // With no encoding given, libxml2 works it out from the byte order mark or the XML
    // declaration.
    xmlDoc* doc = xmlReadMemory(body.constData(), int(body.size()), "envelope.xml", nullptr, flags);
    if (!doc) {
        call.error = QStringLiteral("envelope is not well-formed XML");
        return call;
    }
    // Frees the document on every return below. Node pointers die with it, so the call holds only
    // copied strings.
    struct Free {
        xmlDoc* d;
        ~Free() { xmlFreeDoc(d); }
    } guard{doc};
    if (doc->intSubset || doc->extSubset) {
        call.error = QStringLiteral("document type declarations are not accepted");
        return call;
    }
    // Elements are matched by local name alone, so the envelope may use any prefix.
    const xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || localName(root) != QLatin1String("Envelope")) {
        call.error = QStringLiteral("root is not an Envelope");
        return call;
    }
    const xmlNode* bodyNode = nullptr;
    for (const xmlNode* c = root->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && localName(c) == QLatin1String("Body")) bodyNode = c;
    if (!bodyNode) {
        call.error = QStringLiteral("envelope without Body");
        return call;
    }
    // The first element in Body names the operation, and its direct child elements become the
    // fields.
    const xmlNode* op = firstElement(bodyNode);
    if (op) {
        call.operation = knownOperation(localName(op));
        if (call.operation.isEmpty()) {
            call.error = QStringLiteral("unknown operation %1").arg(localName(op));
            return call;
        }
        if (op->ns && op->ns->href)
            call.serviceNamespace = QString::fromUtf8(reinterpret_cast<const char*>(op->ns->href));
        for (const xmlNode* f = op->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE) call.fields.append({localName(f), textOf(f)});
    } else {
        // With an empty Body the operation comes from the SOAPAction header. A quoted
        // "urn:x#KOVAService___Request" loses its quotes, is cut after the last hash and ends as
        // "Request". Such a call has no fields and keeps the default namespace.
        QByteArray action = soapAction.trimmed();
        if (action.size() >= 2 && action.startsWith('"') && action.endsWith('"')) action = action.mid(1, action.size() - 2);
        const int hash = action.lastIndexOf('#');
        call.operation = hash >= 0 ? knownOperation(QString::fromUtf8(action.mid(hash + 1))) : QString();
        if (call.operation.isEmpty()) {
            call.error = QStringLiteral("empty Body and no known SOAPAction");
            return call;
        }
    }
    call.ok = true;
    return call;
}

// XML parsing has already removed one escaping level. If the text now starts with "<", ignoring
// blanks, it is the document itself and is returned unchanged, since decoding again would damage
// escaped characters inside its values. Otherwise a leading "&lt;" shows a second level, which the
// loop removes.
QString SoapService::decodeRequestText(const QString& fieldText)
{
    int i = 0;
    while (i < fieldText.size() && fieldText.at(i).isSpace()) ++i;
    if (i < fieldText.size() && fieldText.at(i) == QLatin1Char('<')) return fieldText; // escaped only once

    QString out;
    out.reserve(fieldText.size());
    for (int p = 0; p < fieldText.size();) {
        if (fieldText.at(p) == QLatin1Char('&')) {
            const QStringView rest = QStringView(fieldText).mid(p);
            if (rest.startsWith(u"&lt;")) { out += QLatin1Char('<'); p += 4; continue; }
            if (rest.startsWith(u"&gt;")) { out += QLatin1Char('>'); p += 4; continue; }
            if (rest.startsWith(u"&quot;")) { out += QLatin1Char('"'); p += 6; continue; }
            if (rest.startsWith(u"&apos;")) { out += QLatin1Char('\''); p += 6; continue; }
        }
        out += fieldText.at(p++);
    }
    return out;
}

// Searches the text instead of parsing it, so a code can be found even in a document that is not
// well-formed. The match stays inside the start tag, takes attributes in any order and accepts
// either quote character.
QString SoapService::commandCode(const QString& document)
{
    static const QRegularExpression re(QStringLiteral("<Request\\b[^>]*\\bCMD\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto m = re.match(document);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString SoapService::escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // A literal carriage return would be turned into a line feed by the XML reader on the
        // other side; the character reference survives.
        if (u == '&') out += QStringLiteral("&amp;");
        else if (u == '<') out += QStringLiteral("&lt;");
        else if (u == '>') out += QStringLiteral("&gt;");
        else if (u == '\r') out += QStringLiteral("&#13;");
        else if (u < 0x20 && u != '\t' && u != '\n') continue; // not representable in XML 1.0
        else if (u == 0xFFFE || u == 0xFFFF) continue;
        else out += c;
    }
    return out;
}

// The message is substituted last, so a "%1" inside it is not taken for a placeholder.
QString SoapService::replyDocument(bool ok, const QString& message)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response Result=\"%1\"><Msg>%2</Msg></Response>")
        .arg(ok ? 1 : 0)
        .arg(escapeText(message));
}

QByteArray SoapService::responseEnvelope(const QString& serviceNamespace, const QString& operation,
                                         const QList<QPair<QString, QString>>& fields)
{
    // The two-argument arg replaces both placeholders in one pass, so percent signs in the
    // namespace or in a field value stay as they are. The caller's own namespace is echoed,
    // binding the response elements to the name it used.
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                 "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                 "xmlns:KOVAService=\"%1\"><SOAP-ENV:Body><KOVAService:KOVAService___%2Response>")
                      .arg(escapeAttr(serviceNamespace), operation);
    for (const auto& f : fields)
        out += QStringLiteral("<KOVAService:%1>%2</KOVAService:%1>").arg(f.first, escapeText(f.second));
    out += QStringLiteral("</KOVAService:KOVAService___%1Response></SOAP-ENV:Body></SOAP-ENV:Envelope>\n").arg(operation);
    return out.toUtf8();
}

// The reply document is escaped and travels as plain text inside AResponseXML, not as nested
// elements.
QByteArray SoapService::requestResponseEnvelope(const QString& serviceNamespace, const QString& replyDocument)
{
    return responseEnvelope(serviceNamespace, QStringLiteral("Request"), {{QStringLiteral("AResponseXML"), replyDocument}});
}

QByteArray SoapService::faultEnvelope(const QString& faultCode, const QString& faultString)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                          "<SOAP-ENV:Fault><faultcode>%1</faultcode><faultstring>%2</faultstring></SOAP-ENV:Fault>"
                          "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n")
        .arg(escapeText(faultCode), escapeText(faultString))
        .toUtf8();
}

// SOAP 1.1 over HTTP requires status 500 for a fault.
HttpResponse SoapService::faultResponse(const QString& faultCode, const QString& faultString)
{
    return HttpResponse::make(500, "text/xml; charset=utf-8", faultEnvelope(faultCode, faultString));
}

SoapService::Outcome SoapService::answer(const Call& call)
{
    Outcome o;
    if (!call.ok) {
        o.response = faultResponse(QStringLiteral("SOAP-ENV:Client"), call.error);
        o.summary = QStringLiteral("fault: %1").arg(call.error);
        return o;
    }
    const QString ns = call.serviceNamespace;
    // Wraps the fields in a response named after the operation of this call, with status 200.
    auto ok = [&](const QList<QPair<QString, QString>>& fields) {
        o.response = HttpResponse::make(200, "text/xml; charset=utf-8", responseEnvelope(ns, call.operation, fields));
    };

    if (call.operation == QLatin1String("Request")) {
        const QString text = call.field(QStringLiteral("ARequestXML"));
        QString reply;
        if (text.trimmed().isEmpty()) {
            reply = replyDocument(false, QStringLiteral("请求报文为空"));
            o.summary = QStringLiteral("empty request");
        } else {
            // The code is read before processing, so it is recorded even if the processor leaves
            // no summary.
            const QString document = decodeRequestText(text);
            o.command = commandCode(document);
            reply = m_commands.process(document);
            o.executed = true;
            o.summary = m_commands.lastSummary().isEmpty() ? o.command : m_commands.lastSummary();
        }
        // An empty AResponseXML reads as absent on the terminal: never send one.
        if (reply.isEmpty()) reply = replyDocument(false, QStringLiteral("服务器内部错误"));
        ok({{QStringLiteral("AResponseXML"), reply}});
        return o;
    }
    if (call.operation == QLatin1String("TestConnect")) {
        ok({{QStringLiteral("Result"), QStringLiteral("true")}});
        o.summary = QStringLiteral("ok");
        return o;
    }

    // From here on the operation is one of the two file operations. The path comes from
    // servedFile, never directly from the requested name.
    const QString name = call.field(QStringLiteral("FileName")).trimmed();
    const QString path = name.isEmpty() ? QString() : m_state.servedFile(name);
    QByteArray bytes;
    bool found = false;
    if (!path.isEmpty()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            bytes = f.readAll();
            found = true;
        }
    }
    const qint64 size = bytes.size();
    // Rounds up: with parts of 65536 bytes, a file of 65536 gives 1 and one of 65537 gives 2. An
    // empty file that opens has 0 parts.
    const qint64 parts = found ? (size + m_partSize - 1) / m_partSize : 0;

    // An unknown file is answered with three zeros here, whereas DownloadDBPart answers it with a
    // fault.
    if (call.operation == QLatin1String("GetDBFileInfo")) {
        ok({{QStringLiteral("PartSize"), QString::number(found ? m_partSize : 0)},
            {QStringLiteral("PartCount"), QString::number(parts)},
            {QStringLiteral("FileSize"), QString::number(found ? size : 0)}});
        o.summary = QStringLiteral("%1 %2 bytes").arg(name).arg(found ? size : 0);
        return o;
    }

    // DownloadDBPart
    const QString partText = call.field(QStringLiteral("PartNo")).trimmed();
    // The number is read as a double, so "2.0" counts as 2. Fractions, infinities and NaN are
    // refused, and the 1e12 limit keeps the cast to qint64 in range. With a base of 1, part 1
    // becomes index 0; refused text becomes -1, which the range check below catches.
    bool isNumber = false;
    const double partValue = partText.toDouble(&isNumber);
    const qint64 k = isNumber && std::isfinite(partValue) && partValue == std::floor(partValue) &&
                             std::fabs(partValue) < 1e12
                         ? qint64(partValue) - m_partBase
                         : -1;
    if (!found || k < 0 || k >= parts) {
        o.response = faultResponse(QStringLiteral("SOAP-ENV:Client"),
                                   found ? QStringLiteral("part out of range") : QStringLiteral("unknown file"));
        o.summary = QStringLiteral("fault: %1 part %2").arg(name, partText);
        return o;
    }
    // The last part may be shorter: for 65537 bytes in parts of 65536, index 1 starts at 65536 and
    // holds a single byte.
    const QByteArray part = bytes.mid(k * m_partSize, m_partSize);
    ok({{QStringLiteral("Data"), QString::fromLatin1(part.toBase64())}});
    o.summary = QStringLiteral("%1 part %2 (%3 bytes)").arg(name, partText).arg(part.size());
    return o;
}

} // namespace possim
