#pragma once
#include "link/soap/KOVAServiceBindingResponse.h"
#include "link/soap/KOVAServiceBindingResponseDelegate.h"
#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <QUrl>
#include <memory>

class KOVAServiceBindingOperation;
class KOVAService_KOVAService___Request;
class KOVAService_KOVAService___GetDBFileInfo;
class KOVAService_KOVAService___DownloadDBPart;
class KOVAService_KOVAService___TestConnect;
namespace kova { struct HttpResponse; }

// The SOAP binding of KOVAService on one address. Made shared (create()) because every
// call holds its binding until it has reported.
class KOVAServiceBinding : public KOVAServiceBindingResponseDelegate,
                           public std::enable_shared_from_this<KOVAServiceBinding> {
public:
    static std::shared_ptr<KOVAServiceBinding> create(const QString& address = QString());
    ~KOVAServiceBinding() override;

    QUrl address() const { return m_address; }
    void setAddress(const QUrl& address) { m_address = address; }
    double defaultTimeout() const { return m_defaultTimeout; }
    void setDefaultTimeout(double seconds) { m_defaultTimeout = seconds; }
    QList<QNetworkCookie> cookies() const { return m_cookies; }
    void addCookie(const QNetworkCookie& cookie) { m_cookies.append(cookie); }
    bool logXMLInOut() const { return m_logXMLInOut; }
    void setLogXMLInOut(bool on) { m_logXMLInOut = on; }
    QString authUsername() const { return m_authUsername; }
    void setAuthUsername(const QString& user) { m_authUsername = user; }
    QString authPassword() const { return m_authPassword; }
    void setAuthPassword(const QString& password) { m_authPassword = password; }
    bool synchronousOperationComplete() const { return m_synchronousOperationComplete; }

    // Runs the call while the calling thread's run loop keeps turning; returns its result.
    std::shared_ptr<KOVAServiceBindingResponse> performSynchronousOperation(KOVAServiceBindingOperation* operation);
    // Starts the call; its result goes to its delegate later. Returns the call so that a
    // caller that goes away can cancel it or clear its delegate.
    KOVAServiceBindingOperation* performAsynchronousOperation(KOVAServiceBindingOperation* operation);
    // As delegate of a synchronous call.
    void operation(KOVAServiceBindingOperation* operation,
                   const std::shared_ptr<KOVAServiceBindingResponse>& completedWithResponse) override;

    // A null message gives an envelope without Body.
    std::shared_ptr<KOVAServiceBindingResponse> RequestUsingParameters(std::shared_ptr<KOVAService_KOVAService___Request> parameters);
    KOVAServiceBindingOperation* RequestAsyncUsingParameters(std::shared_ptr<KOVAService_KOVAService___Request> parameters,
                                                             KOVAServiceBindingResponseDelegate* delegate);
    std::shared_ptr<KOVAServiceBindingResponse> GetDBFileInfoUsingParameters(std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> parameters);
    KOVAServiceBindingOperation* GetDBFileInfoAsyncUsingParameters(std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> parameters,
                                                                   KOVAServiceBindingResponseDelegate* delegate);
    std::shared_ptr<KOVAServiceBindingResponse> DownloadDBPartUsingParameters(std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> parameters);
    KOVAServiceBindingOperation* DownloadDBPartAsyncUsingParameters(std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> parameters,
                                                                    KOVAServiceBindingResponseDelegate* delegate);
    std::shared_ptr<KOVAServiceBindingResponse> TestConnectUsingParameters(std::shared_ptr<KOVAService_KOVAService___TestConnect> parameters);
    KOVAServiceBindingOperation* TestConnectAsyncUsingParameters(std::shared_ptr<KOVAService_KOVAService___TestConnect> parameters,
                                                                 KOVAServiceBindingResponseDelegate* delegate);

    // Posts one envelope for the call.
    void sendHTTPCallUsingBody(const QString& body, const QString& soapAction, KOVAServiceBindingOperation* operation);
    // The reply's cookies for this address replace the binding's.
    void takeCookiesFrom(const kova::HttpResponse& head);

protected:
    explicit KOVAServiceBinding(const QString& address);

private:
    QUrl m_address;
    double m_defaultTimeout = 5.0;
    QList<QNetworkCookie> m_cookies;
    bool m_logXMLInOut = false;
    QString m_authUsername;
    QString m_authPassword;
    bool m_synchronousOperationComplete = false;
};
