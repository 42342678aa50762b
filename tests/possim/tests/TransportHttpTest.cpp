// HTTP 9000 and the HTTP server underneath every port: routes, ranges, keep-alive, chunked
// bodies and malformed input, all through raw sockets.
#include "TransportSupport.h"

#include <QRegularExpression>

using namespace transport_test;

namespace {

// Talks to the server through raw sockets and checks status, headers and body bytes of what comes
// back. The one-shot helpers get and exchange serve where a single reply is enough. Tests about
// what happens to a connection between or after replies hold a Client themselves and read from it
// step by step. The fixture's server runs in the test's own process, so tests can register devices
// beforehand and read request counters afterwards. The loopback test at the end stands apart: it
// builds its own possim::Server objects and expects them not to start.
class HttpTest : public ServerFixture {};

TEST_F(HttpTest, InfoXmlNamesTheCommandPortTheDevicesAndTheOfferedVersion)
{
    // Registered before the request, so that the device list in the reply has a known id and code
    // to look for.
    server->state().registerDevice(QStringLiteral("6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F"), QStringLiteral("42"));
    const Reply r = get("/info.xml");
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.header("content-type").startsWith("text/xml"));
    ASSERT_TRUE(wellFormed(r.body)) << r.body.toStdString();

    QXmlStreamReader x(r.body);
    QString port, version;
    QMap<QString, QString> devices;
    // Depth counts open elements: the root is 1, devlist 2, a device inside it 3 and KOVAMenu 4.
    // Position decides which attribute is read, so an extra nesting level in the XML breaks this
    // test even if the names stay.
    int depth = 0;
    bool inDevlist = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) port = x.attributes().value(QStringLiteral("port")).toString();
            if (depth == 2 && x.name() == u"devlist") inDevlist = true;
            // Devices are recognised by their place under devlist, not by element name, and
            // collected as id to code.
            if (depth == 3 && inDevlist) devices.insert(x.attributes().value(QStringLiteral("id")).toString(), x.attributes().value(QStringLiteral("code")).toString());
            if (depth == 4 && x.name() == u"KOVAMenu") version = x.attributes().value(QStringLiteral("version")).toString();
        } else if (t == QXmlStreamReader::EndElement) {
            // Tested before the decrement, while depth is still that of the element being closed.
            // Depth 2 closing means devlist has ended, so later depth 3 elements are not taken for
            // devices.
            if (depth == 2) inDevlist = false;
            --depth;
        }
    }
    EXPECT_EQ(port, QStringLiteral("8009"));
    EXPECT_EQ(version, QStringLiteral("2.4.1"));
    EXPECT_EQ(devices.value(QStringLiteral("6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F")), QStringLiteral("42"));
    EXPECT_EQ(server->httpRequests(QStringLiteral("/info.xml")), 1);
}

TEST_F(HttpTest, DatabaseFilesComeWholeWithTheirLength)
{
    for (const QString& name : {QStringLiteral("KOVAData.db"), QStringLiteral("KOVAMenu.db")}) {
        const Reply r = get("/db/" + name.toLatin1());
        // Stops here on an incomplete reply, since comparing headers and body of a cut-off one
        // would only add noise.
        ASSERT_TRUE(r.complete) << name.toStdString();
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.header("content-type"), "application/octet-stream");
        EXPECT_EQ(r.header("accept-ranges"), "bytes");
        EXPECT_FALSE(r.header("etag").isEmpty());
        // The header is compared with the file's size and the body with its bytes, so a wrong
        // length and wrong content show up separately.
        EXPECT_EQ(r.header("content-length").toLongLong(), fileBytes(name).size());
        EXPECT_EQ(r.body, fileBytes(name));
    }
}

TEST_F(HttpTest, RangesAreServedAsPartialContent)
{
    const QByteArray file = fileBytes(QStringLiteral("KOVAMenu.db"));
    struct Case {
        QByteArray range;
        qint64 first, last;
    };
    // First and last are the inclusive byte positions the reply must name, whatever form the
    // request used. The suffix form bytes=-10 asks for the final ten bytes, hence MenuSize - 10 to
    // MenuSize - 1.
    const Case cases[] = {
        {"bytes=30000-", 30000, MenuSize - 1},
        {"bytes=100-199", 100, 199},
        {"bytes=69990-80000", 69990, MenuSize - 1}, // the end is clamped
        {"bytes=-10", MenuSize - 10, MenuSize - 1},
    };
    for (const Case& c : cases) {
        // The extra header text must carry its own line ending, as it is placed into the request
        // as it stands.
        const Reply r = get("/db/KOVAMenu.db", "Range: " + c.range + "\r\n");
        ASSERT_TRUE(r.complete) << c.range.toStdString();
        EXPECT_EQ(r.status, 206) << c.range.toStdString();
        EXPECT_EQ(r.header("content-range"), "bytes " + QByteArray::number(c.first) + "-" + QByteArray::number(c.last) + "/" +
                                                 QByteArray::number(MenuSize));
        // Both ends are included, so bytes=100-199 gives 199 - 100 + 1 = 100 bytes. The same sum
        // cuts the expected slice out of the file below.
        EXPECT_EQ(r.header("content-length").toLongLong(), c.last - c.first + 1);
        EXPECT_EQ(r.body, file.mid(c.first, c.last - c.first + 1));
    }

    // Fetched for its ETag: the validator is the server's own, so the If-Range request below has
    // to echo it rather than use a fixed value.
    const Reply whole = get("/db/KOVAMenu.db");
    // A validator that still matches keeps the range; a stale one gets the whole file.
    const Reply same = get("/db/KOVAMenu.db", "Range: bytes=100-\r\nIf-Range: " + whole.header("etag") + "\r\n");
    EXPECT_EQ(same.status, 206);
    const Reply stale = get("/db/KOVAMenu.db", "Range: bytes=100-\r\nIf-Range: \"older\"\r\n");
    EXPECT_EQ(stale.status, 200);
    EXPECT_EQ(stale.body, file);
}

TEST_F(HttpTest, RangeBeyondTheEndIs416)
{
    // An open range starting at the end, a closed range wholly past it, and a suffix of zero
    // bytes. None of them selects a single byte, unlike 69990-80000 in the test above, which
    // starts inside the file and is clamped.
    for (const QByteArray& range : {QByteArray("bytes=70000-"), QByteArray("bytes=90000-90010"), QByteArray("bytes=-0")}) {
        const Reply r = get("/db/KOVAMenu.db", "Range: " + range + "\r\n");
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(r.status, 416) << range.toStdString();
        // With no range to report, the star takes its place, and the size after the slash tells
        // the client how long the file really is.
        EXPECT_EQ(r.header("content-range"), "bytes */" + QByteArray::number(MenuSize));
    }
}

TEST_F(HttpTest, OnlyThePublishedFilesAreServed)
{
    // Written with the same helper that replaces the served picture in a later test, so the 404s
    // below come from the name not being published, not from a missing file.
    writeFile(QStringLiteral("secret.txt"), "do not serve");
    // Covers an unpublished name, parent steps both plain and percent-encoded, a bare directory, a
    // trailing slash, a name in the wrong case and paths outside /db. The last one would reach a
    // published file if dot segments were folded, so the 404 also fixes that paths are matched as
    // written.
    const QByteArray paths[] = {"/db/secret.txt", "/db/../KOVAData.db", "/db/..%2fsecret.txt", "/db/%2e%2e/secret.txt",
                                "/db/", "/db/KOVAData.db/", "/db/kovadata.db", "/nothing", "/../etc/passwd",
                                "/db/./KOVAData.db"};
    for (const QByteArray& path : paths) {
        const Reply r = get(path);
        ASSERT_TRUE(r.complete) << path.toStdString();
        EXPECT_EQ(r.status, 404) << path.toStdString();
        // Checked apart from the status, because an error page could still carry the file's text.
        EXPECT_FALSE(r.body.contains("do not serve"));
        EXPECT_TRUE(r.header("content-type").startsWith("text/html"));
    }
}

TEST_F(HttpTest, HeadAnnouncesTheLengthWithoutABody)
{
    Client c;
    ASSERT_TRUE(c.connectTo(address(), options.httpPort));
    c.send("HEAD /db/KOVAData.db HTTP/1.1\r\nHost: x\r\n\r\n");
    // Content-Length announces DataSize bytes that a HEAD reply does not carry. The read passes
    // true for this case, since waiting for a body would only run into the timeout.
    const Reply head = c.read(3000, true);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-length").toLongLong(), DataSize);
    // The same connection goes on with the next request: no body bytes were sent.
    c.send("GET /info.xml HTTP/1.1\r\nHost: x\r\n\r\n");
    const Reply next = c.read();
    EXPECT_EQ(next.status, 200);
    // Stray body bytes from the HEAD reply would sit in front of this one and spoil its status
    // line, so a clean parse proves there were none.
    EXPECT_TRUE(next.body.contains("<ServerInfo"));
}

TEST_F(HttpTest, KeepAliveServesSeveralRequestsOnOneConnection)
{
    Client c;
    ASSERT_TRUE(c.connectTo(address(), options.httpPort));
    c.send("GET /info.xml HTTP/1.1\r\nHost: x\r\n\r\n");
    const Reply first = c.read();
    ASSERT_TRUE(first.complete);
    EXPECT_EQ(first.status, 200);
    // HTTP/1.1 keeps the connection open unless told otherwise, and the next request depends on
    // that.
    EXPECT_FALSE(c.closed());
    c.send("GET /db/KOVAData.db HTTP/1.1\r\nHost: x\r\nRange: bytes=0-9\r\n\r\n");
    const Reply second = c.read();
    ASSERT_TRUE(second.complete);
    EXPECT_EQ(second.status, 206);
    // Range 0-9 includes both ends, so ten bytes are expected.
    EXPECT_EQ(second.body, fileBytes(QStringLiteral("KOVAData.db")).left(10));
    // Pipelined: two requests in one write, two replies in order.
    c.send("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\nGET /info.xml HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // The 404 must not end the connection or swallow the second request, which was already sent in
    // the same write.
    EXPECT_EQ(c.read().status, 404);
    const Reply last = c.read();
    EXPECT_EQ(last.status, 200);
    EXPECT_EQ(last.header("connection"), "close");
    // The close may come only after the last reply has been read in full, so it is awaited after
    // the checks on that reply.
    EXPECT_TRUE(c.waitClosed());
}

TEST_F(HttpTest, Http10ClosesUnlessAskedToKeepAlive)
{
    Client c;
    ASSERT_TRUE(c.connectTo(address(), options.httpPort));
    // Version 1.0 without a Connection header: the server answers and then closes by itself. No
    // Host header is sent either, and the request is still accepted.
    c.send("GET /info.xml HTTP/1.0\r\n\r\n");
    EXPECT_EQ(c.read().status, 200);
    EXPECT_TRUE(c.waitClosed());
}

TEST_F(HttpTest, ChunkedRequestBodyIsAccepted)
{
    // A SOAP call whose body arrives chunked, with an extension and a trailer, in pieces.
    const QByteArray envelope = terminalEnvelope("TestConnect", {});
    QByteArray chunked;
    // Cuts the envelope into chunks of 100 bytes; the last may be shorter, as mid stops at the
    // end. Sizes are written in hexadecimal, so a full chunk begins with 64, and the first one
    // also carries the extension.
    for (qsizetype at = 0; at < envelope.size(); at += 100) {
        const QByteArray part = envelope.mid(at, 100);
        chunked += QByteArray::number(part.size(), 16) + (at == 0 ? ";name=value" : "") + "\r\n" + part + "\r\n";
    }
    // The zero-size chunk ends the data, the trailer field follows it, and the blank line ends the
    // whole body.
    chunked += "0\r\nX-Trailer: yes\r\n\r\n";
    Client c;
    ASSERT_TRUE(c.connectTo(address(), options.soapPort));
    c.send("POST /SOAP?service=KOVAService HTTP/1.1\r\nHost: x\r\nContent-Type: text/xml; charset=utf-8\r\n"
           "Transfer-Encoding: chunked\r\n\r\n");
    // Pieces of 37 bytes do not line up with the 100-byte chunks, so size lines, data and line
    // ends get split between writes. The short serveFor after each piece gives the server a turn,
    // making it resume parsing from a partial chunk.
    for (qsizetype at = 0; at < chunked.size(); at += 37) {
        c.send(chunked.mid(at, 37));
        serveFor(1);
    }
    const Reply r = c.read();
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.status, 200);
    // No SOAPAction header was sent, so the operation has to come from the decoded envelope.
    EXPECT_EQ(elementText(r.body, QStringLiteral("Result")), QStringLiteral("true"));
}

TEST_F(HttpTest, MalformedRequestsAreAnswered400AndClosed)
{
    // Grouped by the part that is wrong: first the request line (no version, unsupported version,
    // lower-case method, no leading slash, double space), then header fields (no colon, space in
    // the name, folded line), then body framing. In the framing group, 3 followed by abcXY is a
    // chunk whose three bytes are not followed by a line end. The last entry has a control byte in
    // the path.
    const QByteArray requests[] = {
        "GARBAGE\r\n\r\n",
        "GET /info.xml\r\n\r\n",
        "GET /info.xml HTTP/2.0\r\n\r\n",
        "get /info.xml HTTP/1.1\r\n\r\n",
        "GET info.xml HTTP/1.1\r\n\r\n",
        "GET  /info.xml HTTP/1.1\r\n\r\n",
        "GET /info.xml HTTP/1.1\r\nNo colon here\r\n\r\n",
        "GET /info.xml HTTP/1.1\r\nBad Name: x\r\n\r\n",
        "GET /info.xml HTTP/1.1\r\nX: a\r\n folded\r\n\r\n",
        "POST /SOAP HTTP/1.1\r\nContent-Length: abc\r\n\r\n",
        "POST /SOAP HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello",
        "POST /SOAP HTTP/1.1\r\nContent-Length: -1\r\n\r\n",
        "POST /SOAP HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
        "POST /SOAP HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcXY",
        QByteArray("GET /info.xml\x01 HTTP/1.1\r\n\r\n"),
    };
    for (const QByteArray& request : requests) {
        const Reply r = exchange(options.soapPort, request);
        EXPECT_EQ(r.status, 400) << request.toStdString();
        // After a malformed request the server can't tell where the next one would start, so the
        // connection is not reused.
        EXPECT_EQ(r.header("connection"), "close");
    }
    // Oversized and unsupported forms get their own statuses.
    EXPECT_EQ(exchange(options.httpPort, "POST /SOAP HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n").status, 413);
    // A transfer coding the server does not implement is told apart from a malformed one: 501
    // here, 400 for broken chunks above.
    EXPECT_EQ(exchange(options.httpPort, "POST /SOAP HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n").status, 501);
    // The request line alone exceeds the limit on the request head, and the answer is 431 rather
    // than 404 for the unknown path.
    EXPECT_EQ(exchange(options.httpPort, "GET /" + QByteArray(40000, 'a') + " HTTP/1.1\r\n\r\n").status, 431);
    // And the server still serves.
    EXPECT_EQ(get("/info.xml").status, 200);
}

TEST_F(HttpTest, GarbageFloodDoesNotBringTheServerDown)
{
    // Holds the connections open together until the end of the test; nine in total, three on each
    // of three ports.
    std::vector<std::unique_ptr<Client>> clients;
    const QByteArray noise = pattern(256 * 1024, 7);
    for (quint16 port : {options.httpPort, options.soapPort, options.statisticsPort}) {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_unique<Client>();
            ASSERT_TRUE(c->connectTo(address(), port));
            // The first client sends binary noise, the second nothing but newlines, and the third
            // a valid request line followed by a header line that never ends.
            c->send(i == 0 ? noise : i == 1 ? QByteArray(200000, '\n') : "GET / HTTP/1.1\r\n" + QByteArray(100000, 'x'));
            clients.push_back(std::move(c));
        }
    }
    // Each client keeps its side open, so the close seen here has to come from the server.
    for (auto& c : clients) EXPECT_TRUE(c->waitClosed(5000));
    // A request with an endless header line, and one that stops half-way and is abandoned.
    {
        Client half;
        ASSERT_TRUE(half.connectTo(address(), options.httpPort));
        // Leaving the block destroys the client in the middle of a header, so the server sees a
        // connection vanish while it is still waiting for the rest.
        half.send("GET /info.xml HTTP/1.1\r\nHost: ");
    }
    EXPECT_EQ(get("/info.xml").status, 200);
    EXPECT_EQ(get("/db/KOVAData.db").body.size(), DataSize);
}

TEST_F(HttpTest, PictureManifestAndUnknownMethods)
{
    const Reply picture = get("/CorpInfo.jpg");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("content-type"), "image/jpeg");
    EXPECT_TRUE(picture.body.startsWith("\xFF\xD8")) << "a JPEG picture";

    writeFile(QStringLiteral("CorpInfo.jpg"), "\xFF\xD8 our own picture");
    // The first request already served this path, so the new bytes show that the file is looked up
    // again for a later request.
    EXPECT_EQ(get("/CorpInfo.jpg").body, QByteArray("\xFF\xD8 our own picture"));

    const Reply manifest = get("/ios/KOVAMenu/KOVAMenu.plist");
    EXPECT_EQ(manifest.status, 200);
    EXPECT_EQ(manifest.header("content-type"), "text/xml");
    EXPECT_TRUE(manifest.body.contains("<plist"));

    const Reply post = exchange(options.httpPort, "POST /info.xml HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    // The path exists but not for this method, hence 405. The same split holds on the command port
    // below: GET on /SOAP gives 405, while a POST to an unknown path gives 404.
    EXPECT_EQ(post.status, 405);

    const Reply page = exchange(options.soapPort, "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.header("content-type").startsWith("text/html"));
    EXPECT_EQ(exchange(options.soapPort, "GET /SOAP HTTP/1.1\r\n\r\n").status, 405);
    EXPECT_EQ(exchange(options.soapPort, "POST /other HTTP/1.1\r\nContent-Length: 0\r\n\r\n").status, 404);
}

TEST(HttpServerStart, RefusesAddressesOutsideLoopback)
{
    possim::Options o;
    o.address = QStringLiteral("192.0.2.1");
    possim::Server s(o);
    QString error;
    EXPECT_FALSE(s.start(&error));
    // The message has to name the permitted range, so that a user can see which addresses would
    // work.
    EXPECT_TRUE(error.contains(QStringLiteral("127.0.0.0/8")));
    EXPECT_FALSE(s.isRunning());

    o.address = QStringLiteral("not an address");
    possim::Server t(o);
    // The error argument may be left out; the result alone reports the failure.
    EXPECT_FALSE(t.start());
    EXPECT_TRUE(possim::isLoopbackAddress(QStringLiteral("127.9.8.7")));
    EXPECT_FALSE(possim::isLoopbackAddress(QStringLiteral("128.0.0.1")));
    EXPECT_FALSE(possim::isLoopbackAddress(QStringLiteral("::1")));
}

} // namespace
