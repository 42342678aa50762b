// execEach: one transaction with a savepoint per statement, each statement standing alone.
#include "system/DBHelper.h"
#include "support/SystemFixture.h"

using kova::AlertView;
using namespace kova::test;

namespace {

// Gives each test three rows and two constraints to break: a unique name and a quantity that may
// not be negative. The qty helper reads by path instead of through db, so it checks the file and
// not the helper's own view.
class DBHelperExecEachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = QDir(kova::Paths::documents()).filePath("each.db");
        makeDatabase(path, "create table u (id integer primary key, cName text unique, iQty integer check (iQty >= 0));"
                           "insert into u values (1, 'one', 1), (2, 'two', 2), (3, 'three', 3);");
        db = std::make_unique<DBHelper>(path);
    }
    void TearDown() override
    {
        db.reset();
        dismissAllAlerts();
    }
    QString qty(int id) { return scalar(path, QStringLiteral("select iQty from u where id = %1").arg(id)); }
    TempHome home;
    QString path;
    std::unique_ptr<DBHelper> db;
};

TEST_F(DBHelperExecEachTest, AFailingStatementIsUndoneAloneAndReported)
{
    const QString update = QStringLiteral("update u set iQty = ? where id = ?");
    // Statements one, three and six succeed, so the result is 3: it counts successes and does not
    // stop at the first failure.
    const int ok = db->execEach({{update, {10, 1}},
                                 {update, {-5, 2}},       // breaks the check
                                 {update, {30, 3}},
                                 {"update u set cName = 'one' where id = 3"}, // breaks the unique name
                                 {update, {40}},          // too few values
                                 {"insert into u values (4, 'four', 4)"}});
    EXPECT_EQ(ok, 3);
    EXPECT_EQ(qty(1), "10");
    EXPECT_EQ(qty(2), "2");
    // Row 3 keeps the 30 from the third statement although the fourth, on the same row, failed:
    // only the failing statement is undone.
    EXPECT_EQ(qty(3), "30");
    EXPECT_EQ(scalar(path, "select cName from u where id = 3"), "three");
    EXPECT_EQ(scalar(path, "select count(*) from u"), "4");
    // Each failure shows the statement's alert, as execSql does.
    EXPECT_EQ(AlertView::visibleAlerts().size(), 3);
    ASSERT_NE(AlertView::topAlert(), nullptr);
    EXPECT_EQ(AlertView::topAlert()->title(), QStringLiteral("错误"));
    // Nothing is left open: a later single statement runs as usual.
    dismissAllAlerts();
    EXPECT_TRUE(db->execSql(update, {7, 1}));
    EXPECT_EQ(qty(1), "7");
}

TEST_F(DBHelperExecEachTest, AnEmptyListAndAllGoodLists)
{
    EXPECT_EQ(db->execEach({}), 0);
    QList<DBStatement> many;
    // The ids cycle 1, 2, 3, so the last write to each row wins: 498 % 3 is 0 and goes to id 1,
    // 499 to id 2, and 497 to id 3.
    for (int i = 0; i < 500; ++i)
        many.append(DBStatement(QStringLiteral("update u set iQty = ? where id = ?"), {i, 1 + i % 3}));
    EXPECT_EQ(db->execEach(many), 500);
    EXPECT_EQ(qty(1), "498");
    EXPECT_EQ(qty(2), "499");
    EXPECT_EQ(qty(3), "497");
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

} // namespace
