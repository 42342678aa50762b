/*
 * Runs HTTP requests on the Qt network stack and keeps the reply in memory or writes it to a file.
 * Each request becomes a Call, which startCall() places on the application's main thread; network
 * signals then lead it through head, body and end. Completion, cancelling and timing out all meet
 * in finish(), which runs the callback at most once and schedules the Call for deletion. The
 * synchronous functions wrap the same path in waitFor(), which runs a loop on the main thread and
 * blocks on any other.
 */
#include "platform/HttpClient.h"
#include "platform/Clock.h"
#include "platform/MainThread.h"
#include "platform/RunLoop.h"
#include <QAuthenticator>
#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QThreadStorage>
#include <condition_variable>
#include <mutex>

namespace kova {
namespace {

// One manager per thread; calls are started on the main thread, so in practice one.
QNetworkAccessManager* manager()
{
    static QThreadStorage<QNetworkAccessManager*> storage;
    if (!storage.hasLocalData()) {
        auto* m = new QNetworkAccessManager();
        // The terminal talks to servers on its own network only.
        m->setProxy(QNetworkProxy::NoProxy);
        // Redirects are not followed: a 301 or 302 reaches the caller as the response.
        m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        storage.setLocalData(m);
    }
    return storage.localData();
}

// Errors that only restate an HTTP status: a reply did arrive.
bool isStatusError(QNetworkReply::NetworkError e)
{
    // Qt numbers content errors from 201 and server errors from 401, independently of the HTTP
    // codes: a 404 reply gives 203, a 500 reply gives 401.
    const int v = int(e);
    return (v >= 201 && v <= 299) || (v >= 401 && v <= 499);
}

// One request from start to end. m_reply is set from start() until finish(), so a null m_reply
// tells the handlers that the call is over. The object deletes itself after finish(), and a caller
// that keeps the pointer has to allow for that.
class Call : public HttpCall {
public:
    Call(HttpRequest request, QObject* context, HttpDone done, QString filePath = {}, bool resume = false)
        : m_request(std::move(request)), m_context(context), m_hadContext(context != nullptr), m_done(std::move(done)),
          m_filePath(std::move(filePath)), m_resume(resume), m_timer(this)
    {
        QObject::connect(&m_timer, &Timer::timeout, this, [this] { onTimeout(); });
    }

    ~Call() override
    {
        if (m_reply) {
            // abort() can emit finished() at once, which must not reach an object that is being
            // destroyed.
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
    }

    void cancel() override
    {
        if (m_finished)
            return;
        m_response.cancelled = true;
        // Dropping the callback first means that a cancelled call ends without reporting.
        m_done = nullptr;
        finish();
    }

    bool isFinished() const override { return m_finished; }

    void start()
    {
        // The context can die while a start queued from another thread is still waiting.
        // m_hadContext tells that case apart from a call made without a context, which runs
        // normally.
        if (m_hadContext && !m_context) {
            m_done = nullptr;
            finish();
            return;
        }
        if (m_context)
            QObject::connect(m_context, &QObject::destroyed, this, [this] { cancel(); });

        QNetworkRequest req(m_request.url);
        req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        for (const auto& h : m_request.headers)
            req.setRawHeader(h.first, h.second);

        if (!m_filePath.isEmpty()) {
            m_file.setFileName(m_filePath);
            // When resuming, a file of 1000 bytes asks for "bytes=1000-"; a missing or empty one
            // has offset 0 and is fetched whole.
            m_offset = (m_resume && m_file.exists()) ? m_file.size() : 0;
            if (m_offset > 0)
                req.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + "-");
        }

        QNetworkAccessManager* nam = manager();
        // The manager is shared, so this signal also comes for the replies of other calls;
        // onAuth() picks out its own, and finish() removes the connection.
        m_authConnection = QObject::connect(nam, &QNetworkAccessManager::authenticationRequired, this,
                                            [this](QNetworkReply* reply, QAuthenticator* auth) { onAuth(reply, auth); });
        // POST and PUT go through the overload that takes a body even when the body is empty.
        const bool hasBody = !m_request.body.isEmpty() || m_request.method == "POST" || m_request.method == "PUT";
        m_reply = hasBody ? nam->sendCustomRequest(req, m_request.method, m_request.body)
                          : nam->sendCustomRequest(req, m_request.method);
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { onHead(); });
        QObject::connect(m_reply, &QNetworkReply::readyRead, this, [this] { onData(); });
        QObject::connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 r, qint64 t) {
            // Progress restarts the timer, so timeoutMs limits the silence between signs of life
            // and not the length of the whole transfer.
            m_timer.start(m_request.timeoutMs);
            // A resumed reply counts only its own bytes: with 1000 on disk, 200 of 500 is reported
            // as 1200 of 1500. An unknown total stays -1.
            if (!m_filePath.isEmpty() && m_append)
                emit progress(m_offset + r, t < 0 ? -1 : m_offset + t);
            else
                emit progress(r, t);
        });
        QObject::connect(m_reply, &QNetworkReply::uploadProgress, this, [this] { m_timer.start(m_request.timeoutMs); });
        QObject::connect(m_reply, &QNetworkReply::finished, this, [this] { onFinished(); });
        m_timer.start(m_request.timeoutMs);
    }

private:
    void readHead()
    {
        if (m_headRead || !m_reply)
            return;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status no HTTP reply has arrived yet; m_headRead stays false so that a later
        // call tries again.
        if (!status.isValid())
            return;
        m_headRead = true;
        m_response.status = status.toInt();
        for (const auto& pair : m_reply->rawHeaderPairs())
            m_response.headers.insert(pair.first.toLower(), pair.second);
    }

    // Acts once, on the first call that finds a status. Both metaDataChanged and onData() lead
    // here, so the file is open before the first bytes are written, and a successful reply without
    // a body still creates it.
    void onHead()
    {
        const bool had = m_headRead;
        readHead();
        if (had || !m_headRead)
            return;
        if (!m_filePath.isEmpty() && m_response.status < 300) {
            // Only a 206 continues the old file. A server that ignores Range answers 200 with the
            // whole content, which has to replace what is there.
            m_append = m_response.status == 206 && m_offset > 0;
            if (!m_file.open(m_append ? (QIODevice::WriteOnly | QIODevice::Append) : (QIODevice::WriteOnly | QIODevice::Truncate))) {
                m_response.error = QNetworkReply::UnknownContentError;
                m_response.errorString = QStringLiteral("Cannot write %1").arg(m_filePath);
                finish();
                return;
            }
        }
        if (m_request.onHead && !m_request.onHead(m_response)) {
            m_response.stoppedAtHead = true;
            finish();
        }
    }

    void onData()
    {
        if (!m_reply)
            return;
        onHead();
        // onHead() may have ended the call, which clears m_reply.
        if (!m_reply)
            return;
        m_timer.start(m_request.timeoutMs);
        const QByteArray chunk = m_reply->readAll();
        if (m_filePath.isEmpty())
            m_response.body += chunk;
        else if (m_file.isOpen())
            m_file.write(chunk);
        // A download answered with an error status keeps the file untouched; the body is dropped.
    }

    void onAuth(QNetworkReply* reply, QAuthenticator* auth)
    {
        if (reply != m_reply)
            return;
        ++m_challenges;
        // The credentials are offered once. A second challenge means that they were refused, and
        // offering them again would only repeat the exchange.
        if (m_challenges == 1 && !m_request.authUser.isEmpty()) {
            auth->setUser(m_request.authUser);
            auth->setPassword(m_request.authPassword);
            return;
        }
        m_response.authFailed = true;
        m_response.error = QNetworkReply::AuthenticationRequiredError;
        m_response.errorString = QStringLiteral("Authentication Error");
        // Leaving the authenticator empty makes the stack end the reply.
    }

    void onFinished()
    {
        if (!m_reply)
            return;
        // Takes in what is still buffered, and the head if it has not been handled yet, before the
        // result is judged.
        onData();
        if (!m_reply)
            return;
        readHead();
        const QNetworkReply::NetworkError e = m_reply->error();
        // A refused login gets the same error whether onAuth() noticed it or it shows as a final
        // 401. Other errors that mirror a status are left out: a 404 is seen in the status alone,
        // while a connection lost in mid-body is recorded although the head arrived.
        if (m_response.authFailed || (m_challenges > 0 && m_response.status == 401)) {
            m_response.authFailed = true;
            m_response.error = QNetworkReply::AuthenticationRequiredError;
            m_response.errorString = QStringLiteral("Authentication Error");
        } else if (e != QNetworkReply::NoError && !(m_headRead && isStatusError(e))) {
            m_response.error = int(e);
            m_response.errorString = m_reply->errorString();
        }
        finish();
    }

    void onTimeout()
    {
        if (m_finished)
            return;
        m_response.timedOut = true;
        m_response.error = QNetworkReply::TimeoutError;
        m_response.errorString = QStringLiteral("The request timed out.");
        finish();
    }

    // The common end of a call; the flag makes later entries return at once. The reply is detached
    // before the callback runs, so none of its signals can come back here, and the file is closed
    // by then, so the callback can open it and read what was written.
    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        QObject::disconnect(m_authConnection);
        if (m_reply) {
            QNetworkReply* r = m_reply;
            m_reply = nullptr;
            r->disconnect(this);
            // Not from inside the reply's own signal: abort once control is back in the loop.
            QMetaObject::invokeMethod(r, [r] {
                if (r->isRunning())
                    r->abort();
                r->deleteLater();
            }, Qt::QueuedConnection);
        }
        if (m_file.isOpen())
            m_file.close();
        // Moved to a local so that whatever the callback captured is released when this function
        // returns, not with the deferred delete.
        HttpDone done = std::move(m_done);
        m_done = nullptr;
        const bool contextGone = m_hadContext && !m_context;
        if (done && !contextGone)
            done(m_response);
        // Deferred because finish() can run inside one of this object's own handlers, which still
        // has to return.
        deleteLater();
    }

    HttpRequest m_request;
    QPointer<QObject> m_context;
    bool m_hadContext;
    HttpDone m_done;
    QString m_filePath;
    bool m_resume;
    // Bytes already on disk when a resumed download starts, otherwise 0.
    qint64 m_offset = 0;
    bool m_append = false;
    QFile m_file;
    Timer m_timer;
    QNetworkReply* m_reply = nullptr;
    QMetaObject::Connection m_authConnection;
    HttpResponse m_response;
    bool m_headRead = false;
    bool m_finished = false;
    int m_challenges = 0;
};

// A call belongs to the application: one still under way, or whose deferred delete never
// ran, goes with it instead of outliving it.
HttpCall* startCall(Call* call)
{
    QCoreApplication* app = QCoreApplication::instance();
    // On the main thread, or without an application, the call is started before this returns; from
    // any other thread the start is queued.
    if (!app || isMainThread()) {
        if (app)
            call->setParent(app);
        call->start();
        return call;
    }
    // Qt does not move an object that has a parent, and parent and child must live in the same
    // thread. So the move comes first and setParent() runs on the main thread.
    call->moveToThread(app->thread());
    QMetaObject::invokeMethod(call, [call, app] {
        call->setParent(app);
        call->start();
    }, Qt::QueuedConnection);
    return call;
}

HttpResponse waitFor(const std::function<HttpCall*(HttpDone)>& begin, int timeoutMs)
{
    // The call runs on this same thread, so blocking here would stall it; the loop lets it go on.
    if (isMainThread()) {
        HttpResponse result;
        bool done = false;
        begin([&](const HttpResponse& r) { result = r; done = true; });
        // The call's own timer ends it; the outer bound only guards against a stalled stack.
        RunLoop::runUntil([&] { return done; }, qMax(60000, timeoutMs * 10));
        if (!done) {
            result.timedOut = true;
            result.error = QNetworkReply::TimeoutError;
        }
        return result;
    }
    // Off the main thread: the call runs there and this thread waits for its completion.
    struct Shared {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        HttpResponse result;
    };
    // Shared ownership keeps the state alive for a callback that arrives after the waiting thread
    // has given up.
    auto shared = std::make_shared<Shared>();
    QPointer<HttpCall> call = begin([shared](const HttpResponse& r) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->result = r;
        shared->done = true;
        shared->cv.notify_all();
    });
    std::unique_lock<std::mutex> lock(shared->mutex);
    // The predicate covers a call that finished before the wait began, as well as spurious
    // wake-ups. A timeoutMs of 5000 waits for up to 60 s, one of 15000 for up to 150 s.
    if (!shared->cv.wait_for(lock, std::chrono::milliseconds(qMax(60000, timeoutMs * 10)), [&] { return shared->done; })) {
        HttpResponse r;
        r.timedOut = true;
        r.error = QNetworkReply::TimeoutError;
        return r;
    }
    return shared->result;
}

HttpRequest postRequest(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, int timeoutMs)
{
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    r.headers = headers;
    r.timeoutMs = timeoutMs;
    return r;
}

} // namespace

namespace HttpClient {

HttpCall* send(const HttpRequest& request, QObject* context, HttpDone done)
{
    return startCall(new Call(request, context, std::move(done)));
}

HttpResponse sendSync(const HttpRequest& request)
{
    // Passes no context, so no object's destruction cancels the call while the caller waits.
    return waitFor([&](HttpDone done) { return startCall(new Call(request, nullptr, std::move(done))); }, request.timeoutMs);
}

HttpCall* get(const QUrl& url, QObject* context, HttpDone done, int timeoutMs, const HttpHeaders& headers)
{
    HttpRequest r;
    r.url = url;
    r.timeoutMs = timeoutMs;
    r.headers = headers;
    return send(r, context, std::move(done));
}

HttpCall* post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, QObject* context, HttpDone done,
               int timeoutMs)
{
    return send(postRequest(url, body, headers, timeoutMs), context, std::move(done));
}

HttpResponse getSync(const QUrl& url, int timeoutMs)
{
    HttpRequest r;
    r.url = url;
    r.timeoutMs = timeoutMs;
    return sendSync(r);
}

HttpResponse postSync(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, int timeoutMs)
{
    return sendSync(postRequest(url, body, headers, timeoutMs));
}

HttpCall* download(const QUrl& url, const QString& filePath, bool resume, QObject* context, HttpDone done, int timeoutMs,
                   const HttpHeaders& headers)
{
    // Sets no credentials and no onHead; a caller that needs them passes a full HttpRequest to the
    // other overload.
    HttpRequest r;
    r.url = url;
    r.timeoutMs = timeoutMs;
    r.headers = headers;
    return startCall(new Call(r, context, std::move(done), filePath, resume));
}

HttpCall* download(const HttpRequest& request, const QString& filePath, bool resume, QObject* context, HttpDone done)
{
    return startCall(new Call(request, context, std::move(done), filePath, resume));
}

QString statusText(int status)
{
    switch (status) {
    case 200: return QStringLiteral("OK");
    case 201: return QStringLiteral("Created");
    case 202: return QStringLiteral("Accepted");
    case 204: return QStringLiteral("No Content");
    case 206: return QStringLiteral("Partial Content");
    case 301: return QStringLiteral("Moved Permanently");
    case 302: return QStringLiteral("Found");
    case 304: return QStringLiteral("Not Modified");
    case 400: return QStringLiteral("Bad Request");
    case 401: return QStringLiteral("Unauthorized");
    case 403: return QStringLiteral("Forbidden");
    case 404: return QStringLiteral("Not Found");
    case 405: return QStringLiteral("Method Not Allowed");
    case 408: return QStringLiteral("Request Timeout");
    case 413: return QStringLiteral("Payload Too Large");
    case 416: return QStringLiteral("Range Not Satisfiable");
    case 500: return QStringLiteral("Internal Server Error");
    case 501: return QStringLiteral("Not Implemented");
    case 502: return QStringLiteral("Bad Gateway");
    case 503: return QStringLiteral("Service Unavailable");
    case 504: return QStringLiteral("Gateway Timeout");
    default: break;
    }
    // Codes not listed fall back to their range, the higher one tested first: 507 gives "Server
    // Error", 418 gives "Client Error" and 307 gives "HTTP 307".
    if (status >= 500)
        return QStringLiteral("Server Error");
    if (status >= 400)
        return QStringLiteral("Client Error");
    return QStringLiteral("HTTP %1").arg(status);
}

} // namespace HttpClient
} // namespace kova
