// The finer faults: reply shapes on the command port, stalled, chunked, throttled and
// substituted files, a late discovery answer.
#include "TransportSupport.h"

#include "SoapService.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace transport_test;
using possim::Faults;

namespace {

// Sets one fault at a time on a running simulator and checks the exact shape of what a raw client
// receives, on the command port, the file port and the discovery port. Command tests send the same
// CTCX document and compare the server's list of command documents before and after, which tells a
// fault that replaces the command from one that only alters its reply. File tests compare the
// received bytes with the served file, taking the raw buffer apart where framing or an unfinished
// body matters. A fault stays set until the test changes it, so the order of steps within a test
// counts.
const QString kTables = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevCode=\"07\" CMD=\"CTCX\"/>");

QString prefixOf(const QByteArray& xml, const QString& localName)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == localName) return r.prefix().toString();
    return QStringLiteral("<none>");
}

// The first element with this local name decides. The attribute is looked up by namespace, so the
// prefix the reply happens to use for it doesn't matter.
bool elementHasAttribute(const QByteArray& xml, const QString& localName, const QString& ns, const QString& attr)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == localName) return r.attributes().hasAttribute(ns, attr);
    return false;
}

class FaultShapeTest : public ServerFixture {
protected:
    Reply command()
    {
        return exchange(options.soapPort, soapPost(address(), "Request", terminalEnvelope("Request", {{"ARequestXML", wireFieldText(kTables)}})));
    }
    // Grows over the whole test, so callers compare two readings unless nothing has run before.
    int executed() const { return int(server->commandDocuments().size()); }
};

TEST_F(FaultShapeTest, ReplyShapesOnTheCommandPort)
{
    struct Case {
        Faults::Soap fault;
        int status;
        // Whether the command is still carried out although the reply is misshapen; the loop
        // checks it as a difference of 1 or 0.
        bool executes;
        std::function<void(const Reply&)> check;
        const char* name;
    };
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    const Case cases[] = {
        {Faults::Soap::ErrorStatusValidReply, 500, true, [](const Reply& r) {
             EXPECT_TRUE(r.header("content-type").startsWith("text/xml"));
             EXPECT_FALSE(elementText(r.body, QStringLiteral("AResponseXML")).isEmpty());
         }, "500 with a valid reply"},
        {Faults::Soap::EmptyResponseField, 200, true, [](const Reply& r) {
             // Text alone can't tell an empty field from a missing one, as both give an empty
             // string; the flag settles it.
             bool found = false;
             EXPECT_TRUE(elementText(r.body, QStringLiteral("AResponseXML"), &found).isEmpty());
             EXPECT_TRUE(found);
             EXPECT_TRUE(r.body.contains("<KOVAService:AResponseXML/>"));
         }, "empty field"},
        {Faults::Soap::TypedResponseField, 200, true, [&](const Reply& r) {
             EXPECT_TRUE(wellFormed(r.body));
             EXPECT_TRUE(elementHasAttribute(r.body, QStringLiteral("AResponseXML"), xsi, QStringLiteral("type")));
             EXPECT_FALSE(elementText(r.body, QStringLiteral("AResponseXML")).isEmpty());
         }, "typed field"},
        {Faults::Soap::NoBody, 200, false, [](const Reply& r) {
             EXPECT_TRUE(wellFormed(r.body));
             // Starts as true so that the check passes only if the lookup itself clears it.
             bool found = true;
             elementText(r.body, QStringLiteral("Body"), &found);
             EXPECT_FALSE(found);
         }, "no Body"},
        {Faults::Soap::EmptyBody, 200, false, [](const Reply& r) {
             EXPECT_EQ(r.header("content-length"), "0");
             EXPECT_TRUE(r.header("content-type").startsWith("text/xml"));
         }, "empty body"},
        {Faults::Soap::ForeignPrefixFault, 500, false, [](const Reply& r) {
             EXPECT_TRUE(wellFormed(r.body));
             // Compares the two prefixes with each other, so the test depends on neither spelling.
             EXPECT_NE(prefixOf(r.body, QStringLiteral("Fault")), prefixOf(r.body, QStringLiteral("Body")));
         }, "fault under a foreign prefix"},
        {Faults::Soap::AuthChallenge, 401, false, [](const Reply& r) {
             EXPECT_TRUE(r.header("www-authenticate").startsWith("Basic"));
         }, "authentication challenge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->faults().soap = c.fault;
        // Read anew for each case, because executed commands from earlier rows stay in the list.
        const int before = executed();
        const Reply r = command();
        // All these shapes are whole HTTP replies; only their content or status is unusual, so an
        // incomplete one stops the test.
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(r.status, c.status);
        c.check(r);
        EXPECT_EQ(executed() - before, c.executes ? 1 : 0);
    }
}

TEST_F(FaultShapeTest, ScriptedReplyDocumentAndHeldThenDropped)
{
    server->faults().soap = Faults::Soap::ReplaceReply;
    server->faults().soapReply = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response Result=\"01\"><X><Msg>deep</Msg></X></Response>");
    Reply r = command();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(elementText(r.body, QStringLiteral("AResponseXML")), server->faults().soapReply);
    // Text that isn't XML is passed through in the response field just the same, and the command
    // runs in neither case.
    server->faults().soapReply = QStringLiteral("hello");
    EXPECT_EQ(elementText(command().body, QStringLiteral("AResponseXML")), QStringLiteral("hello"));
    EXPECT_EQ(executed(), 0);

    server->faults().soap = Faults::Soap::NoAnswer;
    // With a hold time the silence ends in a closed connection instead of lasting.
    server->faults().holdMs = 300;
    Client c;
    ASSERT_TRUE(c.connectTo(address(), options.soapPort));
    QElapsedTimer t;
    // Started before sending, so the measured time can't come out shorter than the hold. The bound
    // of 290 leaves 10 ms for timer rounding.
    t.start();
    c.send(soapPost(address(), "Request", terminalEnvelope("Request", {{"ARequestXML", wireFieldText(kTables)}})));
    EXPECT_TRUE(c.waitClosed(3000));
    EXPECT_GE(t.elapsed(), 290);
    EXPECT_TRUE(c.buffer().isEmpty());
    EXPECT_EQ(executed(), 0);
}

TEST_F(FaultShapeTest, FileFaults)
{
    const QByteArray data = fileBytes(QStringLiteral("KOVAData.db"));

    server->faults().http = Faults::Http::IgnoreRange;
    // Asks for everything from byte 100 on and gets the whole file from byte 0 with 200, not a 206
    // with the rest.
    Reply r = get("/db/KOVAData.db", "Range: bytes=100-\r\n");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, data);

    server->faults().http = Faults::Http::NotDatabase;
    r = get("/db/KOVAData.db");
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.header("content-type").startsWith("text/html"));
    EXPECT_GE(r.body.size(), 12 * 1024);
    // A SQLite file begins with this text, so a client that checks the start of the file can tell
    // the page from a database.
    EXPECT_FALSE(r.body.startsWith("SQLite format 3"));

    server->faults().http = Faults::Http::Chunked;
    Client chunked;
    ASSERT_TRUE(chunked.connectTo(address(), options.httpPort));
    // Connection: close makes the end of the connection mark the end of the reply, so the raw
    // bytes can be taken without a reader that would undo the chunks.
    chunked.send("GET /db/KOVAData.db HTTP/1.1\r\nConnection: close\r\n\r\n");
    ASSERT_TRUE(chunked.waitClosed());
    const QByteArray raw = chunked.buffer();
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    ASSERT_GT(headEnd, 0);
    // Header names are case-insensitive, hence the lower case before searching.
    const QByteArray head = raw.left(headEnd).toLower();
    EXPECT_TRUE(head.contains("transfer-encoding: chunked"));
    EXPECT_FALSE(head.contains("content-length"));
    QByteArray body;
    // Each round reads a hexadecimal size line, takes that many bytes and skips the line end after
    // them. With a chunk at 200 starting "400", eol is 203, the size 1024, the data runs from 205
    // to 1228 and the next chunk starts at 203 + 2 + 1024 + 2 = 1231. A size of 0 ends the body.
    for (qsizetype at = headEnd + 4;;) {
        const qsizetype eol = raw.indexOf("\r\n", at);
        ASSERT_GT(eol, 0);
        const qint64 size = raw.mid(at, eol - at).toLongLong(nullptr, 16);
        if (size == 0) break;
        body += raw.mid(eol + 2, size);
        at = eol + 2 + size + 2;
    }
    EXPECT_EQ(body, data);

    // A stall: the head and part of the body, then silence on an open connection.
    server->faults().http = Faults::Http::Stall;
    // The stall uses the same byte setting as the cut-off; here it counts body bytes, without the
    // head.
    server->faults().cutOffAfter = 1000;
    Client stalled;
    ASSERT_TRUE(stalled.connectTo(address(), options.httpPort));
    stalled.send("GET /db/KOVAData.db HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(waitUntil([&] { return stalled.buffer().contains("\r\n\r\n"); }));
    serveFor(200);
    EXPECT_FALSE(stalled.closed());
    // The 4 is the blank line that ends the head, so what remains is the body received so far.
    EXPECT_EQ(stalled.buffer().size() - (stalled.buffer().indexOf("\r\n\r\n") + 4), 1000);
    EXPECT_TRUE(stalled.buffer().contains("Content-Length: " + QByteArray::number(DataSize)));
}

TEST_F(FaultShapeTest, ThrottledDownloadArrivesWholeAndSlowly)
{
    // The lower bound of 300 ms further down leaves slack under the calculated time, while the
    // read limit of 5000 ms is far above it.
    server->faults().throttleBytesPerSecond = 100000; // 40 KB: about 0.4 s
    Client c;
    ASSERT_TRUE(c.connectTo(address(), options.httpPort));
    QElapsedTimer t;
    t.start();
    c.send("GET /db/KOVAData.db HTTP/1.1\r\n\r\n");
    const Reply r = c.read(5000);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.body, fileBytes(QStringLiteral("KOVAData.db")));
    EXPECT_GE(t.elapsed(), 300);
    // The connection goes on afterwards.
    c.send("GET /info.xml HTTP/1.1\r\n\r\n");
    EXPECT_EQ(c.read().status, 200);
}

TEST_F(FaultShapeTest, InfoXmlVariantsAndAMissingPicture)
{
    server->faults().infoXml = "<ServerInfo><devlist/></ServerInfo>";
    EXPECT_EQ(get("/info.xml").body, QByteArray("<ServerInfo><devlist/></ServerInfo>"));
    // An empty value puts the regular document back; the status check below needs it to be served
    // normally.
    server->faults().infoXml.clear();

    server->faults().http = Faults::Http::Http404;
    // Naming the path is what brings the picture under the fault; without a path the file faults
    // leave it alone.
    server->faults().httpPath = QStringLiteral("/CorpInfo.jpg");
    EXPECT_EQ(get("/CorpInfo.jpg").status, 404);
    EXPECT_EQ(get("/info.xml").status, 200);
}

TEST_F(FaultShapeTest, LateDiscoveryAnswer)
{
    server->faults().discoveryDelayMs = 300;
    QUdpSocket asker;
    ASSERT_TRUE(asker.bind(QHostAddress(kova::test::uniqueLoopbackAddress(1)), 0));
    asker.writeDatagram("getServiceIP", QHostAddress(address()), options.discoveryPort);
    // Half the delay: nothing may have arrived yet, and the wait after it then sees the same
    // answer come in.
    serveFor(150);
    EXPECT_FALSE(asker.hasPendingDatagrams());
    ASSERT_TRUE(waitUntil([&] { return asker.hasPendingDatagrams(); }));
    EXPECT_EQ(asker.receiveDatagram().data(), address().toLatin1());
}

} // namespace
