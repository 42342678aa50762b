/*
 * Runs SQL on one SQLite connection that a DBHelper shares with the result sets it hands out.
 * Writing calls prepare, bind and step a statement inside an exclusive transaction, while queries
 * return an unstepped statement wrapped in a DBResultSet, which next() advances row by row. Both
 * sides lock the mutex in Connection before touching the handle. Closing or reopening finalizes
 * the statements still open and raises the generation, so an older result set finds itself dead
 * instead of using a freed statement. Failures travel as DbError values and end in an alert, a log
 * entry or, for execUpdata, nowhere.
 */
#include "system/DBHelper.h"
#include <QWidget> // before AlertView.h, which needs it complete
#include "platform/AlertView.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include <QDate>
#include <QDateTime>
#include <exception>
#include <mutex>
#include <sqlite3.h>

namespace kova::db_detail {

// The connection shared by a helper and its result sets. The mutex keeps a transaction of
// one thread from interleaving with statements of another, and keeps reopen from pulling a
// statement away under a reader. Every reopen or close bumps the generation, which ends the
// result sets made before it.
struct Connection {
    // Recursive because the locking methods nest: vacuum() calls reopen(), which calls close() and
    // open(), and each of them locks again. A plain mutex would deadlock there.
    std::recursive_mutex mutex;
    sqlite3* db = nullptr;
    quint64 generation = 1;
    // Keeps the reason of a failed open, since the handle that held it is closed at once.
    // errorOf() reads it while db is null.
    int openCode = SQLITE_OK;
    QString openMessage;
};

} // namespace kova::db_detail

using kova::db_detail::Connection;

namespace {

// A copy of code and text, so the error outlives later calls on the connection, such as the
// rollback that comes before the alert.
struct DbError {
    int code = SQLITE_OK;
    QString message;
    bool failed() const { return code != SQLITE_OK; }
};

// With no handle the stored open error is used, or SQLITE_CANTOPEN when none was stored, as after
// a plain close(). Otherwise the handle's latest error is read, so call this right after the
// failing call and with the mutex held.
DbError errorOf(const Connection& conn)
{
    if (!conn.db) {
        const int code = conn.openCode != SQLITE_OK ? conn.openCode : SQLITE_CANTOPEN;
        return {code, conn.openMessage.isEmpty() ? QString::fromUtf8(sqlite3_errstr(code)) : conn.openMessage};
    }
    return {sqlite3_errcode(conn.db), QString::fromUtf8(sqlite3_errmsg(conn.db))};
}

// Alerts are widgets: one raised on another thread is queued to the main thread.
void showAlert(const QString& title, const QString& message)
{
    // Captures the strings by value, because the queued call may run after this function has
    // returned.
    auto show = [title, message] { kova::AlertView::showMessage(title, message, QStringLiteral("确定")); };
    if (kova::isMainThread())
        show();
    else
        kova::runOnMain(show);
}

void alertStatement(const DbError& e, const QString& sql)
{
    // Message and SQL go into one arg() call so that they are substituted together. In chained
    // calls a "%3" inside the error text would be taken for the placeholder of the SQL.
    showAlert(QStringLiteral("错误"),
              QStringLiteral("执行SQL失败!\n Error: %1:%2 \n%3").arg(e.code).arg(e.message, sql));
}

void alertQuery(const DbError& e, const QString& sql)
{
    showAlert(QStringLiteral("执行SQL失败"), QStringLiteral("Error: %1:%2 \n%3").arg(e.code).arg(e.message, sql));
}

void logError(const DbError& e) { kova::log(QStringLiteral("Err %1:%2").arg(e.code).arg(e.message)); }

// Chooses the SQLite storage class from the variant's type and returns the SQLite result code. The
// index counts from 1.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    // NULL is meant for a variant without a value. A QString that is null still makes a valid
    // variant and goes to the text branch below.
    if (!v.isValid() || v.typeId() == QMetaType::Nullptr)
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // Stores a blob of length zero, which stays distinct from NULL; sqlite3_bind_blob64 binds
        // NULL when it is given a null pointer.
        if (bytes.isEmpty())
            return sqlite3_bind_zeroblob(stmt, index, 0);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local array is
        // gone before the statement is stepped.
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
        // Written as local text without zone or milliseconds: 14:07:09.250 on 5 March 2024 becomes
        // "2024-03-05 14:07:09". This form sorts in time order as plain text.
        return sqlite3_bind_text(stmt, index, v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8().constData(), -1,
                                 SQLITE_TRANSIENT);
    case QMetaType::QDate:
        return sqlite3_bind_text(stmt, index, v.toDate().toString("yyyy-MM-dd").toUtf8().constData(), -1, SQLITE_TRANSIENT);
    default: {
        const QByteArray text = v.toString().toUtf8();
        // The length is passed explicitly, so text with an embedded zero character is not cut off
        // there.
        return sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

// Whether [from, to) holds nothing but blanks and statement separators.
bool onlySeparators(const char* from, const char* to)
{
    // A null start counts as empty. SQL comments are not separators: for "SELECT 1; -- x" the rest
    // begins with a blank but then meets '-', so the text is refused as more than one statement.
    for (const char* c = from; c && c < to; ++c) {
        if (*c != ';' && *c != ' ' && *c != '\t' && *c != '\n' && *c != '\r' && *c != '\f' && *c != '\v')
            return false;
    }
    return true;
}

// Binds args in order to a fresh or reset statement; false with e set on failure.
bool bindArgs(Connection& conn, sqlite3_stmt* stmt, const QVariantList& args, DbError& e)
{
    // A value count that does not match the placeholders is a caller's mistake; refuse it
    // rather than store NULLs or drop values.
    if (sqlite3_bind_parameter_count(stmt) != args.size()) {
        e = {SQLITE_RANGE, QStringLiteral("%1 (%2 values for %3 parameters)")
                               .arg(QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE)))
                               .arg(args.size())
                               .arg(sqlite3_bind_parameter_count(stmt))};
        return false;
    }
    for (int i = 0; i < args.size(); ++i) {
        // SQLite numbers parameters from 1 and the list counts from 0, so args.at(0) goes to
        // parameter 1.
        if (bindValue(stmt, i + 1, args.at(i)) != SQLITE_OK) {
            e = errorOf(conn);
            return false;
        }
    }
    return true;
}

// Prepares the one statement of sql (a text of more is refused) and binds args in order. Null with e set on failure;
// null with e clear when the text holds no statement.
sqlite3_stmt* prepare(Connection& conn, const QString& sql, const QVariantList& args, DbError& e)
{
    // Cleared first, because callers tell an empty text from a failure by looking at e when the
    // result is null.
    e = {};
    if (!conn.db) {
        e = errorOf(conn);
        return nullptr;
    }
    // Held in a variable because tail points into these bytes and is compared with their end
    // further down.
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(conn.db, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK) {
        e = errorOf(conn);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!stmt) {
        // Blank text is no error by itself, but values given with it have no placeholder to go to,
        // so that call is refused.
        if (!args.isEmpty())
            e = {SQLITE_RANGE, QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE))};
        return nullptr;
    }
    // Only the first statement would run while the call reported success for all of them:
    // a text of several statements is refused (execSqls takes a list).
    if (!onlySeparators(tail, text.constData() + text.size())) {
        e = {SQLITE_MISUSE, QStringLiteral("%1 (more than one statement)").arg(QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE)))};
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!bindArgs(conn, stmt, args, e)) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

// Steps a prepared statement to its end and resets it for another use.
bool stepToEnd(Connection& conn, sqlite3_stmt* stmt, DbError& e)
{
    // Rows the statement yields are stepped over and dropped; what counts is whether it reaches
    // SQLITE_DONE.
    int rc;
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE)
        e = errorOf(conn);
    // Comes after the error has been read. A reset keeps the bindings, so the savepoint statements
    // can be stepped again as they are, while a statement with new values has to be bound anew.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// Runs one statement to its end.
bool run(Connection& conn, const QString& sql, const QVariantList& args, DbError& e)
{
    sqlite3_stmt* stmt = prepare(conn, sql, args, e);
    // Text without a statement, such as a lone blank, leaves e clear and counts as success.
    if (!stmt)
        return !e.failed();
    int rc;
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE)
        e = errorOf(conn);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Does nothing when SQLite is in autocommit mode, meaning no transaction is open. So it can be
// called after a failed BEGIN, or after SQLite has already rolled back by itself.
void rollback(Connection& conn)
{
    if (conn.db && !sqlite3_get_autocommit(conn.db))
        sqlite3_exec(conn.db, "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
}

} // namespace

// ---- DBResultSet ----------------------------------------------------------------------

DBResultSet::DBResultSet() = default;

// Takes ownership of stmt. The shared pointer keeps the Connection and its mutex alive even when
// the helper is destroyed before the result set.
DBResultSet::DBResultSet(std::shared_ptr<Connection> conn, sqlite3_stmt* stmt, quint64 generation, QString sql)
    : m_conn(std::move(conn)), m_stmt(stmt), m_generation(generation), m_sql(std::move(sql))
{
}

DBResultSet::DBResultSet(DBResultSet&& other) noexcept
    : m_conn(std::move(other.m_conn)), m_stmt(other.m_stmt), m_generation(other.m_generation), m_onRow(other.m_onRow),
      m_sql(std::move(other.m_sql))
{
    // Leaves a single owner for the statement. The null pointer also guards the moved-from object,
    // whose m_conn is empty: its methods test m_stmt before they lock.
    other.m_stmt = nullptr;
    other.m_onRow = false;
}

DBResultSet& DBResultSet::operator=(DBResultSet&& other) noexcept
{
    if (this != &other) {
        // The statement held so far must be finalized while m_conn still names its own connection,
        // hence before the members are overwritten.
        close();
        m_conn = std::move(other.m_conn);
        m_stmt = other.m_stmt;
        m_generation = other.m_generation;
        m_onRow = other.m_onRow;
        m_sql = std::move(other.m_sql);
        other.m_stmt = nullptr;
        other.m_onRow = false;
    }
    return *this;
}

DBResultSet::~DBResultSet() { close(); }

// The mutex must be held, as db and generation change under it. An open handle alone proves
// nothing: a set made in generation 1 is dead after a reopen raised it to 2, although db is set
// again.
bool DBResultSet::alive() const { return m_stmt && m_conn && m_conn->db && m_conn->generation == m_generation; }

void DBResultSet::finalizeLocked()
{
    // A statement of an older generation was finalized with its connection.
    if (alive())
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_onRow = false;
}

void DBResultSet::close()
{
    if (!m_stmt)
        return;
    std::lock_guard lock(m_conn->mutex);
    finalizeLocked();
}

// A new result set stands before its first row, so this must be called once before reading. False
// means the end, a dead connection or an error; of these the error alone raises an alert.
bool DBResultSet::next()
{
    if (!m_stmt)
        return false;
    std::lock_guard lock(m_conn->mutex);
    if (!alive()) {
        // The pointer is dropped without finalizing, because closing the connection has already
        // freed the statement.
        m_stmt = nullptr;
        m_onRow = false;
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return true;
    }
    if (rc != SQLITE_DONE)
        alertQuery(errorOf(*m_conn), m_sql);
    // Finalizing at the end or on error releases the statement's hold on the database without
    // waiting for the destructor. From here on the getters return their fallbacks.
    finalizeLocked();
    return false;
}

int DBResultSet::columnCount() const
{
    if (!m_stmt)
        return 0;
    std::lock_guard lock(m_conn->mutex);
    return alive() ? sqlite3_column_count(m_stmt) : 0;
}

QString DBResultSet::columnName(int index) const
{
    if (!m_stmt)
        return {};
    std::lock_guard lock(m_conn->mutex);
    if (!alive() || index < 0 || index >= sqlite3_column_count(m_stmt))
        return {};
    return QString::fromUtf8(sqlite3_column_name(m_stmt, index));
}

// Ignores case and returns the first match when several columns share a name, or -1 when there is
// none.
int DBResultSet::columnIndex(const QString& name) const
{
    if (!m_stmt)
        return -1;
    std::lock_guard lock(m_conn->mutex);
    if (!alive())
        return -1;
    const int n = sqlite3_column_count(m_stmt);
    for (int i = 0; i < n; ++i) {
        if (name.compare(QString::fromUtf8(sqlite3_column_name(m_stmt, i)), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The shared entry check of the value getters, which must name their parameter index. As a macro
// it places the lock in the getter's own scope, so the mutex stays held while the column is read;
// a helper function would release it on return. The order matters: alive() comes before the
// statement is touched, and the row and range tests come before the column type is asked for.
#define KOVA_ROW_GUARD(fallback)                                                           \
    if (!m_stmt)                                                                           \
        return fallback;                                                                   \
    std::lock_guard lock(m_conn->mutex);                                                   \
    if (!alive() || !m_onRow || index < 0 || index >= sqlite3_column_count(m_stmt)         \
        || sqlite3_column_type(m_stmt, index) == SQLITE_NULL)                              \
        return fallback;

bool DBResultSet::isNull(int index) const
{
    // The guard does the whole work: SQL NULL, a missing row and a column out of range are all
    // reported as null.
    KOVA_ROW_GUARD(true)
    return false;
}

QString DBResultSet::stringValue(int index) const
{
    KOVA_ROW_GUARD(QString())
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
    // The length is asked for after the text, because sqlite3_column_text may convert the value
    // first. The integer 42 is turned into "42" and then measures 2 bytes.
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index));
}

int DBResultSet::intValue(int index) const
{
    // Yields the lower 32 bits of a larger integer: 4294967297 reads as 1. Use longLongValue() for
    // values that can exceed an int.
    KOVA_ROW_GUARD(0)
    return sqlite3_column_int(m_stmt, index);
}

qint64 DBResultSet::longLongValue(int index) const
{
    KOVA_ROW_GUARD(0)
    return sqlite3_column_int64(m_stmt, index);
}

double DBResultSet::doubleValue(int index) const
{
    KOVA_ROW_GUARD(0.0)
    return sqlite3_column_double(m_stmt, index);
}

bool DBResultSet::boolValue(int index) const
{
    // The value is converted to an integer before the test, so 2 is true, while 0.5 and the text
    // "true" both become 0 and read as false.
    KOVA_ROW_GUARD(false)
    return sqlite3_column_int64(m_stmt, index) != 0;
}

QByteArray DBResultSet::dataValue(int index) const
{
    KOVA_ROW_GUARD(QByteArray())
    const void* blob = sqlite3_column_blob(m_stmt, index);
    // Copies the bytes, since SQLite's pointer is valid no longer than until the next step,
    // conversion or finalize.
    return QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(m_stmt, index));
}

// Follows the storage class of this very value rather than the declared column type, so rows of
// one column can give different types. Dates written by bindValue() come back as strings.
QVariant DBResultSet::value(int index) const
{
    KOVA_ROW_GUARD(QVariant())
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(m_stmt, index);
        return QVariant(QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(m_stmt, index)));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index)));
    }
    }
}

#undef KOVA_ROW_GUARD

// ---- DBHelper -------------------------------------------------------------------------

DBHelper::DBHelper(const QString& path) : m_path(path), m_conn(std::make_shared<Connection>()) { open(); }

// Result sets that outlive the helper keep the Connection but lose their statements here, so their
// next() returns false.
DBHelper::~DBHelper() { close(); }

bool DBHelper::isOpen() const
{
    std::lock_guard lock(m_conn->mutex);
    return m_conn->db != nullptr;
}

void DBHelper::open()
{
    std::lock_guard lock(m_conn->mutex);
    if (m_conn->db)
        return;
    sqlite3* db = nullptr;
    // Creates the file when it does not exist. An open that fails leaves db null, and later
    // statements then report the stored error.
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails. Code and message must be taken
        // from it before it is closed.
        const int code = db ? sqlite3_errcode(db) : rc;
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        m_conn->openCode = code;
        m_conn->openMessage = message;
        if (code != SQLITE_OK)
            logError({code, message});
        return;
    }
    // Waits up to 3000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 3000);
    m_conn->db = db;
    m_conn->openCode = SQLITE_OK;
    m_conn->openMessage.clear();
}

void DBHelper::close()
{
    std::lock_guard lock(m_conn->mutex);
    ++m_conn->generation;
    if (!m_conn->db)
        return;
    // Result sets still open end here; their owners see a dead generation.
    while (sqlite3_stmt* stmt = sqlite3_next_stmt(m_conn->db, nullptr))
        sqlite3_finalize(stmt);
    // Must follow the loop above: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_close(m_conn->db);
    m_conn->db = nullptr;
}

void DBHelper::reopen()
{
    // Held across both calls, so no other thread can meet the connection in its closed state in
    // between.
    std::lock_guard lock(m_conn->mutex);
    close();
    open();
}

// Prepares without stepping, so a bad text or a wrong value count is alerted here, while errors
// during execution appear in next(). A failure gives an empty result set, which reads like a query
// without rows.
DBResultSet DBHelper::queryData(const QString& sql, const QVariantList& args)
{
    std::lock_guard lock(m_conn->mutex);
    DbError e;
    sqlite3_stmt* stmt = nullptr;
    try {
        stmt = prepare(*m_conn, sql, args, e);
    } catch (const std::exception& ex) {
        kova::log(QString::fromUtf8(ex.what()));
        return {};
    }
    if (!stmt) {
        if (e.failed())
            alertQuery(e, sql);
        return {};
    }
    // The generation is read under the same lock as the prepare; otherwise a reopen in between
    // could make a freed statement look alive.
    return DBResultSet(m_conn, stmt, m_conn->generation, sql);
}

bool DBHelper::execSql(const QString& sql, const QVariantList& args)
{
    std::lock_guard lock(m_conn->mutex);
    try {
        DbError e;
        // The chain stops at the first failing step, and e then describes that step. A failed
        // COMMIT is handled like a failed statement and rolled back.
        if (run(*m_conn, QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"), {}, e) && run(*m_conn, sql, args, e)
            && run(*m_conn, QStringLiteral("COMMIT TRANSACTION"), {}, e))
            return true;
        rollback(*m_conn);
        if (e.failed())
            alertStatement(e, sql);
        return false;
    } catch (const std::exception& ex) {
        rollback(*m_conn);
        kova::log(QString::fromUtf8(ex.what()));
        return false;
    }
}

bool DBHelper::execSqls(const QList<DBStatement>& statements) { return execSqls(statements, nullptr); }

// All or nothing: if the second of three statements fails, the third is not run and the first is
// undone. Errors are logged instead of alerted, and failure is written on the false paths alone.
// An empty list succeeds.
bool DBHelper::execSqls(const QList<DBStatement>& statements, QString* failure)
{
    std::lock_guard lock(m_conn->mutex);
    try {
        DbError e;
        bool ok = run(*m_conn, QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"), {}, e);
        for (qsizetype i = 0; ok && i < statements.size(); ++i)
            ok = run(*m_conn, statements.at(i).sql, statements.at(i).args, e);
        if (ok && run(*m_conn, QStringLiteral("COMMIT TRANSACTION"), {}, e))
            return true;
        rollback(*m_conn);
        if (e.failed())
            logError(e);
        if (failure)
            *failure = e.message;
        return false;
    } catch (const std::exception& ex) {
        rollback(*m_conn);
        kova::log(QString::fromUtf8(ex.what()));
        if (failure)
            *failure = QString::fromUtf8(ex.what());
        return false;
    }
}

// Runs the statements in one transaction but gives each its own savepoint, so a failure undoes
// that statement alone. If the second of three breaks a constraint, it is rolled back and alerted,
// the other two are committed and the result is 2.
int DBHelper::execEach(const QList<DBStatement>& statements)
{
    std::lock_guard lock(m_conn->mutex);
    int succeeded = 0;
    sqlite3_stmt* save = nullptr;
    sqlite3_stmt* release = nullptr;
    sqlite3_stmt* undo = nullptr;
    sqlite3_stmt* current = nullptr; // the last statement text, kept prepared for the next
    QString currentSql;
    // Finalizing a null statement has no effect, so this also fits when some of the four were
    // never prepared.
    auto finish = [&] {
        for (sqlite3_stmt* s : {save, release, undo, current})
            sqlite3_finalize(s);
    };
    try {
        DbError e;
        if (!run(*m_conn, QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"), {}, e)) {
            rollback(*m_conn);
            alertStatement(e, QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"));
            return 0;
        }
        save = prepare(*m_conn, QStringLiteral("SAVEPOINT kova_each"), {}, e);
        release = prepare(*m_conn, QStringLiteral("RELEASE SAVEPOINT kova_each"), {}, e);
        undo = prepare(*m_conn, QStringLiteral("ROLLBACK TO SAVEPOINT kova_each"), {}, e);
        if (!save || !release || !undo) {
            finish();
            rollback(*m_conn);
            logError(e);
            return 0;
        }
        for (const DBStatement& s : statements) {
            DbError se;
            bool ok = stepToEnd(*m_conn, save, se);
            if (ok) {
                // Repeated text needs new values but no new parse. Just the last text is
                // remembered: the order A, A, B, A prepares three times, so grouping equal
                // statements pays off.
                if (current && s.sql == currentSql) {
                    sqlite3_clear_bindings(current);
                    ok = bindArgs(*m_conn, current, s.args, se);
                } else {
                    sqlite3_finalize(current);
                    current = prepare(*m_conn, s.sql, s.args, se);
                    currentSql = s.sql;
                    // A null statement without an error is blank text, which counts as succeeded
                    // here just as it does in run().
                    ok = current || !se.failed();
                }
                if (ok && current)
                    ok = stepToEnd(*m_conn, current, se);
            }
            // Kept apart from se, so that the clean-up steps cannot replace the error the alert is
            // to show.
            DbError ignored;
            if (ok) {
                stepToEnd(*m_conn, release, ignored);
                ++succeeded;
                continue;
            }
            stepToEnd(*m_conn, undo, ignored);
            // Rolling back to a savepoint undoes the changes but leaves the savepoint open.
            // Without this release they would pile up, one for each failed statement.
            stepToEnd(*m_conn, release, ignored);
            if (se.failed())
                alertStatement(se, s.sql);
        }
        finish();
        // A severe error may have ended the transaction already (SQLite rolls back itself).
        if (sqlite3_get_autocommit(m_conn->db) || run(*m_conn, QStringLiteral("COMMIT TRANSACTION"), {}, e))
            return succeeded;
        rollback(*m_conn);
        if (e.failed())
            alertStatement(e, QStringLiteral("COMMIT TRANSACTION"));
        // When the commit fails nothing is stored, so the count gathered so far no longer holds.
        return 0;
    } catch (const std::exception& ex) {
        finish();
        rollback(*m_conn);
        kova::log(QString::fromUtf8(ex.what()));
        return 0;
    }
}

QList<DBStatement> DBStatement::list(const QStringList& texts)
{
    QList<DBStatement> out;
    out.reserve(texts.size());
    for (const QString& sql : texts)
        out.append(DBStatement(sql));
    return out;
}

void DBHelper::vacuum()
{
    std::lock_guard lock(m_conn->mutex);
    // VACUUM cannot run while other statements of the connection are active. Reopening finalizes
    // them, which also ends the result sets handed out before this call.
    reopen();
    try {
        DbError e;
        // VACUUM is refused inside a transaction, so it goes straight to sqlite3_exec instead of
        // through execSql().
        if (!m_conn->db)
            e = errorOf(*m_conn);
        else if (sqlite3_exec(m_conn->db, "VACUUM;", nullptr, nullptr, nullptr) != SQLITE_OK)
            e = errorOf(*m_conn);
        if (e.failed())
            alertStatement(e, QString());
    } catch (const std::exception& ex) {
        kova::log(QString::fromUtf8(ex.what()));
    }
}

// Opens no transaction of its own and drops the error: a failure is neither alerted, logged nor
// returned. Use execSql() where the outcome matters.
void DBHelper::execUpdata(const QString& sql, const QVariantList& args)
{
    std::lock_guard lock(m_conn->mutex);
    try {
        DbError e;
        run(*m_conn, sql, args, e);
    } catch (const std::exception&) {
    }
}

void DBHelper::dropTable(const QString& tableName)
{
    // A name cannot be bound; quote it as an identifier instead.
    QString quoted = tableName;
    // Doubling the quotes keeps the name one identifier: a"b becomes "a""b" in the statement. As
    // this goes through execUpdata(), a failed drop stays silent.
    quoted.replace('"', QStringLiteral("\"\""));
    execUpdata(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(quoted));
}
