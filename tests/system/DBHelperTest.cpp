/*
 * Checks how DBHelper binds values, reports failures, rolls back and copes with several threads.
 * Each test gets a fresh file with three rows in t and none in u, acts through db, and mostly
 * confirms the outcome by reading the file by path. The way a failure is reported depends on the
 * call: queryData and execSql raise alerts of different shapes, execSqls only logs, and execUpdata
 * and dropTable stay silent. That is why many tests assert on both the alert list and the log,
 * including that the unused channel stayed empty.
 */
#include "system/DBHelper.h"
#include "support/SystemFixture.h"
#include "support/Wait.h"
#include <QFileInfo>
#include <atomic>
#include <thread>

using kova::AlertView;
using namespace kova::test;

namespace {

class DBHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = QDir(kova::Paths::documents()).filePath("t.db");
        makeDatabase(path, "create table t (id integer primary key, cName text, iQty integer, mPrice real, bPic blob);"
                           "create table u (id integer primary key, cName text unique);"
                           "insert into t (id, cName, iQty, mPrice) values (1, 'one', 1, 1.5), (2, 'two', 2, 2.5), (3, 'three', 3, 3.5);");
        db = std::make_unique<DBHelper>(path);
    }
    void TearDown() override
    {
        db.reset();
        // Alerts are kept in a list shared by the whole process, so one left over here could be
        // counted by the next test.
        dismissAllAlerts();
    }
    int count(const QString& table) { return scalar(path, "select count(*) from " + table).toInt(); }
    // Gives an empty list when no alert is up, so a caller that takes first() must assert
    // beforehand that there is one.
    static QStringList alertLines()
    {
        AlertView* a = AlertView::topAlert();
        return a ? a->message().split('\n') : QStringList();
    }

    TempHome home;
    LogLines log;
    QString path;
    std::unique_ptr<DBHelper> db;
};

TEST_F(DBHelperTest, BoundValuesAreStoredLiterallyAndReadByAnyCase)
{
    // Holds a closing quote, a comment mark, a parameter mark and format placeholders; each would
    // change the statement or the text if the value were pasted into the SQL instead of bound.
    const QString hostile = "x'); DROP TABLE t; -- \"?\" %1 %@";
    // The length is passed explicitly because the first byte is zero and would otherwise end the
    // string at once.
    const QByteArray blob("\0\1\2pic", 6);
    ASSERT_TRUE(db->execSql("insert into t (id, cName, iQty, mPrice, bPic) values (?, ?, ?, ?, ?)",
                            {10, hostile, qint64(1) << 40, 0.25, blob}));
    EXPECT_EQ(count("t"), 4);

    DBResultSet rs = db->queryData("select id, cName, iQty, mPrice, bPic from t where cName = ?", {hostile});
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringValue("CNAME"), hostile);
    EXPECT_EQ(rs.stringValue("cname"), rs.stringValue(1));
    // 1 << 40 does not fit in 32 bits, so a detour through int anywhere between binding and
    // reading would show here.
    EXPECT_EQ(rs.longLongValue("IQTY"), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(rs.doubleValue("mprice"), 0.25);
    EXPECT_EQ(rs.dataValue("bPIC"), blob);
    EXPECT_EQ(rs.value("bPic").typeId(), QMetaType::QByteArray);
    EXPECT_EQ(rs.value("id").toInt(), 10);
    // Indexes count from 0 in the order of the select list: mPrice is the fourth column, hence 3.
    EXPECT_EQ(rs.columnIndex("MPRICE"), 3);
    EXPECT_FALSE(rs.next());
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(DBHelperTest, NullsAndMissingColumnsReadEmpty)
{
    // An invalid QVariant is bound as NULL; mPrice and bPic are not named in the insert and become
    // NULL by default.
    ASSERT_TRUE(db->execSql("insert into t (id, cName, iQty) values (?, ?, ?)", {20, QVariant(), QVariant()}));
    DBResultSet rs = db->queryData("select cName, iQty, mPrice, bPic from t where id = ?", {20});
    ASSERT_TRUE(rs.next());
    // A NULL column and a name that is not in the result must behave alike, so callers can read a
    // column an older file lacks without checking first.
    for (const QString& name : {QString("cName"), QString("noSuchColumn")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(rs.isNull(name));
        EXPECT_TRUE(rs.stringValue(name).isEmpty());
        EXPECT_EQ(rs.intValue(name), 0);
        EXPECT_FALSE(rs.boolValue(name));
        EXPECT_DOUBLE_EQ(rs.doubleValue(name), 0.0);
        EXPECT_TRUE(rs.dataValue(name).isEmpty());
        EXPECT_FALSE(rs.value(name).isValid());
    }
    EXPECT_TRUE(rs.stringValue(99).isEmpty());
    EXPECT_EQ(rs.columnIndex("noSuchColumn"), -1);
    // An empty text is a value, not NULL.
    ASSERT_TRUE(db->execSql("update t set cName = ? where id = ?", {QString(""), 20}));
    // This would be "null" if an empty string were bound as NULL.
    EXPECT_EQ(scalar(path, "select typeof(cName) from t where id = 20"), "text");
}

TEST_F(DBHelperTest, FailingQueryShowsAlertAndGivesNoRows)
{
    struct Case {
        const char* sql;
        QString error;
    };
    // The error text ends in a space before the line break, and the SQL follows on the second
    // line, so splitting gives exactly two entries.
    const Case cases[] = {
        {"selec * from t", "Error: 1:near \"selec\": syntax error "},
        {"select * from missing", "Error: 1:no such table: missing "},
        {"select cNope from t", "Error: 1:no such column: cNope "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        DBResultSet rs = db->queryData(c.sql);
        EXPECT_FALSE(rs.next());
        ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
        EXPECT_EQ(AlertView::topAlert()->title(), "执行SQL失败");
        EXPECT_EQ(alertLines(), QStringList({c.error, c.sql}));
        EXPECT_EQ(AlertView::topAlert()->buttonTitles(), QStringList{"确定"});
        dismissAllAlerts();
    }
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(DBHelperTest, FailingStatementRollsBackWithThreeLineAlert)
{
    struct Case {
        QString sql;
        QVariantList args;
        QString error;
    };
    ASSERT_TRUE(db->execSql("insert into u (cName) values (?)", {"dup"}));
    // The numbers are SQLite result codes: 19 is a constraint violation and 25 a parameter index
    // out of range. In the last case id 1 exists already, yet the error is 25 and not 19, so the
    // surplus value is caught before the insert runs.
    const Case cases[] = {
        {"insert into nope (a) values (?)", {1}, " Error: 1:no such table: nope "},
        {"insert into u (cName) values (?)", {"dup"}, " Error: 19:UNIQUE constraint failed: u.cName "},
        {"insert into t (id) values (?)", {1, 2}, " Error: 25:column index out of range (2 values for 1 parameters) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_FALSE(db->execSql(c.sql, c.args));
        ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
        EXPECT_EQ(AlertView::topAlert()->title(), "错误");
        EXPECT_EQ(alertLines(), QStringList({"执行SQL失败!", c.error, c.sql}));
        EXPECT_EQ(AlertView::topAlert()->buttonTitles(), QStringList{"确定"});
        dismissAllAlerts();
    }
    EXPECT_EQ(count("t"), 3);
    EXPECT_EQ(count("u"), 1);
    // No transaction is left open: another connection can write.
    DBHelper other(path);
    EXPECT_TRUE(other.execSql("insert into u (cName) values (?)", {"other"}));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(DBHelperTest, ListRollsBackAtFirstFailureAndOnlyLogs)
{
    // The first insert is valid on its own, so a count of 0 afterwards proves that it was rolled
    // back together with the failing one.
    const bool ok = db->execSqls(QList<DBStatement>{
        {"insert into u (cName) values (?)", {"first"}},
        {"insert into missing (a) values (?)", {1}},
        {"insert into u (cName) values (?)", {"third"}},
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(count("u"), 0);
    EXPECT_EQ(log.lines(), QStringList{"Err 1:no such table: missing"});
    // Gives an alert that had been queued for the main thread the chance to appear before its
    // absence is asserted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());

    EXPECT_TRUE(db->execSqls({}));
    EXPECT_TRUE(db->execSqls(QList<DBStatement>{{"insert into u (cName) values (?)", {"a"}},
                                                {"update t set cName = ? where id = ?", {"b'c", 1}}}));
    EXPECT_EQ(count("u"), 1);
    EXPECT_EQ(scalar(path, "select cName from t where id = 1"), "b'c");

    // The caller that must say why gets the database's message; a success leaves it alone.
    QString failure = "untouched";
    EXPECT_TRUE(db->execSqls(QList<DBStatement>{{"insert into u (cName) values (?)", {"x"}}}, &failure));
    EXPECT_EQ(failure, "untouched");
    // The insert of 'y' is undone with its list, so u still holds just 'a' and 'x'. The failure
    // text carries the message without the result code that the log line has.
    EXPECT_FALSE(db->execSqls(QList<DBStatement>{{"insert into u (cName) values (?)", {"y"}}, {"insert into missing (a) values (1)"}},
                              &failure));
    EXPECT_EQ(failure, "no such table: missing");
    EXPECT_EQ(count("u"), 2);
}

TEST_F(DBHelperTest, OpenFailureIsLoggedAndEveryLaterStatementFails)
{
    log.clear();
    // SQLite creates a missing file but not missing folders, so the open fails and the helper
    // stays unusable while the object itself can still be called.
    DBHelper broken(QDir(kova::Paths::documents()).filePath("no/such/folder/x.db"));
    EXPECT_FALSE(broken.isOpen());
    EXPECT_EQ(log.lines(), QStringList{"Err 14:unable to open database file"});

    DBResultSet rs = broken.queryData("select 1");
    EXPECT_FALSE(rs.next());
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(alertLines().first(), "Error: 14:unable to open database file ");
    dismissAllAlerts();

    EXPECT_FALSE(broken.execSql("create table a (x)"));
    EXPECT_EQ(AlertView::topAlert()->title(), "错误");
    dismissAllAlerts();

    log.clear();
    EXPECT_FALSE(broken.execSqls({"create table a (x)"}));
    EXPECT_EQ(log.lines(), QStringList{"Err 14:unable to open database file"});

    log.clear();
    broken.vacuum();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    // The last line is empty because vacuum has no statement text of its own to show.
    EXPECT_EQ(alertLines(), QStringList({"执行SQL失败!", " Error: 14:unable to open database file ", ""}));
}

TEST_F(DBHelperTest, OpeningCreatesAMissingFile)
{
    const QString fresh = QDir(kova::Paths::documents()).filePath("fresh.db");
    DBHelper h(fresh);
    EXPECT_TRUE(h.isOpen());
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_TRUE(h.execSql("create table a (x)"));
}

TEST_F(DBHelperTest, ReopenAndCloseEndOpenResultSets)
{
    DBResultSet rs = db->queryData("select cName from t order by id");
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringValue(0), "one");
    db->reopen();
    // The result set is still positioned on its first row here; after the reopen it reads as empty
    // and gives no more rows instead of touching the old connection.
    EXPECT_TRUE(rs.stringValue(0).isEmpty());
    EXPECT_FALSE(rs.next());

    DBResultSet again = db->queryData("select cName from t order by id");
    ASSERT_TRUE(again.next());
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_FALSE(again.next());
    db->reopen();
    EXPECT_TRUE(db->isOpen());
    DBResultSet after = db->queryData("select count(*) from t");
    ASSERT_TRUE(after.next());
    EXPECT_EQ(after.intValue(0), 3);

    // Moving and closing early keep the connection usable.
    DBResultSet moved = std::move(after);
    // Closing before the last row releases the statement; the delete below shows that the
    // connection takes writes afterwards.
    moved.close();
    EXPECT_FALSE(moved.next());
    EXPECT_TRUE(db->execSql("delete from t where id = ?", {3}));
}

TEST_F(DBHelperTest, StatementsRunWhileAResultSetIsBeingRead)
{
    DBResultSet rs = db->queryData("select id, cName from t order by id");
    int seen = 0;
    // Both write paths run between two steps of the same open query. The update leaves id alone,
    // so the order of the rows being read does not shift and each is seen once.
    while (rs.next()) {
        ++seen;
        EXPECT_TRUE(db->execSql("update t set iQty = iQty + ? where id = ?", {10, rs.intValue("id")}));
        EXPECT_TRUE(db->execSqls({{"insert into u (cName) values (?)", {rs.stringValue("cName")}}}));
    }
    EXPECT_EQ(seen, 3);
    // The quantities 1, 2 and 3 each grow by 10, giving 11 + 12 + 13 = 36.
    EXPECT_EQ(scalar(path, "select sum(iQty) from t"), "36");
    EXPECT_EQ(count("u"), 3);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(DBHelperTest, VacuumShrinksTheFileEvenWithAResultSetOpen)
{
    ASSERT_TRUE(db->execSql("update t set bPic = ? where id = ?", {QByteArray(2 * 1024 * 1024, 'x'), 1}));
    // Setting the picture to NULL frees pages inside the file but does not make it smaller, so the
    // size taken next is still above 2 MiB.
    ASSERT_TRUE(db->execSql("update t set bPic = NULL"));
    const qint64 before = QFileInfo(path).size();
    DBResultSet open = db->queryData("select * from t");
    // SQLite refuses to vacuum while another statement is active on the same connection, so the
    // row must really be open for this test to mean anything.
    ASSERT_TRUE(open.next());
    db->vacuum();
    EXPECT_LT(QFileInfo(path).size(), before / 4);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(DBHelperTest, UnreportedOperations)
{
    db->execUpdata("insert into nope values (?)", {1});
    db->execUpdata("insert into u (cName) values (?)", {"plain"});
    EXPECT_EQ(count("u"), 1);
    // Square brackets quote the name here because it contains a double quote; dropTable has to
    // cope with that character by itself.
    ASSERT_TRUE(db->execSql("create table [odd\"name] (x)"));
    db->dropTable("odd\"name");
    db->dropTable("never_there");
    EXPECT_EQ(scalar(path, "select count(*) from sqlite_master where name = 'odd\"name'"), "0");
    QCoreApplication::processEvents();
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(DBHelperTest, AlertRaisedOffTheMainThreadIsShownOnIt)
{
    std::thread worker([this] {
        DBResultSet rs = db->queryData("select * from missing");
        EXPECT_FALSE(rs.next());
    });
    worker.join();
    // The alert belongs to the main thread and is only queued by the worker, so nothing is visible
    // until events are processed.
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(AlertView::topAlert()->thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(AlertView::topAlert()->title(), "执行SQL失败");
}

TEST_F(DBHelperTest, TransactionsOfTwoThreadsDoNotInterleave)
{
    constexpr int rounds = 60;
    // Atomic because both threads count into it. A statement that landed inside the other thread's
    // transaction could fail or vanish with its rollback; the first shows here, the second in the
    // row count below.
    std::atomic<int> failures{0};
    std::thread worker([&] {
        for (int i = 0; i < rounds; ++i)
            if (!db->execSql("insert into u (cName) values (?)", {QString("bg%1").arg(i)}))
                ++failures;
    });
    for (int i = 0; i < rounds; ++i) {
        if (!db->execSqls(QList<DBStatement>{{"insert into u (cName) values (?)", {QString("fg%1a").arg(i)}},
                                             {"insert into u (cName) values (?)", {QString("fg%1b").arg(i)}}}))
            ++failures;
        DBResultSet rs = db->queryData("select count(*) n from u");
        EXPECT_TRUE(rs.next());
    }
    worker.join();
    EXPECT_EQ(failures.load(), 0);
    // The worker adds one row a round and the main thread two: 60 + 120 = 180.
    EXPECT_EQ(count("u"), 3 * rounds);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(DBHelperTest, ReopenUnderABackgroundReaderEndsItsRowsSafely)
{
    std::atomic<bool> stop{false};
    std::atomic<int> rowsRead{0};
    std::thread reader([&] {
        while (!stop) {
            DBResultSet rs = db->queryData("select cName from t");
            while (rs.next())
                if (!rs.stringValue("cName").isNull())
                    ++rowsRead;
        }
    });
    for (int i = 0; i < 50; ++i)
        db->reopen();
    // The reopens may all be over before the reader has got a row, so this waits for at least one.
    // It must not be an ASSERT: returning early would destroy a joinable thread and end the
    // process.
    EXPECT_TRUE(waitUntil([&] { return rowsRead.load() > 0; }, 5000));
    stop = true;
    reader.join();
    EXPECT_GT(rowsRead.load(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

} // namespace

TEST_F(DBHelperTest, ATextOfMoreThanOneStatementIsRefusedWhole)
{
    // %1 is a fresh name for each run.
    const struct Case {
        const char* sql;
        bool runs;
    } cases[] = {
        {"insert into u (cName) values ('%1')", true},
        {"insert into u (cName) values ('%1');", true},
        {"insert into u (cName) values ('%1') ; ;\n\t ", true},
        {"insert into u (cName) values ('%1'); insert into u (cName) values ('%1x')", false},
        {"insert into u (cName) values ('%1');delete from t", false},
        {"insert into u (cName) values ('%1'); -- note", false},
    };
    int name = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const int rows = count("u");
        // The number goes up on each use, so a refusal comes from the shape of the text and not
        // from the unique constraint.
        EXPECT_EQ(db->execSql(QString::fromUtf8(c.sql).arg(++name)), c.runs);
        EXPECT_EQ(count("u"), rows + (c.runs ? 1 : 0));
        EXPECT_EQ(AlertView::topAlert() != nullptr, !c.runs);
        dismissAllAlerts();
        EXPECT_EQ(db->execSqls({DBStatement("insert into u (cName) values ('first')"), DBStatement(QString::fromUtf8(c.sql).arg(++name))}),
                  c.runs);
        // An accepted text adds one row through execSql and two through the list. A refused one
        // adds none, so 'first' must have been rolled back with it.
        EXPECT_EQ(count("u"), rows + (c.runs ? 3 : 0));
        // The same name is inserted again in the next round and would break the unique constraint
        // if it stayed.
        db->execSql("delete from u where cName = 'first'");
    }
    EXPECT_EQ(count("t"), 3);
}
