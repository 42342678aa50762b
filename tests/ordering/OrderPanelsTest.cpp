// The side panels of the add-dishes screen on the demo menu: the class panel's first report
// without a tap, choices and collapsing, the custom class panel's order-line badges, the type
// panel's numbers, and the ranking rows.
#include "support/SettingsFixture.h"
#include "ordering/cells/Server_AddOrder_Pad_SmallClassCell.h"
#include "ordering/cells/Server_AddOrder_RankCell.h"
#include "ordering/cells/Server_AddOrder_SmallClassCell.h"
#include "ordering/cells/Server_AddOrder_Type_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder_Class.h"
#include "ordering/screens/Server_AddOrder_Pad_Class.h"
#include "ordering/screens/Server_AddOrder_Rank.h"
#include "ordering/screens/Server_AddOrder_Type.h"
#include "platform/TableView.h"
#include "system/DBHelper.h"
#include <QLabel>
#include <QPushButton>

namespace kova::test {
namespace {

// One recorder serves all the side panels, so show() can hand the same object to whichever panel a
// test opens. Callbacks only append, which lets a test check how often a panel reported as well as
// what it said. Both class panels end up in classes, where id and info are joined by a bar, as in
// "C2002|>>凉菜卤味>>卤味 [n]".
struct Reports : OrderClassDelegate, ServerOrderClassDelegate, OrderTypeDelegate, ItemRankDelegate {
    QStringList classes;
    QList<int> types;
    QStringList ranks;
    void classSelected(const QString& id, const QString& info) override { classes << id + "|" + info; }
    void typeSelected(int type, const QString& info) override
    {
        // A type report is expected to carry no info text; checking it in the callback covers each
        // report without a line in the test.
        EXPECT_TRUE(info.isEmpty());
        types << type;
    }
    void itemRank(const QString& id) override { ranks << id; }
};

class OrderPanelsTest : public SettingsUiTest {
protected:
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        sys()->setLoginMode(KOVASystem::LoginDemo);
    }
    void TearDown() override
    {
        // The panel goes first, while the root view that holds its view and the system it reads
        // are still there.
        panel.reset();
        SettingsUiTest::TearDown();
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    // The assertion leaves only this helper. When the SQL fails the test is marked as failed, but
    // the lines after the call still run.
    void exec(const QString& sql) { ASSERT_TRUE(db()->execSql(sql)) << sql.toStdString(); }
    // Gives the first column of the first row. A query without rows gives -1, which no COUNT(*)
    // can return, so it cannot pass for an empty table.
    int count(const QString& sql) const
    {
        DBResultSet rs = db()->queryData(sql);
        return rs.next() ? rs.intValue(0) : -1;
    }
    // Puts a panel where the add-dishes screen does (x 0, y 40 of its side area).
    template <class Panel> Panel* show()
    {
        auto* p = new Panel;
        // The fixture owns the panel from here on, and a panel from an earlier show() is
        // destroyed. The returned pointer is good until the next show() or TearDown().
        panel.reset(p);
        // The delegate is set before the view is asked for and shown, so that a report the panel
        // makes by itself while loading is not lost.
        p->setDelegate(&reports);
        QWidget* v = p->view();
        v->setParent(root()->view());
        // 128 is the area's top at 88 plus the 40 named above; the panel ends at 128 + 640 = 768.
        v->setGeometry(0, 128, 216, 640);
        v->show();
        settle();
        return p;
    }
    kova::TableView* table(const char* name) const { return ui.find<kova::TableView>(QString::fromLatin1(name)); }

    std::unique_ptr<BaseViewController> panel;
    // Members are destroyed in reverse order, so reports would go before the panel that points to
    // it. TearDown() prevents this by resetting the panel first.
    Reports reports;
};

TEST_F(OrderPanelsTest, ClassPanelReportsItsFirstSmallClassOnceWithoutATap)
{
    auto* p = show<Server_AddOrder_Class>();
    // The number in brackets is compared with a live count, so adding a dish to the class does not
    // break the test.
    const int dishes = count("SELECT COUNT(*) FROM KVB_Item WHERE cItemClasID = 'C1001'");
    // Comparing the whole list proves two things at once: the text is right and there was exactly
    // one report.
    ASSERT_EQ(reports.classes, QStringList{QStringLiteral("C1001|>>热菜>>招牌菜 [%1]").arg(dishes)});
    EXPECT_EQ(p->cItemClasID(), "C1001");
    EXPECT_EQ(p->bigClasArray().size(), 6);
    EXPECT_EQ(p->bigClasArray().first().iSmallClassCount, 4);
    saveScreenshot("class-panel");
    // Redrawing reports nothing more.
    p->ItemClassTable()->reloadData();
    settle();
    EXPECT_EQ(reports.classes.size(), 1);

    // A tap reports the class, moves the mark; a second tap reports it again.
    ASSERT_TRUE(p->ItemClassTable()->tapRowAtIndexPath(IndexPath::forRow(1, 1)));
    settle();
    const int braised = count("SELECT COUNT(*) FROM KVB_Item WHERE cItemClasID = 'C2002'");
    EXPECT_EQ(reports.classes.last(), QStringLiteral("C2002|>>凉菜卤味>>卤味 [%1]").arg(braised));
    auto* marked = static_cast<Server_AddOrder_SmallClassCell*>(p->ItemClassTable()->cellForRowAtIndexPath(IndexPath::forRow(1, 1)));
    ASSERT_NE(marked, nullptr);
    // isHidden() gives the mark's own state, while isVisible() would also depend on the widgets
    // around it.
    EXPECT_FALSE(marked->imgSelected->isHidden());
    auto* first = static_cast<Server_AddOrder_SmallClassCell*>(p->ItemClassTable()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->imgSelected->isHidden());
    p->ItemClassTable()->tapRowAtIndexPath(IndexPath::forRow(1, 1));
    settle();
    // Three reports: the one made on opening, the first tap and the repeated tap on the same row.
    EXPECT_EQ(reports.classes.size(), 3);

    // Closing and opening a big class keeps the choice.
    p->bigClassClosed(1);
    settle();
    // A closed big class keeps its section but has no rows. The chosen row is gone from the table
    // for that time, so the choice has to live in the panel and not in the cell; the checks below
    // expect C2002 still chosen and no fourth report.
    EXPECT_EQ(p->ItemClassTable()->numberOfRowsInSection(1), 0);
    p->bigClassOpened(1);
    settle();
    EXPECT_EQ(p->ItemClassTable()->numberOfRowsInSection(1), 2);
    EXPECT_EQ(p->cItemClasID(), "C2002");
    EXPECT_EQ(reports.classes.size(), 3);
}

TEST_F(OrderPanelsTest, ClassPanelStartsOnTheFirstBigClassThatHasSmallClasses)
{
    // The first delete takes only the small classes below C10. Its heading stays, so there are
    // still 6 sections, and the first report moves on to C2001. A null first marks the case in
    // which the panel must stay silent.
    struct Case { const char* name; const char* sql; const char* first; int sections; } cases[] = {
        {"first big class empty", "DELETE FROM KVB_ItemClass WHERE cPItemClasID = 'C10'", "C2001", 6},
        {"no classes at all", "DELETE FROM KVB_ItemClass", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sys()->setLoginMode(KOVASystem::LoginDemo);
        exec(QString::fromLatin1(c.sql));
        // Reports of the previous case are dropped, since the size check below expects just the
        // one from the new panel.
        reports.classes.clear();
        auto* p = show<Server_AddOrder_Class>();
        EXPECT_EQ(p->ItemClassTable()->numberOfSections(), c.sections);
        if (c.first) {
            ASSERT_EQ(reports.classes.size(), 1);
            EXPECT_TRUE(reports.classes.first().startsWith(QString::fromLatin1(c.first) + "|"));
            EXPECT_EQ(p->bigClasIndex(), 0);
            EXPECT_EQ(p->smallClasIndex(), 0);
        } else {
            EXPECT_TRUE(reports.classes.isEmpty());
            EXPECT_TRUE(p->cItemClasID().isEmpty());
        }
    }
}

TEST_F(OrderPanelsTest, CustomClassPanelCountsOrderLinesOfEveryOrder)
{
    ItemOrder current(sys());
    current.addItemByID("I0001");     // 东坡肉, class C1001
    current.addItemByID("I0002");
    // The second order gets its own number, so that the line added through other belongs to a
    // different order than the two lines of current.
    exec("INSERT INTO KVB_Order(cOrderNO, cPointCode, cPointName, iLockFlg) VALUES ('20261201-100000', 'A01', '大厅01', 0)");
    ItemOrder other(sys());
    other.refreshOrderNO("20261201-100000");
    other.addItemByID("I0003");
    const int lines = count("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cItemClasID = 'C1001'");
    // current alone holds two lines. With fewer than three in the class, the badge could not show
    // whether the other order was counted too.
    ASSERT_GE(lines, 3);

    auto* p = show<Server_AddOrder_Pad_Class>();
    // The panel should open on the level 2 class with the lowest cCode, so the expected id and
    // name are read in that order.
    DBResultSet first = db()->queryData("SELECT cItemClasID, cName FROM KVB_PadItemClass_Custom WHERE iLevel = 2 ORDER BY cCode LIMIT 1");
    ASSERT_TRUE(first.next());
    const QString firstID = first.stringValue(0), firstName = first.stringValue(1);
    first.close();
    ASSERT_EQ(reports.classes.size(), 1);
    EXPECT_TRUE(reports.classes.first().startsWith(firstID + "|>>全部分类>>" + firstName + " ["));
    EXPECT_EQ(p->ItemClassTable()->numberOfRowsInSection(0), count("SELECT COUNT(*) FROM KVB_PadItemClass_Custom WHERE iLevel = 2"));
    for (TableViewCell* c : p->ItemClassTable()->visibleCells()) {
        auto* cell = static_cast<Server_AddOrder_Pad_SmallClassCell*>(c);
        SCOPED_TRACE(cell->cItemClasID.toStdString());
        // The query has no condition on the order number, which is what makes the badge a total
        // over the orders.
        const int expected = count(QStringLiteral("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cItemClasID = '%1'").arg(cell->cItemClasID));
        // Label and badge picture appear and vanish together; a class without lines shows neither,
        // not a zero.
        EXPECT_EQ(!cell->lblCount->isHidden(), expected != 0);
        EXPECT_EQ(!cell->imgCount->isHidden(), expected != 0);
        if (expected != 0) {
            EXPECT_EQ(cell->lblCount->text(), QString::number(expected));
        }
    }
    saveScreenshot("custom-class-panel");
    // A tap on the chosen class reports it again.
    p->ItemClassTable()->tapRowAtIndexPath(IndexPath::forRow(0, 0));
    settle();
    // One report from opening the panel and one from the tap, although the tap did not change the
    // class.
    EXPECT_EQ(reports.classes.size(), 2);
}

TEST_F(OrderPanelsTest, TypePanelReportsTypeNumbersFromItsButtonsOnly)
{
    auto* p = show<Server_AddOrder_Type>();
    // The type numbers do not follow the rows: row 1 sends 5, row 2 sends 2 and row 5 sends 6.
    // That is why row and type are listed separately.
    struct Case { int row; const char* caption; int type; } cases[] = {
        {0, "推荐", 1}, {1, "促销", 5}, {2, "新菜", 2}, {3, "套餐", 3}, {4, "时价", 4}, {5, "限量", 6}, {6, "临时菜", 7}, {7, "沽清", 8},
    };
    ASSERT_EQ(p->tabView()->numberOfRowsInSection(0), 8);
    saveScreenshot("type-panel");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        auto* cell = static_cast<Server_AddOrder_Type_Cell*>(p->tabView()->cellForRowAtIndexPath(IndexPath::forRow(c.row, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->btnType->text(), QString::fromUtf8(c.caption));
        // The button itself is clicked, not the row, because the report hangs on the button. The
        // click also moves the highlight to its row.
        cell->btnType->click();
        settle();
        EXPECT_EQ(reports.types.last(), c.type);
        EXPECT_EQ(p->iSelectedIndex(), c.row);
    }
    // Beside the button: the highlight moves, nothing is reported.
    const int before = int(reports.types.size());
    // The row handler is called directly in place of a tap beside the button. The loop ended on
    // row 7, so an index of 2 afterwards is a real move.
    p->didSelectRowAtIndexPath(p->tabView(), IndexPath::forRow(2, 0));
    settle();
    EXPECT_EQ(p->iSelectedIndex(), 2);
    EXPECT_EQ(reports.types.size(), before);
    auto* lit = static_cast<Server_AddOrder_Type_Cell*>(p->tabView()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
    EXPECT_FALSE(lit->imgBg->isHidden());
}

TEST_F(OrderPanelsTest, RankingRowsFollowTheViewsAndReportTheDish)
{
    auto* p = show<Server_AddOrder_Rank>();
    EXPECT_EQ(p->titleForHeaderInSection(p->tabView(), 0), "本周排行 TOP 10");
    EXPECT_EQ(p->titleForHeaderInSection(p->tabView(), 1), "本月排行 TOP 10");
    // Section 0 is the week and section 1 the month, each with as many rows as its database view.
    EXPECT_EQ(p->tabView()->numberOfRowsInSection(0), count("SELECT COUNT(*) FROM ItemRanking_WK"));
    EXPECT_EQ(p->tabView()->numberOfRowsInSection(1), count("SELECT COUNT(*) FROM ItemRanking_MM"));
    auto* top = static_cast<Server_AddOrder_RankCell*>(p->tabView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_NE(top, nullptr);
    // The rank is the row number plus one: row 0 shows "1" and row 2, checked below, shows "3".
    EXPECT_EQ(top->lblRow->text(), "1");
    EXPECT_EQ(top->lblName->text(), "东坡肉");
    // Compared as a number, so the test does not depend on how many decimals the label shows.
    EXPECT_EQ(top->lblCount->text().toDouble(), 86);
    auto* third = static_cast<Server_AddOrder_RankCell*>(p->tabView()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->lblRow->text(), "3");
    saveScreenshot("ranking-panel");
    p->tabView()->tapRowAtIndexPath(IndexPath::forRow(0, 0));
    settle();
    // The ranking reports the dish's cItemID, not its cCode.
    EXPECT_EQ(reports.ranks, QStringList{"I0001"});

    // Empty rankings: both headings, no rows.
    exec("DELETE FROM KVB_ItemRanking");
    // The delete goes straight to the database, past the panel; this call makes the panel show the
    // new state.
    p->btnTypeClicked();
    settle();
    EXPECT_EQ(p->tabView()->numberOfSections(), 2);
    EXPECT_EQ(p->tabView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(p->tabView()->numberOfRowsInSection(1), 0);
}

} // namespace
} // namespace kova::test
