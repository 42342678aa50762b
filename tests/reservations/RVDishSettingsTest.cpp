// The reservation dish settings sheet on the demo data: every pane restores the dish row's
// stored choices, "完成" rewrites the row and its details with fresh ids in one transaction,
// the sheet works on the row it was given, and a failed save changes nothing.
#include "app/KOVAMenuAppDelegate.h"
#include "ordering/cells/AddOrder_MakeMeth_Cell.h"
#include "ordering/cells/AddOrder_Request_Cell.h"
#include "ordering/cells/AddOrder_Serveway_Cell.h"
#include "reservations/panes/Server_RVAddOrder_Count.h"
#include "reservations/panes/Server_RVAddOrder_MakeMethods.h"
#include "reservations/panes/Server_RVAddOrder_Request.h"
#include "reservations/panes/Server_RVAddOrder_ServerWay.h"
#include "reservations/screens/Server_RVAddInfo.h"
#include "reservations/screens/Server_RVAddInfoDelegate.h"
#include "platform/NavigationBar.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "support/DemoAppTest.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <memory>

using namespace kova;
using namespace kova::test;

namespace {

// Counts the sheet's reports to its delegate. The tests read the count to tell a completed save
// (1) from a refused one (0).
class Refreshes : public Server_RVAddInfoDelegate {
public:
    void refreshTable() override { ++count; }
    int count = 0;
};

// Each test starts from the same three rows of reservation RV1001, so the ids and quantities
// expected below can be worked out from SetUp. The detail types used throughout are 0 for taste, 1
// for request, 2 for making method and 3 for serve way. A type-2 detail with code '0' holds free
// text instead of a listed method.
class RVDishSettingsTest : public DemoAppTest {
protected:
    void SetUp() override
    {
        DemoAppTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on
        // half-filled tables. The deletes come first because the rows below use fixed ids.
        ASSERT_TRUE(db()->execSqls({
            "DELETE FROM Online_RV", "DELETE FROM Online_RVItem", "DELETE FROM Online_RVItemDetails",
            "INSERT INTO Online_RV (cPointName, cPointID, cRvID, cRemark, iRvState, iType) VALUES ('A01-大厅1', 'P01', 'RV1001', '0', 1, 2)",
            // 东坡肉 stands on rows 1 and 3; 米饭 (row 2) has a unit group of bowl and bucket.
            "INSERT INTO Online_RVItem VALUES (1, 1, 'I0001', '东坡肉', '100101', '份', 58, '', '', 1, 0, 'RV1001')",
            "INSERT INTO Online_RVItem VALUES (2, 2, 'I0071', '米饭', '400101', '碗', 2, '', '', 2, 1, 'RV1001')",
            "INSERT INTO Online_RVItem VALUES (3, 3, 'I0001', '东坡肉', '100101', '份', 58, '', '', 3, 0, 'RV1001')",
            // Ids with a gap: a count + 1 would give 3 again.
            "INSERT INTO Online_RVItemDetails VALUES (2, 2, '0101', '不辣', '0101', 0, 0)",
            "INSERT INTO Online_RVItemDetails VALUES (3, 3, '001', '加辣', '001', 2, 0)",
        }));
    }

    // Presents a new sheet for one row. The row id and the dish id are both needed: I0001 stands
    // on rows 1 and 3, so the dish alone would not say which row is meant.
    Server_RVAddInfo* openSheet(int rowID, const QString& itemID)
    {
        sheet = new Server_RVAddInfo();
        // The delegate and the three ids are set before the sheet is presented, so they are in
        // place when its panes are filled from the stored row.
        sheet->setDelegate(&refreshes);
        sheet->setCrvID("RV1001");
        sheet->setCItemID(itemID);
        sheet->setIRVItemId(rowID);
        sheet->setModalPresentationStyle(ViewController::FormSheet);
        window->rootViewController()->presentViewController(sheet, false);
        settle();
        return sheet;
    }
    // A row's details as "id type:code:name" in id order.
    QStringList details(int rowID) const
    {
        QStringList out;
        DBResultSet rs = db()->queryData("SELECT iRVItemDetailsID, iType, cCode, cName, cID FROM Online_RVItemDetails "
                                         "WHERE iRVItemID = ? ORDER BY iRVItemDetailsID",
                                         {rowID});
        while (rs.next()) {
            // Every detail carries its code twice, in cCode and in cID. Checking it here covers
            // each row a test reads, whether SetUp or the sheet wrote it.
            EXPECT_EQ(rs.stringValue(2), rs.stringValue(4));
            // The two strings go into one arg call, which fills %3 and %4 in a single pass. A
            // percent sign inside a code or name is therefore not taken for a placeholder.
            out << QString("%1 %2:%3:%4").arg(rs.intValue(0)).arg(rs.intValue(1)).arg(rs.stringValue(2), rs.stringValue(3));
        }
        return out;
    }
    QString row(int rowID) const
    {
        DBResultSet rs = db()->queryData("SELECT mQty, msQty, cUnitName, mStdPr FROM Online_RVItem WHERE iRVItemID = ?", {rowID});
        return rs.next() ? QString("%1/%2 %3 %4").arg(rs.doubleValue(0)).arg(rs.doubleValue(1)).arg(rs.stringValue(2)).arg(rs.doubleValue(3))
                         : QString("<none>");
    }
    // Total minus distinct ids is 0 when every detail has its own id; two rows sharing one id give
    // 1. DISTINCT leaves out NULL, so a missing id raises the result too. Without a result row it
    // returns -1, which also fails a comparison with 0.
    int duplicateIDs() const
    {
        DBResultSet rs = db()->queryData("SELECT COUNT(*) - COUNT(DISTINCT iRVItemDetailsID) FROM Online_RVItemDetails");
        return rs.next() ? rs.intValue(0) : -1;
    }
    // Joins the selected codes of all classes in class order. Taste and request are two panes of
    // the same type, so one helper reads both.
    static QStringList chosen(const Server_RVAddOrder_Request* pane)
    {
        QStringList out;
        for (const RequestClass& c : pane->requestClassList())
            out << c.selectedList;
        return out;
    }

    Refreshes refreshes;
    // A QPointer turns null when the sheet is deleted, so a test can ask after a save whether the
    // sheet still exists.
    QPointer<Server_RVAddInfo> sheet;
};

TEST_F(RVDishSettingsTest, EveryPaneRestoresTheRowsStoredChoices)
{
    // Row 2 already has taste 0101 from SetUp. With the rows added here it has two tastes, two
    // type-2 details and one each of serve way and request, so every pane has something to
    // restore.
    ASSERT_TRUE(db()->execSqls({
        "INSERT INTO Online_RVItemDetails VALUES (10, 2, '002', '免辣', '002', 2, 0)",
        "INSERT INTO Online_RVItemDetails VALUES (11, 2, '0', '少放葱', '0', 2, 0)",
        "INSERT INTO Online_RVItemDetails VALUES (12, 2, '02', '叫起', '02', 3, 0)",
        "INSERT INTO Online_RVItemDetails VALUES (13, 2, '0502', '打包', '0502', 1, 0)",
        "INSERT INTO Online_RVItemDetails VALUES (14, 2, '0202', '少油', '0202', 0, 0)",
        // Another row's choices stay out.
        "INSERT INTO Online_RVItemDetails VALUES (15, 1, '03', '加急', '03', 3, 0)",
    }));
    openSheet(2, "I0071");
    EXPECT_EQ(sheet->navItem()->title(), "米饭");
    // The count comes from mQty and the field below it from msQty. Row 2 stores 2 and 1, and the
    // fields show them with one decimal.
    EXPECT_EQ(sheet->countView()->edtItemCount()->text(), "2.0");
    EXPECT_EQ(sheet->countView()->edtItemZS()->text(), "1.0");
    EXPECT_EQ(sheet->countView()->unitArray().size(), 2);
    // Row 2 is stored with the unit 碗, which is entry 0 of the two units; the bucket is entry 1.
    EXPECT_EQ(sheet->countView()->unitPickerView()->selectedRowInComponent(0), 0);
    // Only 002 is listed as a method. The other type-2 detail has code '0', so its name goes to
    // the text field instead.
    EXPECT_EQ(sheet->makeMethView()->makewayList(), QStringList({"002"}));
    EXPECT_EQ(sheet->makeMethView()->texMakeText()->text(), "少放葱");
    EXPECT_EQ(sheet->servewayView()->cCode(), "02");
    // A stored serve way belongs to its row alone, so restoring it must leave the switch for the
    // whole reservation off.
    EXPECT_FALSE(sheet->servewayView()->bInAllOrder());
    EXPECT_EQ(chosen(sheet->tasteView()), QStringList({"0101", "0202"}));
    EXPECT_EQ(chosen(sheet->requestView()), QStringList({"0502"}));
    // Classes start closed even when they hold a stored choice, which is why tick() has to open
    // them before it looks for a row.
    for (const RequestClass& c : sheet->tasteView()->requestClassList())
        EXPECT_FALSE(c.bOpen) << c.cName.toStdString();
    const char* names[] = {"count", "makemeth", "serveway", "taste", "request"};
    for (int i = 0; i < 5; ++i) {
        // Segment numbers and pane numbers run in the same order as the names above, so 0 is the
        // count pane and 4 the request pane.
        sheet->segControlAction(i);
        settle();
        EXPECT_EQ(sheet->shownPane(), i);
        saveScreenshot(names[i]);
    }
}

// Ticks the row showing `code` in any open section of a pane's table.
template <class Cell, class Pane>
bool tick(Pane* pane, const QString& code)
{
    // Only a shown pane lays out its rows: show it as its segment would.
    for (QWidget* sibling : pane->parentWidget()->template findChildren<AddOrder_Info_Base*>(QString(), Qt::FindDirectChildrenOnly))
        sibling->setVisible(sibling == pane);
    // Lets the change of visibility take effect before the table is asked for its cells.
    QCoreApplication::processEvents();
    TableView* table = pane->tabView();
    // The taste and request panes start with every class closed: open them as a waiter would.
    if constexpr (std::is_same_v<Pane, Server_RVAddOrder_Request>) {
        // This branch is compiled only for the taste and request pane type, so the other panes
        // need no class list. Only closed classes are passed on, so one that is already open is
        // left as it is.
        for (int s = 0; s < table->numberOfSections(); ++s)
            if (!pane->requestClassList().at(s).bOpen)
                pane->requesClassOpened(s);
        QCoreApplication::processEvents();
    }
    for (int s = 0; s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            // The cast gives null for a missing cell or one of another type, and such a row is
            // passed over.
            auto* cell = qobject_cast<Cell*>(table->cellForRowAtIndexPath(IndexPath::forRow(r, s)));
            if (cell && cell->cCode() == code) {
                // Calls the selection handler directly in place of a mouse click. Selecting
                // toggles: a second tick on the same code takes the choice away again, which the
                // save test uses.
                pane->didSelectRowAtIndexPath(table, IndexPath::forRow(r, s));
                return true;
            }
        }
    // The callers assert the result, so a code that no row shows fails the test instead of passing
    // as a tick that did nothing.
    return false;
}

TEST_F(RVDishSettingsTest, SaveRewritesTheRowWithFreshIdsAndReopensAsSaved)
{
    openSheet(2, "I0071");
    sheet->countView()->edtItemCount()->setText("2.5");
    sheet->countView()->edtItemZS()->clear();   // the placeholder's 0
    sheet->countView()->didSelectRow(nullptr, 1, 0);   // the bucket
    // 003 is ticked before 001 on purpose. The saved ids and the reopened list both keep the order
    // of ticking, not the order of the codes.
    ASSERT_TRUE(tick<AddOrder_MakeMeth_Cell>(sheet->makeMethView(), "003"));
    ASSERT_TRUE(tick<AddOrder_MakeMeth_Cell>(sheet->makeMethView(), "001"));
    sheet->makeMethView()->texMakeText()->setText("切小块");
    ASSERT_TRUE(tick<AddOrder_Serveway_Cell>(sheet->servewayView(), "03"));
    ASSERT_TRUE(tick<AddOrder_Request_Cell>(sheet->tasteView(), "0101"));   // the stored one goes
    ASSERT_TRUE(tick<AddOrder_Request_Cell>(sheet->tasteView(), "0203"));
    ASSERT_TRUE(tick<AddOrder_Request_Cell>(sheet->requestView(), "0401"));
    ASSERT_TRUE(ui.tapButtonTitled("完成"));
    settle();
    // A closed sheet may be deleted already, unloaded or merely hidden; each of these counts as
    // closed. The null test must come first, because the other two use the pointer.
    EXPECT_TRUE(!sheet || !sheet->isViewLoaded() || !sheet->view()->isVisible());
    EXPECT_EQ(refreshes.count, 1);
    // The price changes with the unit: the row was 碗 at 2 and becomes 桶 at 15. The emptied free
    // count is stored as 0.
    EXPECT_EQ(row(2), "2.5/0 桶 15");
    // One past the highest id (3), consecutive, in the order of the steps; free text last.
    EXPECT_EQ(details(2), QStringList({"4 2:003:少油少盐", "5 2:001:加辣", "6 2:0:切小块", "7 3:03:加急", "8 0:0203:少糖", "9 1:0401:先上"}));
    // Row 3 held the highest id, 3, before the save and still holds it. The new ids start after
    // it, although row 2 gave up id 2.
    EXPECT_EQ(details(3), QStringList({"3 2:001:加辣"}));
    EXPECT_EQ(duplicateIDs(), 0);

    openSheet(2, "I0071");
    EXPECT_EQ(sheet->countView()->edtItemCount()->text(), "2.5");
    EXPECT_EQ(sheet->countView()->unitPickerView()->selectedRowInComponent(0), 1);
    EXPECT_EQ(sheet->makeMethView()->makewayList(), QStringList({"003", "001"}));
    EXPECT_EQ(sheet->makeMethView()->texMakeText()->text(), "切小块");
    EXPECT_EQ(sheet->servewayView()->cCode(), "03");
    EXPECT_EQ(chosen(sheet->tasteView()), QStringList({"0203"}));
    EXPECT_EQ(chosen(sheet->requestView()), QStringList({"0401"}));
    // Nothing chosen: the row keeps no details.
    ASSERT_TRUE(tick<AddOrder_MakeMeth_Cell>(sheet->makeMethView(), "003"));
    // 003 and 001 were both restored as ticked, so ticking each once more leaves no method.
    ASSERT_TRUE(tick<AddOrder_MakeMeth_Cell>(sheet->makeMethView(), "001"));
    sheet->makeMethView()->texMakeText()->clear();
    sheet->servewayView()->setCCode(QString());
    ASSERT_TRUE(tick<AddOrder_Request_Cell>(sheet->tasteView(), "0203"));
    ASSERT_TRUE(tick<AddOrder_Request_Cell>(sheet->requestView(), "0401"));
    // Calls the action directly; the button itself was pressed in the first save above.
    sheet->complete();
    settle();
    // The old details are deleted even when there is nothing to put in their place.
    EXPECT_TRUE(details(2).isEmpty());
}

TEST_F(RVDishSettingsTest, TheSheetWorksOnTheRowItWasGiven)
{
    // Row 3 is the second row of its dish: it is read, cleared and written, row 1 is untouched.
    ASSERT_TRUE(db()->execSql("INSERT INTO Online_RVItemDetails VALUES (7, 1, '002', '免辣', '002', 2, 0)"));
    openSheet(3, "I0001");
    // The quantity alone tells the two rows of the dish apart: row 3 holds 3 and row 1 holds 1.
    // The method does so as well, with 001 on row 3 and 002 on row 1.
    EXPECT_EQ(sheet->countView()->edtItemCount()->text(), "3.0");
    EXPECT_EQ(sheet->makeMethView()->makewayList(), QStringList({"001"}));
    ASSERT_TRUE(tick<AddOrder_MakeMeth_Cell>(sheet->makeMethView(), "002"));
    sheet->countView()->edtItemCount()->setText("4");
    sheet->complete();
    settle();
    // The highest id is now 7, on row 1, so the new ones are 8 and 9. The restored method keeps
    // its place before the newly ticked one.
    EXPECT_EQ(details(3), QStringList({"8 2:001:加辣", "9 2:002:免辣"}));
    EXPECT_EQ(details(1), QStringList({"7 2:002:免辣"}));
    EXPECT_EQ(row(3), "4/0 份 58");
    EXPECT_EQ(row(1), "1/0 份 58");
}

TEST_F(RVDishSettingsTest, ServeWayForTheWholeReservation)
{
    // Rows 1 and 2 start with a serve way and row 3 with none, so the first case shows both
    // replacing and adding.
    ASSERT_TRUE(db()->execSqls({"INSERT INTO Online_RVItemDetails VALUES (20, 1, '02', '叫起', '02', 3, 0)",
                                "INSERT INTO Online_RVItemDetails VALUES (21, 2, '02', '叫起', '02', 3, 0)"}));
    // The cases share one database, and each starts from what the one before left. The first gives
    // 01 to all three rows, the second removes it from all three, and the third writes 03 to row 2
    // only. Rows 1 and 3 are bare in the last result because of the second case, so the order
    // matters.
    struct Case {
        const char* name;
        int toggles;
        const char* code;
        QStringList serveWays;   // "row:code" of every type-3 detail
    } cases[] = {
        {"switch on, a way chosen", 1, "01", {"1:01", "2:01", "3:01"}},
        {"switch on, none chosen", 1, "", {}},
        {"switch toggled twice", 2, "03", {"2:03"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openSheet(2, "I0071");
        for (int i = 0; i < c.toggles; ++i)
            sheet->servewayView()->btnAll()->click();
        // An odd number of clicks leaves the switch on; two clicks bring it back to off.
        EXPECT_EQ(sheet->servewayView()->bInAllOrder(), c.toggles % 2 == 1);
        sheet->servewayView()->setCCode(c.code);
        sheet->complete();
        settle();
        QStringList ways;
        DBResultSet rs = db()->queryData("SELECT iRVItemID, cCode FROM Online_RVItemDetails WHERE iType = 3 ORDER BY iRVItemID");
        while (rs.next())
            ways << QString("%1:%2").arg(rs.intValue(0)).arg(rs.stringValue(1));
        EXPECT_EQ(ways, c.serveWays);
        // One save can write details for several rows here, and each of them needs an id of its
        // own.
        EXPECT_EQ(duplicateIDs(), 0);
    }
}

TEST_F(RVDishSettingsTest, AFailedSaveChangesNothingAndKeepsTheSheet)
{
    // The free text makes the last insert fail; the delete and the count update before it are undone.
    ASSERT_TRUE(db()->execSql("CREATE TRIGGER refuse BEFORE INSERT ON Online_RVItemDetails WHEN NEW.cName = 'boom' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    openSheet(3, "I0001");
    sheet->countView()->edtItemCount()->setText("9");
    // Gives the save a detail that goes in before the failing text: 001 and 002 are inserted
    // first, then 'boom' is refused. Undoing must therefore take back inserts as well.
    ASSERT_TRUE(tick<AddOrder_MakeMeth_Cell>(sheet->makeMethView(), "002"));
    sheet->makeMethView()->texMakeText()->setText("boom");
    sheet->complete();
    settle();
    EXPECT_EQ(ui.alertMessage(), "保存失败,请重试!");
    saveScreenshot("failed");
    EXPECT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(refreshes.count, 0);
    // The count is 3 again, not the 9 typed in, and the old detail still has its old id 3.
    EXPECT_EQ(row(3), "3/0 份 58");
    EXPECT_EQ(details(3), QStringList({"3 2:001:加辣"}));
    // Stops the test if the sheet has been deleted, since the lines below use it.
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->view()->isVisible());
    // Once the cause is gone the same sheet saves.
    sheet->makeMethView()->texMakeText()->setText("少放葱");
    sheet->complete();
    settle();
    // The ids start at 4, one past the 3 that is still stored, so the failed attempt has used up
    // none.
    EXPECT_EQ(details(3), QStringList({"4 2:001:加辣", "5 2:002:免辣", "6 2:0:少放葱"}));
    // The 9 was typed before the failure and not again, so the sheet has kept the user's input.
    EXPECT_EQ(row(3), "9/0 份 58");
}

TEST_F(RVDishSettingsTest, ARowThatIsGoneShowsNoPaneAndSavesOnlyTheClearing)
{
    // No row has id 9, though the dish exists. The sheet opens without a title and without a count
    // pane, and completing it must cope with the missing panes.
    openSheet(9, "I0001");
    EXPECT_TRUE(sheet->navItem()->title().isEmpty());
    EXPECT_EQ(sheet->countView(), nullptr);
    sheet->complete();
    settle();
    EXPECT_EQ(refreshes.count, 1);
    // Row 3 has the same dish and keeps its one detail, so the clearing goes by row id, not by
    // dish.
    EXPECT_EQ(details(3).size(), 1);
}

} // namespace
