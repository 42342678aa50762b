/*
 * Lets tests talk to the simulator over a bare TCP socket and check the exact bytes that come
 * back. ServerFixture starts a simulator on a temporary folder with two generated files, and its
 * exchange() and get() open a new Client for a single request; a test that needs several requests
 * on one connection drives a Client itself. The free functions build the SOAP requests and pick
 * values out of XML. Client and simulator share one thread, so a wait has to keep serving events,
 * or neither side would move.
 */
#pragma once
// Raw-socket helpers for the transport tests: nothing here knows the terminal's classes.
#include "PosSim.h"
#include "support/Loopback.h"
#include "support/Simulator.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace transport_test {

// The shared bounded waits, with the transport tests' usual cap.
inline bool waitUntil(const std::function<bool()>& cond, int capMs = 3000) { return kova::test::waitUntil(cond, capMs); }

// Serves events for a while (used to show that nothing arrives).
inline void serveFor(int ms) { kova::test::waitFor(ms); }

// A failed read is told by the values, not by an error: with no head everything keeps its default
// and status is 0, while a body cut short keeps what came with complete still false.
struct Reply {
    bool complete = false; // head and the whole announced body arrived
    int status = 0;
    QByteArray head;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    // Client::read() stores the names in lower case, so the lookup lowers its name too. A missing
    // header gives an empty array, and of a repeated one the last value counts.
    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

// A plain HTTP/1.1 client on one TCP connection.
class Client {
public:
    bool connectTo(const QString& address, quint16 port)
    {
        m_socket.connectToHost(address, port);
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_buffer += m_socket.readAll(); });
        return waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState; });
    }
    void send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    // Also true before connectTo(), as a new socket starts out unconnected. Bytes already moved to
    // the buffer can still be read after the close.
    bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    bool waitClosed(int ms = 3000) { return waitUntil([this] { return closed(); }, ms); }
    QByteArray& buffer() { return m_buffer; }

    // Reads one reply; headOnly for a HEAD request (no body follows).
    Reply read(int capMs = 3000, bool headOnly = false)
    {
        Reply r;
        qsizetype end = -1;
        // A close ends the wait early, so a dropped connection does not use up the cap. Head and
        // body are waited for separately, so one read can take up to twice capMs.
        waitUntil([&] { return (end = m_buffer.indexOf("\r\n\r\n")) >= 0 || closed(); }, capMs);
        if (end < 0) return r;
        r.head = m_buffer.left(end);
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed() takes
        // off. "HTTP/1.1 404 Not Found" gives "404" as its second part; a status line without one
        // gives 0.
        const QList<QByteArray> lines = r.head.split('\n');
        const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
        r.status = status.value(1).toInt();
        for (int i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // The 4 is the blank line's "\r\n\r\n". The body now starts at index 0, and bytes beyond
        // it stay buffered for the next read() on this connection.
        m_buffer.remove(0, end + 4);
        // Without a Content-Length this is 0: the reply then counts as complete with an empty
        // body, and whatever follows stays in the buffer.
        const qint64 length = headOnly ? 0 : r.header("content-length").toLongLong();
        waitUntil([&] { return m_buffer.size() >= length || closed(); }, capMs);
        r.body = m_buffer.left(length);
        m_buffer.remove(0, r.body.size());
        r.complete = r.body.size() == length;
        return r;
    }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};

// Repeatable noise: the same size and seed give the same bytes, so a test can build the expected
// content again instead of keeping it. The start value must not come out as 0, because the shifts
// and xors would then yield zeros for ever.
inline QByteArray pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    quint32 x = 2463534242u + quint32(seed);
    for (int i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b[i] = char(x & 0xff);
    }
    return b;
}

// The simulator on this process's own loopback address, serving two files of its own.
class ServerFixture : public ::testing::Test {
protected:
    static constexpr int DataSize = 40000;
    static constexpr int MenuSize = 70000;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        writeFile(QStringLiteral("KOVAData.db"), pattern(DataSize, 1));
        writeFile(QStringLiteral("KOVAMenu.db"), pattern(MenuSize, 2));
        server = kova::test::startSimulator(0, [&](possim::Options& o) { o.dataDir = m_dir.path(); });
        // A fatal failure inside writeFile() or startSimulator() returns from that function but
        // not from SetUp(), so it is looked for here, before server is dereferenced.
        ASSERT_FALSE(HasFailure());
        options = server->options();
    }
    void TearDown() override
    {
        // TearDown() also runs after a failed SetUp(), when server may still be null. The
        // simulator goes before m_dir, whose destructor removes the folder it serves.
        if (server) server->stop();
        server.reset();
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(QDir(m_dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes(const QString& name)
    {
        QFile f(QDir(m_dir.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString address() const { return options.address; }

    // One request on a new connection.
    Reply exchange(quint16 port, const QByteArray& request, int capMs = 3000)
    {
        Client c;
        if (!c.connectTo(address(), port)) return {};
        c.send(request);
        return c.read(capMs, request.startsWith("HEAD "));
    }
    // extraHeaders is spliced in as it is, so each header in it has to end with its own "\r\n".
    Reply get(const QByteArray& path, const QByteArray& extraHeaders = {})
    {
        return exchange(options.httpPort, "GET " + path + " HTTP/1.1\r\nHost: " + address().toLatin1() + "\r\n" +
                                              extraHeaders + "Connection: close\r\n\r\n");
    }

    possim::Options options;
    std::unique_ptr<possim::Server> server;

private:
    QTemporaryDir m_dir;
};

// Text of the first element with this local name, entities resolved (a reader of our own).
inline QString elementText(const QByteArray& xml, const QString& localName, bool* found = nullptr)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // name() leaves out the prefix, so the match holds whatever prefix the sender chose. An
        // empty element and a missing one both give empty text; found tells them apart.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == localName) {
            if (found) *found = true;
            return r.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    if (found) *found = false;
    return {};
}

inline QString elementNamespace(const QByteArray& xml, const QString& localName)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == localName) return r.namespaceUri().toString();
    return {};
}

inline bool wellFormed(const QByteArray& xml)
{
    // The reader notices an error only on reaching it, so the document is read to its end or to
    // the first error.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) r.readNext();
    return !r.hasError();
}

inline QString rootAttribute(const QString& doc, const QString& name)
{
    QXmlStreamReader r(doc);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement) return r.attributes().value(name).toString();
    return {};
}

// What the terminal's binding does to a command document's text on its way to the wire: the
// field escaping, libxml2 taking that as content, then its serialisation (non-ASCII as
// character references, "&" as "&amp;").
inline QByteArray wireFieldText(const QString& document)
{
    QString content = document;
    content.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    content.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    content.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    content.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    QByteArray out;
    // Going by code points gives a character outside the 16-bit range one reference, not two
    // surrogates. 东 becomes "&#x4E1C;", and a "<", already "&lt;" by now, leaves as "&amp;lt;". A
    // bare carriage return would be read back as a line feed, hence its reference.
    for (const char32_t c : content.toUcs4()) {
        if (c == '&') out += "&amp;";
        else if (c == '\r') out += "&#13;";
        else if (c < 0x80) out += char(c);
        else out += "&#x" + QByteArray::number(quint32(c), 16).toUpper() + ";";
    }
    return out;
}

// The field values go in unescaped and in the given order, so they must already be in wire form,
// as wireFieldText() makes them. Another ns keeps the prefix but binds it to a different
// namespace.
inline QByteArray terminalEnvelope(const QByteArray& operation, const QList<QPair<QByteArray, QByteArray>>& wireFields,
                                   const QByteArray& ns = "urn:KOVALibrary-KOVAService")
{
    QByteArray body = "<?xml version=\"1.0\"?>\n"
                      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                      "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:KOVAService=\"" +
                      ns + "\" xsl:version=\"1.0\">\n  <soap:Body>\n";
    if (wireFields.isEmpty()) {
        body += "    <KOVAService:KOVAService___" + operation + "/>\n";
    } else {
        body += "    <KOVAService:KOVAService___" + operation + ">\n";
        for (const auto& f : wireFields)
            body += "      <KOVAService:" + f.first + ">" + f.second + "</KOVAService:" + f.first + ">\n";
        body += "    </KOVAService:KOVAService___" + operation + ">\n";
    }
    body += "  </soap:Body>\n</soap:Envelope>\n";
    return body;
}

inline QByteArray soapPost(const QString& host, const QByteArray& operation, const QByteArray& body)
{
    return "POST /SOAP?service=KOVAService HTTP/1.1\r\n"
           "User-Agent: KOVAMenu test\r\n"
           "SOAPAction: urn:KOVALibrary-KOVAService#" + operation + "\r\n"
           "Content-Type: text/xml; charset=utf-8\r\n"
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n"
           "Host: " + host.toLatin1() + "\r\n\r\n" + body;
}

} // namespace transport_test
