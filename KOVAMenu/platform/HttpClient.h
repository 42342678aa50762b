#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

namespace kova {

// The outcome of one HTTP exchange. error is 0 when a reply (any status) arrived.
struct HttpResponse {
    int status = 0;                       // HTTP status, 0 when none arrived
    QByteArray body;                      // the body (empty for downloads to a file)
    QMap<QByteArray, QByteArray> headers; // header names in lower case
    int error = 0;                        // 0, or a QNetworkReply::NetworkError value
    QString errorString;
    bool timedOut = false;
    bool cancelled = false;
    bool authFailed = false;              // a second authentication challenge, or the answer refused
    bool stoppedAtHead = false;           // HttpRequest::onHead ended the call after the head
    bool ok() const { return error == 0 && !timedOut && !cancelled; }
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;
using HttpDone = std::function<void(const HttpResponse&)>;

// The full form of a request, for callers that need more than get/post.
struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QByteArray body;
    HttpHeaders headers;                  // sent in this order; a "Host" given here replaces the stack's
    int timeoutMs = 10000;
    // Answer to the first authentication challenge; a second challenge fails the call (authFailed).
    QString authUser;
    QString authPassword;
    // Seen once when the reply head arrives (status and headers filled, body empty); returning
    // false ends the call there: the completion follows with stoppedAtHead set.
    std::function<bool(const HttpResponse&)> onHead;
};

// One call in flight. cancel() ends it; the completion is then not called.
class HttpCall : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void cancel() = 0;
    virtual bool isFinished() const = 0;
signals:
    void progress(qint64 received, qint64 total);
};

// HTTP on Qt Network. Completions run on the main thread, exactly once per call unless the
// call was cancelled or its context object was destroyed first. Time-outs are scheduler
// timers (kova::Timer), counted from the last sign of progress, so a ManualClock drives them.
namespace HttpClient {

constexpr int DefaultTimeoutMs = 10000;

HttpCall* get(const QUrl& url, QObject* context, HttpDone done, int timeoutMs = DefaultTimeoutMs,
              const HttpHeaders& headers = {});
HttpCall* post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, QObject* context,
               HttpDone done, int timeoutMs = DefaultTimeoutMs);

// Synchronous forms: a nested run loop keeps timers, sockets and input served meanwhile.
HttpResponse getSync(const QUrl& url, int timeoutMs = DefaultTimeoutMs);
HttpResponse postSync(const QUrl& url, const QByteArray& body, const HttpHeaders& headers,
                      int timeoutMs = DefaultTimeoutMs);

// Any method, headers, credentials and a look at the head.
HttpCall* send(const HttpRequest& request, QObject* context, HttpDone done);
HttpResponse sendSync(const HttpRequest& request);

// The standard reason text of an HTTP status ("Not Found" for 404).
QString statusText(int status);

// Downloads into filePath. With resume and an existing partial file, asks for the rest with
// a Range header and appends when the server answers 206; a 200 answer rewrites the file.
// A status of 300 or more leaves the file as it was. progress() counts the whole file
// (the bytes already there included).
HttpCall* download(const QUrl& url, const QString& filePath, bool resume, QObject* context, HttpDone done,
                   int timeoutMs = DefaultTimeoutMs, const HttpHeaders& headers = {});
// As download, with the full request form: headers, time-out and a look at the head
// (request.onHead sees the head after the file was opened for it).
HttpCall* download(const HttpRequest& request, const QString& filePath, bool resume, QObject* context, HttpDone done);

} // namespace HttpClient
} // namespace kova
