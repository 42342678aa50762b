/*
 * Runs SQL on a SQLite connection with QVariant arguments. A Stmt compiles and binds in its
 * constructor, next() steps through the rows, and the destructor finalizes; sqlExec() and
 * sqlScalar() each wrap one short-lived Stmt. A compile or step error is printed to stderr and
 * kept in m_ok, after which next() returns false.
 */
#include "PosSql.h"
#include <cstdio>

namespace possim {

Stmt::Stmt(sqlite3* db, const char* sql, std::initializer_list<QVariant> args)
{
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "possim sql: %s: %s\n", sqlite3_errmsg(db), sql);
        m_ok = false;
        return;
    }
    int i = 1;
    for (const QVariant& v : args) {
        // The type of the QVariant picks the SQLite storage class, so 5 is bound as an integer and
        // "5" as text.
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(m_stmt, i);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(m_stmt, i, v.toDouble());
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool
                   || v.typeId() == QMetaType::UInt || v.typeId() == QMetaType::ULongLong) {
            sqlite3_bind_int64(m_stmt, i, v.toLongLong());
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is gone
            // before the statement is stepped.
            sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        ++i;
    }
}

Stmt::~Stmt()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

bool Stmt::next()
{
    if (!m_ok)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "possim sql: %s: %s\n", sqlite3_errmsg(sqlite3_db_handle(m_stmt)), sqlite3_sql(m_stmt));
        m_ok = false;
    }
    return false;
}

QString Stmt::text(int col) const
{
    const unsigned char* t = sqlite3_column_text(m_stmt, col);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(m_stmt, col)) : QString();
}

double Stmt::real(int col) const { return sqlite3_column_double(m_stmt, col); }
qint64 Stmt::integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
bool Stmt::isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

bool sqlExec(sqlite3* db, const char* sql, std::initializer_list<QVariant> args)
{
    Stmt s(db, sql, args);
    while (s.next()) {
    }
    return s.ok();
}

QVariant sqlScalar(sqlite3* db, const char* sql, std::initializer_list<QVariant> args)
{
    Stmt s(db, sql, args);
    // No row, an error and a NULL value all give an invalid QVariant, so callers can use isValid()
    // as an existence test. Other values come back as text.
    if (!s.next() || s.isNull(0))
        return QVariant();
    return QVariant(s.text(0));
}

qint64 sqlLastId(sqlite3* db) { return sqlite3_last_insert_rowid(db); }

} // namespace possim
