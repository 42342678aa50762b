// One command round trip to the simulator on loopback: a SOAP POST of "CTCX" and its reply,
// from a blocking raw-socket client, with the simulator on its own thread.
#include "PosSim.h"

#include <QCoreApplication>
#include <QThread>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Global because the registered benchmark functions receive nothing from main but their state.
// Both values are set before the benchmarks run.
std::string g_address;
quint16 g_port = 8009;

std::string requestBytes()
{
    // The terminal's envelope of <Request DevCode="07" CMD="CTCX"/>, escaped as it sends it.
    const std::string body =
        "<?xml version=\"1.0\"?>\n"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:KOVAService=\"urn:KOVALibrary-KOVAService\" xsl:version=\"1.0\">\n"
        "  <soap:Body>\n    <KOVAService:KOVAService___Request>\n"
        "      <KOVAService:ARequestXML>&amp;lt;?xml version=&amp;quot;1.0&amp;quot; encoding=&amp;quot;UTF-8&amp;quot; ?&amp;gt;\n"
        "&amp;lt;Request DevCode=&amp;quot;07&amp;quot; CMD=&amp;quot;CTCX&amp;quot;/&amp;gt;</KOVAService:ARequestXML>\n"
        "    </KOVAService:KOVAService___Request>\n  </soap:Body>\n</soap:Envelope>\n";
    // The body is built first because Content-Length needs its size in bytes. Its inner XML is
    // escaped twice: "&amp;lt;" turns into "&lt;" when the envelope is parsed, and into "<" when
    // the inner text is decoded again.
    return "POST /SOAP?service=KOVAService HTTP/1.1\r\nUser-Agent: bench\r\nSOAPAction: urn:KOVALibrary-KOVAService#Request\r\n"
           "Content-Type: text/xml; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nHost: " + g_address + "\r\n\r\n" + body;
}

// Returns a connected socket that the caller must close, or -1, in which case nothing is left
// open.
int connectToServer()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    // With TCP_NODELAY a small request leaves at once instead of waiting for earlier data to be
    // acknowledged, a delay that would distort the timing.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(g_port);
    ::inet_pton(AF_INET, g_address.c_str(), &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends one request and reads its whole reply; the reply's size, or -1.
long roundTrip(int fd, const std::string& request)
{
    // A partial send counts as failure. MSG_NOSIGNAL turns a connection closed by the peer into an
    // error return, where SIGPIPE would end the process.
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) return -1;
    std::string in;
    char buf[16384];
    // npos marks that the blank line after the headers has not been seen yet; until then length is
    // not used.
    size_t headEnd = std::string::npos;
    long length = -1;
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // 0 means the peer closed before the reply was complete, a negative value an error.
        if (n <= 0) return -1;
        in.append(buf, size_t(n));
        if (headEnd == std::string::npos) {
            headEnd = in.find("\r\n\r\n");
            if (headEnd == std::string::npos) continue;
            // The name is matched in this exact spelling and must lie before the blank line, so a
            // match inside the body is rejected. It is 16 characters long with its space, and stol
            // stops at the line end.
            const size_t cl = in.find("Content-Length: ");
            if (cl == std::string::npos || cl > headEnd) return -1;
            length = std::stol(in.substr(cl + 16));
        }
        // The reply may arrive in pieces. With the blank line at 120 and a length of 500 it is
        // whole at 120 + 4 + 500 = 624 bytes.
        if (in.size() >= headEnd + 4 + size_t(length)) return long(in.size());
    }
}

// One connection serves all iterations, so connecting stays outside the measurement. The server
// must keep the connection open between requests, or the exchange fails.
void BM_CommandRoundTripKeepAlive(benchmark::State& state)
{
    const std::string request = requestBytes();
    const int fd = connectToServer();
    if (fd < 0) {
        state.SkipWithError("cannot connect");
        return;
    }
    for (auto _ : state) {
        const long n = roundTrip(fd, request);
        if (n < 0) {
            // SkipWithError does not leave the loop by itself, so the break is needed.
            state.SkipWithError("exchange failed");
            break;
        }
        benchmark::DoNotOptimize(n);
    }
    ::close(fd);
}
// Wall-clock time is used because the client mostly waits for the simulator's thread, which its
// own CPU time would not show.
BENCHMARK(BM_CommandRoundTripKeepAlive)->UseRealTime();

// The terminal opens a new connection for every attempt.
void BM_CommandRoundTripNewConnection(benchmark::State& state)
{
    const std::string request = requestBytes();
    for (auto _ : state) {
        const int fd = connectToServer();
        // A failed connect is turned into -1 too, so one check below covers both failures.
        // Connecting and closing are part of the measured time.
        const long n = fd < 0 ? -1 : roundTrip(fd, request);
        if (fd >= 0) ::close(fd);
        if (n < 0) {
            state.SkipWithError("exchange failed");
            break;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_CommandRoundTripNewConnection)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const unsigned p = unsigned(::getpid());
    // The process id picks the loopback address, with both parts within 1 to 250: process 5000
    // gets 127.201.1.21.
    g_address = "127.201." + std::to_string(1 + p % 250) + "." + std::to_string(1 + (p / 250) % 250);

    // The simulator lives on its own thread with its own event loop.
    QThread thread;
    possim::Server* server = nullptr;
    bool started = false;
    thread.start();
    QObject anchor;
    anchor.moveToThread(&thread);
    // Main waits here until the lambda has run on the simulator's thread, so server and started
    // can be read right after.
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            possim::Options o;
            o.address = QString::fromStdString(g_address);
            server = new possim::Server(o);
            QString error;
            started = server->start(&error);
            if (!started) std::fprintf(stderr, "possim_roundtrip: %s\n", error.toLocal8Bit().constData());
        },
        Qt::BlockingQueuedConnection);
    // The thread must be stopped before returning, as destroying a running QThread aborts the
    // program.
    if (!started) {
        thread.quit();
        thread.wait();
        return 1;
    }
    // Takes the port from the server's own options, in place of the default above.
    g_port = server->options().soapPort;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Deletes the server on its own thread while that thread's event loop still runs; after quit()
    // this call would not be served.
    QMetaObject::invokeMethod(&anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return 0;
}
