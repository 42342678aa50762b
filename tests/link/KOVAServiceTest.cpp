/*
 * Checks SOAP calls from both ends: the envelopes that are sent, and what becomes of replies,
 * faults, failures, time-outs and cancelled calls. The envelope tests serialize a message directly
 * and compare bytes or read it back with libxml2. The binding tests start a SoapPeer on a loopback
 * address, point a binding at it, and turn the event loop until a Recorder has been told. The peer
 * looks at its answer when a request is complete, so the answer has to be set before that; an
 * empty one leaves the call waiting. Time limits run on a ManualClock.
 */
#include "link/soap/KOVAService.h"
#include "link/soap/KOVAServiceBinding.h"
#include "link/soap/KOVAServiceBindingOperation.h"
#include "link/soap/KOVAServiceBinding_envelope.h"
#include "link/soap/KOVAService_KOVAService___DownloadDBPart.h"
#include "link/soap/KOVAService_KOVAService___Request.h"
#include "link/soap/KOVAService_KOVAService___RequestResponse.h"
#include "link/soap/KOVAService_KOVAService___TestConnect.h"
#include "link/soap/KOVAService_KOVAService___TestConnectResponse.h"
#include "link/soap/SOAPFault.h"
#include "platform/Clock.h"
#include "support/Loopback.h"
#include "support/Wait.h"
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <functional>

namespace {

// The line break after the declaration is part of the message. Any change here also changes
// kCloseTableEnvelope and the sizes 152 and 804 in the tests.
const QString kCloseTableDoc = QString::fromUtf8(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<Request DevID=\"6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F\" DevCode=\"07\" CMD=\"CT\"><PointCode>A01</PointCode></Request>");

// Markup in the field is escaped twice: "<" first becomes &lt; and its ampersand then becomes
// &amp;, which gives &amp;lt; on the wire. Indentation and line ends are compared too, so this
// text must not be reformatted.
const QByteArray kCloseTableEnvelope =
    "<?xml version=\"1.0\"?>\n"
    "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:KOVAService=\"urn:KOVALibrary-KOVAService\" xsl:version=\"1.0\">\n"
    "  <soap:Body>\n"
    "    <KOVAService:KOVAService___Request>\n"
    "      <KOVAService:ARequestXML>&amp;lt;?xml version=&amp;quot;1.0&amp;quot; encoding=&amp;quot;UTF-8&amp;quot; ?&amp;gt;\n"
    "&amp;lt;Request DevID=&amp;quot;6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F&amp;quot; DevCode=&amp;quot;07&amp;quot; "
    "CMD=&amp;quot;CT&amp;quot;&amp;gt;&amp;lt;PointCode&amp;gt;A01&amp;lt;/PointCode&amp;gt;&amp;lt;/Request&amp;gt;"
    "</KOVAService:ARequestXML>\n"
    "    </KOVAService:KOVAService___Request>\n"
    "  </soap:Body>\n"
    "</soap:Envelope>\n";

// A null message gives an empty element list, which the serializer turns into an envelope without
// a Body. The message is only borrowed for the duration of the call.
QByteArray envelopeFor(const QString& name, const KOVAServiceMessage* message)
{
    KOVAServiceBinding_envelope::Elements body;
    if (message)
        body.append({name, message});
    return KOVAServiceBinding_envelope::sharedInstance()->serializedFormUsingHeaderElements({}, body).toUtf8();
}

std::shared_ptr<KOVAService_KOVAService___Request> requestMessage(const QString& doc)
{
    auto m = std::make_shared<KOVAService_KOVAService___Request>();
    m->setARequestXML(doc);
    return m;
}

// What the server's conforming parser reads as the ARequestXML text.
QString parsedField(const QByteArray& envelope)
{
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(envelope.constData(), int(envelope.size()), nullptr, nullptr, XML_PARSE_NONET);
    EXPECT_TRUE(doc);
    QString text;
    xmlNodePtr n = xmlDocGetRootElement(doc);
    // Goes to the first child if there is one, else to the next sibling, else to the parent's next
    // sibling, until the field is found. If it is not, the result is an empty string.
    while (n && !(n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "ARequestXML")))
        n = n->children ? n->children : (n->next ? n->next : (n->parent ? n->parent->next : nullptr));
    if (n) {
        // libxml2 returns a copy that the caller has to free. Character references are already
        // resolved in it, so one level of escaping is gone.
        xmlChar* c = xmlNodeGetContent(n);
        text = QString::fromUtf8(reinterpret_cast<const char*>(c));
        xmlFree(c);
    }
    xmlFreeDoc(doc);
    return text;
}

} // namespace

TEST(KOVAServiceEnvelope, CloseTableMatchesTheWireExampleByteForByte)
{
    EXPECT_EQ(kCloseTableDoc.toUtf8().size(), 152);
    // The temporary shared pointer lives until the end of this statement, so the raw pointer stays
    // valid while the envelope is built.
    const QByteArray env = envelopeFor(QStringLiteral("KOVAService___Request"), requestMessage(kCloseTableDoc).get());
    // Counted in bytes. The header test below expects the same 804 as Content-Length.
    EXPECT_EQ(env.size(), 804);
    EXPECT_EQ(env, kCloseTableEnvelope);
}

TEST(KOVAServiceEnvelope, FieldEscapingChineseAndEntities)
{
    const QString doc = QString::fromUtf8("<RemarkContent>0205少辣&amp;&quot;快&quot;</RemarkContent>");
    const QByteArray env = envelopeFor(QStringLiteral("KOVAService___Request"), requestMessage(doc).get());
    // An ampersand is escaped once, so &amp; in the document becomes &amp;amp;, while "<" goes
    // through both steps. Characters beyond ASCII become hexadecimal references: 少 is U+5C11 and
    // is written &#x5C11;.
    EXPECT_TRUE(env.contains("&amp;lt;RemarkContent&amp;gt;0205&#x5C11;&#x8FA3;&amp;amp;&amp;quot;&#x5FEB;&amp;quot;&amp;lt;/RemarkContent&amp;gt;"))
        << env.constData();
    // The server's parser sees the four characters one level deeper and the ampersands as they were.
    EXPECT_EQ(parsedField(env), QString::fromUtf8("&lt;RemarkContent&gt;0205少辣&amp;&quot;快&quot;&lt;/RemarkContent&gt;"));
    // The carriage return must be sent as a character reference, since an XML parser turns a bare
    // one into a line feed. The lone ampersand comes back as itself, but the other four marks come
    // back as entities.
    const QByteArray env2 = envelopeFor(QStringLiteral("KOVAService___Request"), requestMessage(QStringLiteral("a&b<c>'d\"\r")).get());
    EXPECT_EQ(parsedField(env2), QStringLiteral("a&b&lt;c&gt;&apos;d&quot;\r"));
}

TEST(KOVAServiceEnvelope, AbsentFieldsMessagesAndOtherOperations)
{
    auto empty = std::make_shared<KOVAService_KOVAService___Request>();
    // A field that was not set is left out altogether, and the element closes itself.
    EXPECT_TRUE(envelopeFor(QStringLiteral("KOVAService___Request"), empty.get()).contains("<KOVAService:KOVAService___Request/>"));

    const QByteArray noBody = envelopeFor(QString(), nullptr);
    EXPECT_FALSE(noBody.contains("Body"));
    EXPECT_TRUE(noBody.contains("xsl:version=\"1.0\"/>"));

    KOVAService_KOVAService___TestConnect test;
    EXPECT_TRUE(envelopeFor(QStringLiteral("KOVAService___TestConnect"), &test).contains("    <KOVAService:KOVAService___TestConnect/>\n"));

    KOVAService_KOVAService___DownloadDBPart part;
    part.setFileName(QStringLiteral("KOVAData.db"));
    // The part number is set as a floating-point value but must be written as 1, without a decimal
    // point.
    part.setPartNo(1.0);
    EXPECT_TRUE(envelopeFor(QStringLiteral("KOVAService___DownloadDBPart"), &part)
                    .contains("<KOVAService:FileName>KOVAData.db</KOVAService:FileName>\n      <KOVAService:PartNo>1</KOVAService:PartNo>"));
}

namespace {

// A SOAP peer that answers every request with the bytes it is given (or holds).
class SoapPeer : public QObject {
public:
    // Tests that need several addresses at once pass different slots.
    explicit SoapPeer(int slot = 1)
    {
        // Port 0 lets the system choose a free port, which url() reads back afterwards.
        EXPECT_TRUE(m_server.listen(QHostAddress(kova::test::uniqueLoopbackAddress(slot)), 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
        });
    }
    QUrl url() const
    {
        return QUrl(QStringLiteral("http://%1:%2/SOAP?service=KOVAService").arg(m_server.serverAddress().toString()).arg(m_server.serverPort()));
    }
    QByteArray answer; // empty: hold the connection
    // Hold the latest complete request only; each new one replaces them.
    QByteArray head, body;
    int requests = 0;

private:
    // A request may arrive in several pieces. They are gathered per socket, and nothing is
    // answered until the headers and the full body are there.
    void onRead(QTcpSocket* s)
    {
        QByteArray& buf = m_buf[s];
        buf += s->readAll();
        const int end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        qsizetype length = 0;
        // Header names are compared in lower case. "content-length:" has 15 characters, so
        // "Content-Length: 804" leaves " 804", which is trimmed and read as 804. Without the
        // header the length stays 0.
        for (const QByteArray& line : buf.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 stands for the empty line between headers and body.
        if (buf.size() < end + 4 + length)
            return;
        head = buf.left(end);
        body = buf.mid(end + 4, length);
        // Lets the next request on the same connection start from an empty buffer.
        buf.clear();
        ++requests;
        // A request that finds no answer is not taken up again. Setting the answer later helps
        // only requests that complete after that.
        if (!answer.isEmpty()) {
            s->write(answer);
            s->flush();
        }
    }
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buf;
};

// The reason phrase is "X" for every status, so a text such as "Not Found" in a reported error
// cannot have come from the wire.
QByteArray http(int status, const QByteArray& contentType, const QByteArray& body)
{
    QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!contentType.isEmpty())
        h += "Content-Type: " + contentType + "\r\n";
    return h + "\r\n" + body;
}

// Declares the prefixes SOAP-ENV and KOVAService, so the inner XML may use both without declaring
// them.
QByteArray requestReply(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:KOVAService=\"urn:KOVALibrary-KOVAService\"><SOAP-ENV:Body>" + inner + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Shares ownership of the response, so a test can still read it after the operation has gone. The
// count reveals a call that reports twice.
struct Recorder : KOVAServiceBindingResponseDelegate {
    int reports = 0;
    std::shared_ptr<KOVAServiceBindingResponse> last;
    void operation(KOVAServiceBindingOperation*, const std::shared_ptr<KOVAServiceBindingResponse>& r) override
    {
        ++reports;
        last = r;
    }
};

// Returns false when the time runs out. With a condition that is never met it serves as a plain
// pause that keeps events flowing.
bool spin(const std::function<bool()>& cond, int ms = 2000) { return kova::test::waitUntil(cond, ms); }

} // namespace

TEST(KOVAServiceBinding, PostsTheEnvelopeWithItsHeaders)
{
    SoapPeer peer;
    peer.answer = http(200, "text/xml; charset=utf-8", requestReply("<KOVAService:KOVAService___RequestResponse><KOVAService:AResponseXML>x</KOVAService:AResponseXML></KOVAService:KOVAService___RequestResponse>"));
    auto binding = KOVAService::KOVAServiceBinding();
    binding->setAddress(peer.url());
    Recorder rec;
    binding->RequestAsyncUsingParameters(requestMessage(kCloseTableDoc), &rec);
    ASSERT_TRUE(spin([&] { return rec.reports > 0; }));
    EXPECT_TRUE(peer.head.startsWith("POST /SOAP?service=KOVAService HTTP/1.1\r\n")) << peer.head.constData();
    const QByteArray h = peer.head;
    // A header that is absent gives -1 and breaks the rising chain below, so one comparison checks
    // both presence and order.
    const qsizetype ua = h.indexOf("User-Agent: "), sa = h.indexOf("SOAPAction: urn:KOVALibrary-KOVAService#Request\r\n"),
                    ct = h.indexOf("Content-Type: text/xml; charset=utf-8\r\n"), cl = h.indexOf("Content-Length: 804\r\n"),
                    host = h.indexOf("Host: " + peer.url().host().toLatin1() + "\r\n");
    EXPECT_TRUE(ua > 0 && ua < sa && sa < ct && ct < cl && cl < host) << h.constData();
    EXPECT_EQ(peer.body, kCloseTableEnvelope);
}

TEST(KOVAServiceBinding, ReadsRepliesFaultsAndFailuresReportingOnce)
{
    const QByteArray workedReply =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:KOVAService=\"urn:KOVALibrary-KOVAService\"><SOAP-ENV:Body><KOVAService:KOVAService___RequestResponse><KOVAService:AResponseXML>"
        "&lt;?xml version=\"1.0\" encoding=\"UTF-8\"?&gt;&lt;Response Result=\"1\"&gt;&lt;Msg&gt;\xE5\x85\xB3\xE5\x8F\xB0\xE6\x88\x90\xE5\x8A\x9F&lt;/Msg&gt;&lt;/Response&gt;"
        "</KOVAService:AResponseXML></KOVAService:KOVAService___RequestResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // A fault counts only under the prefix SOAP-ENV. The table also has one with the prefix x
    // bound to the same namespace, and it yields no part.
    const QByteArray fault = requestReply("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>simulated fault</faultstring></SOAP-ENV:Fault>");
    // Each row is one HTTP answer and what must come of it. Status 500 with text/xml is read as a
    // normal reply and gives no error, whereas a page of another type is an error: code 404 with
    // the status text for 404, but code 1 with the type named for 200. If a field occurs twice,
    // the last one stands.
    struct Case {
        const char* name;
        QByteArray answer;
        QString errorDomain; // empty: no error
        int errorCode;
        QString errorText;
        int parts;           // -1: no Body
        int faults;
        QString reply;       // AResponseXML of the first reply part; null: absent
    } cases[] = {
        {"worked example", http(200, "text/xml; charset=utf-8", workedReply), {}, 0, {}, 1, 0,
         QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response Result=\"1\"><Msg>关台成功</Msg></Response>")},
        {"whitespace, other prefixes, bare fields", http(200, "text/xml",
            "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\">\n  <e:Body>\n    <q:KOVAService___RequestResponse xmlns:q=\"urn:other\">\n"
            "      <AResponseXML>first</AResponseXML>\n      <AResponseXML>&lt;R/&gt;</AResponseXML>\n    </q:KOVAService___RequestResponse>\n  </e:Body>\n</e:Envelope>"),
         {}, 0, {}, 1, 0, QStringLiteral("<R/>")},
        {"empty field reads absent", http(200, "text/xml", requestReply("<KOVAService:KOVAService___RequestResponse><KOVAService:AResponseXML></KOVAService:AResponseXML></KOVAService:KOVAService___RequestResponse>")),
         {}, 0, {}, 1, 0, QString()},
        {"typed field reads absent", http(200, "text/xml", requestReply("<KOVAService:KOVAService___RequestResponse><KOVAService:AResponseXML xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"xsd:string\">x</KOVAService:AResponseXML></KOVAService:KOVAService___RequestResponse>")),
         {}, 0, {}, 1, 0, QString()},
        {"fault with status 500", http(500, "text/xml; charset=utf-8", fault), {}, 0, {}, 1, 1, QString()},
        {"fault under another prefix is ignored", http(500, "text/xml", requestReply("<x:Fault xmlns:x=\"http://schemas.xmlsoap.org/soap/envelope/\"><faultcode>c</faultcode></x:Fault>")),
         {}, 0, {}, 0, 0, QString()},
        {"no Body", http(200, "text/xml", "<a><b/></a>"), {}, 0, {}, -1, 0, QString()},
        {"the last Body stands", http(200, "text/xml", "<E><Body><KOVAService___RequestResponse><AResponseXML>1</AResponseXML></KOVAService___RequestResponse></Body><Body/></E>"),
         {}, 0, {}, 0, 0, QString()},
        {"html with 200", http(200, "text/html", "<html/>"), QStringLiteral("KOVAServiceBindingResponseHTTP"), 1,
         QStringLiteral("Unexpected response MIME type to SOAP call:text/html"), -1, 0, QString()},
        {"soap+xml is refused", http(200, "application/soap+xml", fault), QStringLiteral("KOVAServiceBindingResponseHTTP"), 1,
         QStringLiteral("Unexpected response MIME type to SOAP call:application/soap+xml"), -1, 0, QString()},
        {"html with 404", http(404, "text/html", "<html/>"), QStringLiteral("KOVAServiceBindingResponseHTTP"), 404,
         QStringLiteral("Not Found"), -1, 0, QString()},
        {"empty body", http(200, "text/xml", ""), QStringLiteral("KOVAServiceBindingResponseXML"), 1,
         QStringLiteral("Errors while parsing returned XML"), -1, 0, QString()},
        {"not XML", http(200, "text/xml", "plain words"), QStringLiteral("KOVAServiceBindingResponseXML"), 1,
         QStringLiteral("Errors while parsing returned XML"), -1, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoapPeer peer;
        peer.answer = c.answer;
        auto binding = KOVAService::KOVAServiceBinding();
        binding->setAddress(peer.url());
        Recorder rec;
        binding->RequestAsyncUsingParameters(requestMessage(kCloseTableDoc), &rec);
        ASSERT_TRUE(spin([&] { return rec.reports > 0; }));
        // A pause after the first report, so that a second one would have time to arrive.
        spin([] { return false; }, 50);
        EXPECT_EQ(rec.reports, 1);
        const auto& r = *rec.last;
        if (c.errorDomain.isEmpty()) {
            EXPECT_FALSE(r.error().has_value()) << r.error()->description.toStdString();
        } else {
            // Ends the test here if there is no error, as the lines below read through the
            // optional.
            ASSERT_TRUE(r.error().has_value());
            EXPECT_EQ(r.error()->domain, c.errorDomain);
            EXPECT_EQ(r.error()->code, c.errorCode);
            EXPECT_EQ(r.error()->description, c.errorText);
        }
        // Maps a response without a Body to -1, which keeps it apart from an empty Body with 0
        // parts.
        EXPECT_EQ(r.bodyParts().has_value() ? int(r.bodyParts()->size()) : -1, c.parts);
        EXPECT_EQ(r.partsOf<SOAPFault>().size(), c.faults);
        const auto replies = r.partsOf<KOVAService_KOVAService___RequestResponse>();
        // Tests for null, not for empty: a null in the table means that no text may be read,
        // neither from a missing part nor from one whose field is empty or typed.
        if (!c.reply.isNull()) {
            ASSERT_EQ(replies.size(), 1);
            EXPECT_EQ(replies.first()->AResponseXML(), c.reply);
        } else if (!replies.isEmpty()) {
            EXPECT_TRUE(replies.first()->AResponseXML().isNull());
        }
    }
}

TEST(KOVAServiceBinding, UnreachableAndSilentServersFailOnceUnderTheManualClock)
{
    {
        // Listens only to learn a free port and closes again, so the call below finds nobody there
        // and is refused. This half runs in real time, before the manual clock exists.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress(kova::test::uniqueLoopbackAddress(2)), 0));
        const QUrl url(QStringLiteral("http://%1:%2/SOAP").arg(probe.serverAddress().toString()).arg(probe.serverPort()));
        probe.close();
        auto binding = KOVAService::KOVAServiceBinding();
        binding->setAddress(url);
        Recorder rec;
        binding->RequestAsyncUsingParameters(requestMessage(kCloseTableDoc), &rec);
        ASSERT_TRUE(spin([&] { return rec.reports > 0; }));
        ASSERT_TRUE(rec.last->error().has_value());
    }
    SoapPeer peer; // holds every request
    // Created before the call, so that the call's time limit runs on this clock.
    kova::ManualClock clock;
    auto binding = KOVAService::KOVAServiceBinding();
    binding->setAddress(peer.url());
    Recorder rec;
    binding->RequestAsyncUsingParameters(requestMessage(kCloseTableDoc), &rec);
    // The limit is tested only once the request has fully arrived, so the failure must come from
    // the silence and not from the connection.
    ASSERT_TRUE(spin([&] { return peer.requests == 1; }));
    // Together with the next step this fixes the limit at exactly 5000 ms: nothing at 4999, the
    // failure at 5000.
    clock.advance(4999);
    EXPECT_EQ(rec.reports, 0);
    clock.advance(1);
    // No turning of the loop in between: the report is made within advance() itself.
    EXPECT_EQ(rec.reports, 1);
    ASSERT_TRUE(rec.last->error().has_value());
    // Another minute passes without a second report, so no timer of the finished call is left to
    // fire.
    clock.advance(60000);
    EXPECT_EQ(rec.reports, 1);
}

TEST(KOVAServiceBinding, CancelledOrDetachedCallsTellNobody)
{
    SoapPeer peer;
    auto binding = KOVAService::KOVAServiceBinding();
    binding->setAddress(peer.url());
    Recorder rec;
    // Guarded pointers, because the operations delete themselves. Both calls share one Recorder,
    // so a report from either would be counted.
    QPointer<KOVAServiceBindingOperation> a = binding->RequestAsyncUsingParameters(requestMessage(kCloseTableDoc), &rec);
    QPointer<KOVAServiceBindingOperation> b = binding->RequestAsyncUsingParameters(requestMessage(kCloseTableDoc), &rec);
    // Both requests are on the wire before anything is withdrawn, so this is about calls in
    // progress and not about calls yet to start.
    ASSERT_TRUE(spin([&] { return peer.requests == 2; }));
    a->cancel();
    b->setDelegate(nullptr);
    peer.answer = http(200, "text/xml", "<x/>");
    binding.reset(); // the calls hold their binding
    spin([&] { return !a && !b; });
    EXPECT_EQ(rec.reports, 0);
}

TEST(KOVAServiceBinding, SynchronousTestConnectKeepsTheLoopTurning)
{
    SoapPeer peer;
    kova::ManualClock clock;
    auto binding = KOVAService::KOVAServiceBinding();
    binding->setAddress(peer.url());
    QObject context;
    // Set by the timer below. If the synchronous call blocked the event loop, it would still be
    // false when the call returns.
    bool timerRan = false;
    // The peer answers only after a timer of ours ran during the synchronous call.
    kova::callLater(1000, &context, [&] {
        timerRan = true;
        peer.answer = http(200, "text/xml", requestReply("<KOVAService:KOVAService___TestConnectResponse><KOVAService:Result>true</KOVAService:Result></KOVAService:KOVAService___TestConnectResponse>"));
    });
    // The first request is held; the timer then arms the answer, but the held call times out.
    auto held = binding->TestConnectUsingParameters(std::make_shared<KOVAService_KOVAService___TestConnect>());
    // The timer fell due during the held call, at 1000 ms, which is earlier than its time limit.
    EXPECT_TRUE(timerRan);
    ASSERT_TRUE(held->error().has_value());
    // This request completes after the answer was set, so the same binding succeeds right after a
    // call that failed.
    auto ok = binding->TestConnectUsingParameters(std::make_shared<KOVAService_KOVAService___TestConnect>());
    ASSERT_FALSE(ok->error().has_value());
    const auto parts = ok->partsOf<KOVAService_KOVAService___TestConnectResponse>();
    ASSERT_EQ(parts.size(), 1);
    // An optional, so that an unreadable result is not taken for false.
    EXPECT_EQ(parts.first()->Result(), std::optional<bool>(true));
    // The peer keeps its latest request, so this looks at the second call. A message without
    // fields is sent as a self-closing element.
    EXPECT_TRUE(peer.body.contains("<KOVAService:KOVAService___TestConnect/>"));
    EXPECT_TRUE(peer.head.contains("SOAPAction: urn:KOVALibrary-KOVAService#TestConnect\r\n"));
}

TEST(KOVAServiceMessages, TestConnectResultReadsOnlyTrueOrFalse)
{
    // Only the two words count. "1" is refused although XML Schema allows it for a boolean, and an
    // empty element gives no value either.
    const struct { const char* xml; std::optional<bool> value; } cases[] = {
        {"<r><Result>true</Result></r>", true},
        {"<r><Result>false</Result></r>", false},
        {"<r><Result>1</Result></r>", std::nullopt},
        {"<r><Result/></r>", std::nullopt},
    };
    for (const auto& c : cases) {
        xmlDocPtr doc = xmlReadMemory(c.xml, int(strlen(c.xml)), nullptr, nullptr, XML_PARSE_NONET);
        // The root element is read as the message whatever its name, here simply r.
        auto m = KOVAService_KOVAService___TestConnectResponse::deserializeNode(xmlDocGetRootElement(doc));
        EXPECT_EQ(m->Result(), c.value) << c.xml;
        xmlFreeDoc(doc);
    }
}

TEST(KOVAServiceBinding, ARefusedAuthenticationFailsOnce)
{
    for (const bool withCredentials : {true, false}) {
        SCOPED_TRACE(withCredentials ? "answered, then challenged again" : "no credentials to answer with");
        SoapPeer peer;
        // Every request gets this same challenge, so the right form of the credentials does not
        // help and the second 401 has to end the call.
        peer.answer = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"pos\"\r\nContent-Type: text/xml\r\nContent-Length: 4\r\n\r\n<x/>";
        auto binding = KOVAService::KOVAServiceBinding();
        binding->setAddress(peer.url());
        if (withCredentials) {
            binding->setAuthUsername(QStringLiteral("u"));
            binding->setAuthPassword(QStringLiteral("p"));
        }
        Recorder rec;
        binding->RequestAsyncUsingParameters(requestMessage(kCloseTableDoc), &rec);
        ASSERT_TRUE(spin([&] { return rec.reports > 0; }));
        // Leaves time for a further attempt or a second report, either of which would be a fault
        // in a call that has already failed.
        spin([] { return false; }, 50);
        EXPECT_EQ(rec.reports, 1);
        ASSERT_TRUE(rec.last->error().has_value());
        // Both rounds must end in the same error, whether credentials were refused or there were
        // none. The text/xml body of the 401 is not read as a reply.
        EXPECT_EQ(rec.last->error()->domain, QStringLiteral("Connection Authentication"));
        EXPECT_EQ(rec.last->error()->code, 0);
        EXPECT_EQ(rec.last->error()->description, QStringLiteral("Authentication Error"));
        if (withCredentials) {
            // Basic authentication sends user and password joined by a colon in Base64, and "u:p"
            // gives dTpw. The peer holds the latest request, so this is the retry and not the
            // first attempt.
            EXPECT_TRUE(peer.head.contains("Authorization: Basic dTpw")) << "the first challenge is answered";
        }
    }
}
