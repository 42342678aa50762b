#pragma once
#include "HttpServer.h"
#include <QJsonObject>
#include <QObject>

namespace possim {

class Server;
struct FaultRule;

// The simulator's control interface: JSON over HTTP on the control port, loopback only, never
// used by the terminal. Tests and the demo drive the front desk, the clock, publications and
// fault rules through it:
//   GET  /sim/state                         the whole state
//   GET  /sim/log?channel=soap&cmd=DC       the exchange log (also op, path, since, faulted=1)
//   POST /sim/reset                         back to the fixture
//   GET, POST, DELETE /sim/faults           list, add a rule, remove all rules and faults
//   POST /sim/publish {"files": [...]}      new file generations carrying the state
//   POST /sim/tables/{code} {"state", "waiter", "people"}
//   POST /sim/bookings {"table", ...}, DELETE /sim/bookings/{id}
//   POST /sim/bills/{table}/settle
//   POST /sim/dishes/{code} {"price", "soldOut", "stopped", "saleLimit", "remaining"}
//   POST /sim/reservations {"table", "channel", ...}, DELETE /sim/reservations/{id}
//   POST /sim/devices/{devId} {"code", "name"}
//   POST /sim/dayclose
//   POST /sim/clock {"now": "yyyy-MM-dd HH:mm:ss" | null} or {"shiftSeconds": n}
//   POST /sim/settings {"print_sets_paying": "0", ...}
class ControlServer : public QObject {
    Q_OBJECT
public:
    ControlServer(Server& server, QObject* parent = nullptr);
    ~ControlServer() override;

    bool listen(const QHostAddress& address, quint16 port, QString* error = nullptr);
    quint16 port() const;

    HttpResponse handle(const HttpRequest& request);

    // A fault rule from its JSON form; false (and why) for an unknown field value or fault name.
    static bool ruleFromJson(const QJsonObject& json, FaultRule* rule, QString* error);
    static QJsonObject ruleToJson(const FaultRule& rule);

signals:
    // One line per control request, for the program's output.
    void request(const QString& line);

private:
    HttpResponse route(const HttpRequest& request, const QStringList& segments, const QJsonObject& body);

    Server& m_server;
    HttpServer* m_http = nullptr;
};

} // namespace possim
