#pragma once
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <sqlite3.h>

namespace possim {

// A prepared statement with positional parameters; rows are read with next().
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql, std::initializer_list<QVariant> args = {});
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt();

    bool next();            // true while a row is available
    bool ok() const { return m_ok; }
    QString text(int col) const;
    double real(int col) const;
    qint64 integer(int col) const;
    bool isNull(int col) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_ok = true;
};

// Runs a statement to the end; returns false on error (and logs it to stderr in debug builds).
bool sqlExec(sqlite3* db, const char* sql, std::initializer_list<QVariant> args = {});
// First column of the first row, or an invalid QVariant.
QVariant sqlScalar(sqlite3* db, const char* sql, std::initializer_list<QVariant> args = {});
qint64 sqlLastId(sqlite3* db);

} // namespace possim
