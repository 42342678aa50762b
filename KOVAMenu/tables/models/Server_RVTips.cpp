/*
 * Polls the server from a timer and plays a sound when a reply asks for it. Each timeout sends an
 * asynchronous request with this object as delegate and remembers the operation. The reply arrives
 * in operation(), which feeds it to the command object and queues playSound(). That last step
 * reads whatever the command object holds by then.
 */
#include "tables/models/Server_RVTips.h"
#include "link/commands/Business_RVTip.h"
#include "link/soap/KOVAService.h"
#include "link/soap/KOVAServiceBinding.h"
#include "link/soap/KOVAServiceBindingOperation.h"
#include "link/soap/KOVAService_KOVAService___Request.h"
#include "link/soap/KOVAService_KOVAService___RequestResponse.h"
#include "link/transfer/WebClient.h"
#include "platform/AudioPlayer.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "system/KOVASystem.h"
#include <QUrl>

Server_RVTips::Server_RVTips(KOVASystem* system, QObject* parent)
    : QObject(parent), m_kvSystem(system), m_busRVTip(std::make_unique<Business_RVTip>()),
      m_player(std::make_unique<kova::AudioPlayer>(kova::Paths::bundleFile(QStringLiteral("Sound/tips.mp3")))),
      m_timer(new kova::Timer(this))
{
    connect(m_timer, &kova::Timer::timeout, this, &Server_RVTips::onTimer);
    m_timer->start(PollIntervalMs, true);
}

Server_RVTips::~Server_RVTips()
{
    // Calls still on their way end silently.
    for (const QPointer<KOVAServiceBindingOperation>& op : m_inFlight)
        if (op)
            op->setDelegate(nullptr);
}

void Server_RVTips::stop() { m_timer->stop(); }

bool Server_RVTips::isRunning() const { return m_timer->isActive(); }

void Server_RVTips::onTimer() { request(); }

void Server_RVTips::request()
{
    if (!m_kvSystem)
        return;
    // Read anew each time: a changed server takes effect at the next poll.
    const QString url = WebClient::serviceUrl(m_kvSystem->r_ServerIP(), m_kvSystem->r_ServerPort());
    std::shared_ptr<KOVAServiceBinding> binding = KOVAService::KOVAServiceBinding();
    binding->setAddress(QUrl(url));
    auto message = std::make_shared<KOVAService_KOVAService___Request>();
    message->setARequestXML(m_busRVTip->RequestXML());
    // Counted before the send, so an attempt for which the binding returns no operation counts
    // too.
    ++m_sent;
    // A QPointer turns null when its operation is deleted, so this drops entries for operations
    // that are gone and keeps the list from growing.
    m_inFlight.removeAll(QPointer<KOVAServiceBindingOperation>());
    if (KOVAServiceBindingOperation* op = binding->RequestAsyncUsingParameters(message, this))
        m_inFlight.append(op);
}

void Server_RVTips::operation(KOVAServiceBindingOperation* operation,
                              const std::shared_ptr<KOVAServiceBindingResponse>& completedWithResponse)
{
    // Done before the error check, so a failed call leaves the list as well and the destructor
    // does not visit it.
    m_inFlight.removeAll(QPointer<KOVAServiceBindingOperation>(operation));
    // On a missing or failed response the command object keeps the values of the last reply that
    // was read, and no sound is queued.
    if (!completedWithResponse || completedWithResponse->error())
        return;
    for (const auto& reply : completedWithResponse->partsOf<KOVAService_KOVAService___RequestResponse>()) {
        m_busRVTip->ResponseXML(reply->AResponseXML());
        // The queued call runs from the event loop after this loop has ended, so with several
        // reply parts in one response it judges the last one. Qt drops the call if this object is
        // destroyed first.
        if (m_kvSystem && m_kvSystem->r_OnlineOrderVoice())
            QMetaObject::invokeMethod(this, &Server_RVTips::playSound, Qt::QueuedConnection);
    }
}

void Server_RVTips::playSound()
{
    // Exactly "1": "01" or "2" do not count.
    if (m_busRVTip->isSucess() && m_busRVTip->Msg() == QLatin1String("1"))
        m_player->play();
}
