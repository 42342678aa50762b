/*
 * Checks KOVASystem settings against their rows in the Settings table, both through the accessors
 * and by querying the database directly. Three tables pair a row ID with its reader and writer,
 * and the first two tests run through all of them. The other tests cover single rows, changes made
 * through a second connection, a restart, and a table that has been dropped. Row counts are
 * checked along the way because a read can insert a row, and a later write must then update it
 * rather than add another.
 */
#include "support/SystemFixture.h"

using kova::AlertView;
using namespace kova::test;

namespace {

// Member pointers let one loop drive many settings; they are called on the object returned by
// sys().
struct BoolRow {
    int id;
    bool (KOVASystem::*read)();
    bool (KOVASystem::*write)(bool);
    bool def;
};
struct IntRow {
    int id;
    int (KOVASystem::*read)();
    bool (KOVASystem::*write)(int);
    // The value expected from the first read, which must also be stored in iValue.
    int def;
};
// No default field is needed, as the text settings all start out empty.
struct TextRow {
    int id;
    QString (KOVASystem::*read)();
    bool (KOVASystem::*write)(const QString&);
};

// With the two tables below this covers IDs 3 to 24 without a gap or a duplicate: 15 boolean, 4
// integer and 3 text rows. The row totals in the tests rely on that.
const BoolRow kBoolRows[] = {
    {5, &KOVASystem::r_AutuRefreshPoint, &KOVASystem::w_AutuRefreshPoint, false},
    {6, &KOVASystem::r_AutuPointCode, &KOVASystem::w_AutuPointCode, false},
    {9, &KOVASystem::r_ShowTitleBar, &KOVASystem::w_ShowTitleBar, true},
    {12, &KOVASystem::r_ShowPointCode, &KOVASystem::w_ShowPointCode, true},
    {14, &KOVASystem::r_FastAddOrder, &KOVASystem::w_FastAddOrder, true},
    {15, &KOVASystem::r_ItemMoreSelect, &KOVASystem::w_ItemMoreSelect, false},
    {16, &KOVASystem::r_ItemRing, &KOVASystem::w_ItemRing, false},
    {17, &KOVASystem::r_ShowUnitInMenu, &KOVASystem::w_ShowUnitInMenu, false},
    {18, &KOVASystem::r_ClassSelectType, &KOVASystem::w_ClassSelectType, true},
    {19, &KOVASystem::r_OnlineOrderVoice, &KOVASystem::w_OnlineOrderVoice, true},
    {20, &KOVASystem::r_SetMealRequest, &KOVASystem::w_SetMealRequest, false},
    {21, &KOVASystem::r_ShowAddOrderCount, &KOVASystem::w_ShowAddOrderCount, true},
    {22, &KOVASystem::r_ShowCustomerMode, &KOVASystem::w_ShowCustomerMode, false},
    {23, &KOVASystem::r_AddOrderMode, &KOVASystem::w_ShowAddOrderMode, false},
    {24, &KOVASystem::r_OpenDemo, &KOVASystem::w_OpenDemo, false},
};
const IntRow kIntRows[] = {
    {4, &KOVASystem::r_ColCount, &KOVASystem::w_ColCount, 3},
    {10, &KOVASystem::r_Col3FontSize, &KOVASystem::w_Col3FontSize, 16},
    {11, &KOVASystem::r_Col4FontSize, &KOVASystem::w_Col4FontSize, 14},
    {13, &KOVASystem::r_OrderStyle, &KOVASystem::w_OrderStyle, 0},
};
const TextRow kTextRows[] = {
    {3, &KOVASystem::r_DevCode, &KOVASystem::w_DevCode},
    {7, &KOVASystem::r_PointCode, &KOVASystem::w_PointCode},
    {8, &KOVASystem::r_PointName, &KOVASystem::w_PointName},
};

class SettingsStoreTest : public SystemTest {
protected:
    QString settings() const { return sys()->SettingDB(); }
    QString row(int id, const char* column) const
    {
        return scalar(settings(), QString("select %1 from Settings where ID = %2").arg(column).arg(id));
    }
    // A result that is not a number would become 0 here, the same as no rows.
    int rows(int id) const { return scalar(settings(), QString("select count(*) from Settings where ID = %1").arg(id)).toInt(); }
    int allRows() const { return scalar(settings(), "select count(*) from Settings").toInt(); }
};

TEST_F(SettingsStoreTest, ReadingAMissingRowInsertsItsDefault)
{
    // The table has to start empty, or the first reads would find rows instead of inserting them.
    EXPECT_EQ(allRows(), 0);
    for (const BoolRow& r : kBoolRows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ((sys()->*r.read)(), r.def);
        EXPECT_EQ(rows(r.id), 1);
        EXPECT_EQ(row(r.id, "bValue"), r.def ? "1" : "0");
        // A boolean setting fills only its own column; iValue stays without a value.
        EXPECT_EQ(row(r.id, "iValue"), "");
        // The second read must find the row just inserted, so the count stays at 1.
        EXPECT_EQ((sys()->*r.read)(), r.def);
        EXPECT_EQ(rows(r.id), 1);
    }
    for (const IntRow& r : kIntRows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ((sys()->*r.read)(), r.def);
        EXPECT_EQ(row(r.id, "iValue"), QString::number(r.def));
        EXPECT_EQ((sys()->*r.read)(), r.def);
        EXPECT_EQ(rows(r.id), 1);
    }
    for (const TextRow& r : kTextRows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ((sys()->*r.read)(), "");
        // A NULL also reads back as an empty string, so the column type is what proves that real
        // empty text was stored.
        EXPECT_EQ(scalar(settings(), QString("select typeof(cValue) from Settings where ID = %1").arg(r.id)), "text");
        EXPECT_EQ(rows(r.id), 1);
    }
    // 15 + 4 + 3 = 22 rows, one for each setting read.
    EXPECT_EQ(allRows(), int(std::size(kBoolRows) + std::size(kIntRows) + std::size(kTextRows)));
    EXPECT_EQ(rows(1), 0);
    EXPECT_EQ(rows(2), 0);
    // A missing row is a normal case and must not raise an alert.
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(SettingsStoreTest, WritesBeforeAndAfterTheFirstRead)
{
    // Every other row is written before it was read, the rest after.
    int n = 0;
    for (const BoolRow& r : kBoolRows) {
        SCOPED_TRACE(r.id);
        // The counter runs on through all three loops: the boolean rows use 0 to 14, so the first
        // integer row gets 15 and is read first, and the first text row gets 19.
        if (n++ % 2)
            (sys()->*r.read)();
        // The opposite of the default goes first, since a write that did nothing would otherwise
        // pass.
        EXPECT_TRUE((sys()->*r.write)(!r.def));
        EXPECT_EQ((sys()->*r.read)(), !r.def);
        EXPECT_TRUE((sys()->*r.write)(r.def));
        EXPECT_EQ((sys()->*r.read)(), r.def);
        EXPECT_EQ(rows(r.id), 1);
    }
    for (const IntRow& r : kIntRows) {
        SCOPED_TRACE(r.id);
        if (n++ % 2)
            (sys()->*r.read)();
        // 9 differs from every integer default in the table.
        EXPECT_TRUE((sys()->*r.write)(9));
        EXPECT_EQ((sys()->*r.read)(), 9);
        EXPECT_EQ(rows(r.id), 1);
    }
    // The quote and the SQL text must come back unchanged as plain data; the row total at the end
    // shows that nothing was deleted.
    const QString hostile = "O'Brien'); DELETE FROM Settings; --";
    for (const TextRow& r : kTextRows) {
        SCOPED_TRACE(r.id);
        if (n++ % 2)
            (sys()->*r.read)();
        EXPECT_TRUE((sys()->*r.write)(hostile));
        EXPECT_EQ((sys()->*r.read)(), hostile);
        EXPECT_EQ(rows(r.id), 1);
    }
    EXPECT_EQ(allRows(), int(std::size(kBoolRows) + std::size(kIntRows) + std::size(kTextRows)));
}

TEST_F(SettingsStoreTest, EdgeCasesOfTheRows)
{
    // The writer and the reader have different names but share row 23.
    EXPECT_TRUE(sys()->w_ShowAddOrderMode(true));
    EXPECT_EQ(row(23, "bValue"), "1");
    EXPECT_TRUE(sys()->r_AddOrderMode());

    // This read inserts an empty row, so the write that follows has to replace its text and leave
    // a single row.
    EXPECT_EQ(sys()->r_DevCode(), "");
    EXPECT_TRUE(sys()->w_DevCode("D7"));
    EXPECT_EQ(rows(3), 1);
    EXPECT_EQ(sys()->r_DevCode(), "D7");

    EXPECT_EQ(sys()->r_OrderStyle(), 0);
    sys()->w_OrderStyle(3);
    EXPECT_EQ(sys()->r_OrderStyle(), 3);

    EXPECT_TRUE(sys()->w_PointName("A'1 \"包间\""));
    EXPECT_EQ(sys()->r_PointName(), "A'1 \"包间\"");
}

TEST_F(SettingsStoreTest, ValuesLiveInTheFileWithoutCache)
{
    sys()->w_ColCount(4);
    sys()->w_PointCode("T01");
    // Another writer is seen at once.
    DBHelper other(settings());
    // The values bind in order: iValue becomes 7 in the row with ID 4, replacing the 4 written
    // above.
    ASSERT_TRUE(other.execSql("update Settings set iValue = ? where ID = ?", {7, 4}));
    EXPECT_EQ(sys()->r_ColCount(), 7);
    // A NULL in a row's column reads as empty / 0.
    ASSERT_TRUE(other.execSql("update Settings set cValue = NULL where ID = ?", {7}));
    EXPECT_EQ(sys()->r_PointCode(), "");
    // A NULL value still counts as an existing row, so the read adds no second one.
    EXPECT_EQ(rows(7), 1);

    env().restart();
    EXPECT_EQ(sys()->r_ColCount(), 7);
    // Only rows 4 and 7 were touched, so a restart must neither add defaults for the other
    // settings nor lose these two.
    EXPECT_EQ(allRows(), 2);
    EXPECT_EQ(scalar(settings(), "select count(*) from sqlite_master where name = 'Settings'"), "1");
}

TEST_F(SettingsStoreTest, FailuresAreReportedAndTheDefaultReturned)
{
    sys()->w_ItemRing(true);
    DBHelper other(settings());
    // With the table gone, the reads and writes below fail inside SQL.
    other.dropTable("Settings");

    EXPECT_FALSE(sys()->w_ItemRing(true));
    QStringList titles;
    for (AlertView* a : AlertView::visibleAlerts())
        titles << a->title();
    // One failed call raises two alerts, and their order is part of the check.
    EXPECT_EQ(titles, QStringList({"执行SQL失败", "错误"}));
    // Without this the alerts of the failed write would be counted again for the read.
    dismissAllAlerts();

    // The default of this setting is true, so the result cannot be mistaken for a plain false
    // returned on failure.
    EXPECT_TRUE(sys()->r_FastAddOrder());
    titles.clear();
    for (AlertView* a : AlertView::visibleAlerts())
        titles << a->title();
    EXPECT_EQ(titles, QStringList({"执行SQL失败", "错误"}));
}

} // namespace
