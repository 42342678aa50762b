// The terminal's own cost of one command: the command document, the SOAP envelope, reading
// the reply envelope and the reply document. Next to it, the same command through the whole
// client stack (Qt Network) to the simulator on loopback, for the share the terminal takes.
#include "PosSim.h"
#include "link/commands/Business_Base.h"
#include "link/commands/Business_CloseTable.h"
#include "link/commands/Business_TableRefreshState.h"
#include "link/soap/KOVAService.h"
#include "link/soap/KOVAServiceBinding.h"
#include "link/soap/KOVAServiceBinding_Request.h"
#include "link/soap/KOVAServiceBinding_envelope.h"
#include "link/soap/KOVAService_KOVAService___Request.h"
#include "link/soap/KOVAService_KOVAService___RequestResponse.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

QString g_address;

const QByteArray kReplyEnvelope =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:KOVAService=\"urn:KOVALibrary-KOVAService\"><SOAP-ENV:Body><KOVAService:KOVAService___RequestResponse><KOVAService:AResponseXML>"
    "&lt;?xml version=\"1.0\" encoding=\"UTF-8\"?&gt;&lt;Response Result=\"1\"&gt;&lt;Msg&gt;\xE5\x85\xB3\xE5\x8F\xB0\xE6\x88\x90\xE5\x8A\x9F&lt;/Msg&gt;&lt;/Response&gt;"
    "</KOVAService:AResponseXML></KOVAService:KOVAService___RequestResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";

struct Sink : KOVAServiceBindingResponseDelegate {
    std::shared_ptr<KOVAServiceBindingResponse> last;
    int reports = 0;
    void operation(KOVAServiceBindingOperation*, const std::shared_ptr<KOVAServiceBindingResponse>& r) override
    {
        last = r;
        ++reports;
    }
};

// Each part as its own function, so the benchmarks and an instruction count (--count) run
// exactly the same code.
[[gnu::noinline]] QString commandDocument()
{
    Business_CloseTable command(QStringLiteral("A01"));
    return command.RequestXML();
}

[[gnu::noinline]] QByteArray envelope(const KOVAService_KOVAService___Request& message)
{
    return KOVAServiceBinding_envelope::sharedInstance()
        ->serializedFormUsingHeaderElements({}, {{KOVAService_KOVAService___Request::elementName(), &message}})
        .toUtf8();
}

// The reply envelope read by the call, the reply document by the command.
[[gnu::noinline]] bool readReply(const std::shared_ptr<KOVAServiceBinding>& binding, Sink& sink, Business_Base& command,
                                 std::shared_ptr<KOVAService_KOVAService___Request> message)
{
    auto* call = new KOVAServiceBinding_Request(binding, &sink, std::move(message));
    call->connectionDidReceiveData(kReplyEnvelope);
    call->connectionDidFinishLoading();
    for (const auto& part : sink.last->partsOf<KOVAService_KOVAService___RequestResponse>())
        command.ResponseXML(part->AResponseXML());
    delete call; // reported; its own deferred deletion is then dropped
    return command.isSucess();
}

// Out: document, envelope, UTF-8 body; in: the reply.
[[gnu::noinline]] bool clientSideCommand(const std::shared_ptr<KOVAServiceBinding>& binding, Sink& sink)
{
    Business_CloseTable command(QStringLiteral("A01"));
    auto message = std::make_shared<KOVAService_KOVAService___Request>();
    message->setARequestXML(command.RequestXML());
    const QByteArray body = envelope(*message);
    benchmark::DoNotOptimize(body.size());
    return readReply(binding, sink, command, std::move(message));
}

void BM_ClientSideCostPerCommand(benchmark::State& state)
{
    auto binding = KOVAService::KOVAServiceBinding();
    Sink sink;
    for (auto _ : state) {
        if (!clientSideCommand(binding, sink)) {
            state.SkipWithError("reply not read");
            break;
        }
    }
}
BENCHMARK(BM_ClientSideCostPerCommand);

// The three parts of that cost apart.
void BM_CommandDocument(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(commandDocument().size());
}
BENCHMARK(BM_CommandDocument);

void BM_Envelope(benchmark::State& state)
{
    Business_CloseTable command(QStringLiteral("A01"));
    KOVAService_KOVAService___Request message;
    message.setARequestXML(command.RequestXML());
    for (auto _ : state)
        benchmark::DoNotOptimize(envelope(message).size());
}
BENCHMARK(BM_Envelope);

void BM_ReadReply(benchmark::State& state)
{
    auto binding = KOVAService::KOVAServiceBinding();
    Sink sink;
    Business_CloseTable command(QStringLiteral("A01"));
    for (auto _ : state)
        benchmark::DoNotOptimize(readReply(binding, sink, command, nullptr));
}
BENCHMARK(BM_ReadReply);

// "--count=N": each part N times and nothing else, for an instruction count per call under
// valgrind --tool=callgrind --toggle-collect='*clientSideCommand*' (or a part's name).
int countRuns(int n)
{
    auto binding = KOVAService::KOVAServiceBinding();
    Sink sink;
    Business_CloseTable command(QStringLiteral("A01"));
    KOVAService_KOVAService___Request message;
    message.setARequestXML(command.RequestXML());
    bool ok = true;
    for (int i = 0; i < n; ++i) {
        ok = clientSideCommand(binding, sink) && ok;
        benchmark::DoNotOptimize(commandDocument().size());
        benchmark::DoNotOptimize(envelope(message).size());
        ok = readReply(binding, sink, command, nullptr) && ok;
    }
    std::printf("command_cost: %d runs of each part%s\n", n, ok ? "" : ", reply NOT read");
    return ok ? 0 : 1;
}

// One "CTCX" through the binding and Qt Network to the simulator, a new binding per call as
// the web client makes it. Client and simulator share one thread, so this is the sum of both.
void BM_FullStackRoundTrip(benchmark::State& state)
{
    const QString url = QStringLiteral("http://%1:8009/SOAP?service=KOVAService").arg(g_address);
    Sink sink;
    for (auto _ : state) {
        Business_TableRefreshState command;
        auto message = std::make_shared<KOVAService_KOVAService___Request>();
        message->setARequestXML(command.RequestXML());
        auto binding = KOVAService::KOVAServiceBinding();
        binding->setAddress(QUrl(url));
        const int before = sink.reports;
        binding->RequestAsyncUsingParameters(message, &sink);
        while (sink.reports == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (sink.last->error()) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
}
BENCHMARK(BM_FullStackRoundTrip)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--count=", 8) == 0)
            return countRuns(std::atoi(argv[i] + 8));
    const unsigned p = unsigned(::getpid());
    g_address = QStringLiteral("127.202.%1.%2").arg(1 + p % 250).arg(1 + (p / 250) % 250);

    // The simulator shares the main thread's loop with the client, as in the tests.
    possim::Options o;
    o.address = g_address;
    possim::Server server(o);
    QString error;
    const bool started = server.start(&error);
    if (!started)
        std::fprintf(stderr, "command_cost: %s\n", error.toLocal8Bit().constData());

    benchmark::Initialize(&argc, argv);
    if (started)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return started ? 0 : 1;
}
