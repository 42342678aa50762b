#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace kova::db_detail {
struct Connection;
}

// Rows of one query, read one at a time. Columns are found by name (any case) or by
// position from 0. NULL, and a name the result lacks, read as empty text, 0, false or
// no bytes. A result set ends when it is closed, dropped, read past its last row, or when
// its connection is reopened.
class DBResultSet {
public:
    DBResultSet();
    DBResultSet(DBResultSet&& other) noexcept;
    DBResultSet& operator=(DBResultSet&& other) noexcept;
    DBResultSet(const DBResultSet&) = delete;
    DBResultSet& operator=(const DBResultSet&) = delete;
    ~DBResultSet();

    // Moves to the next row (the first call to the first row); false when there is none.
    bool next();
    void close();

    int columnCount() const;
    QString columnName(int index) const;
    // Position of a column by name, case ignored; -1 when the result has no such column.
    int columnIndex(const QString& name) const;

    bool isNull(int index) const;
    bool isNull(const QString& name) const { return isNull(columnIndex(name)); }

    QString stringValue(int index) const;
    QString stringValue(const QString& name) const { return stringValue(columnIndex(name)); }
    int intValue(int index) const;
    int intValue(const QString& name) const { return intValue(columnIndex(name)); }
    qint64 longLongValue(int index) const;
    qint64 longLongValue(const QString& name) const { return longLongValue(columnIndex(name)); }
    double doubleValue(int index) const;
    double doubleValue(const QString& name) const { return doubleValue(columnIndex(name)); }
    bool boolValue(int index) const;
    bool boolValue(const QString& name) const { return boolValue(columnIndex(name)); }
    QByteArray dataValue(int index) const;
    QByteArray dataValue(const QString& name) const { return dataValue(columnIndex(name)); }
    // The value as the column holds it: qint64, double, QString, QByteArray, or an invalid QVariant for NULL.
    QVariant value(int index) const;
    QVariant value(const QString& name) const { return value(columnIndex(name)); }

private:
    friend class DBHelper;
    DBResultSet(std::shared_ptr<kova::db_detail::Connection> conn, sqlite3_stmt* stmt, quint64 generation, QString sql);
    bool alive() const;
    void finalizeLocked();

    std::shared_ptr<kova::db_detail::Connection> m_conn;
    sqlite3_stmt* m_stmt = nullptr;
    quint64 m_generation = 0;
    bool m_onRow = false;
    QString m_sql;
};

// One statement of a list for execSqls: its text and the values of its parameters, in order.
struct DBStatement {
    DBStatement(const QString& text, const QVariantList& values = {}) : sql(text), args(values) {}
    DBStatement(const char* text, const QVariantList& values = {}) : sql(QString::fromUtf8(text)), args(values) {}
    // Statements without values.
    static QList<DBStatement> list(const QStringList& texts);
    QString sql;
    QVariantList args;
};

// The one road to SQLite: one open connection on one file (serialized threading mode, so
// the picture cache may use it from its own thread). Values always travel as bound
// parameters ("?" placeholders, bound in order). Failures never leave this class as
// exceptions: a failing query or single statement shows an alert, a failing list or open
// only writes the log.
class DBHelper {
public:
    // Opens the file, creating an empty database when none exists.
    explicit DBHelper(const QString& path);
    ~DBHelper();
    DBHelper(const DBHelper&) = delete;
    DBHelper& operator=(const DBHelper&) = delete;

    QString path() const { return m_path; }
    bool isOpen() const;

    // Runs one query; on failure an alert, and a result set without rows. Each text of these
    // calls holds one statement (blanks and ";" may follow it); a text of more is refused.
    DBResultSet queryData(const QString& sql, const QVariantList& args = {});
    // Runs one statement in its own exclusive transaction; on failure rollback and an alert.
    bool execSql(const QString& sql, const QVariantList& args = {});
    // Runs the statements in one transaction, rolled back at the first failure (logged only).
    // execSqls({{"insert ... values (?, ?)", {a, b}}, {"delete ... where x = ?", {c}}}).
    bool execSqls(const QList<DBStatement>& statements);
    // Runs the statements one after the other, each as if by execSql (a failing one is
    // undone alone and shown in the same alert; the others still run), but all in one
    // transaction with a savepoint per statement, so a long list costs one commit.
    // Answers how many statements succeeded.
    int execEach(const QList<DBStatement>& statements);
    // The same; on failure *failure (when given) gets the database's message.
    bool execSqls(const QList<DBStatement>& statements, QString* failure);

    // Closes and opens again on the same path; open result sets end.
    void reopen();
    // Closes the connection (result sets end); the next reopen() opens it again.
    void close();
    // Reopens, then compacts the file.
    void vacuum();
    // Runs a statement without transaction and without any report.
    void execUpdata(const QString& sql, const QVariantList& args = {});
    // DROP TABLE IF EXISTS, without any report.
    void dropTable(const QString& tableName);

private:
    void open();

    QString m_path;
    std::shared_ptr<kova::db_detail::Connection> m_conn;
};
