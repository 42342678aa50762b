// The SOAP service on the command port: the terminal's envelopes byte for byte, the reply
// envelopes it reads, the four operations and malformed input.
#include "TransportSupport.h"

#include "SoapService.h"

using namespace transport_test;

namespace {

// The close-table example exactly as the terminal writes it.
const QByteArray kCloseTableDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<Request DevID=\"6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F\" DevCode=\"07\" CMD=\"CT\"><PointCode>A01</PointCode></Request>";

// The document above sits in ARequestXML escaped twice: a less-than sign becomes &lt; and then
// &amp;lt;. The XML parser takes off one level, and the service has to take off the other. The
// line break after the XML declaration travels unescaped.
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

// Shared helpers for the service tests. A document goes out through request, which escapes and
// wraps it and hands it to post; replyDocument takes the answer back out of its envelope.
// Operations other than Request, and deliberately broken envelopes, go to post directly.
class SoapTest : public ServerFixture {
protected:
    // The operation given here and the one inside the envelope are independent, which lets tests
    // send a valid action with an unusable envelope, or an empty Body with an action to fall back
    // on.
    Reply post(const QByteArray& operation, const QByteArray& envelope)
    {
        return exchange(options.soapPort, soapPost(address(), operation, envelope));
    }
    // The document is passed unescaped, as wireFieldText adds the escaping the terminal uses.
    // Passing text that is already in wire form would escape it again.
    Reply request(const QString& document, const QByteArray& ns = "urn:KOVALibrary-KOVAService")
    {
        return post("Request", terminalEnvelope("Request", {{"ARequestXML", wireFieldText(document)}}, ns));
    }
    // Reading the element's text undoes the reply's single level of escaping, so the result is an
    // XML document that can be parsed directly.
    static QString replyDocument(const Reply& r) { return elementText(r.body, QStringLiteral("AResponseXML")); }
    static bool isFault(const Reply& r)
    {
        // Requires status, content type and namespace together, so neither a plain HTTP error page
        // nor a Fault element outside the SOAP namespace passes.
        return r.status == 500 && r.header("content-type").startsWith("text/xml") &&
               elementNamespace(r.body, QStringLiteral("Fault")) == QLatin1String(possim::SoapService::EnvelopeNamespace);
    }
};

TEST(SoapWire, TheTerminalEnvelopeOfTheExamplesIsWhatTheTestsSend)
{
    // Guards the helpers against the literal bytes: 152-byte document, 804-byte envelope.
    EXPECT_EQ(kCloseTableDocument.size(), 152);
    EXPECT_EQ(kCloseTableEnvelope.size(), 804);
    EXPECT_EQ(terminalEnvelope("Request", {{"ARequestXML", wireFieldText(QString::fromUtf8(kCloseTableDocument))}}),
              kCloseTableEnvelope);
}

TEST(SoapWire, ReplyEnvelopeIsTheFormTheTerminalReads)
{
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response Result=\"1\"><Msg>关台成功</Msg></Response>");
    // 81 ASCII characters plus four Chinese ones of three UTF-8 bytes each make 93. It is checked
    // first so that a wrongly encoded source file fails here and not in the long comparison.
    ASSERT_EQ(doc.toUtf8().size(), 93);
    // Unlike requests, replies are escaped once only, with quotes left bare and Chinese text as
    // raw UTF-8 instead of character references.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:KOVAService=\"urn:KOVALibrary-KOVAService\">"
        "<SOAP-ENV:Body><KOVAService:KOVAService___RequestResponse><KOVAService:AResponseXML>"
        "&lt;?xml version=\"1.0\" encoding=\"UTF-8\"?&gt;&lt;Response Result=\"1\"&gt;&lt;Msg&gt;\xE5\x85\xB3\xE5\x8F\xB0\xE6\x88\x90\xE5\x8A\x9F"
        "&lt;/Msg&gt;&lt;/Response&gt;</KOVAService:AResponseXML></KOVAService:KOVAService___RequestResponse></SOAP-ENV:Body>"
        "</SOAP-ENV:Envelope>\n";
    const QByteArray body = possim::SoapService::requestResponseEnvelope(QStringLiteral("urn:KOVALibrary-KOVAService"), doc);
    EXPECT_EQ(body.size(), 480);
    EXPECT_EQ(body, expected);
    // Read back once, it is the 93-byte document again.
    EXPECT_EQ(elementText(body, QStringLiteral("AResponseXML")), doc);
}

TEST(SoapWire, DecodingTakesOffExactlyOneLevel)
{
    using possim::SoapService;
    // What the envelope parser hands over for the remark example, and what must come out.
    const QString parsed = QStringLiteral("&lt;RemarkContent&gt;0205少辣&amp;&quot;快&quot;&lt;/RemarkContent&gt;");
    // The entities for angle brackets and quotes are resolved, but &amp; stays as it is. The
    // remark's own ampersand would otherwise stand bare in the result, which would no longer be
    // well-formed XML.
    EXPECT_EQ(SoapService::decodeRequestText(parsed), QStringLiteral("<RemarkContent>0205少辣&amp;\"快\"</RemarkContent>"));
    // A document escaped only once is taken as it is.
    EXPECT_EQ(SoapService::decodeRequestText(QStringLiteral("  <Request CMD=\"CTCX\"/>")), QStringLiteral("  <Request CMD=\"CTCX\"/>"));
    // Nothing is decoded twice: &amp;lt; does not turn into a bracket, and the numeric reference
    // &#x41; is left for the document's own parser.
    EXPECT_EQ(SoapService::decodeRequestText(QStringLiteral("&apos;&amp;lt;&#x41;")), QStringLiteral("'&amp;lt;&#x41;"));
    EXPECT_EQ(SoapService::commandCode(QStringLiteral("<Request DevCode=\"07\" CMD=\"CTCX\"/>")), QStringLiteral("CTCX"));
}

TEST_F(SoapTest, RequestRoundTripOfTheTerminalsOwnBytes)
{
    const Reply r = post("Request", kCloseTableEnvelope);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-type"), "text/xml; charset=utf-8");
    // An empty header means the reply is not sent chunked.
    EXPECT_FALSE(r.header("transfer-encoding").size());
    ASSERT_TRUE(wellFormed(r.body)) << r.body.toStdString();
    EXPECT_EQ(elementNamespace(r.body, QStringLiteral("KOVAService___RequestResponse")), QStringLiteral("urn:KOVALibrary-KOVAService"));
    EXPECT_EQ(elementNamespace(r.body, QStringLiteral("Body")), QLatin1String(possim::SoapService::EnvelopeNamespace));

    // The command processor got the 152-byte document back, byte for byte.
    ASSERT_EQ(server->commandDocuments().size(), 1);
    EXPECT_EQ(server->commandDocuments().last().toUtf8(), kCloseTableDocument);

    const QString doc = replyDocument(r);
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_TRUE(wellFormed(doc.toUtf8())) << doc.toStdString();
    const QString result = rootAttribute(doc, QStringLiteral("Result"));
    // Either result will do: this test is about carrying the document there and back, not about
    // whether table A01 can be closed.
    EXPECT_TRUE(result == QLatin1String("1") || result == QLatin1String("0")) << doc.toStdString();
    EXPECT_EQ(server->soapRequests(), 1);
}

TEST_F(SoapTest, ChineseAmpersandsAndQuotesArriveUnchanged)
{
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                       "<Request DevID=\"6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F\" DevCode=\"07\" CMD=\"KHYQ\">"
                                       "<PointCode>A01</PointCode><RemarkContent>0205少辣&amp;&quot;快&quot;</RemarkContent></Request>");
    // Markup gets two levels of escaping, while entities already in the document gain just one, so
    // &amp; becomes &amp;amp;. Chinese characters go out as numeric references that the envelope
    // parser resolves.
    const QByteArray wire = wireFieldText(doc);
    // The remark element on the wire is exactly the terminal's form.
    EXPECT_TRUE(wire.contains("&amp;lt;RemarkContent&amp;gt;0205&#x5C11;&#x8FA3;&amp;amp;&amp;quot;&#x5FEB;&amp;quot;&amp;lt;/RemarkContent&amp;gt;"));
    const Reply r = request(doc);
    EXPECT_EQ(r.status, 200);
    ASSERT_EQ(server->commandDocuments().size(), 1);
    // The quotes arrive bare because their entities are resolved along with the markup. Inside
    // element text both forms mean the same, so the remark's content is intact.
    EXPECT_TRUE(server->commandDocuments().last().contains(QStringLiteral("<RemarkContent>0205少辣&amp;\"快\"</RemarkContent>")));
}

TEST_F(SoapTest, AnyServiceNamespaceIsAcceptedAndAnsweredInKind)
{
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevCode=\"07\" CMD=\"CTCX\"/>");
    const Reply r = request(doc, "http://example.invalid/other");
    EXPECT_EQ(r.status, 200);
    // The reply takes over the caller's namespace instead of insisting on the service's usual one.
    EXPECT_EQ(elementNamespace(r.body, QStringLiteral("KOVAService___RequestResponse")), QStringLiteral("http://example.invalid/other"));
    EXPECT_FALSE(replyDocument(r).isEmpty());

    // Another prefix, quoted SOAPAction, no prefix on the fields at all.
    const QByteArray envelope =
        "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
        "<k:KOVAService___Request xmlns:k=\"urn:x\"><ARequestXML>" + wireFieldText(doc) + "</ARequestXML></k:KOVAService___Request>"
        "</e:Body></e:Envelope>";
    // Written out by hand because the terminal helper fixes the headers and path; this one has a
    // quoted action and no query string.
    const Reply other = exchange(options.soapPort, "POST /SOAP HTTP/1.1\r\nSOAPAction: \"urn:x#Request\"\r\nContent-Type: text/xml\r\n"
                                                   "Content-Length: " + QByteArray::number(envelope.size()) + "\r\n\r\n" + envelope);
    EXPECT_EQ(other.status, 200);
    // The request field had no namespace of its own, so urn:x can only have come from the
    // operation element around it.
    EXPECT_EQ(elementNamespace(other.body, QStringLiteral("AResponseXML")), QStringLiteral("urn:x"));
    EXPECT_EQ(server->commandDocuments().size(), 2);
}

TEST_F(SoapTest, EmptyRequestFieldGetsAFailureReply)
{
    // The field missing altogether and the field present but empty must be treated alike.
    for (const QByteArray& envelope : {terminalEnvelope("Request", {}), terminalEnvelope("Request", {{"ARequestXML", ""}})}) {
        const Reply r = post("Request", envelope);
        // The envelope itself is valid, so this is not a SOAP fault: the call succeeds, and the
        // failure is told in the reply document with Result 0.
        EXPECT_EQ(r.status, 200);
        const QString doc = replyDocument(r);
        EXPECT_EQ(rootAttribute(doc, QStringLiteral("Result")), QStringLiteral("0"));
        EXPECT_EQ(elementText(doc.toUtf8(), QStringLiteral("Msg")), QStringLiteral("请求报文为空"));
    }
    // The empty request is answered before the command processor, which must not see it.
    EXPECT_TRUE(server->commandDocuments().isEmpty());
}

TEST_F(SoapTest, TestConnectAnswersTrue)
{
    const Reply r = post("TestConnect", terminalEnvelope("TestConnect", {}));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(elementNamespace(r.body, QStringLiteral("KOVAService___TestConnectResponse")), QStringLiteral("urn:KOVALibrary-KOVAService"));
    EXPECT_EQ(elementText(r.body, QStringLiteral("Result")), QStringLiteral("true"));

    // Keep-alive across SOAP calls on one connection.
    Client c;
    ASSERT_TRUE(c.connectTo(address(), options.soapPort));
    for (int i = 0; i < 3; ++i) {
        c.send(soapPost(address(), "TestConnect", terminalEnvelope("TestConnect", {})));
        EXPECT_EQ(c.read().status, 200);
    }
}

TEST_F(SoapTest, PartDownloadGivesTheFileInParts)
{
    const Reply info = post("GetDBFileInfo", terminalEnvelope("GetDBFileInfo", {{"FileName", "KOVAMenu.db"}}));
    EXPECT_EQ(info.status, 200);
    EXPECT_EQ(elementText(info.body, QStringLiteral("FileSize")), QString::number(MenuSize));
    EXPECT_EQ(elementText(info.body, QStringLiteral("PartSize")), QStringLiteral("65536"));
    // The file is larger than one part of 65536 bytes but smaller than two, so the count is
    // rounded up to 2.
    EXPECT_EQ(elementText(info.body, QStringLiteral("PartCount")), QStringLiteral("2"));

    QByteArray assembled;
    // Parts are numbered from 1, and joining them in that order must give back the file. Each part
    // is decoded by itself, since Base64 padding may end any of them.
    for (int part = 1; part <= 2; ++part) {
        const Reply r = post("DownloadDBPart", terminalEnvelope("DownloadDBPart", {{"FileName", "KOVAMenu.db"}, {"PartNo", QByteArray::number(part)}}));
        EXPECT_EQ(r.status, 200);
        const QString data = elementText(r.body, QStringLiteral("Data"));
        // The Base64 text has to be one unbroken line.
        EXPECT_FALSE(data.contains(QLatin1Char('\n')));
        assembled += QByteArray::fromBase64(data.toLatin1());
    }
    EXPECT_EQ(assembled, fileBytes(QStringLiteral("KOVAMenu.db")));

    // With two parts, 0 and 3 are the nearest numbers outside the range; the other two are not
    // whole numbers. Each gets a fault rather than an empty part.
    for (const QByteArray& part : {QByteArray("0"), QByteArray("3"), QByteArray("x"), QByteArray("1.5")})
        EXPECT_TRUE(isFault(post("DownloadDBPart", terminalEnvelope("DownloadDBPart", {{"FileName", "KOVAMenu.db"}, {"PartNo", part}}))))
            << part.toStdString();

    // A name that is not a published file, here one with a path in front, is answered with zero
    // size and zero parts instead of a fault.
    const Reply unknown = post("GetDBFileInfo", terminalEnvelope("GetDBFileInfo", {{"FileName", "../KOVAMenu.db"}}));
    EXPECT_EQ(elementText(unknown.body, QStringLiteral("FileSize")), QStringLiteral("0"));
    EXPECT_EQ(elementText(unknown.body, QStringLiteral("PartCount")), QStringLiteral("0"));
}

TEST_F(SoapTest, MalformedEnvelopesGetASoapFault)
{
    // Runs from no XML at all, through a cut-off envelope, a missing Body, a wrong root and an
    // unknown operation, to document type declarations and control bytes. The last entry states
    // its length, 16 + 2 + 18 = 36, because the text would otherwise end at the embedded zero
    // byte.
    const QByteArray envelopes[] = {
        "",
        "this is not XML",
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>",
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"/>",
        "<Other><Body><KOVAService___Request/></Body></Other>",
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><KOVAService___Unknown/></soap:Body></soap:Envelope>",
        // Entities and external documents are never expanded.
        "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><Envelope><Body><KOVAService___Request><ARequestXML>&c;</ARequestXML>"
        "</KOVAService___Request></Body></Envelope>",
        "<?xml version=\"1.0\"?><!DOCTYPE e SYSTEM \"file:///etc/passwd\"><Envelope><Body><KOVAService___TestConnect/></Body></Envelope>",
        QByteArray("<Envelope><Body>\x00\x01</Body></Envelope>", 36),
    };
    for (const QByteArray& envelope : envelopes) {
        // The action is a valid one throughout, so the fault has to come from the envelope; a good
        // header must not rescue a bad body.
        const Reply r = post("Request", envelope);
        EXPECT_TRUE(isFault(r)) << envelope.toStdString() << "\n" << r.body.toStdString();
        // The Client code puts the blame on the sender's message, not on the server.
        EXPECT_EQ(elementText(r.body, QStringLiteral("faultcode")), QStringLiteral("SOAP-ENV:Client"));
    }
    EXPECT_TRUE(server->commandDocuments().isEmpty());
    // An empty Body falls back to the action.
    const QByteArray empty = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body/></soap:Envelope>";
    EXPECT_EQ(elementText(post("TestConnect", empty).body, QStringLiteral("Result")), QStringLiteral("true"));
    // Calls that end in a fault are counted as well: nine envelopes and the one fallback call make
    // 10.
    EXPECT_EQ(server->soapRequests(), int(std::size(envelopes)) + 1);
}

TEST_F(SoapTest, BrokenCommandDocumentsGetAFailureReplyNotACrash)
{
    // Written as they look once the envelope has been parsed. The first decodes to a document with
    // a bare less-than sign in the remark and no closing Request tag; the others are no XML, an
    // unknown command and no command at all.
    const QString broken[] = {
        QStringLiteral("&lt;Request CMD=&quot;KHYQ&quot;&gt;&lt;RemarkContent&gt;a<b&lt;/RemarkContent&gt;"),
        QStringLiteral("hello"),
        QStringLiteral("<Request CMD=\"NOPE\"/>"),
        QStringLiteral("<Request/>"),
    };
    for (const QString& text : broken) {
        QByteArray field;
        // Adds the one level of escaping that the envelope parser removes again, so the service
        // receives these strings exactly. wireFieldText is not used, as it would turn them into
        // the terminal's normal form.
        for (const QChar c : text) field += c == QLatin1Char('&') ? QByteArray("&amp;") : c == QLatin1Char('<') ? QByteArray("&lt;") : QString(c).toUtf8();
        const Reply r = post("Request", terminalEnvelope("Request", {{"ARequestXML", field}}));
        // The envelope is sound even though its content is not, so the answer is an ordinary reply
        // with Result 0 and not a fault.
        EXPECT_EQ(r.status, 200) << text.toStdString();
        const QString doc = replyDocument(r);
        EXPECT_EQ(rootAttribute(doc, QStringLiteral("Result")), QStringLiteral("0")) << text.toStdString() << " -> " << doc.toStdString();
    }
}

} // namespace
