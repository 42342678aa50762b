#pragma once
// Pieces the screen benchmarks share: a trace that records every statement any connection
// sends to SQLite, the replay of those statements on a raw connection (the baseline), and the
// class tree of the large test menus.
#include "system/DBHelper.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace bench {

struct StatementTrace {
    bool recording = false;
    std::vector<std::string> statements;

    static StatementTrace& shared()
    {
        static StatementTrace trace;
        return trace;
    }
    // Call before the first connection is opened.
    static void installOnEveryConnection() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(onConnection)); }

private:
    static int onStatement(unsigned type, void*, void* p, void* x)
    {
        StatementTrace& t = shared();
        if (type != SQLITE_TRACE_STMT || !t.recording)
            return 0;
        const char* text = static_cast<const char*>(x);
        if (text && text[0] == '-' && text[1] == '-')
            return 0; // trigger programs run inside their statement
        if (char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p))) {
            t.statements.emplace_back(expanded);
            sqlite3_free(expanded);
        }
        return 0;
    }
    static int onConnection(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
        return SQLITE_OK;
    }
};

// Runs the recorded statements directly, each prepared, stepped through all its rows (values
// not read) and finalized; returns the seconds taken.
inline double replay(sqlite3* raw, const std::vector<std::string>& statements)
{
    QElapsedTimer t;
    t.start();
    for (const std::string& sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
    }
    return t.nsecsElapsed() / 1e9;
}

// The large menus' class tree: 6 big classes of 10 small classes each.
inline void addClassTree(QList<DBStatement>& s)
{
    for (int b = 0; b < 6; ++b) {
        const QString big = QStringLiteral("B%1").arg(b + 1, 2, 10, QLatin1Char('0'));
        s << DBStatement("INSERT INTO KVB_ItemClass(cItemClasID,cCode,cName,iLevel,cPItemClasID) VALUES (?,?,?,1,'')",
                         {big, big, QStringLiteral("大类%1").arg(b + 1)});
        for (int k = 0; k < 10; ++k) {
            const QString small = QStringLiteral("%1%2").arg(big).arg(k + 1, 2, 10, QLatin1Char('0'));
            s << DBStatement("INSERT INTO KVB_ItemClass(cItemClasID,cCode,cName,iLevel,cPItemClasID) VALUES (?,?,?,2,?)",
                             {small, small, QStringLiteral("小类%1").arg(b * 10 + k + 1), big});
        }
    }
}

// The small class of dish i: the dishes are dealt round the 60 small classes.
inline QString smallClassOfDish(int i)
{
    const int cls = i % 60;
    return QStringLiteral("B%1%2").arg(cls / 10 + 1, 2, 10, QLatin1Char('0')).arg(cls % 10 + 1, 2, 10, QLatin1Char('0'));
}

} // namespace bench
