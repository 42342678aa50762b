#pragma once
#include "link/soap/KOVAServiceBindingOperation.h"
#include "link/soap/KOVAServiceBindingResponseDelegate.h"
#include "platform/AlertView.h"
#include <QObject>
#include <QPointer>
#include <QString>

class IBusiness;
class KOVASystem;
class NetWorkTransDelegate;

// Carries one command at a time to the server: progress dialog, series of three attempts,
// retry dialog, then the reply to the command and the receiver told. An attempt fails when
// no reply message comes back: lost, refused at the transport, or a SOAP fault.
//
// Each hand-over starts a new exchange with its own serial. A newer command detaches the
// call of the one it replaced, so that call's late reply or failure is dropped; a web client
// that goes away cancels its pending call and closes its dialogs, so nothing reaches it or
// its receiver afterwards.
class WebClient : public QObject, public KOVAServiceBindingResponseDelegate, public kova::AlertViewDelegate {
public:
    // Bound to the server address and port stored now.
    WebClient();
    WebClient(const QString& serverIP, const QString& serverPort);
    ~WebClient() override;

    static QString serviceUrl(const QString& serverIP, const QString& serverPort);

    void showAlertView();
    void dismissAlertView();
    // One attempt with the current document; not silent: shows the progress dialog first.
    void RequestWithParamter(bool silent);
    // Hands a command over (not owned) and starts its first series of attempts.
    void Request(IBusiness* iBus);
    // What follows a failed attempt.
    void reTry();
    // Tells the receiver netWorkTransOnFailure; nothing calls it (a cancel in the retry
    // dialog tells it directly).
    void timeOut();

    void operation(KOVAServiceBindingOperation* operation,
                   const std::shared_ptr<KOVAServiceBindingResponse>& completedWithResponse) override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    NetWorkTransDelegate* delegate() const { return m_delegate; }
    void setDelegate(NetWorkTransDelegate* delegate) { m_delegate = delegate; }
    bool bShowProgressView() const { return m_bShowProgressView; }
    void setBShowProgressView(bool value) { m_bShowProgressView = value; }
    bool bTimeOut() const { return m_bTimeOut; }
    void setBTimeOut(bool value) { m_bTimeOut = value; }

    QString url() const { return m_url; }
    QString requestXML() const { return m_requestXML; }
    int reTryIndex() const { return m_reTryIndex; }
    // The serial of the current exchange (0 before the first command).
    quint64 serial() const { return m_serial; }
    bool isBusy() const { return m_pending || m_retryAlert; }
    kova::AlertView* progressAlertView() const { return m_progressAlertView; }

private:
    void init(const QString& serverIP, const QString& serverPort);
    kova::AlertView* progressView();

    KOVASystem* m_kvSystem = nullptr;
    QPointer<kova::AlertView> m_progressAlertView;
    IBusiness* m_iBus = nullptr;
    QString m_url;
    QString m_requestXML;
    QString m_errorMsg;
    int m_reTryIndex = 0;
    bool m_bShowProgressView = false;
    bool m_bTimeOut = true;
    NetWorkTransDelegate* m_delegate = nullptr;

    quint64 m_serial = 0;
    QPointer<KOVAServiceBindingOperation> m_pending;
    QPointer<kova::AlertView> m_retryAlert;
};
