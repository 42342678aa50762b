/*
 * Runs the HTTP client against small servers that listen on loopback inside the test process.
 * Server and client share the main thread's event loop, so an exchange proceeds while a test spins
 * that loop or sits in a synchronous call that keeps it running. Where a ManualClock exists,
 * time-outs follow it: the test advances it by hand, or a waiting synchronous call moves it on. A
 * server that answers with nothing keeps the request open, which is how late, cancelled and
 * timed-out replies are staged.
 */
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "support/Loopback.h"
#include "support/TestEnv.h"
#include "support/Wait.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <thread>
#include <memory>

using namespace kova;

namespace {

// A one-file HTTP peer: hands each complete request to the handler, which answers with raw
// bytes or holds the connection (empty answer) until reply() is called.
class MiniHttp : public QObject {
public:
    using Handler = std::function<QByteArray(const QByteArray& head, const QByteArray& body)>;

    explicit MiniHttp(Handler handler) : m_handler(std::move(handler))
    {
        // Port 0 lets the system choose a free port; url() reads the chosen one back.
        EXPECT_TRUE(m_server.listen(QHostAddress(test::uniqueLoopbackAddress(1)), 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied. The
            // sockets are children of m_server, which deletes them.
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                m_sockets.append(s);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
            }
        });
    }

    QUrl url(const QString& path = QStringLiteral("/x")) const
    {
        return QUrl(QStringLiteral("http://%1:%2%3").arg(m_server.serverAddress().toString()).arg(m_server.serverPort()).arg(path));
    }

    void reply(const QByteArray& bytes)
    {
        // Each connection still open gets the same bytes, so one call can answer several held
        // requests.
        for (QTcpSocket* s : m_sockets)
            if (s->state() == QAbstractSocket::ConnectedState) {
                s->write(bytes);
                s->flush();
            }
    }

    QByteArray lastHead, lastBody;
    int requests = 0;

private:
    void onRead(QTcpSocket* s)
    {
        // A request may arrive in pieces, so bytes are collected per socket until head and body
        // are complete.
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const int end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buf.left(end);
        // Stays 0 without a Content-Length line, so a GET is complete at the blank line. The 15
        // below is the length of "content-length:".
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank-line separator: a head of 80 bytes with a body of 4 needs 88 in the
        // buffer.
        if (buf.size() < end + 4 + length)
            return;
        lastHead = head;
        lastBody = buf.mid(end + 4, length);
        // Drops just this request, so that a further one on the same connection starts at the
        // front of the buffer.
        buf.remove(0, end + 4 + length);
        ++requests;
        const QByteArray answer = m_handler(lastHead, lastBody);
        if (!answer.isEmpty()) {
            s->write(answer);
            s->flush();
        }
    }

    Handler m_handler;
    QTcpServer m_server;
    QList<QTcpSocket*> m_sockets;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// Whatever is passed as extra must be whole header lines, each ending in CRLF, because the blank
// line that closes the head follows it directly.
QByteArray httpAnswer(int status, const QByteArray& body, const QByteArray& extra = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nContent-Type: text/plain\r\n" + extra + "\r\n" + body;
}

// Serves I/O for at most two real seconds.
bool spin(const std::function<bool()>& cond) { return kova::test::waitUntil(cond, 2000); }

// Serves I/O for a short while, for checks that nothing more arrives.
void drain() { kova::test::waitFor(300); }

} // namespace

TEST(HttpClient, AsyncGetCompletesOnceWithStatusHeadersAndBody)
{
    MiniHttp server([](const QByteArray&, const QByteArray&) { return httpAnswer(404, "gone", "X-Tag: a\r\n"); });
    int calls = 0;
    HttpResponse got;
    HttpClient::get(server.url(), nullptr, [&](const HttpResponse& r) { ++calls; got = r; });
    ASSERT_TRUE(spin([&] { return calls > 0; }));
    // Leaves time for a second completion to turn up before the count is checked.
    drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.status, 404);
    EXPECT_EQ(got.error, 0) << "an HTTP error status is still a reply";
    EXPECT_EQ(got.body, "gone");
    // The server sent "X-Tag"; the lookup uses the lower-case name.
    EXPECT_EQ(got.headers.value("x-tag"), "a");
}

TEST(HttpClient, PostSendsHeadersInOrderAndBody)
{
    MiniHttp server([](const QByteArray&, const QByteArray&) { return httpAnswer(200, "ok"); });
    HttpRequest req;
    req.method = "POST";
    req.url = server.url(QStringLiteral("/SOAP?service=X"));
    req.body = "<a/>";
    req.headers = {{"User-Agent", "UA"}, {"SOAPAction", "urn:x#Y"}, {"Content-Type", "text/xml; charset=utf-8"},
                   {"Content-Length", "4"}, {"Host", server.url().host().toLatin1()}};
    // The server lives in this same thread, so this returns only because the call keeps the event
    // loop going while it waits.
    const HttpResponse r = HttpClient::sendSync(req);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(server.lastHead.startsWith("POST /SOAP?service=X HTTP/1.1\r\n"));
    const QByteArray h = server.lastHead;
    const qsizetype ua = h.indexOf("User-Agent: UA"), sa = h.indexOf("SOAPAction: urn:x#Y"),
                    ct = h.indexOf("Content-Type: text/xml; charset=utf-8"), cl = h.indexOf("Content-Length: 4"),
                    host = h.indexOf("Host: " + server.url().host().toLatin1() + "\r\n");
    // indexOf() gives -1 for a missing header, which breaks the rising chain, so this checks
    // presence as well as order.
    EXPECT_TRUE(ua > 0 && ua < sa && sa < ct && ct < cl && cl < host) << h.constData();
    // The caller's own Host header must replace the automatic one, not join it.
    EXPECT_EQ(h.count("Host:"), 1);
    EXPECT_EQ(server.lastBody, "<a/>");
}

TEST(HttpClient, TimeOutFollowsTheManualClock)
{
    MiniHttp server([](const QByteArray&, const QByteArray&) { return QByteArray(); }); // never answers
    ManualClock clock;
    int calls = 0;
    HttpResponse got;
    HttpClient::get(server.url(), nullptr, [&](const HttpResponse& r) { ++calls; got = r; }, 5000);
    // The request has to be at the server before the clock moves, so that a request already sent
    // is what times out.
    ASSERT_TRUE(spin([&] { return server.requests == 1; }));
    clock.advance(4999);
    EXPECT_EQ(calls, 0);
    clock.advance(1);
    // The completion runs inside advance(); no loop turn is needed between the two.
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(got.timedOut);
    EXPECT_FALSE(got.ok());
    server.reply(httpAnswer(200, "late"));
    drain();
    EXPECT_EQ(calls, 1) << "a late answer after the time-out is not reported again";
}

TEST(HttpClient, CancelAndGoneContextSuppressTheCompletion)
{
    MiniHttp server([](const QByteArray&, const QByteArray&) { return QByteArray(); });
    int calls = 0;
    // No context object here, so cancel() is what silences this call; the second one is silenced
    // by destroying its context.
    QPointer<HttpCall> call = HttpClient::get(server.url(), nullptr, [&](const HttpResponse&) { ++calls; });
    auto context = std::make_unique<QObject>();
    HttpClient::get(server.url(), context.get(), [&](const HttpResponse&) { ++calls; });
    // Both requests must be waiting at the server first, or the reply below would have nothing to
    // deliver.
    ASSERT_TRUE(spin([&] { return server.requests == 2; }));
    call->cancel();
    context.reset();
    server.reply(httpAnswer(200, "x"));
    drain();
    EXPECT_EQ(calls, 0);
}

TEST(HttpClient, UnreachablePeerReportsATransportError)
{
    QTcpServer probe;
    // Listening and closing again yields a port that was free a moment ago, so the connection
    // finds no listener.
    ASSERT_TRUE(probe.listen(QHostAddress(test::uniqueLoopbackAddress(2)), 0));
    const QUrl url(QStringLiteral("http://%1:%2/").arg(probe.serverAddress().toString()).arg(probe.serverPort()));
    probe.close();
    const HttpResponse r = HttpClient::getSync(url, 5000);
    EXPECT_NE(r.error, 0);
    // Status stays 0 when no reply came; the failure is told by error alone.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.ok());
}

TEST(HttpClient, SyncGetKeepsTimersRunning)
{
    // The peer answers only once a client-side timer fired, which only happens when the
    // synchronous call lets the loop and the clock go on.
    MiniHttp* serverPtr = nullptr;
    MiniHttp server([](const QByteArray&, const QByteArray&) { return QByteArray(); });
    serverPtr = &server;
    ManualClock clock;
    bool fired = false;
    QObject context;
    // Nobody advances the clock by hand here, so the timer can fire only if getSync() moves it.
    // 1000 lies well before the 5000 time-out.
    callLater(1000, &context, [&] {
        fired = true;
        serverPtr->reply(httpAnswer(200, "after timer"));
    });
    const HttpResponse r = HttpClient::getSync(server.url(), 5000);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.body, "after timer");
}

TEST(HttpClient, SyncGetTimesOutWithoutRealWaiting)
{
    MiniHttp server([](const QByteArray&, const QByteArray&) { return QByteArray(); });
    ManualClock clock;
    QElapsedTimer real;
    real.start();
    const HttpResponse r = HttpClient::getSync(server.url(), 10000);
    EXPECT_TRUE(r.timedOut);
    // The two clocks are compared: the manual one has passed the full 10 seconds while less than 5
    // real ones went by.
    EXPECT_GE(clock.elapsedMs(), 10000);
    EXPECT_LT(real.elapsed(), 5000);
}

namespace {
const QByteArray kFile = "0123456789abcdefghij";

// Honours "Range: bytes=N-" when ranges is true.
QByteArray rangeAnswer(const QByteArray& head, bool ranges)
{
    const int at = head.indexOf("Range: bytes=");
    if (ranges && at >= 0) {
        // The 13 is the length of "Range: bytes=". For "Range: bytes=7-" this reads 7, and the
        // answer carries 13 bytes, marked "bytes 7-19/20".
        const qsizetype from = head.mid(at + 13, head.indexOf('-', at + 13) - at - 13).toLongLong();
        return "HTTP/1.1 206 Partial Content\r\nContent-Length: " + QByteArray::number(kFile.size() - from) +
               "\r\nContent-Range: bytes " + QByteArray::number(from) + "-" + QByteArray::number(kFile.size() - 1) + "/" +
               QByteArray::number(kFile.size()) + "\r\n\r\n" + kFile.mid(from);
    }
    // Without a range, or with ranges switched off, the whole file goes out with status 200, which
    // tells the client to start over.
    return httpAnswer(200, kFile);
}
} // namespace

TEST(HttpClient, DownloadResumesRewritesAndKeepsFileOnError)
{
    test::TempHome home;
    const QString path = home.path() + QStringLiteral("/part.bin");
    // Each case gives the file's content before and after the download. A non-zero status makes
    // the server send that error instead of the file.
    struct Case {
        const char* name;
        bool resume;
        bool serverRanges;
        int status; // 0: serve the file
        QByteArray before;
        QByteArray after;
        bool rangeAsked;
    } cases[] = {
        {"resume 206 appends", true, true, 0, kFile.left(7), kFile, true},
        {"resume but 200 rewrites", true, false, 0, "garbage-garbage", kFile, true},
        {"no resume starts afresh", false, true, 0, kFile.left(7), kFile, false},
        {"error status leaves the file", true, true, 404, kFile.left(7), kFile.left(7), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(path);
            // The enclosing block closes the file, and so flushes it, before the download opens
            // the same path.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.before);
        }
        MiniHttp server([&](const QByteArray& head, const QByteArray&) {
            return c.status ? httpAnswer(c.status, "missing") : rangeAnswer(head, c.serverRanges);
        });
        HttpResponse got;
        bool done = false;
        qint64 lastReceived = -1, lastTotal = -1;
        HttpCall* call = HttpClient::download(server.url(), path, c.resume, nullptr, [&](const HttpResponse& r) {
            got = r;
            done = true;
        });
        // Connecting after the start is early enough, since the server answers only once spin()
        // runs the loop.
        QObject::connect(call, &HttpCall::progress, [&](qint64 r, qint64 t) { lastReceived = r; lastTotal = t; });
        ASSERT_TRUE(spin([&] { return done; }));
        EXPECT_EQ(server.lastHead.contains("Range: bytes="), c.rangeAsked);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.after);
        // A download writes the content to the file and leaves the body of the response empty.
        EXPECT_TRUE(got.body.isEmpty());
        if (!c.status) {
            // Progress includes what was already on disk: resuming after 7 bytes transfers 13 but
            // reports 20 of 20.
            EXPECT_EQ(lastReceived, kFile.size());
            EXPECT_EQ(lastTotal, kFile.size());
        }
    }
}

TEST(HttpClient, SyncGetFromABackgroundThreadRunsOnTheMainLoop)
{
    MiniHttp server([](const QByteArray&, const QByteArray&) { return httpAnswer(200, "from main"); });
    std::atomic<bool> done{false};
    HttpResponse got;
    // Taken here because the server object belongs to the main thread; the worker gets a plain
    // copy of the address.
    const QUrl url = server.url();
    std::thread worker([&] {
        got = HttpClient::getSync(url, 5000);
        done = true;
    });
    // The main loop has to turn while the worker waits, as the request is served on it. The result
    // is kept and checked after join(), because leaving the test with a joinable std::thread would
    // end the program.
    const bool finished = spin([&] { return done.load(); });
    worker.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.body, "from main");
}
