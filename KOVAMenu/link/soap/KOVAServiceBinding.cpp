/*
 * Sends SOAP calls to one address and feeds each call its reply. A method taking parameters builds
 * the operation object for its message, then either waits for it in the run loop or starts it and
 * hands it back. The started operation comes back here through sendHTTPCallUsingBody, which posts
 * the envelope and passes the HTTP events on to it. Address, time-out, credentials and cookies
 * belong to the binding and are read anew for each post, and a reply head replaces the cookies.
 * The binding must be owned by a shared_ptr, because its calls take a share of it.
 */
#include "link/soap/KOVAServiceBinding.h"
#include "link/soap/KOVAService.h"
#include "link/soap/KOVAServiceBinding_DownloadDBPart.h"
#include "link/soap/KOVAServiceBinding_GetDBFileInfo.h"
#include "link/soap/KOVAServiceBinding_Request.h"
#include "link/soap/KOVAServiceBinding_TestConnect.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include <QNetworkReply>

// Uses new instead of make_shared because the constructor is protected. An empty address selects
// the service's default one.
std::shared_ptr<KOVAServiceBinding> KOVAServiceBinding::create(const QString& address)
{
    KOVAService::initialize();
    return std::shared_ptr<KOVAServiceBinding>(
        new KOVAServiceBinding(address.isEmpty() ? KOVAService::defaultAddress() : address));
}

// The address is only parsed here; whether it can be used is checked when a call is posted.
KOVAServiceBinding::KOVAServiceBinding(const QString& address) : m_address(QUrl(address)) {}

KOVAServiceBinding::~KOVAServiceBinding() = default;

// Makes the binding itself the delegate, so that report() sets the flag the loop below waits for.
std::shared_ptr<KOVAServiceBindingResponse> KOVAServiceBinding::performSynchronousOperation(KOVAServiceBindingOperation* operation)
{
    operation->setDelegate(this);
    // Must be cleared before start(): a bad address is reported from inside start(), and clearing
    // the flag afterwards would lose that report.
    m_synchronousOperationComplete = false;
    QPointer<KOVAServiceBindingOperation> call(operation);
    operation->start();
    // Fetched after start(), which replaces the response object; one taken earlier would never be
    // filled. The share also keeps the result alive once the operation is deleted.
    std::shared_ptr<KOVAServiceBindingResponse> result = operation->response();
    // The call's own time-out ends it; this bound only guards against a stalled stack.
    kova::RunLoop::runUntil([&] { return m_synchronousOperationComplete || !call; },
                            qMax(60000, int(m_defaultTimeout * 10000)));
    // With the default time-out of 5.0 s the bound is max(60000, 50000) = 60000 ms; 10 s gives
    // 100000 ms. This branch also covers a call that was deleted without reporting, for instance
    // after cancel(), which then carries the same time-out error.
    if (!m_synchronousOperationComplete) {
        if (call)
            call->cancel();
        result->setError(KOVAServiceError{QStringLiteral("KOVAServiceBindingResponseHTTP"), int(QNetworkReply::TimeoutError),
                                          QStringLiteral("The request timed out.")});
    }
    return result;
}

KOVAServiceBindingOperation* KOVAServiceBinding::performAsynchronousOperation(KOVAServiceBindingOperation* operation)
{
    // A call with a bad address has told its delegate before this returns and is already due for
    // deletion, so the returned pointer may belong to a finished call. It is null if the call was
    // deleted during start().
    QPointer<KOVAServiceBindingOperation> guard(operation);
    operation->start();
    return guard.data();
}

// The arguments are not needed, since the waiting method already holds the response.
void KOVAServiceBinding::operation(KOVAServiceBindingOperation*, const std::shared_ptr<KOVAServiceBindingResponse>&)
{
    m_synchronousOperationComplete = true;
}

namespace {
// Gives the operation a share of the binding, so the binding outlives the exchange even if its
// owner lets go. shared_from_this() needs an existing shared_ptr owner, which create() provides.
template <typename Op, typename Msg>
Op* makeCall(KOVAServiceBinding* self, std::shared_ptr<Msg> parameters, KOVAServiceBindingResponseDelegate* delegate)
{
    return new Op(self->shared_from_this(), delegate, std::move(parameters));
}
} // namespace

std::shared_ptr<KOVAServiceBindingResponse> KOVAServiceBinding::RequestUsingParameters(std::shared_ptr<KOVAService_KOVAService___Request> parameters)
{
    return performSynchronousOperation(makeCall<KOVAServiceBinding_Request>(this, std::move(parameters), this));
}

// The delegate is held as a raw pointer: if it goes away before the call ends, it must first
// cancel the call or clear itself with setDelegate(nullptr).
KOVAServiceBindingOperation* KOVAServiceBinding::RequestAsyncUsingParameters(std::shared_ptr<KOVAService_KOVAService___Request> parameters,
                                                                             KOVAServiceBindingResponseDelegate* delegate)
{
    return performAsynchronousOperation(makeCall<KOVAServiceBinding_Request>(this, std::move(parameters), delegate));
}

std::shared_ptr<KOVAServiceBindingResponse> KOVAServiceBinding::GetDBFileInfoUsingParameters(std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> parameters)
{
    return performSynchronousOperation(makeCall<KOVAServiceBinding_GetDBFileInfo>(this, std::move(parameters), this));
}

KOVAServiceBindingOperation* KOVAServiceBinding::GetDBFileInfoAsyncUsingParameters(std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> parameters,
                                                                                   KOVAServiceBindingResponseDelegate* delegate)
{
    return performAsynchronousOperation(makeCall<KOVAServiceBinding_GetDBFileInfo>(this, std::move(parameters), delegate));
}

std::shared_ptr<KOVAServiceBindingResponse> KOVAServiceBinding::DownloadDBPartUsingParameters(std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> parameters)
{
    return performSynchronousOperation(makeCall<KOVAServiceBinding_DownloadDBPart>(this, std::move(parameters), this));
}

KOVAServiceBindingOperation* KOVAServiceBinding::DownloadDBPartAsyncUsingParameters(std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> parameters,
                                                                                    KOVAServiceBindingResponseDelegate* delegate)
{
    return performAsynchronousOperation(makeCall<KOVAServiceBinding_DownloadDBPart>(this, std::move(parameters), delegate));
}

std::shared_ptr<KOVAServiceBindingResponse> KOVAServiceBinding::TestConnectUsingParameters(std::shared_ptr<KOVAService_KOVAService___TestConnect> parameters)
{
    return performSynchronousOperation(makeCall<KOVAServiceBinding_TestConnect>(this, std::move(parameters), this));
}

KOVAServiceBindingOperation* KOVAServiceBinding::TestConnectAsyncUsingParameters(std::shared_ptr<KOVAService_KOVAService___TestConnect> parameters,
                                                                                 KOVAServiceBindingResponseDelegate* delegate)
{
    return performAsynchronousOperation(makeCall<KOVAServiceBinding_TestConnect>(this, std::move(parameters), delegate));
}

// Ends in one of two ways: an unusable address fails the operation before this returns, otherwise
// the completion callback finishes it.
void KOVAServiceBinding::sendHTTPCallUsingBody(const QString& body, const QString& soapAction, KOVAServiceBindingOperation* operation)
{
    // Encoded once so that Content-Length counts the bytes really sent, not the characters: "é" is
    // one QChar but two bytes in UTF-8.
    const QByteArray bytes = body.toUtf8();
    kova::HttpRequest request;
    request.method = "POST";
    request.url = m_address;
    request.body = bytes;
    // Seconds to milliseconds: 5.0 becomes 5000.
    request.timeoutMs = int(m_defaultTimeout * 1000);
    request.authUser = m_authUsername;
    request.authPassword = m_authPassword;
    // Cookies are joined into one header, so a=1 and b=2 become "a=1; b=2"; without cookies the
    // header is left out.
    if (!m_cookies.isEmpty()) {
        QByteArray cookie;
        for (const QNetworkCookie& c : m_cookies)
            cookie += (cookie.isEmpty() ? "" : "; ") + c.toRawForm(QNetworkCookie::NameAndValueOnly);
        request.headers.append(qMakePair(QByteArray("Cookie"), QByteArray(cookie)));
    }
    request.headers.append(qMakePair(QByteArray("User-Agent"), KOVAService::userAgent()));
    request.headers.append(qMakePair(QByteArray("SOAPAction"), QByteArray(soapAction.toUtf8())));
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
    request.headers.append(qMakePair(QByteArray("Content-Length"), QByteArray(QByteArray::number(bytes.size()))));
    request.headers.append(qMakePair(QByteArray("Host"), QByteArray(m_address.host().toUtf8())));
    if (m_logXMLInOut) {
        QString headers;
        for (const auto& h : request.headers)
            headers += QString::fromUtf8(h.first + ": " + h.second + "\n");
        kova::log(QStringLiteral("OutputHeaders:\n%1").arg(headers));
        kova::log(QStringLiteral("OutputBody:\n%1").arg(body));
    }
    // Checked after logging, so a refused call still shows up in the log. The host test is needed
    // as well, because a bare word such as "server" parses as a valid relative URL without a host.
    if (!m_address.isValid() || m_address.host().isEmpty()) {
        operation->connectionDidFailWithError(KOVAServiceError{QStringLiteral("KOVAServiceBindingResponseHTTP"), 0,
                                                               QStringLiteral("Bad service address: %1").arg(m_address.toString())});
        return;
    }
    // The callbacks can run after the operation is gone, hence the QPointer; the flag is shared
    // because both outlive this stack frame.
    QPointer<KOVAServiceBindingOperation> op(operation);
    auto headSeen = std::make_shared<bool>(false);
    request.onHead = [op, headSeen](const kova::HttpResponse& head) {
        *headSeen = true;
        return op ? op->connectionDidReceiveResponse(head) : false;
    };
    kova::HttpCall* call = kova::HttpClient::send(request, operation, [op, headSeen](const kova::HttpResponse& r) {
        if (!op)
            return;
        // The exchange is over, so cancel() and the destructor must no longer reach for it.
        op->setUrlConnection(nullptr);
        if (r.authFailed) {
            op->connectionDidFailWithError(KOVAServiceError{QStringLiteral("Connection Authentication"), 0,
                                                            QStringLiteral("Authentication Error")});
        } else if (r.stoppedAtHead) {
            // The error is present here: connectionDidReceiveResponse stores one whenever it
            // returns false.
            op->connectionDidFailWithError(*op->response()->error());
        } else if (!r.ok()) {
            op->connectionDidFailWithError(KOVAServiceError{QStringLiteral("kova.HttpClient"), r.error, r.errorString});
        } else if (!*headSeen && !op->connectionDidReceiveResponse(r)) {
            // If no head was announced, the final response is put through the same head check, so
            // cookies and content type are still handled before the body is read.
            op->connectionDidFailWithError(*op->response()->error());
        } else {
            op->connectionDidReceiveData(r.body);
            op->connectionDidFinishLoading();
        }
    });
    // Kept so that cancelling or deleting the operation also cancels the exchange.
    operation->setUrlConnection(call);
}

void KOVAServiceBinding::takeCookiesFrom(const kova::HttpResponse& head)
{
    QList<QNetworkCookie> cookies;
    // Several Set-Cookie headers arrive as one value separated by line feeds, so each line is
    // parsed by itself.
    const QByteArray raw = head.headers.value("set-cookie");
    if (!raw.isEmpty())
        for (const QByteArray& line : raw.split('\n'))
            cookies += QNetworkCookie::parseCookies(line);
    // Replaces the whole list, cookies from addCookie() included; a reply that sets none leaves it
    // empty.
    m_cookies = cookies;
}
