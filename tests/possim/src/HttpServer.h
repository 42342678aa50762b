#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace possim {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method;   // as sent, upper case ("GET", "POST", "HEAD" ...)
    QByteArray target;   // the request target as sent
    QByteArray path;     // target without the query, percent-decoding not applied
    QByteArray query;    // after "?", without it
    QByteArray version;  // "HTTP/1.1" or "HTTP/1.0"
    HeaderList headers;  // in arrival order, names as sent
    QByteArray body;     // de-chunked
    QHostAddress peer;
    quint16 peerPort = 0;

    // Value of the last header of that name (case-insensitive), empty when absent.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray reason;       // empty: the standard text of the status
    HeaderList headers;      // Content-Length and Connection are added by the server
    QByteArray body;

    enum class Action {
        Send,       // the normal reply
        NoAnswer,   // keep the connection open and never answer
        Drop,       // close the connection without a reply
    };
    Action action = Action::Send;
    std::optional<qint64> announcedLength; // Content-Length other than the body size; closes after
    qint64 cutOffAfter = -1;  // >= 0: send the head and this many body bytes, then close
    bool holdAfterCutOff = false; // with cutOffAfter: keep the connection open instead (a stall)
    bool chunked = false;     // send the body in chunked transfer coding, without Content-Length
    qint64 bytesPerSecond = 0; // > 0: throttle the body to about this rate
    int delayMs = 0;          // send after this delay
    bool close = false;       // close after this reply

    static HttpResponse make(int status, const QByteArray& contentType, const QByteArray& body);
    static HttpResponse html(int status, const QString& title, const QString& text);
    // The whole of data, or the part a "Range" header asks for (206, 416), honouring
    // "If-Range" against etag and lastModified.
    static HttpResponse bytes(const HttpRequest& request, const QByteArray& data, const QByteArray& contentType,
                              const QByteArray& etag, const QDateTime& lastModified);

    QByteArray header(const QByteArray& name) const;
    void setHeader(const QByteArray& name, const QByteArray& value);
    void addHeader(const QByteArray& name, const QByteArray& value) { headers.append(qMakePair(name, value)); }
};

QByteArray statusText(int status);
QByteArray httpDate(const QDateTime& t);

// A small HTTP/1.1 server: keep-alive, Content-Length and chunked request bodies, HEAD,
// "Expect: 100-continue", size limits. Malformed input is answered 400 (or 413/431/501) and
// the connection closed. One request per connection is handled at a time; pipelined requests
// wait in the buffer.
class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    static constexpr qint64 MaxHeadBytes = 32 * 1024;
    static constexpr qint64 MaxBodyBytes = 16 * 1024 * 1024;
    static constexpr int MaxHeaders = 100;
    static constexpr int MaxConnections = 200;

    HttpServer(const QString& name, Handler handler, QObject* parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress& address, quint16 port, QString* error = nullptr);
    void close();
    bool isListening() const;
    quint16 port() const;
    int connectionCount() const { return int(m_connections.size()); }

signals:
    // A request that could not be read (already answered or closed).
    void malformed(const QString& why);

private:
    class Connection;
    friend class Connection;
    void onNewConnection();

    QString m_name;
    Handler m_handler;
    QTcpServer* m_server = nullptr;
    QSet<Connection*> m_connections;
};

} // namespace possim
