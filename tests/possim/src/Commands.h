#pragma once
// Internal to the command processor: the request being answered and the command handlers.
#include "PosSql.h"
#include "PosState.h"
#include "PosXml.h"
#include <QDateTime>
#include <QString>

namespace possim {

struct Reply {
    bool ok = false;
    QString msg;
    ReplyBuilder body;
};

struct Ctx {
    PosState& state;
    sqlite3* db;
    const XmlElement& root;
    const QString& text;      // the request document as received
    QString cmd;
    QString devId;            // upper case; empty for terminal-only commands
    QString devCode;          // the registry's code of the device (or the code sent)
    QString sentDevCode;      // "DevCode" as sent
    bool newDevice = false;   // registered by this very command
    QDateTime now;

    // A child's value: "(null)" and the "/>" form read as the empty text.
    QString value(const char* name) const;
    bool hasValue(const char* name) const;
    const XmlElement* list(const char* name) const { return root.child(QString::fromLatin1(name)); }
    QString nowText() const { return formatTime(now); }
};

inline Reply ok(const QString& msg)
{
    Reply r;
    r.ok = true;
    r.msg = msg;
    return r;
}
inline Reply fail(const QString& msg)
{
    Reply r;
    r.msg = msg;
    return r;
}

// A table with guests: opened (3) or asked for its bill (5).
inline bool isOpenState(int state) { return state == 3 || state == 5; }

// A table row of the registry.
struct TableRow {
    bool found = false;
    QString id, code, name, areaId;
    int state = 0;
    QString billNo;
};
TableRow findTable(sqlite3* db, const QString& code);
// Empty / unknown checks shared by the table commands; false with the reply set on failure.
bool requireTable(Ctx& c, const QString& code, TableRow* t, Reply* r);
// The request's "PointCode" table, open; likewise false with the reply set otherwise.
bool requireOpenTable(Ctx& c, TableRow* t, Reply* r);
// The request's "PointCode" table, open with a bill; likewise false with the reply set otherwise.
bool requireBilledTable(Ctx& c, TableRow* t, Reply* r);
// People-count rule: 1 to 3 digits after trimming, 1..999.
bool validPeople(const QString& text, int* people);
// Closes a table after its bill is gone: state 2 with a cleaning time, else 1.
void freeTable(Ctx& c, const QString& code);
// Decimal of the terminal's texts ("1", "1.00", " 2.5"); false for anything else.
bool parseNumber(const QString& text, double* v);

namespace msg {
QString empty();
QString unknown(const QString& code);
QString notOpen(const QString& code);
QString open(const QString& code);
QString booked(const QString& code);
QString cleaning(const QString& code);
QString noBill(const QString& code);
QString people();
QString waiter(const QString& code);
}

// Handlers, grouped by file.
Reply cmdDL(Ctx&); Reply cmdLINK(Ctx&); Reply cmdCXGX(Ctx&); Reply cmdGXZT(Ctx&); Reply cmdXGMM(Ctx&); Reply cmdCHKU(Ctx&);
Reply cmdCTCX(Ctx&); Reply cmdTHKX(Ctx&); Reply cmdKT(Ctx&); Reply cmdYDKT(Ctx&); Reply cmdCT(Ctx&); Reply cmdHT(Ctx&);
Reply cmdBT(Ctx&); Reply cmdXGTT(Ctx&);
Reply cmdCXZD(Ctx&); Reply cmdDYDC(Ctx&); Reply cmdKHYQ(Ctx&);
Reply cmdDC(Ctx&); Reply cmdTC(Ctx&); Reply cmdQC(Ctx&); Reply cmdCC(Ctx&); Reply cmdZZQC(Ctx&); Reply cmdZZCC(Ctx&);
Reply cmdDLQC(Ctx&); Reply cmdCLCC(Ctx&);
Reply cmdITEM(Ctx&); Reply cmdGQ(Ctx&); Reply cmdXL(Ctx&); Reply cmdSJ(Ctx&); Reply cmdTEMPITEM(Ctx&);
Reply cmdNEWTEMPITEM(Ctx&); Reply cmdRANKMM(Ctx&); Reply cmdRANKWK(Ctx&);
Reply cmdCXHY(Ctx&); Reply cmdKHFW(Ctx&);
Reply cmdRVCount(Ctx&); Reply cmdRVBill(Ctx&); Reply cmdRVItem(Ctx&);

} // namespace possim
