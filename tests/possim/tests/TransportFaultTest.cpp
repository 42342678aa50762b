// Every injected fault behaves as named, seen from a raw client.
#include "TransportSupport.h"

#include "CommandProcessor.h"
#include "SoapService.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace transport_test;
using possim::Faults;

namespace {

// Switches on each fault by name and checks from outside what a client would notice: status,
// headers, body, whether the connection closes, and how long it takes. The command tests also
// compare the server's list of executed documents, since a client that retries must know whether a
// failed attempt took effect. Most requests go through exchange() or get(), while a Client is used
// directly where an open connection or the moment of arrival matters. Later tests narrow the
// faults by count, command or path, and the last one checks the parser that sets the same fields
// from text, without a server.
const QString kTables = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevCode=\"07\" CMD=\"CTCX\"/>");

class FaultTest : public ServerFixture {
protected:
    // Returns the finished bytes instead of sending them, so the same request can go through
    // exchange() or through a Client that the test keeps watching.
    QByteArray requestOf(const QString& document)
    {
        return soapPost(address(), "Request", terminalEnvelope("Request", {{"ARequestXML", wireFieldText(document)}}));
    }
    QString replyDocument(const Reply& r) { return elementText(r.body, QStringLiteral("AResponseXML")); }
    // Counts since the server started, so it is compared with an earlier reading wherever other
    // commands may have run.
    int executed() const { return int(server->commandDocuments().size()); }
};

TEST_F(FaultTest, SoapFaultsAsNamed)
{
    struct Case {
        Faults::Soap fault;
        int status;              // 0: no reply at all
        QByteArray contentType;  // prefix
        // Looked at only in rows with status 0; the cut-off row has its own check for the close.
        bool closed;             // the connection is closed by the server
        bool executes;           // the command runs
        const char* name;
    };
    // Only the wrong content type lets the command run, because there just the header of a real
    // reply is changed. The other faults take the place of the command.
    const Case cases[] = {
        {Faults::Soap::NoAnswer, 0, "", false, false, "no answer"},
        {Faults::Soap::DropConnection, 0, "", true, false, "drop"},
        {Faults::Soap::SoapFault, 500, "text/xml", false, false, "SOAP fault"},
        {Faults::Soap::NonXml, 200, "text/xml", false, false, "non-XML"},
        {Faults::Soap::WrongContentType, 200, "text/plain", false, true, "wrong content type"},
        {Faults::Soap::Http404, 404, "text/html", false, false, "404"},
        {Faults::Soap::Http500, 500, "text/html", false, false, "500"},
        {Faults::Soap::CutOffReply, 200, "text/xml", true, false, "cut off after the head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->faults().soap = c.fault;
        const int before = executed();
        Client client;
        ASSERT_TRUE(client.connectTo(address(), options.soapPort));
        client.send(requestOf(kTables));
        // Both kinds of silence leave the buffer empty; what separates them is whether the
        // connection closes.
        if (c.status == 0) {
            if (c.closed) {
                EXPECT_TRUE(client.waitClosed());
            } else {
                serveFor(400); // held: nothing comes, the connection stays
                EXPECT_FALSE(client.closed());
            }
            EXPECT_TRUE(client.buffer().isEmpty());
        } else {
            const Reply r = client.read();
            // The head arrives whole and announces a body that never comes, so the status and
            // headers can still be checked below although the reply is incomplete.
            if (c.fault == Faults::Soap::CutOffReply) {
                EXPECT_FALSE(r.complete);
                EXPECT_TRUE(r.body.isEmpty());
                EXPECT_GT(r.header("content-length").toInt(), 0);
                EXPECT_TRUE(client.waitClosed());
            } else {
                ASSERT_TRUE(r.complete);
            }
            EXPECT_EQ(r.status, c.status);
            EXPECT_TRUE(r.header("content-type").startsWith(c.contentType)) << r.header("content-type").toStdString();
            if (c.fault == Faults::Soap::SoapFault) {
                // Compared by namespace, so the prefix of the fault element is free.
                EXPECT_EQ(elementNamespace(r.body, QStringLiteral("Fault")), QLatin1String(possim::SoapService::EnvelopeNamespace));
                EXPECT_EQ(elementText(r.body, QStringLiteral("faultstring")), QStringLiteral("simulated fault"));
            }
            if (c.fault == Faults::Soap::NonXml) {
                EXPECT_EQ(r.body, QByteArray("Internal error"));
            }
            if (c.fault == Faults::Soap::WrongContentType) {
                EXPECT_FALSE(replyDocument(r).isEmpty());
            }
        }
        EXPECT_EQ(executed() - before, c.executes ? 1 : 0);
    }
    // After all the faults the same server has to answer normally again, with nothing left over
    // from them.
    server->faults().soap = Faults::Soap::None;
    EXPECT_EQ(exchange(options.soapPort, requestOf(kTables)).status, 200);
}

TEST_F(FaultTest, SoapFaultCountAndCommandFilter)
{
    server->faults().soap = Faults::Soap::DropConnection;
    // Each affected request uses up one: the counter goes from 2 to 0 over two attempts, and the
    // third runs the command.
    server->faults().soapFaultsLeft = 2;
    EXPECT_EQ(exchange(options.soapPort, requestOf(kTables), 1000).status, 0);
    EXPECT_EQ(exchange(options.soapPort, requestOf(kTables), 1000).status, 0);
    EXPECT_EQ(exchange(options.soapPort, requestOf(kTables)).status, 200); // the third attempt gets through
    EXPECT_EQ(executed(), 1);

    // The used-up count had ended the fault; -1 puts it back in force without a limit. The drop
    // itself is still set, now only for CXGX, so CTCX passes and the poll gets nothing.
    server->faults().soapFaultsLeft = -1;
    server->faults().soapCommand = QStringLiteral("CXGX");
    EXPECT_EQ(exchange(options.soapPort, requestOf(kTables)).status, 200);
    const QString poll = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                        "<Request DevID=\"6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F\" DevCode=\"07\" CMD=\"CXGX\"/>");
    EXPECT_EQ(exchange(options.soapPort, requestOf(poll), 1000).status, 0);
    // TestConnect is no command and passes.
    EXPECT_EQ(exchange(options.soapPort, soapPost(address(), "TestConnect", terminalEnvelope("TestConnect", {}))).status, 200);
}

TEST_F(FaultTest, CutOffReplyIsOneRequestPerAttemptEvenOnAReusedConnection)
{
    // Qt's HTTP stack resends a request whose reused connection closes before any reply byte;
    // with the head sent first it reports the failure instead.
    QNetworkAccessManager nam;
    // Every call uses the same manager, which is what lets a later request reuse the connection
    // the first one left open.
    auto postOnce = [&] {
        QNetworkRequest req(QUrl(QStringLiteral("http://%1:%2/SOAP?service=KOVAService").arg(address()).arg(options.soapPort)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml; charset=utf-8"));
        const QByteArray body = terminalEnvelope("Request", {{"ARequestXML", wireFieldText(kTables)}});
        QNetworkReply* reply = nam.post(req, body);
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        // Read before the reply is handed over for deletion.
        const auto error = reply->error();
        reply->deleteLater();
        return error;
    };
    EXPECT_EQ(postOnce(), QNetworkReply::NoError); // leaves a kept-alive connection
    EXPECT_EQ(server->soapRequests(), 1);
    server->faults().soap = Faults::Soap::CutOffReply;
    EXPECT_NE(postOnce(), QNetworkReply::NoError);
    // One more request per attempt: a hidden resend would make this 3. The final count of executed
    // commands stays at 1, from the first, undisturbed attempt.
    EXPECT_EQ(server->soapRequests(), 2);
    EXPECT_NE(postOnce(), QNetworkReply::NoError);
    EXPECT_EQ(server->soapRequests(), 3);
    EXPECT_EQ(executed(), 1);
}

TEST_F(FaultTest, RefusedCommandCarriesItsMessage)
{
    // A refusal isn't a transport failure: the HTTP status stays 200, and only Result="0" and the
    // message in the document show it.
    server->commands().refuse(QStringLiteral("CTCX"), QStringLiteral("系统维护中"));
    const Reply r = exchange(options.soapPort, requestOf(kTables));
    EXPECT_EQ(r.status, 200);
    const QString doc = replyDocument(r);
    EXPECT_EQ(rootAttribute(doc, QStringLiteral("Result")), QStringLiteral("0")) << doc.toStdString();
    EXPECT_EQ(elementText(doc.toUtf8(), QStringLiteral("Msg")), QStringLiteral("系统维护中"));

    server->commands().clearRefusals();
    EXPECT_EQ(rootAttribute(replyDocument(exchange(options.soapPort, requestOf(kTables))), QStringLiteral("Result")), QStringLiteral("1"));
}

TEST_F(FaultTest, SlowRepliesComeLateButWhole)
{
    // One setting delays both ports, so the loop runs the same checks on a command and on a file
    // request.
    server->faults().slowMs = 400;
    for (const QByteArray& request : {requestOf(kTables), QByteArray("GET /info.xml HTTP/1.1\r\n\r\n")}) {
        // The request's method picks the port: the command is a POST, info.xml a GET.
        const quint16 port = request.startsWith("POST") ? options.soapPort : options.httpPort;
        Client c;
        ASSERT_TRUE(c.connectTo(address(), port));
        QElapsedTimer t;
        t.start();
        const int before = executed();
        c.send(request);
        // Well within the 400 ms, so anything in the buffer now would have been sent too early.
        serveFor(150);
        EXPECT_TRUE(c.buffer().isEmpty()) << "nothing before the delay";
        if (port == options.soapPort) {
            // A client that gives up during the delay has still had its command carried out.
            EXPECT_EQ(executed(), before + 1) << "executed at once, answered late";
        }
        const Reply r = c.read(3000);
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(r.status, 200);
        // 10 ms under the set delay, to allow for timer rounding.
        EXPECT_GE(t.elapsed(), 390);
    }
}

TEST_F(FaultTest, HttpFaultsOnTheFilesAndInfo)
{
    // Taken from the served file itself, to compare with the partial and complete bodies below.
    const QByteArray menu = fileBytes(QStringLiteral("KOVAMenu.db"));
    server->faults().http = Faults::Http::Http404;
    EXPECT_EQ(get("/info.xml").status, 404);
    EXPECT_EQ(get("/db/KOVAData.db").status, 404);
    server->faults().http = Faults::Http::Http500;
    EXPECT_EQ(get("/db/KOVAData.db").status, 500);
    EXPECT_EQ(get("/CorpInfo.jpg").status, 200); // only the files and info.xml

    // Cut off: the full length announced, part of the body, then the connection closes.
    server->faults().http = Faults::Http::CutOff;
    server->faults().cutOffAfter = 5000;
    // The status and length look like those of a good download; only the missing bytes give it
    // away. With 5000 set, the body must be exactly the first 5000 bytes of the file.
    Reply r = get("/db/KOVAMenu.db");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.header("content-length").toLongLong(), MenuSize);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.body, menu.left(5000));
    // Zero doesn't mean an empty body here but a cut in the middle of the file.
    server->faults().cutOffAfter = 0; // half
    EXPECT_EQ(get("/db/KOVAMenu.db").body.size(), MenuSize / 2);
    EXPECT_EQ(get("/info.xml").status, 200) << "a cut-off hits files only";

    // Size mismatch: a larger announcement than the bytes sent.
    server->faults().http = Faults::Http::SizeMismatch;
    // Added to the announced length only. The whole file arrives, yet the reply counts as
    // incomplete because 1000 announced bytes never come.
    server->faults().sizeDelta = 1000;
    r = get("/db/KOVAMenu.db");
    EXPECT_EQ(r.header("content-length").toLongLong(), MenuSize + 1000);
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.body, menu);

    // No answer: held open, nothing sent.
    server->faults().http = Faults::Http::NoAnswer;
    Client held;
    ASSERT_TRUE(held.connectTo(address(), options.httpPort));
    held.send("GET /info.xml HTTP/1.1\r\n\r\n");
    // Silence can only be shown by waiting; the connection has to stay open through it.
    serveFor(300);
    EXPECT_TRUE(held.buffer().isEmpty());
    EXPECT_FALSE(held.closed());
}

TEST_F(FaultTest, HttpFaultOnOnePathAndForSomeRequests)
{
    server->faults().http = Faults::Http::CutOff;
    server->faults().httpPath = QStringLiteral("/db/KOVAMenu.db");
    // The other database is served whole while the fault is on, so the path limits it to one file.
    EXPECT_TRUE(get("/db/KOVAData.db").complete);
    EXPECT_FALSE(get("/db/KOVAMenu.db").complete);

    server->faults().http = Faults::Http::Http500;
    // Has to be cleared, or the fault would still apply to the menu file only and info.xml would
    // never get the 500.
    server->faults().httpPath.clear();
    // The first request uses up the single fault, so the same request succeeds the second time.
    server->faults().httpFaultsLeft = 1;
    EXPECT_EQ(get("/info.xml").status, 500);
    EXPECT_EQ(get("/info.xml").status, 200);
}

TEST(FaultParse, CommandLineNames)
{
    // One object takes all the options in turn, each setting its own fields. What the number after
    // the equals sign means depends on the name: a count, milliseconds, bytes, a length difference
    // or an error code.
    Faults f;
    EXPECT_TRUE(f.parse(QStringLiteral("soap-drop=2")));
    EXPECT_EQ(f.soap, Faults::Soap::DropConnection);
    EXPECT_EQ(f.soapFaultsLeft, 2);
    EXPECT_TRUE(f.parse(QStringLiteral("slow=4500")));
    EXPECT_EQ(f.slowMs, 4500);
    EXPECT_TRUE(f.parse(QStringLiteral("http-cut-off=5000")));
    EXPECT_EQ(f.http, Faults::Http::CutOff);
    EXPECT_EQ(f.cutOffAfter, 5000);
    // This value may be negative, which announces less than is sent.
    EXPECT_TRUE(f.parse(QStringLiteral("http-size-mismatch=-100")));
    EXPECT_EQ(f.sizeDelta, -100);
    EXPECT_TRUE(f.parse(QStringLiteral("discovery-silent")));
    EXPECT_TRUE(f.discoverySilent);
    EXPECT_TRUE(f.parse(QStringLiteral("stats-error=401")));
    EXPECT_EQ(f.statsErrorCode, 401);
    QString error;
    // An unknown name is refused and described in the optional error string.
    EXPECT_FALSE(f.parse(QStringLiteral("soap-explode"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A count of zero is refused, as is text where a number belongs.
    EXPECT_FALSE(f.parse(QStringLiteral("soap-drop=0")));
    EXPECT_FALSE(f.parse(QStringLiteral("slow=abc")));
}

} // namespace
