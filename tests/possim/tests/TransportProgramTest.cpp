// The possim program: command line, address rule, one line per exchange, clean shutdown.
#include "TransportSupport.h"

#include <QNetworkDatagram>
#include <QProcess>
#include <QUdpSocket>
#include <csignal>

using namespace transport_test;

#ifdef POSSIM_EXECUTABLE

namespace {

// Runs the built possim executable as a child process and judges it from outside, by exit code,
// output and network replies. Without POSSIM_EXECUTABLE the tests are compiled out. Bad command
// lines go through runToEnd, which waits for the exit, replaces the caller's buffer with the
// standard error text and returns the exit code. The other test keeps the program running, talks
// to it over UDP and SOAP, and then ends it with SIGTERM.
int runToEnd(const QStringList& args, QByteArray* err)
{
    QProcess p;
    p.start(QStringLiteral(POSSIM_EXECUTABLE), args);
    EXPECT_TRUE(p.waitForFinished(10000));
    *err = p.readAllStandardError();
    return p.exitCode();
}

TEST(PossimProgram, RefusesBadArgumentsAndAddressesOutsideLoopback)
{
    QByteArray err;
    EXPECT_EQ(runToEnd({QStringLiteral("--address"), QStringLiteral("192.0.2.1")}, &err), 2);
    EXPECT_TRUE(err.contains("127.0.0.0/8"));
    // No arguments at all is an error too: an address has to be given.
    EXPECT_EQ(runToEnd({}, &err), 2);
    EXPECT_EQ(runToEnd({QStringLiteral("--address"), QStringLiteral("127.0.0.5"), QStringLiteral("--fault"), QStringLiteral("no-such-fault")}, &err), 2);
    EXPECT_TRUE(err.contains("unknown fault"));
    // The address is a valid one, so the refusal is down to port 0.
    EXPECT_EQ(runToEnd({QStringLiteral("--address"), QStringLiteral("127.0.0.5"), QStringLiteral("--soap-port"), QStringLiteral("0")}, &err), 2);
}

TEST(PossimProgram, ServesLogsAndStopsOnSigterm)
{
    QTemporaryDir state;
    const QString address = kova::test::uniqueLoopbackAddress(3);
    QProcess p;
    // A single --fault takes both values. The refuse value names command CTCX and the message that
    // must come back in the reply further down.
    p.start(QStringLiteral(POSSIM_EXECUTABLE), {QStringLiteral("--address"), address, QStringLiteral("--state"), state.path(),
                                                 QStringLiteral("--pending-update"), QStringLiteral("--fault"),
                                                 QStringLiteral("slow=1"), QStringLiteral("refuse=CTCX:维护中")});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray out;
    // Waits for the start-up line, since a datagram sent before the port is bound would be lost.
    // Output is appended because each read returns only what is new.
    ASSERT_TRUE(waitUntil([&] { out += p.readAllStandardOutput(); return out.contains("possim on"); }, 10000)) << out.toStdString();

    QUdpSocket asker;
    ASSERT_TRUE(asker.bind(QHostAddress(kova::test::uniqueLoopbackAddress(1)), 0));
    asker.writeDatagram("getServiceIP", QHostAddress(address), 9001);
    ASSERT_TRUE(waitUntil([&] { return asker.hasPendingDatagrams(); }));
    EXPECT_EQ(asker.receiveDatagram().data(), address.toLatin1());

    Client c;
    ASSERT_TRUE(c.connectTo(address, 8009));
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevCode=\"07\" CMD=\"CTCX\"/>");
    c.send(soapPost(address, "Request", terminalEnvelope("Request", {{"ARequestXML", wireFieldText(doc)}})));
    const Reply r = c.read();
    EXPECT_EQ(r.status, 200);
    // The reply is unpacked in two steps: first the document out of the envelope, then the message
    // out of that document.
    const QString reply = elementText(r.body, QStringLiteral("AResponseXML"));
    EXPECT_EQ(elementText(reply.toUtf8(), QStringLiteral("Msg")), QStringLiteral("维护中"));

    // Both exchanges must be logged before the signal goes out, so the check does not depend on
    // output written while stopping.
    ASSERT_TRUE(waitUntil([&] { out += p.readAllStandardOutput(); return out.contains("soap ") && out.contains("udp "); }));
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    // A process killed by SIGTERM's default action would be reported as a crash, so a normal exit
    // shows that the program handles the signal itself.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(state.path()).filePath(QStringLiteral("possim-state.sqlite"))));
}

} // namespace

#endif
