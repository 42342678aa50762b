#include "PosSim.h"
#include "ControlServer.h"
#include "Discovery.h"
#include "HttpServer.h"
#include "PosXml.h"
#include "SoapService.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QMap>
#include <QUrl>
#include <QXmlStreamReader>
#include <optional>
#include <cstdio>
#include <sqlite3.h>

namespace possim {

namespace {

constexpr int LogLimit = 1000;

const QStringList& servedNames()
{
    static const QStringList names{QStringLiteral("KOVAData.db"), QStringLiteral("KOVAMenu.db")};
    return names;
}

QString xmlAttr(const QString& s) { return SoapService::escapeText(s).replace(QLatin1Char('"'), QStringLiteral("&quot;")); }

// Devices as the state keeps them, in registration order.
QList<QPair<QString, QString>> registeredDevices(sqlite3* db)
{
    QList<QPair<QString, QString>> out;
    sqlite3_stmt* st = nullptr;
    if (db && sqlite3_prepare_v2(db, "SELECT dev_id, code FROM devices ORDER BY rowid", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const auto* code = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            out.append({QString::fromUtf8(id ? id : ""), QString::fromUtf8(code ? code : "")});
        }
    }
    sqlite3_finalize(st);
    return out;
}

QByteArray generatedPicture()
{
    QImage image(320, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(120 + x / 4, 40 + y / 3, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Text of the reply worth keeping in the log: the reply document of a SOAP answer, a text body
// (cut to a few kilobytes), nothing for files.
QString loggedReply(const HttpResponse& r)
{
    if (r.action != HttpResponse::Action::Send) return QString();
    const QByteArray type = r.header("Content-Type");
    if (type.startsWith("text/xml")) {
        QXmlStreamReader x(r.body);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("AResponseXML"))
                return x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (type.startsWith("text/") || type.startsWith("application/json")) return QString::fromUtf8(r.body.left(8192));
    return QString();
}

bool takesHit(int& left)
{
    if (left == 0) return false;
    if (left > 0) --left;
    return true;
}

} // namespace

bool isLoopbackAddress(const QString& address)
{
    QHostAddress a;
    if (!a.setAddress(address) || a.protocol() != QAbstractSocket::IPv4Protocol) return false;
    return (a.toIPv4Address() >> 24) == 127;
}

struct Server::Impl {
    Server* q;
    std::unique_ptr<PosState> state;
    std::unique_ptr<CommandProcessor> commands;
    std::unique_ptr<SoapService> soap;
    QString openError;
    HttpServer* http = nullptr;
    HttpServer* soapServer = nullptr;
    HttpServer* stats = nullptr;
    Discovery* discovery = nullptr;
    bool running = false;

    int soapCount = 0;
    int discoveryBase = 0; // requests of earlier runs
    int statsCount = 0;
    QByteArray lastReport;
    QMap<QString, int> httpCounts;
    int httpTotal = 0;
    QStringList documents;
    QStringList log;
    QList<ExchangeEntry> entries;
    qint64 entrySeq = 0;
    QByteArray picture;
    ControlServer* control = nullptr;

    // The exchange being answered: what the log entries made meanwhile are about.
    struct Current {
        bool on = false;
        QString channel, operation, command, path, peer, request, devId, devCode, fault;
        qint64 firstSeq = 0;
    } cur;
    // The faults of that exchange: a rule's action over the standing faults, or these.
    Faults* active = nullptr;
    Faults& faults() { return active ? *active : q->m_faults; }

    explicit Impl(Server* server) : q(server) {}

    void note(const QString& text)
    {
        const QString line = cur.on && !cur.fault.isEmpty() ? text + QStringLiteral(" [") + cur.fault + QLatin1Char(']') : text;
        ExchangeEntry e;
        e.seq = ++entrySeq;
        e.at = QDateTime::currentDateTime();
        e.line = line;
        if (cur.on) {
            e.channel = cur.channel;
            e.operation = cur.operation;
            e.command = cur.command;
            e.path = cur.path;
            e.peer = cur.peer;
            e.request = cur.request;
            e.devId = cur.devId;
            e.devCode = cur.devCode;
            e.fault = cur.fault.isEmpty() && text.contains(QLatin1String("[fault")) ? QStringLiteral("standing fault") : cur.fault;
        } else {
            const QString first = text.section(QLatin1Char(' '), 0, 0);
            static const QStringList channels{QStringLiteral("udp"), QStringLiteral("http"), QStringLiteral("soap"), QStringLiteral("stats")};
            e.channel = channels.contains(first) ? first : QStringLiteral("sim");
            if (text.contains(QLatin1String("(fault)"))) e.fault = QStringLiteral("standing fault");
        }
        entries.append(e);
        if (entries.size() > LogLimit) entries.removeFirst();
        log.append(line);
        if (log.size() > LogLimit) log.removeFirst();
        if (q->m_options.verbose) {
            std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
            std::fflush(stdout);
        }
        emit q->exchange(line);
    }

    QString peer(const HttpRequest& r) const { return r.peer.toString(); }

    void begin(const QString& channel, const HttpRequest& req, const QString& path)
    {
        cur = Current();
        cur.on = true;
        cur.channel = channel;
        cur.path = path;
        cur.peer = peer(req);
        cur.firstSeq = entrySeq + 1;
    }

    // The first rule that applies to the exchange begun; its faults go to `out`.
    bool pickRule(Faults* out)
    {
        Faults& base = q->m_faults;
        for (int i = 0; i < base.rules.size(); ++i) {
            FaultRule& r = base.rules[i];
            if (r.uses == 0) continue;
            auto differs = [](const QString& want, const QString& have) { return !want.isEmpty() && want != have; };
            if (differs(r.channel, cur.channel) || differs(r.operation, cur.operation) || differs(r.command, cur.command)
                || differs(r.path, cur.path) || differs(r.devId.toUpper(), cur.devId.toUpper()) || differs(r.devCode, cur.devCode))
                continue;
            ++r.matched;
            if (r.nth > 0 && r.matched != r.nth) continue;
            if (r.probability < 1.0) {
                if (r.draw == 0) r.draw = r.seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
                r.draw ^= r.draw << 13;
                r.draw ^= r.draw >> 7;
                r.draw ^= r.draw << 17;
                if (double(r.draw % 1000000u) / 1e6 >= r.probability) continue;
            }
            if (r.uses > 0) --r.uses;
            ++r.applied;
            Faults f = base;
            f.rules.clear();
            // The rule's action takes the place of the standing fault of its channel.
            if (cur.channel == QLatin1String("soap")) {
                f.soap = Faults::Soap::None;
                f.soapReply.clear();
                f.holdMs = 0;
                f.soapFaultsLeft = -1;
                f.soapCommand.clear();
            } else if (cur.channel == QLatin1String("http")) {
                f.http = Faults::Http::None;
                f.httpPath.clear();
                f.httpFaultsLeft = -1;
                f.cutOffAfter = 0;
                f.sizeDelta = 0;
                f.throttleBytesPerSecond = 0;
            } else if (cur.channel == QLatin1String("stats")) {
                f.stats = Faults::Stats::None;
            }
            for (const QString& spec : r.actions) f.parse(spec);
            if (r.replaceReply) {
                f.soap = Faults::Soap::ReplaceReply;
                f.soapReply = r.replyDocument;
            }
            if (cur.channel == QLatin1String("http") && !r.path.isEmpty()) f.httpPath = r.path;
            *out = f;
            cur.fault = QStringLiteral("rule %1: %2").arg(i + 1).arg(r.describe());
            return true;
        }
        return false;
    }

    // Runs route with the faults of the exchange begun and completes its log entries.
    HttpResponse answerWith(const std::function<HttpResponse()>& route)
    {
        Faults ruled;
        active = pickRule(&ruled) ? &ruled : nullptr;
        HttpResponse r = route();
        r.delayMs = qMax(r.delayMs, faults().slowMs);
        active = nullptr;
        const QString reply = loggedReply(r);
        for (auto it = entries.rbegin(); it != entries.rend() && it->seq >= cur.firstSeq; ++it) {
            it->status = r.action == HttpResponse::Action::Send ? r.status : 0;
            it->delayMs = r.delayMs;
            it->reply = reply;
        }
        cur = Current();
        return r;
    }

    // ---- HTTP 9000 ----

    QByteArray infoXml() const
    {
        QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ServerInfo port=\"%1\">\n  <devlist>\n")
                          .arg(q->m_options.soapPort);
        for (const auto& dev : registeredDevices(state->db()))
            out += QStringLiteral("    <dev id=\"%1\" code=\"%2\"/>\n").arg(xmlAttr(dev.first), xmlAttr(dev.second));
        out += QStringLiteral("  </devlist>\n  <version>\n    <ios>\n      <KOVAMenu version=\"%1\"/>\n    </ios>\n  </version>\n</ServerInfo>\n")
                   .arg(xmlAttr(q->m_options.offeredVersion));
        return out.toUtf8();
    }

    enum class Route { Info, File, Other };

    // The HTTP fault, when it hits this path; false when the reply stays as it is.
    bool httpFault(const QString& path, HttpResponse& r, Route route)
    {
        Faults& f = faults();
        if (f.http == Faults::Http::None) return false;
        if (!f.httpPath.isEmpty() && f.httpPath != path) return false;
        const bool anyPath = f.http == Faults::Http::Http404 || f.http == Faults::Http::Http500 || f.http == Faults::Http::NoAnswer;
        if (route == Route::Other && (f.httpPath.isEmpty() || !anyPath)) return false;
        if (route == Route::Info && !anyPath) return false;
        if (f.http == Faults::Http::IgnoreRange || f.http == Faults::Http::IgnoreIfRange) return false; // applied while the reply is made
        if (!takesHit(f.httpFaultsLeft)) return false;
        const qint64 part = f.cutOffAfter > 0 ? qMin<qint64>(f.cutOffAfter, r.body.size()) : r.body.size() / 2;
        switch (f.http) {
        case Faults::Http::None:
        case Faults::Http::IgnoreRange:
        case Faults::Http::IgnoreIfRange: return false;
        case Faults::Http::Http404: r = HttpResponse::html(404, QStringLiteral("404 Not Found"), QStringLiteral("simulated fault")); break;
        case Faults::Http::Http500: r = HttpResponse::html(500, QStringLiteral("500 Internal Server Error"), QStringLiteral("simulated fault")); break;
        case Faults::Http::NoAnswer: r.action = HttpResponse::Action::NoAnswer; break;
        case Faults::Http::CutOff: r.cutOffAfter = part; break;
        case Faults::Http::Stall:
            r.cutOffAfter = part;
            r.holdAfterCutOff = true;
            break;
        case Faults::Http::SizeMismatch: r.announcedLength = qMax<qint64>(0, r.body.size() + f.sizeDelta); break;
        case Faults::Http::NotDatabase: {
            QByteArray page = "<!DOCTYPE html>\n<html><head><title>Error</title></head><body>\n";
            while (page.size() < 12 * 1024) page += "<p>The requested database is not available on this server.</p>\n";
            page += "</body></html>\n";
            r = HttpResponse::make(200, "text/html; charset=utf-8", page);
            break;
        }
        case Faults::Http::Chunked: r.chunked = true; break;
        }
        return true;
    }

    // A ranged request answered as if the range was not there.
    bool ignoreRange(const QString& path)
    {
        Faults& f = faults();
        if (f.http != Faults::Http::IgnoreRange) return false;
        if (!f.httpPath.isEmpty() && f.httpPath != path) return false;
        return takesHit(f.httpFaultsLeft);
    }

    // A resumed range answered from the file as it is now, whatever "If-Range" names.
    bool ignoreIfRange(const QString& path)
    {
        Faults& f = faults();
        if (f.http != Faults::Http::IgnoreIfRange) return false;
        if (!f.httpPath.isEmpty() && f.httpPath != path) return false;
        return takesHit(f.httpFaultsLeft);
    }

    HttpResponse onHttp(const HttpRequest& req)
    {
        ++httpTotal;
        const QString path = QUrl::fromPercentEncoding(req.path);
        httpCounts[path] += 1;
        begin(QStringLiteral("http"), req, path);
        return answerWith([&] { return routeHttp(req, path); });
    }

    HttpResponse routeHttp(const HttpRequest& req, const QString& path)
    {
        auto line = [&](const HttpResponse& r, const QString& extra = QString()) {
            const QString fate = r.action == HttpResponse::Action::NoAnswer ? QStringLiteral("no answer")
                                 : r.cutOffAfter >= 0 ? QStringLiteral("cut off after %1").arg(r.cutOffAfter)
                                 : r.announcedLength ? QStringLiteral("announced %1 of %2").arg(*r.announcedLength).arg(r.body.size())
                                                     : QString::number(r.body.size()) + QStringLiteral(" bytes");
            note(QStringLiteral("http %1 %2 %3 -> %4 %5%6").arg(peer(req), QString::fromLatin1(req.method), path)
                     .arg(r.status).arg(fate, extra));
        };
        if (req.method != "GET" && req.method != "HEAD") {
            HttpResponse r = HttpResponse::html(405, QStringLiteral("405 Method Not Allowed"), QStringLiteral("GET only"));
            r.addHeader("Allow", "GET, HEAD");
            line(r);
            return r;
        }
        if (path == QLatin1String("/info.xml")) {
            const QByteArray& scripted = faults().infoXml;
            HttpResponse r = HttpResponse::make(200, "text/xml; charset=utf-8", scripted.isEmpty() ? infoXml() : scripted);
            const bool faulted = httpFault(path, r, Route::Info);
            line(r, faulted ? QStringLiteral(" [fault]") : QString());
            return r;
        }
        if (path.startsWith(QLatin1String("/db/"))) {
            const QString name = path.mid(4);
            // Only the published files by their plain names: no folders, no dot paths.
            QString file;
            if (servedNames().contains(name)) file = state->servedFile(name);
            QFile f(file);
            if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
                HttpResponse r = HttpResponse::html(404, QStringLiteral("404 Not Found"), QStringLiteral("no such file"));
                line(r);
                return r;
            }
            const QByteArray data = f.readAll();
            const QDateTime modified = QFileInfo(file).lastModified();
            const QByteArray etag = '"' + QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(32) + '"';
            bool faulted = false;
            HttpRequest asked = req;
            if (req.hasHeader("Range") && ignoreRange(path)) {
                asked.headers.removeIf([](const auto& h) { return h.first.compare("Range", Qt::CaseInsensitive) == 0; });
                faulted = true;
            } else if (req.hasHeader("Range") && req.hasHeader("If-Range") && ignoreIfRange(path)) {
                asked.headers.removeIf([](const auto& h) { return h.first.compare("If-Range", Qt::CaseInsensitive) == 0; });
                faulted = true;
            }
            HttpResponse r = HttpResponse::bytes(asked, data, "application/octet-stream", etag, modified);
            if (r.status == 200 || r.status == 206) {
                faulted = httpFault(path, r, Route::File) || faulted;
                if (faults().throttleBytesPerSecond > 0) r.bytesPerSecond = faults().throttleBytesPerSecond;
            }
            line(r, faulted ? QStringLiteral(" [fault]") : QString());
            return r;
        }
        if (path == QLatin1String("/CorpInfo.jpg")) {
            QFile f(QFileInfo(QDir(state->dataDir()), QStringLiteral("CorpInfo.jpg")).filePath());
            QByteArray bytes;
            if (!state->dataDir().isEmpty() && f.open(QIODevice::ReadOnly)) bytes = f.readAll();
            if (bytes.isEmpty()) {
                if (picture.isEmpty()) picture = generatedPicture();
                bytes = picture;
            }
            HttpResponse r = bytes.isEmpty() ? HttpResponse::html(404, QStringLiteral("404 Not Found"), QStringLiteral("no picture"))
                                             : HttpResponse::make(200, "image/jpeg", bytes);
            const bool faulted = httpFault(path, r, Route::Other);
            line(r, faulted ? QStringLiteral(" [fault]") : QString());
            return r;
        }
        if (path == QLatin1String("/ios/KOVAMenu/KOVAMenu.plist")) {
            const QString plist = QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                "<plist version=\"1.0\">\n<dict>\n  <key>items</key>\n  <array>\n    <dict>\n"
                "      <key>assets</key>\n      <array/>\n      <key>metadata</key>\n      <dict>\n"
                "        <key>bundle-version</key>\n        <string>%1</string>\n"
                "        <key>kind</key>\n        <string>software</string>\n"
                "        <key>title</key>\n        <string>KOVAMenu</string>\n"
                "      </dict>\n    </dict>\n  </array>\n</dict>\n</plist>\n")
                                      .arg(xmlAttr(q->m_options.offeredVersion));
            HttpResponse r = HttpResponse::make(200, "text/xml", plist.toUtf8());
            const bool faulted = httpFault(path, r, Route::Other);
            line(r, faulted ? QStringLiteral(" [fault]") : QString());
            return r;
        }
        HttpResponse r = HttpResponse::html(404, QStringLiteral("404 Not Found"), QStringLiteral("no such page"));
        line(r);
        return r;
    }

    // ---- SOAP ----

    HttpResponse onSoap(const HttpRequest& req)
    {
        begin(QStringLiteral("soap"), req, QUrl::fromPercentEncoding(req.path));
        if (req.method == "POST") {
            const SoapService::Call call = SoapService::parse(req.body, req.header("SOAPAction"));
            cur.operation = call.ok ? call.operation : QString();
            cur.request = QString::fromUtf8(req.body.left(8192));
            if (call.ok && call.operation == QLatin1String("Request")) {
                cur.request = SoapService::decodeRequestText(call.field(QStringLiteral("ARequestXML")));
                XmlElement root;
                QString error;
                if (parseXml(cur.request, &root, &error)) {
                    cur.command = root.attribute(QStringLiteral("CMD"));
                    cur.devId = root.attribute(QStringLiteral("DevID"));
                    cur.devCode = root.attribute(QStringLiteral("DevCode"));
                }
            }
        }
        return answerWith([&] { return routeSoap(req); });
    }

    bool soapFaultHits(const SoapService::Call& call)
    {
        Faults& f = faults();
        if (f.soap == Faults::Soap::None) return false;
        if (!f.soapCommand.isEmpty()) {
            if (!call.ok || call.operation != QLatin1String("Request")) return false;
            const QString cmd = SoapService::commandCode(SoapService::decodeRequestText(call.field(QStringLiteral("ARequestXML"))));
            if (cmd != f.soapCommand) return false;
        }
        return takesHit(f.soapFaultsLeft);
    }

    HttpResponse routeSoap(const HttpRequest& req)
    {
        const QString path = QUrl::fromPercentEncoding(req.path);
        if (path == QLatin1String("/") && (req.method == "GET" || req.method == "HEAD")) {
            note(QStringLiteral("web %1 GET / -> 200").arg(peer(req)));
            return HttpResponse::html(200, QStringLiteral("KOVAService"),
                                      QStringLiteral("Point-of-sale simulator on %1, command port %2, %3 commands answered.")
                                          .arg(q->m_options.address)
                                          .arg(q->m_options.soapPort)
                                          .arg(soapCount));
        }
        if (path != QLatin1String("/SOAP")) {
            note(QStringLiteral("soap %1 %2 %3 -> 404").arg(peer(req), QString::fromLatin1(req.method), path));
            return HttpResponse::html(404, QStringLiteral("404 Not Found"), QStringLiteral("no such service"));
        }
        if (req.method != "POST") {
            note(QStringLiteral("soap %1 %2 /SOAP -> 405").arg(peer(req), QString::fromLatin1(req.method)));
            HttpResponse r = HttpResponse::html(405, QStringLiteral("405 Method Not Allowed"), QStringLiteral("POST only"));
            r.addHeader("Allow", "POST");
            return r;
        }
        ++soapCount;
        const SoapService::Call call = SoapService::parse(req.body, req.header("SOAPAction"));
        const QString op = call.ok ? call.operation : QStringLiteral("?");

        if (soapFaultHits(call)) {
            HttpResponse r;
            QString what;
            switch (faults().soap) {
            case Faults::Soap::None: break;
            case Faults::Soap::NoAnswer:
                if (faults().holdMs > 0) { // held, then closed unanswered
                    r.action = HttpResponse::Action::Drop;
                    r.delayMs = faults().holdMs;
                    what = QStringLiteral("held %1 ms, then dropped").arg(faults().holdMs);
                } else {
                    r.action = HttpResponse::Action::NoAnswer;
                    what = QStringLiteral("no answer");
                }
                break;
            case Faults::Soap::DropConnection: r.action = HttpResponse::Action::Drop; what = QStringLiteral("dropped"); break;
            case Faults::Soap::SoapFault:
                r = SoapService::faultResponse(QStringLiteral("SOAP-ENV:Server"), QStringLiteral("simulated fault"));
                what = QStringLiteral("SOAP fault");
                break;
            case Faults::Soap::NonXml: r = HttpResponse::make(200, "text/xml; charset=utf-8", "Internal error"); what = QStringLiteral("non-XML"); break;
            case Faults::Soap::Http404: r = HttpResponse::html(404, QStringLiteral("404 Not Found"), QStringLiteral("simulated fault")); what = QStringLiteral("404"); break;
            case Faults::Soap::Http500: r = HttpResponse::html(500, QStringLiteral("500 Internal Server Error"), QStringLiteral("simulated fault")); what = QStringLiteral("500"); break;
            case Faults::Soap::CutOffReply:
                r = HttpResponse::make(200, "text/xml; charset=utf-8",
                                       SoapService::faultEnvelope(QStringLiteral("SOAP-ENV:Server"), QStringLiteral("cut off")));
                r.cutOffAfter = 0;
                what = QStringLiteral("cut off after the head");
                break;
            case Faults::Soap::NoBody:
                r = HttpResponse::make(200, "text/xml; charset=utf-8",
                                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                       "</SOAP-ENV:Envelope>\n");
                what = QStringLiteral("envelope without Body");
                break;
            case Faults::Soap::EmptyBody:
                r = HttpResponse::make(200, "text/xml; charset=utf-8", QByteArray());
                what = QStringLiteral("empty body");
                break;
            case Faults::Soap::ForeignPrefixFault:
                r = HttpResponse::make(500, "text/xml; charset=utf-8",
                                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                       "<SOAP-ENV:Body><f:Fault xmlns:f=\"http://schemas.xmlsoap.org/soap/envelope/\"><faultcode>f:Server</faultcode>"
                                       "<faultstring>simulated fault</faultstring></f:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>\n");
                what = QStringLiteral("fault under a foreign prefix");
                break;
            case Faults::Soap::AuthChallenge:
                r = HttpResponse::html(401, QStringLiteral("401 Unauthorized"), QStringLiteral("simulated challenge"));
                r.addHeader("WWW-Authenticate", "Basic realm=\"KOVAService\"");
                what = QStringLiteral("authentication challenge");
                break;
            case Faults::Soap::ReplaceReply:
                r = HttpResponse::make(200, "text/xml; charset=utf-8", SoapService::requestResponseEnvelope(call.serviceNamespace, faults().soapReply));
                what = QStringLiteral("scripted reply");
                break;
            case Faults::Soap::ErrorStatusValidReply:
            case Faults::Soap::EmptyResponseField:
            case Faults::Soap::TypedResponseField: {
                SoapService::Outcome o = soap->answer(call);
                record(call, o);
                QByteArray body = o.response.body;
                const qsizetype open = body.indexOf("<KOVAService:AResponseXML>");
                const qsizetype close = body.indexOf("</KOVAService:AResponseXML>");
                if (faults().soap == Faults::Soap::ErrorStatusValidReply) {
                    o.response.status = 500;
                } else if (open >= 0 && close > open) {
                    if (faults().soap == Faults::Soap::EmptyResponseField)
                        body.replace(open, close + 27 - open, "<KOVAService:AResponseXML/>");
                    else
                        body.replace(open, 26, "<KOVAService:AResponseXML xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xsi:type=\"xsd:string\">");
                    o.response.body = body;
                }
                note(QStringLiteral("soap %1 %2 %3 -> %4 [fault: reply shape]").arg(peer(req), op, o.summary).arg(o.response.status));
                return o.response;
            }
            case Faults::Soap::WrongContentType: {
                // The command runs; only the reply's type is wrong.
                SoapService::Outcome o = soap->answer(call);
                record(call, o);
                o.response.setHeader("Content-Type", "text/plain; charset=utf-8");
                note(QStringLiteral("soap %1 %2 %3 -> %4 text/plain [fault]").arg(peer(req), op, o.summary).arg(o.response.status));
                return o.response;
            }
            }
            note(QStringLiteral("soap %1 %2 -> %3 [fault, not executed]").arg(peer(req), op, what));
            return r;
        }

        SoapService::Outcome o = soap->answer(call);
        record(call, o);
        note(QStringLiteral("soap %1 %2 %3 -> %4%5").arg(peer(req), op, o.summary).arg(o.response.status)
                 .arg(faults().slowMs > 0 ? QStringLiteral(" (slow %1 ms)").arg(faults().slowMs) : QString()));
        return o.response;
    }

    void record(const SoapService::Call& call, const SoapService::Outcome& o)
    {
        if (!o.executed) return;
        documents.append(SoapService::decodeRequestText(call.field(QStringLiteral("ARequestXML"))));
        if (documents.size() > LogLimit) documents.removeFirst();
    }

    // ---- statistics ----

    HttpResponse onStats(const HttpRequest& req)
    {
        begin(QStringLiteral("stats"), req, QUrl::fromPercentEncoding(req.path));
        cur.request = QString::fromUtf8(req.body.left(8192));
        return answerWith([&] { return routeStats(req); });
    }

    HttpResponse routeStats(const HttpRequest& req)
    {
        const QString path = QUrl::fromPercentEncoding(req.path);
        if (path != QLatin1String("/mq7server/ipad/insertmachineid")) {
            note(QStringLiteral("stats %1 %2 %3 -> 404").arg(peer(req), QString::fromLatin1(req.method), path));
            return HttpResponse::html(404, QStringLiteral("404 Not Found"), QStringLiteral("no such page"));
        }
        if (req.method != "POST") {
            HttpResponse r = HttpResponse::html(405, QStringLiteral("405 Method Not Allowed"), QStringLiteral("POST only"));
            r.addHeader("Allow", "POST");
            note(QStringLiteral("stats %1 %2 -> 405").arg(peer(req), QString::fromLatin1(req.method)));
            return r;
        }
        ++statsCount;
        lastReport = req.body;
        const QByteArray json = "application/json; charset=utf-8";
        HttpResponse r;
        switch (faults().stats) {
        case Faults::Stats::None: r = HttpResponse::make(200, json, R"({"returnCode":"0","errorCode":200,"msg":"ok"})"); break;
        case Faults::Stats::ErrorCode:
            r = HttpResponse::make(200, json, "{\"returnCode\":\"1\",\"errorCode\":" + QByteArray::number(faults().statsErrorCode) + ",\"msg\":\"refused\"}");
            break;
        case Faults::Stats::NoReturnCode: r = HttpResponse::make(200, json, R"({"errorCode":200,"msg":"ok"})"); break;
        case Faults::Stats::NonJson: r = HttpResponse::make(200, "text/plain; charset=utf-8", "returnCode? no, this is not JSON"); break;
        case Faults::Stats::NoAnswer: r.action = HttpResponse::Action::NoAnswer; break;
        }
        note(QStringLiteral("stats %1 report %2 -> %3%4").arg(peer(req), QString::fromUtf8(req.body.left(200)))
                 .arg(r.status).arg(faults().stats != Faults::Stats::None ? QStringLiteral(" [fault]") : QString()));
        return r;
    }
};

Server::Server(const Options& options, QObject* parent) : QObject(parent), m_options(options), d(std::make_unique<Impl>(this))
{
    d->state = PosState::open(options.stateDir, options.dataDir);
    if (!d->state) {
        d->openError = QStringLiteral("cannot open the state in %1").arg(options.stateDir);
        d->state = PosState::open(QString(), options.dataDir); // keeps state() usable
    }
    d->commands = std::make_unique<CommandProcessor>(*d->state);
    d->soap = std::make_unique<SoapService>(*d->state, *d->commands, options.partSize, options.partBase);
}

Server::~Server() { stop(); }

bool Server::start(QString* error)
{
    auto failWith = [&](const QString& why) {
        stop();
        if (error) *error = why;
        d->note(QStringLiteral("possim: %1").arg(why));
        return false;
    };
    if (d->running) return true;
    if (!d->openError.isEmpty()) return failWith(d->openError);
    QHostAddress address;
    if (!address.setAddress(m_options.address) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return failWith(QStringLiteral("not an IPv4 address: %1").arg(m_options.address));
    if (!isLoopbackAddress(m_options.address) && !m_options.allowNonLoopback)
        return failWith(QStringLiteral("refusing %1: only 127.0.0.0/8 unless non-loopback use is allowed").arg(m_options.address));

    QString why;
    d->http = new HttpServer(QStringLiteral("http"), [this](const HttpRequest& r) { return d->onHttp(r); }, this);
    d->soapServer = new HttpServer(QStringLiteral("soap"), [this](const HttpRequest& r) { return d->onSoap(r); }, this);
    d->stats = new HttpServer(QStringLiteral("statistics"), [this](const HttpRequest& r) { return d->onStats(r); }, this);
    for (HttpServer* s : {d->http, d->soapServer, d->stats})
        connect(s, &HttpServer::malformed, this, [this](const QString& w) { d->note(QStringLiteral("http malformed request: %1").arg(w)); });
    d->discovery = new Discovery(m_faults, this);
    connect(d->discovery, &Discovery::exchange, this, [this](const QString& line) { d->note(line); });

    if (!d->http->listen(address, m_options.httpPort, &why)) return failWith(why);
    if (!d->soapServer->listen(address, m_options.soapPort, &why)) return failWith(why);
    if (!d->stats->listen(address, m_options.statisticsPort, &why)) return failWith(why);
    const QString advertised = m_options.advertisedAddress.isEmpty() ? m_options.address : m_options.advertisedAddress;
    if (!d->discovery->listen(address, m_options.discoveryPort, advertised, m_options.allowNonLoopback, &why)) return failWith(why);
    // The control interface changes everything; it never listens beyond loopback.
    if (m_options.controlPort != 0 && isLoopbackAddress(m_options.address)) {
        d->control = new ControlServer(*this, this);
        connect(d->control, &ControlServer::request, this, [this](const QString& line) {
            if (m_options.verbose) {
                std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
                std::fflush(stdout);
            }
        });
        if (!d->control->listen(address, m_options.controlPort, &why)) return failWith(why);
    }
    d->running = true;
    d->note(QStringLiteral("possim on %1: http %2, soap %3, discovery %4, statistics %5, control %6")
                .arg(m_options.address)
                .arg(m_options.httpPort)
                .arg(m_options.soapPort)
                .arg(m_options.discoveryPort)
                .arg(m_options.statisticsPort)
                .arg(d->control ? QString::number(m_options.controlPort) : QStringLiteral("off")));
    return true;
}

void Server::stop()
{
    d->running = false;
    if (d->discovery) d->discoveryBase += d->discovery->requests();
    delete d->http;
    d->http = nullptr;
    delete d->soapServer;
    d->soapServer = nullptr;
    delete d->stats;
    d->stats = nullptr;
    delete d->discovery;
    d->discovery = nullptr;
    delete d->control;
    d->control = nullptr;
}

bool Server::isRunning() const { return d->running; }
PosState& Server::state() { return *d->state; }
CommandProcessor& Server::commands() { return *d->commands; }
int Server::soapRequests() const { return d->soapCount; }
int Server::discoveryRequests() const { return d->discoveryBase + (d->discovery ? d->discovery->requests() : 0); }
int Server::statisticsReports() const { return d->statsCount; }
QByteArray Server::lastStatisticsReport() const { return d->lastReport; }
int Server::httpRequests(const QString& path) const { return path.isEmpty() ? d->httpTotal : d->httpCounts.value(path); }
QStringList Server::commandDocuments() const { return d->documents; }
QStringList Server::exchangeLog() const { return d->log; }

QList<ExchangeEntry> Server::exchangeEntries(const QString& channel, const QString& command) const
{
    QList<ExchangeEntry> out;
    for (const ExchangeEntry& e : d->entries)
        if ((channel.isEmpty() || e.channel == channel) && (command.isEmpty() || e.command == command)) out.append(e);
    return out;
}

void Server::clearLog()
{
    d->log.clear();
    d->entries.clear();
    d->documents.clear();
}

bool Server::reset()
{
    m_faults.clear();
    d->commands->clearRefusals();
    d->state->setNow(QDateTime());
    clearLog();
    return d->state->reset();
}

quint16 Server::controlPort() const { return d->control ? d->control->port() : 0; }

} // namespace possim
