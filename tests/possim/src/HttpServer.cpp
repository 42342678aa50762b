/*
 * A small HTTP/1.0 and 1.1 server on Qt's TCP sockets that can also send deliberately broken,
 * delayed or throttled replies. Each accepted socket gets a Connection, which collects bytes in a
 * buffer, parses them with a state machine, calls the server's handler with the finished request
 * and writes the returned HttpResponse. One request is handled at a time: parsing stops while a
 * reply is pending and resumes from the buffer once it is written. Connections register in the
 * server's set and remove themselves from it when they finish. Everything runs in signal handlers
 * and timers of the event loop, so a slow handler blocks the other connections.
 */
#include "HttpServer.h"

#include <QLocale>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTimeZone>

namespace possim {

namespace {

// Characters allowed in an HTTP token, the form of method and header names. Space, colon and
// control characters are not among them.
bool isTokenChar(char c)
{
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
        return true;
    default:
        return false;
    }
}

// Empty input is refused, so callers need no separate length check.
bool isToken(const QByteArray& s)
{
    if (s.isEmpty()) return false;
    for (char c : s)
        if (!isTokenChar(c)) return false;
    return true;
}

// Digits alone, without sign or spaces. Eighteen digits at most, since 999999999999999999 still
// fits in a qint64 and the sum therefore cannot overflow. The output is written on success only.
bool parseDecimal(const QByteArray& s, qint64* out)
{
    if (s.isEmpty() || s.size() > 18) return false;
    qint64 v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}

// If a header is repeated, the last one wins; a missing header gives an empty value.
QByteArray headerValue(const HeaderList& headers, const QByteArray& name)
{
    QByteArray value;
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) value = h.second;
    return value;
}

// Compares whole list items, ignoring case and surrounding spaces: "close" is found in "Upgrade,
// Close" but not in "closed".
bool hasToken(const QByteArray& list, const QByteArray& token)
{
    for (const QByteArray& part : list.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QByteArray HttpRequest::header(const QByteArray& name) const { return headerValue(headers, name); }

// Tells a header that is present but empty from one that is absent, which header() cannot.
// headComplete() needs this to refuse an empty Content-Length instead of reading it as no body.
bool HttpRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QByteArray HttpResponse::header(const QByteArray& name) const { return headerValue(headers, name); }

// Replaces the first match and keeps its place in the list; the header is appended if there is
// none.
void HttpResponse::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers.append({name, value});
}

// An unlisted status still gets a word, so the status line keeps its three parts. A reason set in
// the response takes precedence in write().
QByteArray statusText(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
    }
}

// The C locale keeps day and month names in English whatever the system language is. bytes()
// compares If-Range with this very text, so the format must stay the same for sending and
// comparing.
QByteArray httpDate(const QDateTime& t)
{
    return QLocale::c().toString(t.toTimeZone(QTimeZone::utc()), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
}

// Content-Length, Date and Connection are not set here; write() adds them when the reply goes out.
HttpResponse HttpResponse::make(int status, const QByteArray& contentType, const QByteArray& body)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    if (!contentType.isEmpty()) r.addHeader("Content-Type", contentType);
    return r;
}

// Both texts are escaped here, so callers pass plain text. The two-argument arg() replaces in one
// pass, so a "%2" inside the title is not taken for a placeholder.
HttpResponse HttpResponse::html(int status, const QString& title, const QString& text)
{
    const QString t = title.toHtmlEscaped();
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                        "<body><h1>%1</h1><p>%2</p></body></html>\n")
                             .arg(t, text.toHtmlEscaped());
    return make(status, "text/html; charset=utf-8", page.toUtf8());
}

// Serves a block of data whole or as the single range asked for. The result is 200 for no range,
// an unreadable one or a stale validator, 206 for a part, and 416 when the range starts past the
// end.
HttpResponse HttpResponse::bytes(const HttpRequest& request, const QByteArray& data, const QByteArray& contentType,
                                 const QByteArray& etag, const QDateTime& lastModified)
{
    const qint64 total = data.size();
    auto whole = [&] {
        HttpResponse r = make(200, contentType, data);
        r.addHeader("Accept-Ranges", "bytes");
        if (!etag.isEmpty()) r.addHeader("ETag", etag);
        if (lastModified.isValid()) r.addHeader("Last-Modified", httpDate(lastModified));
        return r;
    };

    const QByteArray range = request.header("Range").trimmed();
    if (range.isEmpty()) return whole();

    // A stale validator: the client's part belongs to other bytes, so send everything.
    const QByteArray ifRange = request.header("If-Range").trimmed();
    if (!ifRange.isEmpty()) {
        // A value starting with a quote or W/ is an entity tag, and anything else is taken as a
        // date. Both are compared as exact text, so a date in another notation counts as changed.
        const bool matches = ifRange.startsWith('"') || ifRange.startsWith("W/")
                                 ? ifRange == etag
                                 : (lastModified.isValid() && ifRange == httpDate(lastModified));
        if (!matches) return whole();
    }

    // One range only; anything we cannot read is ignored as the standard allows.
    if (!range.startsWith("bytes=")) return whole();
    const QByteArray spec = range.mid(6).trimmed();
    if (spec.contains(',')) return whole();
    const int dash = spec.indexOf('-');
    if (dash < 0) return whole();
    const QByteArray a = spec.left(dash).trimmed();
    const QByteArray b = spec.mid(dash + 1).trimmed();
    // The open form "bytes=500-" keeps this default end; of 1000 bytes it yields 500 to 999.
    qint64 first = 0, last = total - 1;
    // The suffix form counts from the end: "bytes=-200" of 1000 bytes starts at 800. A suffix
    // longer than the data starts at 0 and yields everything, as a 206.
    if (a.isEmpty()) {
        qint64 suffix = 0;
        if (!parseDecimal(b, &suffix)) return whole();
        if (suffix == 0) first = total; // unsatisfiable
        else first = qMax<qint64>(0, total - suffix);
    } else {
        if (!parseDecimal(a, &first)) return whole();
        if (!b.isEmpty()) {
            if (!parseDecimal(b, &last)) return whole();
            // Tested before the end is clipped. For "bytes=1200-1300" of 1000 bytes, clipping
            // first would make the end 999, below the start, and give the whole file instead of
            // the 416.
            if (last < first) return whole();
            last = qMin(last, total - 1);
        }
    }
    // Also reached for empty data, where even a start of 0 lies past the end.
    if (first >= total) {
        HttpResponse r = make(416, "text/plain; charset=utf-8", "range not satisfiable\n");
        r.addHeader("Content-Range", "bytes */" + QByteArray::number(total));
        return r;
    }
    // Both ends are inclusive, hence the + 1: 100 to 199 is 100 bytes and is announced as "bytes
    // 100-199/1000".
    HttpResponse r = make(206, contentType, data.mid(first, last - first + 1));
    r.addHeader("Accept-Ranges", "bytes");
    r.headers.append({"Content-Range", "bytes " + QByteArray::number(first) + "-" + QByteArray::number(last) + "/" +
                                           QByteArray::number(total)});
    if (!etag.isEmpty()) r.addHeader("ETag", etag);
    if (lastModified.isValid()) r.addHeader("Last-Modified", httpDate(lastModified));
    return r;
}

// One client connection: reads requests one at a time and writes their replies.
class HttpServer::Connection : public QObject {
public:
    Connection(HttpServer* server, QTcpSocket* socket)
        : QObject(server), m_server(server), m_socket(socket)
    {
        // QTcpServer hands out sockets as its own children. Taking the socket over ties its life
        // to this connection, so it outlives the deletion of the listener in HttpServer::close().
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &Connection::onReadyRead);
        connect(socket, &QTcpSocket::disconnected, this, &Connection::finish);
        // Errors that leave the socket connected are ignored; the others end the connection.
        connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError || m_socket->state() != QAbstractSocket::ConnectedState)
                finish();
        });
    }

    // abort() may already reach finish() through the disconnected signal; the second call then
    // does nothing.
    void abortNow()
    {
        m_socket->abort();
        finish();
    }

private:
    // A request goes from Head to Body, or from Head through ChunkSize, ChunkData and
    // ChunkDataEnd, repeated per chunk, until a zero size leads to Trailers. reset() returns to
    // Head.
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailers };

    // Several signals and direct calls can lead here for the same connection, so just the first
    // one counts. Deletion is deferred because the caller may be a socket signal or a method of
    // this object further up the stack.
    void finish()
    {
        if (m_finished) return;
        m_finished = true;
        m_server->m_connections.remove(this);
        deleteLater();
    }

    // Reports the malformed input, answers with the status and closes. The parser state is not
    // usable afterwards, so callers must return at once.
    void fail(int status, const QString& why)
    {
        emit m_server->malformed(why);
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            HttpResponse r = HttpResponse::make(status, "text/plain; charset=utf-8", statusText(status) + "\n");
            r.close = true;
            // A fresh GET request, because write() looks at the method: if the failing request was
            // a HEAD, the error body would be left out.
            m_request = HttpRequest();
            m_request.method = "GET";
            write(r);
        } else {
            finish();
        }
        m_buffer.clear();
        m_dead = true;
    }

    void onReadyRead()
    {
        // After a closing or held reply further input is read and thrown away, so it does not pile
        // up in the socket.
        if (m_dead) {
            m_socket->readAll();
            return;
        }
        m_buffer.append(m_socket->readAll());
        // process() does not consume input while a reply is pending, so without this bound a
        // client could grow the buffer endlessly.
        if (m_buffer.size() > MaxHeadBytes + MaxBodyBytes + 1024) { // a flood while a reply is pending
            emit m_server->malformed(QStringLiteral("input flood"));
            abortNow();
            return;
        }
        process();
    }

    // Takes one line (without its CR LF) from the buffer; false when none is complete.
    bool takeLine(QByteArray* line, qint64 limit)
    {
        // False has two meanings for the caller: m_lineTooLong set means the limit is exceeded,
        // otherwise more input is needed.
        const qsizetype nl = m_buffer.indexOf('\n');
        if (nl < 0) {
            if (m_buffer.size() > limit) m_lineTooLong = true;
            return false;
        }
        if (nl > limit) {
            m_lineTooLong = true;
            return false;
        }
        *line = m_buffer.left(nl);
        // A bare LF is accepted as a line end as well.
        if (line->endsWith('\r')) line->chop(1);
        m_buffer.remove(0, nl + 1);
        return true;
    }

    // Advances the state machine as far as the buffered bytes allow. A stage returns when it lacks
    // input and is entered again by the next onReadyRead(); its progress is kept in the members.
    // dispatch() sets m_busy, which ends the loop until the reply is done.
    void process()
    {
        while (!m_dead && !m_busy) {
            // On success the stage has become Body or ChunkSize, and the same pass goes on with
            // it.
            if (m_stage == Stage::Head) {
                if (!readHead()) return;
            }
            if (m_stage == Stage::Body) {
                // The body is taken in one piece once it is complete. With a length of 0 the
                // request is dispatched without waiting.
                if (m_buffer.size() < m_remaining) return;
                m_request.body = m_buffer.left(m_remaining);
                m_buffer.remove(0, m_remaining);
                dispatch();
                continue;
            }
            if (m_stage == Stage::ChunkSize) {
                QByteArray line;
                if (!takeLine(&line, 1024)) {
                    if (m_lineTooLong) fail(400, QStringLiteral("chunk size line too long"));
                    return;
                }
                // Anything after a semicolon is a chunk extension and is dropped: "1a;x=y" is 26
                // bytes.
                const qsizetype semi = line.indexOf(';');
                const QByteArray hex = (semi >= 0 ? line.left(semi) : line).trimmed();
                bool ok = false;
                // Fifteen hex digits stay below 2^60, so neither the conversion nor the sum with
                // the body size below can overflow.
                const qint64 size = hex.size() <= 15 ? hex.toLongLong(&ok, 16) : -1;
                // toLongLong() accepts a sign, which a chunk size must not have, so signs are
                // refused by hand.
                if (!ok || size < 0 || hex.isEmpty() || hex.startsWith('-') || hex.startsWith('+')) {
                    fail(400, QStringLiteral("bad chunk size"));
                    return;
                }
                // Checked on the announced size, before the chunk's data is collected.
                if (m_request.body.size() + size > MaxBodyBytes) {
                    fail(413, QStringLiteral("chunked body too large"));
                    return;
                }
                if (size == 0) {
                    m_stage = Stage::Trailers;
                } else {
                    m_remaining = size;
                    m_stage = Stage::ChunkData;
                }
                continue;
            }
            if (m_stage == Stage::ChunkData) {
                if (m_buffer.isEmpty()) return;
                // Unlike a plain body, a chunk is moved over piece by piece, and m_remaining holds
                // what is still to come.
                const qint64 n = qMin<qint64>(m_remaining, m_buffer.size());
                m_request.body.append(m_buffer.left(n));
                m_buffer.remove(0, n);
                m_remaining -= n;
                if (m_remaining > 0) return;
                m_stage = Stage::ChunkDataEnd;
                continue;
            }
            if (m_stage == Stage::ChunkDataEnd) {
                // A lone CR may be the first half of a CR LF split between two reads, so wait for
                // the next byte.
                if (m_buffer.isEmpty() || m_buffer == "\r") return;
                const int eol = m_buffer.startsWith("\r\n") ? 2 : m_buffer.startsWith('\n') ? 1 : 0;
                if (eol == 0) {
                    fail(400, QStringLiteral("chunk without its line end"));
                    return;
                }
                m_buffer.remove(0, eol);
                m_stage = Stage::ChunkSize;
                continue;
            }
            if (m_stage == Stage::Trailers) {
                QByteArray line;
                if (!takeLine(&line, 8192)) {
                    if (m_lineTooLong) fail(431, QStringLiteral("trailer too long"));
                    return;
                }
                // The count continues from the headers, so headers and trailers share one limit.
                // The empty closing line is counted too.
                if (++m_headerCount > MaxHeaders) {
                    fail(431, QStringLiteral("too many trailers"));
                    return;
                }
                if (line.isEmpty()) dispatch(); // trailers are read and dropped
                continue;
            }
        }
    }

    // Reads the request line and the headers; false while they are incomplete.
    bool readHead()
    {
        for (;;) {
            QByteArray line;
            // The limit covers the whole head, not a single line, so a line may use just what
            // earlier ones left over. m_headBytes survives the return, and a head arriving in
            // pieces goes on where it stopped.
            const qint64 left = MaxHeadBytes - m_headBytes;
            if (!takeLine(&line, left)) {
                if (m_lineTooLong || m_buffer.size() > left) fail(431, QStringLiteral("request head too large"));
                return false;
            }
            // Two bytes are added for the line end even after a bare LF, so the count is not lower
            // than what was received.
            m_headBytes += line.size() + 2;
            if (!m_sawRequestLine) {
                // The bound of 8 allows four empty lines; the fifth brings the count to 10 and is
                // refused as a bad request line.
                if (line.isEmpty() && m_headBytes <= 8) continue; // stray CR LF between requests
                if (!parseRequestLine(line)) {
                    fail(400, QStringLiteral("bad request line"));
                    return false;
                }
                m_sawRequestLine = true;
                continue;
            }
            if (line.isEmpty()) return headComplete();
            // A continuation of the previous header is refused rather than joined.
            if (line.startsWith(' ') || line.startsWith('\t')) {
                fail(400, QStringLiteral("folded header line"));
                return false;
            }
            const qsizetype colon = line.indexOf(':');
            // Refuses a missing colon, an empty name and a space before the colon, since a space
            // is not a token character.
            if (colon <= 0 || !isToken(line.left(colon))) {
                fail(400, QStringLiteral("bad header line"));
                return false;
            }
            if (++m_headerCount > MaxHeaders) {
                fail(431, QStringLiteral("too many headers"));
                return false;
            }
            m_request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
    }

    // Splits the request line into method, target and version and fills m_request, which stays
    // untouched on failure. Exactly one space must separate the parts: a double space yields a
    // fourth, empty part and is refused.
    bool parseRequestLine(const QByteArray& line)
    {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 3) return false;
        const QByteArray& method = parts[0];
        QByteArray target = parts[1];
        const QByteArray& version = parts[2];
        // Catches the empty method, which the loop over its characters would let through.
        if (!isToken(method)) return false;
        for (char c : method)
            if (c < 'A' || c > 'Z') return false;
        if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
        for (char c : target)
            if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
        if (target.startsWith("http://")) { // absolute form: keep the path
            const qsizetype slash = target.indexOf('/', 7);
            target = slash < 0 ? QByteArray("/") : target.mid(slash);
        }
        if (!target.startsWith('/') && !(method == "OPTIONS" && target == "*")) return false;
        m_request.method = method;
        m_request.target = target;
        m_request.version = version;
        const qsizetype q = target.indexOf('?');
        m_request.path = q < 0 ? target : target.left(q);
        m_request.query = q < 0 ? QByteArray() : target.mid(q + 1);
        // A fragment does not belong to the query: "/a?b=1#c" gives path "/a" and query "b=1".
        const qsizetype hash = m_request.query.indexOf('#');
        if (hash >= 0) m_request.query.truncate(hash);
        return true;
    }

    // Decides from the headers how the body is framed and sets the next stage. False means that
    // fail() has already answered.
    bool headComplete()
    {
        const QByteArray te = m_request.header("Transfer-Encoding").trimmed();
        const bool hasLength = m_request.hasHeader("Content-Length");
        if (!te.isEmpty()) {
            const QList<QByteArray> codings = te.split(',');
            // Chunked on its own is the single coding understood; a list such as "gzip, chunked"
            // gets 501.
            if (codings.last().trimmed().compare("chunked", Qt::CaseInsensitive) != 0 || codings.size() != 1) {
                fail(501, QStringLiteral("unsupported transfer coding"));
                return false;
            }
            if (hasLength) m_closeAfter = true; // both given: trust neither for the next request
            m_stage = Stage::ChunkSize;
        } else if (hasLength) {
            // Every Content-Length header must agree.
            QByteArray value;
            for (const auto& h : m_request.headers) {
                if (h.first.compare("Content-Length", Qt::CaseInsensitive) != 0) continue;
                // Compared as text, so "5" and "05" count as a conflict although the numbers are
                // equal.
                if (!value.isNull() && h.second != value) {
                    fail(400, QStringLiteral("conflicting Content-Length"));
                    return false;
                }
                value = h.second;
            }
            qint64 length = 0;
            if (!parseDecimal(value, &length)) {
                fail(400, QStringLiteral("bad Content-Length"));
                return false;
            }
            if (length > MaxBodyBytes) {
                fail(413, QStringLiteral("body too large"));
                return false;
            }
            m_remaining = length;
            m_stage = Stage::Body;
        } else {
            // Without a length or a coding there is no body, and process() dispatches the request
            // at once.
            m_remaining = 0;
            m_stage = Stage::Body;
        }
        // Sent after the length checks, so a client that waits for it learns of a 413 before
        // sending the body. Nothing is sent when no body is to come.
        if (hasToken(m_request.header("Expect"), "100-continue") && m_request.version == "HTTP/1.1" &&
            (m_stage != Stage::Body || m_remaining > 0))
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        return true;
    }

    // Hands the complete request to the handler and starts its reply. The handler runs
    // synchronously; delays and missing answers are described in the response it returns, not
    // produced by waiting in it.
    void dispatch()
    {
        m_request.peer = m_socket->peerAddress();
        m_request.peerPort = m_socket->peerPort();
        const QByteArray connection = m_request.header("Connection");
        // HTTP/1.1 keeps the connection unless told to close, HTTP/1.0 closes unless told to keep
        // it.
        bool keepAlive = m_request.version == "HTTP/1.1" ? !hasToken(connection, "close")
                                                          : hasToken(connection, "keep-alive");
        if (m_closeAfter) keepAlive = false;

        HttpResponse r = m_server->m_handler(m_request);
        if (!keepAlive) r.close = true;
        // An HTTP/1.0 client must be told that the connection stays open; for 1.1 that is the
        // default.
        m_keepAliveHeader = keepAlive && m_request.version == "HTTP/1.0";

        // Must come before write(): an immediate reply runs done() and reset(), which clear the
        // flag. Set afterwards, it would stay on and block the next request.
        m_busy = true;
        // m_busy stays set, so later input is buffered but not parsed.
        if (r.action == HttpResponse::Action::NoAnswer) return; // held until the peer gives up
        if (r.delayMs > 0) {
            QPointer<Connection> self(this);
            QTimer::singleShot(r.delayMs, this, [self, r] {
                if (self) self->write(r);
            });
            return;
        }
        write(r);
    }

    // Sends one response, including its faults, and leaves what happens next to done(). The
    // response is taken by value because its close flag is adjusted here.
    void write(HttpResponse r)
    {
        // The peer may have left during the delay.
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            finish();
            return;
        }
        if (r.action == HttpResponse::Action::Drop) {
            m_socket->abort();
            finish();
            return;
        }
        const bool head = m_request.method == "HEAD";
        const qint64 length = r.announcedLength.value_or(r.body.size());
        // With a wrong length the client cannot tell where the next reply starts, so the
        // connection must not be reused. If 6000 is announced for 5000 bytes, the client waits for
        // 1000 more until the close.
        if (r.announcedLength && *r.announcedLength != r.body.size()) r.close = true;
        if (r.cutOffAfter >= 0 && !r.holdAfterCutOff) r.close = true;

        QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' +
                         (r.reason.isEmpty() ? statusText(r.status) : r.reason) + "\r\n";
        bool hasDate = false;
        for (const auto& h : r.headers) {
            // These three are written below from the actual framing; copies from the handler could
            // contradict it.
            if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0) continue;
            if (h.first.compare("Connection", Qt::CaseInsensitive) == 0) continue;
            if (h.first.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) continue;
            if (h.first.compare("Date", Qt::CaseInsensitive) == 0) hasDate = true;
            out += h.first + ": " + h.second + "\r\n";
        }
        if (!hasDate) out += "Date: " + httpDate(QDateTime::currentDateTimeUtc()) + "\r\n";
        if (r.chunked) out += "Transfer-Encoding: chunked\r\n";
        else out += "Content-Length: " + QByteArray::number(length) + "\r\n";
        if (r.close) out += "Connection: close\r\n";
        else if (m_keepAliveHeader) out += "Connection: keep-alive\r\n";
        out += "\r\n";

        QByteArray payload;
        // A HEAD reply carries the headers of the full reply, with its length, but no body.
        if (!head) {
            // A limit of 0 sends the head alone; a negative one means no cut.
            const QByteArray body = r.cutOffAfter >= 0 ? r.body.left(r.cutOffAfter) : r.body;
            if (r.chunked) {
                // Slices of 4096 bytes with their size in hex: 10000 bytes go out as 1000, 1000
                // and 710.
                for (qsizetype at = 0; at < body.size(); at += 4096) {
                    const QByteArray part = body.mid(at, 4096);
                    payload += QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n";
                }
                // A cut-off body lacks the final zero chunk, so the client can see that it is
                // incomplete.
                if (r.cutOffAfter < 0) payload += "0\r\n\r\n";
            } else {
                payload = body;
            }
        }
        // Stored in a member because a throttled body finishes later, in drip(), when the response
        // is gone.
        m_then = r.close ? Then::Close : (r.cutOffAfter >= 0 && r.holdAfterCutOff) ? Then::Hold : Then::Next;
        if (r.bytesPerSecond > 0 && !payload.isEmpty()) {
            m_socket->write(out);
            m_pending = payload;
            // A tenth of the rate goes out every 100 ms: 50000 bytes per second gives slices of
            // 5000. At least 1 byte is sent, or rates below 10 would make no progress.
            m_step = qMax<qint64>(1, r.bytesPerSecond / 10);
            // The timer is created once and reused for later throttled replies on this connection.
            if (!m_drip) {
                m_drip = new QTimer(this);
                connect(m_drip, &QTimer::timeout, this, &Connection::drip);
            }
            m_drip->start(100);
            return;
        }
        m_socket->write(out + payload);
        done();
    }

    // One slice of a throttled body.
    void drip()
    {
        // The peer may leave between two slices; the timer must stop before the connection is
        // given up.
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            m_drip->stop();
            finish();
            return;
        }
        m_socket->write(m_pending.left(m_step));
        m_pending.remove(0, qMin<qint64>(m_step, m_pending.size()));
        if (m_pending.isEmpty()) {
            m_drip->stop();
            done();
        }
    }

    // Runs once the whole reply has been handed to the socket. In the first two cases m_dead makes
    // later input be discarded.
    void done()
    {
        if (m_then == Then::Close) {
            m_dead = true;
            m_socket->disconnectFromHost(); // flushes what is written, then closes
            return;
        }
        if (m_then == Then::Hold) { // a stalled reply: nothing more, the connection stays
            m_dead = true;
            return;
        }
        reset();
        // Continue with a pipelined request that is already buffered.
        QPointer<Connection> self(this);
        // Delayed and throttled replies end in a timer, where no process() loop is running to pick
        // up the next request. Going through the event loop also avoids nesting process() when the
        // reply was immediate.
        QTimer::singleShot(0, this, [self] {
            if (self) self->process();
        });
    }

    // Clears what belongs to one request. m_buffer is left alone because it may already hold the
    // start of the next one, and m_dead and m_finished hold for the rest of the connection.
    void reset()
    {
        m_request = HttpRequest();
        m_stage = Stage::Head;
        m_remaining = 0;
        m_headBytes = 0;
        m_headerCount = 0;
        m_sawRequestLine = false;
        m_lineTooLong = false;
        m_busy = false;
        m_closeAfter = false;
    }

    HttpServer* m_server;
    QTcpSocket* m_socket;
    QByteArray m_buffer;
    HttpRequest m_request;
    Stage m_stage = Stage::Head;
    // Bytes still expected: the whole body in stage Body, the rest of the current chunk in
    // ChunkData.
    qint64 m_remaining = 0;
    qint64 m_headBytes = 0;
    int m_headerCount = 0;
    bool m_sawRequestLine = false;
    bool m_lineTooLong = false;
    // A request has been dispatched and its reply is not complete.
    bool m_busy = false;
    // No further request is read on this connection, though the socket may still be open.
    bool m_dead = false;
    bool m_finished = false;
    // The framing of this request was ambiguous, so its reply must close the connection.
    bool m_closeAfter = false;
    bool m_keepAliveHeader = false;
    enum class Then { Next, Close, Hold };
    Then m_then = Then::Next;
    // The part of a throttled body that has not been sent; drip() takes m_step bytes from its
    // front.
    QByteArray m_pending;
    qint64 m_step = 0;
    QTimer* m_drip = nullptr;
};

HttpServer::HttpServer(const QString& name, Handler handler, QObject* parent)
    : QObject(parent), m_name(name), m_handler(std::move(handler))
{
}

// finish() removes a connection from m_connections, so the connections must end while that set
// still exists, not later as child objects.
HttpServer::~HttpServer() { close(); }

// Can be called again to move to another address; earlier connections are aborted first. On
// failure the server is left closed. With port 0 the system picks a free port, which port() then
// reports.
bool HttpServer::listen(const QHostAddress& address, quint16 port, QString* error)
{
    close();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
    if (!m_server->listen(address, port)) {
        if (error)
            *error = QStringLiteral("%1: cannot listen on %2:%3: %4")
                         .arg(m_name, address.toString())
                         .arg(port)
                         .arg(m_server->errorString());
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

void HttpServer::close()
{
    // The listener goes first, so no connection is added while the existing ones are ended.
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    // Works on a copy, because abortNow() removes the connection from m_connections during the
    // loop. The objects themselves are deleted later by the event loop.
    const auto connections = m_connections;
    for (Connection* c : connections) c->abortNow();
    m_connections.clear();
}

bool HttpServer::isListening() const { return m_server && m_server->isListening(); }

// 0 while not listening.
quint16 HttpServer::port() const { return m_server ? m_server->serverPort() : 0; }

void HttpServer::onNewConnection()
{
    // One signal may stand for several waiting sockets, so the queue is emptied.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Over the limit the socket is dropped without an HTTP reply. No Connection owns it, so it
        // has to be deleted here.
        if (m_connections.size() >= MaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto* c = new Connection(this, socket);
        m_connections.insert(c);
    }
}

} // namespace possim
