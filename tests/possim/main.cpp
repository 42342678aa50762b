// possim: the point-of-sale server simulator as a program, for the demo and manual runs.
#include "PosSim.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes to end 1 and the event loop reads from end 0. Both stay -1 until main creates
// the pipe, which has to happen before the handlers are installed.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe functions such as write are allowed.
// Printing and quitting are therefore left to the notifier in main.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake.
void usage(FILE* to)
{
    std::fprintf(to,
                 "usage: possim --address 127.0.0.N [--state DIR] [--soap-port 8009] [--data DIR]\n"
                 "              [--control-port 9099 (0: none)] [--pending-update] [--fault NAME ...]\n"
                 "              [--allow-non-loopback] [--quiet]\n"
                 "faults:");
    // The names come from Faults itself, so the list printed here follows it without an edit.
    for (const QString& n : possim::Faults::names()) std::fprintf(to, " %s", n.toLocal8Bit().constData());
    std::fprintf(to, "\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();

    possim::Options options;
    options.verbose = true;
    // Remembered here, like the fault specs, because the server they apply to is built only after
    // all arguments have been checked.
    bool pendingUpdate = false;
    QStringList faultSpecs;
    bool haveAddress = false;

    for (int i = 1; i < args.size(); ++i) {
        // Bound to the option before next moves i, so it still names the option when the value is
        // judged below.
        const QString& a = args[i];
        // Fetches the value of the current option and moves i onto it. With --state at index 1 it
        // takes index 2, and the loop then goes on at 3. It returns false after printing an error
        // when no argument is left.
        auto next = [&](QString* out) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "possim: %s needs a value\n", a.toLocal8Bit().constData());
                return false;
            }
            *out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--address")) {
            if (!next(&options.address)) return 2;
            haveAddress = true;
        } else if (a == QLatin1String("--state")) {
            if (!next(&options.stateDir)) return 2;
        } else if (a == QLatin1String("--data")) {
            if (!next(&options.dataDir)) return 2;
        } else if (a == QLatin1String("--soap-port") || a == QLatin1String("--control-port")) {
            if (!next(&v)) return 2;
            bool ok = false;
            const uint port = v.toUInt(&ok);
            const bool control = a == QLatin1String("--control-port");
            // Port 0 is accepted only for the control port, where it means none. The upper limit
            // is checked before the cast to quint16, which would otherwise turn 65536 into 0.
            if (!ok || (port == 0 && !control) || port > 65535) {
                std::fprintf(stderr, "possim: bad port %s\n", v.toLocal8Bit().constData());
                return 2;
            }
            (control ? options.controlPort : options.soapPort) = quint16(port);
        } else if (a == QLatin1String("--pending-update")) {
            pendingUpdate = true;
        } else if (a == QLatin1String("--fault")) {
            if (!next(&v)) return 2;
            faultSpecs << v;
            // "--fault a b c": further plain words belong to the same option.
            while (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))) faultSpecs << args[++i];
        } else if (a == QLatin1String("--allow-non-loopback")) {
            options.allowNonLoopback = true;
        } else if (a == QLatin1String("--quiet")) {
            options.verbose = false;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "possim: unknown argument %s\n", a.toLocal8Bit().constData());
            usage(stderr);
            return 2;
        }
    }
    if (!haveAddress) {
        usage(stderr);
        return 2;
    }
    // Decided before the server is constructed, so a refused address leaves nothing set up.
    if (!possim::isLoopbackAddress(options.address) && !options.allowNonLoopback) {
        std::fprintf(stderr, "possim: refusing %s: only 127.0.0.0/8 addresses unless --allow-non-loopback\n",
                     options.address.toLocal8Bit().constData());
        return 2;
    }

    // Faults, refusals and the pending update are applied between construction and start, so they
    // hold from the first request.
    possim::Server server(options);
    QList<QPair<QString, QString>> refusals;
    for (const QString& spec : faultSpecs) {
        // Refusals go to the command processor instead of the fault parser. "refuse=DC:busy" gives
        // the code DC and the message "busy"; without a colon the default text is used. Only the
        // first colon separates, so the message may contain others.
        if (spec.startsWith(QLatin1String("refuse="))) {
            const QString rest = spec.mid(7);
            const int colon = rest.indexOf(QLatin1Char(':'));
            const QString cmd = colon < 0 ? rest : rest.left(colon);
            const QString msg = colon < 0 ? QStringLiteral("服务器忙,请稍后再试") : rest.mid(colon + 1);
            if (cmd.isEmpty()) {
                std::fprintf(stderr, "possim: fault %s needs a command code\n", spec.toLocal8Bit().constData());
                return 2;
            }
            server.commands().refuse(cmd, msg);
            continue;
        }
        QString error;
        if (!server.faults().parse(spec, &error)) {
            std::fprintf(stderr, "possim: %s\n", error.toLocal8Bit().constData());
            usage(stderr);
            return 2;
        }
    }
    if (pendingUpdate) server.state().setPendingUpdate(true);

    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "possim: %s\n", error.toLocal8Bit().constData());
        // Start-up failures end with 1, wrong arguments with 2.
        return 1;
    }

    // SIGINT/SIGTERM end the event loop through a pipe, so shutdown runs on the main thread.
    if (::pipe(signalPipe) != 0) return 1;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char c;
        // The byte has to be taken out, since the notifier would fire again as long as the pipe is
        // readable.
        [[maybe_unused]] const auto n = ::read(signalPipe[0], &c, 1);
        std::fprintf(stdout, "possim: stopping\n");
        // Redirected output is buffered, so the line is pushed out at once.
        std::fflush(stdout);
        app.quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Writing to a connection the client has closed then returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    const int rc = app.exec();
    // Runs after the event loop has returned but while app still exists.
    server.stop();
    return rc;
}
