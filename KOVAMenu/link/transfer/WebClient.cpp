#include "link/transfer/WebClient.h"
#include "system/ServerEndpoints.h"
#include "system/KOVASystem.h"
#include "link/commands/IBusiness.h"
#include "link/soap/KOVAService.h"
#include "link/soap/KOVAServiceBinding.h"
#include "link/soap/KOVAServiceBinding_Request.h"
#include "link/soap/KOVAService_KOVAService___Request.h"
#include "link/soap/KOVAService_KOVAService___RequestResponse.h"
#include "link/commands/NetWorkTransDelegate.h"

namespace {
KOVASystem* currentSystem()
{
    return KOVASystem::shared();
}
} // namespace

WebClient::WebClient()
{
    KOVASystem* system = currentSystem();
    init(system ? system->r_ServerIP() : QString(), system ? system->r_ServerPort() : QString());
}

WebClient::WebClient(const QString& serverIP, const QString& serverPort) { init(serverIP, serverPort); }

void WebClient::init(const QString& serverIP, const QString& serverPort)
{
    m_kvSystem = currentSystem();
    m_requestXML = QString("");
    m_url = serviceUrl(serverIP, serverPort);
    m_bTimeOut = true;
}

WebClient::~WebClient()
{
    if (m_pending)
        m_pending->cancel();
    if (m_retryAlert) {
        m_retryAlert->setDelegate(nullptr);
        m_retryAlert->dismissWithClickedButtonIndex(1, false);
    }
    if (m_progressAlertView) {
        if (m_progressAlertView->isVisible())
            m_progressAlertView->dismissWithClickedButtonIndex(1, false);
        else
            delete m_progressAlertView.data();
    }
}

QString WebClient::serviceUrl(const QString& serverIP, const QString& serverPort)
{
    return ServerEndpoints::soapAddress(serverIP, serverPort);
}

kova::AlertView* WebClient::progressView()
{
    // Each showing after a dismissal gets a new one (see dismissAlertView).
    if (!m_progressAlertView)
        m_progressAlertView = kova::AlertView::progress(QStringLiteral("\n"), QString(""));
    return m_progressAlertView;
}

void WebClient::showAlertView()
{
    kova::AlertView* progress = progressView();
    progress->setMessage(QStringLiteral("正在连接服务器,请稍等..."));
    progress->show();
}

void WebClient::dismissAlertView()
{
    // A dismissed alert goes away only later and cannot be shown again: it is let go now,
    // so that a command sent from the reply handler shows a dialog of its own.
    QPointer<kova::AlertView> progress = m_progressAlertView;
    m_progressAlertView = nullptr;
    if (progress && progress->isVisible())
        progress->dismissWithClickedButtonIndex(1, true);
}

void WebClient::Request(IBusiness* iBus)
{
    ++m_serial;
    // The exchange being replaced runs on, heard by nobody.
    if (m_pending) {
        m_pending->setDelegate(nullptr);
        m_pending = nullptr;
    }
    if (m_retryAlert) {
        m_retryAlert->setDelegate(nullptr);
        m_retryAlert->dismissWithClickedButtonIndex(1, false);
        m_retryAlert = nullptr;
    }
    m_iBus = iBus;
    m_requestXML = iBus ? iBus->RequestXML() : QString("");
    m_reTryIndex = 0;
    const bool silent = m_requestXML.contains(QLatin1String("CXGX"));
    RequestWithParamter(silent);
}

void WebClient::RequestWithParamter(bool silent)
{
    ++m_reTryIndex;
    if (!silent)
        showAlertView();
    auto binding = KOVAService::KOVAServiceBinding();
    binding->setAddress(QUrl(m_url));
    auto message = std::make_shared<KOVAService_KOVAService___Request>();
    message->setARequestXML(m_requestXML);
    auto* call = new KOVAServiceBinding_Request(binding, this, message);
    call->setTag(m_serial);
    m_pending = call;
    binding->performAsynchronousOperation(call);
}

void WebClient::operation(KOVAServiceBindingOperation* operation, const std::shared_ptr<KOVAServiceBindingResponse>& response)
{
    // Only the current exchange's call is heard; anything else was replaced.
    if (!operation || operation != m_pending.data() || operation->tag() != m_serial)
        return;
    m_pending = nullptr;
    // A SOAP fault, or a reply without a reply message, answers nothing: it is a failed
    // attempt like a lost one, not an outcome for the receiver to show with no message.
    const auto replies = response->partsOf<KOVAService_KOVAService___RequestResponse>();
    if (response->error() || replies.isEmpty()) {
        reTry();
        return;
    }
    dismissAlertView();
    for (const auto& part : replies)
        if (m_iBus)
            m_iBus->ResponseXML(part->AResponseXML());
    // Last: the receiver may close its screen and with it this web client.
    if (m_delegate)
        m_delegate->netWorkTransOnSuccess();
}

void WebClient::reTry()
{
    if (m_reTryIndex >= 3) {
        dismissAlertView();
        auto* alert = new kova::AlertView(QStringLiteral("错  误"), QStringLiteral("网络连接失败,是否重试?"), this,
                                          QStringLiteral("重试"), {QStringLiteral("取消")});
        alert->setTag(int(m_serial));
        m_retryAlert = alert;
        alert->show();
        return;
    }
    if (m_progressAlertView)
        m_progressAlertView->setMessage(QStringLiteral("连接失败，正在重试(%1)...").arg(m_reTryIndex));
    RequestWithParamter(true);
}

void WebClient::timeOut()
{
    if (m_delegate)
        m_delegate->netWorkTransOnFailure();
}

void WebClient::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    if (alertView != m_retryAlert.data())
        return;
    m_retryAlert = nullptr;
    if (clickedButtonAtIndex == 0) {
        m_reTryIndex = 0;
        RequestWithParamter(true);
        return;
    }
    // "取消": the command stays unanswered; the receiver hears that it was given up.
    if (m_delegate)
        m_delegate->netWorkTransOnFailure();
}
