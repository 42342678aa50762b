// The online reservation screen against the simulator's three reservations (channels 0, 1
// and 2): the list and its channel popover and search, the dish download, counts and
// deletion, totals and remark, closing; the reservation order book; demo mode.
#include "support/SimulatorBill.h"
#include "ReservationTestSupport.h"
#include "reservations/cells/Server_RVItemCell.h"
#include "reservations/cells/Server_RVItem_PointListCell.h"
#include "reservations/models/ItemOrderOnline.h"
#include "reservations/panes/Server_RVItem_PointList.h"
#include "reservations/screens/Server_RVAddInfo.h"
#include "reservations/screens/Server_RVAddOrder.h"
#include "reservations/screens/Server_RVAddOrder_FullRemark.h"
#include "reservations/screens/Server_RVAddOrder_Submit.h"
#include "reservations/screens/Server_RVItem.h"
#include "reservations/screens/Server_RvStyle.h"
#include "platform/TableView.h"
#include "platform/XmlElement.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace kova;
using namespace kova::test;

namespace {

// Drives the reservation screen and checks each step in three places: the stored tables, the
// widgets, and the requests the simulator received. A test first calls open(), which sets the
// screen pointer the helpers go through, then picks a list row with choose(), which waits for the
// dish reply. Reply numbers run on within a test, so a second choose() waits for reply 2. Many
// tests change the tables with SQL behind the screen and then call a refresh method to have them
// read again. The order book tests at the end leave the screen out and work on the same tables
// through ItemOrderOnline.
class ReservationScreenTest : public ReservationTest {
protected:
    // Counts the rows the list shows after channel and search filtering, so it can be lower than
    // the number of rows stored in Online_RV.
    int listRows() const { return list()->tabView()->numberOfRowsInSection(0); }
    // Gives an empty string when the row has no cell, so a search without hits can be compared
    // with "" like any other result.
    QString listPoint(int row) const
    {
        auto* cell = qobject_cast<Server_RVItem_PointListCell*>(list()->tabView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
        return cell ? cell->lblNo()->text() : QString();
    }
    // The row counts from 0 while dish ids count from 1: after a fresh download dishCell(1) is the
    // dish with id 2. The result is null when there is no such cell.
    Server_RVItemCell* dishCell(int row) const
    {
        return qobject_cast<Server_RVItemCell*>(screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    }
    // Reads the stored rows, not the table view. Row id 1 with quantity 2 and no free portion
    // becomes "1 CODE x2 free0", so section(' ', 2, 2) picks out "x2".
    QStringList dishes() const
    {
        QStringList out;
        DBResultSet rs = db()->queryData("SELECT iRVItemID, cItemCode, mQty, msQty FROM Online_RVItem ORDER BY iRVItemID");
        while (rs.next())
            out << QStringLiteral("%1 %2 x%3 free%4").arg(rs.intValue(0)).arg(rs.stringValue(1)).arg(rs.doubleValue(2)).arg(rs.doubleValue(3));
        return out;
    }
};

TEST_F(ReservationScreenTest, TheListShowsTheServersReservationsByChannelAndSearch)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(count("SELECT count(*) FROM Online_RV"), 3);
    EXPECT_EQ(listRows(), 3);
    EXPECT_EQ(listPoint(0), "TD20240001");
    EXPECT_TRUE(list()->btnStyle()->isVisible());
    EXPECT_EQ(list()->lblName()->text(), "全部▼");
    saveScreenshot(QStringLiteral("rv-list"));

    list()->btnStyleClicked();
    settle();
    auto* picker = qobject_cast<Server_RvStyle*>(list()->currentPopover()->contentViewController());
    // The picker is used directly below, so the test has to stop here if the popover holds
    // something else.
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->tableView()->numberOfRowsInSection(0), 4);
    saveScreenshot(QStringLiteral("rv-channel-popover"));
    // Rows: 全部, then channels 0, 1, 2.
    picker->didSelectRowAtIndexPath(picker->tableView(), IndexPath::forRow(3, 0));
    settle();
    EXPECT_EQ(list()->currentPopover(), nullptr);
    EXPECT_EQ(list()->lblName()->text(), "微信点餐▼");
    // Popover row 3 less the leading "全部" row gives channel 2.
    EXPECT_EQ(list()->iBillType(), 2);
    ASSERT_EQ(listRows(), 1);
    EXPECT_EQ(listPoint(0), "WX20240003");

    list()->btnStyleClicked();
    settle();
    // The first popover is gone once a row was chosen, so the picker must be fetched again from
    // the new one.
    picker = qobject_cast<Server_RvStyle*>(list()->currentPopover()->contentViewController());
    picker->didSelectRowAtIndexPath(picker->tableView(), IndexPath::forRow(0, 0));
    settle();
    EXPECT_EQ(list()->lblName()->text(), "全部▼");
    EXPECT_EQ(listRows(), 3);

    // A search text is bound, never spliced: a quote finds nothing and breaks nothing.
    struct Case { const char* text; int rows; const char* first; };
    // Matches are partial: the digits 1370000000 fit all three reservations, and one more digit,
    // 3, leaves only one. The last case, an empty text, brings all three back.
    for (const Case& c : {Case{"郑", 1, "HX20240002"}, Case{"13700000003", 1, "WX20240003"}, Case{"TD2024", 1, "TD20240001"},
                          Case{"1370000000", 3, "TD20240001"}, Case{"x' OR '1'='1", 0, ""}, Case{"", 3, "TD20240001"}}) {
        ui.type(QStringLiteral("tfSearch"), QString::fromUtf8(c.text));
        // The handler is also called directly, so the row counts below do not depend on typing
        // having called it.
        list()->searchTextChange(QString::fromUtf8(c.text));
        EXPECT_EQ(listRows(), c.rows) << c.text;
        EXPECT_EQ(listPoint(0), QString::fromUtf8(c.first)) << c.text;
    }
    // With a search set, the first shown row is the one reported.
    list()->searchTextChange(QStringLiteral("冯"));
    // Row 0 of the filtered list is RV0003, while row 0 of the full list is RV0001. The list must
    // look the row up among the shown reservations, not the stored ones.
    choose(0, 1);
    EXPECT_EQ(screen->cRVID(), "RV0003");
    EXPECT_EQ(list()->markedRVID(), "RV0003");
}

TEST_F(ReservationScreenTest, ARefreshReplacesTheReservationsAndOneChannelHidesTheFilter)
{
    ASSERT_TRUE(open());
    // Gives the channel change below something to clear: a chosen reservation with stored dishes.
    choose(0, 1);
    ASSERT_FALSE(dishes().isEmpty());
    // Choose the first channel, then the server drops every reservation but the third.
    list()->selecetCustomerStyle(0);
    // The dishes go as soon as the channel changes, before any request for a new list.
    EXPECT_TRUE(dishes().isEmpty());
    // This changes the simulator only; the terminal still stores three reservations until the
    // reload.
    server->state().cancelReservation(QStringLiteral("RV0001"));
    server->state().cancelReservation(QStringLiteral("RV0002"));
    list()->reloadTableViewDataSource();
    // Reply 1 was used up by open(), so the reload is the second.
    ASSERT_TRUE(answered(QStringLiteral("RVBill"), 2));
    EXPECT_FALSE(list()->reloading());
    // The reply replaces the stored list instead of adding to it: three rows become one.
    EXPECT_EQ(count("SELECT count(*) FROM Online_RV"), 1);
    // The screen and the list pane each hold the id of the chosen reservation, and both must be
    // emptied when the list is replaced.
    EXPECT_EQ(screen->cRVID(), "");
    EXPECT_EQ(list()->markedRVID(), "");
    // With a single reservation left there is only one channel, so the filter button and its label
    // disappear.
    EXPECT_FALSE(list()->btnStyle()->isVisible());
    EXPECT_FALSE(list()->lblName()->isVisible());
    // The channel chosen earlier stays in force.
    EXPECT_EQ(listRows(), 0);
    // The remaining reservation is not of channel 0, which is why no row was shown. The value 10
    // lifts the channel filter.
    list()->selecetCustomerStyle(10);
    EXPECT_EQ(listRows(), 1);
}

TEST_F(ReservationScreenTest, AFailedOrEmptyListReplyKeepsOrEmptiesTheReservations)
{
    ASSERT_TRUE(open());
    choose(0, 1);
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapCommand = QStringLiteral("RVBill");
    // The refused reply carries a bill of its own. If the bills were stored before Result is
    // looked at, RVX would turn up in Online_RV and the count of 3 below would not hold.
    server->faults().soapReply = QStringLiteral("<Response Result=\"0\"><Msg>预订服务暂不可用</Msg>"
                                                "<BillList><Bill RvID=\"RVX\" Type=\"3\"/></BillList></Response>");
    list()->reloadTableViewDataSource();
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_EQ(ui.alertMessage(), "预订服务暂不可用");
    EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
    // The alert has to be gone before the next reload, because that one is checked for showing
    // none.
    ui.answerAlert(QStringLiteral("确定"));
    settle();
    // The loading state must end on a refusal too, not just on success.
    EXPECT_FALSE(list()->reloading());
    EXPECT_EQ(count("SELECT count(*) FROM Online_RV"), 3);
    // A refused reload leaves the chosen reservation and its mark in the list as they were.
    EXPECT_EQ(screen->cRVID(), "RV0001");
    EXPECT_EQ(list()->markedRVID(), "RV0001");

    // The reply is still replaced for RVBill; only its text changes. Result 1 without a BillList
    // is a valid empty list, so it clears the tables and shows no alert.
    server->faults().soapReply = QStringLiteral("<Response Result=\"1\"><Msg></Msg></Response>");
    list()->reloadTableViewDataSource();
    // No alert will come, so the wait is on the loading flag. That works because the flag is
    // already set when reloadTableViewDataSource returns.
    ASSERT_TRUE(spinUntil([&] { return !list()->reloading(); }));
    EXPECT_FALSE(alertShown());
    EXPECT_EQ(count("SELECT count(*) FROM Online_RV"), 0);
    EXPECT_EQ(listRows(), 0);
    EXPECT_EQ(screen->cRVID(), "");
    EXPECT_TRUE(dishes().isEmpty());
}

TEST_F(ReservationScreenTest, ChoosingAReservationDownloadsItsDishesChargedInFull)
{
    ASSERT_TRUE(open());
    choose(1, 1);
    EXPECT_EQ(screen->cRVID(), "RV0002");
    EXPECT_EQ(screen->lblRVID()->text(), "RV0002");
    // The id must also have gone out in the request, not just onto the label.
    EXPECT_TRUE(lastDocument(QStringLiteral("RVItem")).contains(QStringLiteral("RV0002")));
    const QStringList rows = dishes();
    ASSERT_EQ(rows.size(), 2);
    // Ids from 1; no free portion is given away (the reply names none).
    EXPECT_TRUE(rows[0].startsWith("1 ") && rows[0].endsWith("x1 free0")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("2 ") && rows[1].endsWith("x2 free0")) << rows[1].toStdString();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    ASSERT_NE(dishCell(1), nullptr);
    EXPECT_EQ(dishCell(1)->lblNO()->text(), "2");
    EXPECT_EQ(dishCell(1)->lblCount()->text(), "2");
    // The expected total is worked out from the stored rows, so it follows the simulator's prices.
    // It leaves out making fees, so it fits only while the downloaded dishes carry none.
    DBResultSet rs = db()->queryData("SELECT sum(mQty * mStdPr) FROM Online_RVItem");
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(screen->sumMoney()->text(), QString::asprintf("您点了2道菜,合计金额:￥ %.2f   ", rs.doubleValue(0)));
    rs.close();
    EXPECT_EQ(screen->tvFullRemark()->text(), "");
    saveScreenshot(QStringLiteral("rv-screen"));

    // Another reservation replaces the dishes; an unknown one shows the server's message.
    choose(0, 2);
    // Two dishes, not four: the second download replaces the first.
    EXPECT_EQ(dishes().size(), 2);
    // The id is changed in the terminal's table only, so the simulator is asked for a reservation
    // it does not know. The list has to take the id from Online_RV when the row is chosen, or the
    // request would still name RV0003.
    db()->execSql("UPDATE Online_RV SET cRvID = 'RV9999' WHERE cRvID = 'RV0003'");
    list()->didSelectRowAtIndexPath(list()->tabView(), IndexPath::forRow(2, 0));
    ASSERT_TRUE(answered(QStringLiteral("RVItem"), 3));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_TRUE(ui.alertMessage().contains(QStringLiteral("RV9999")));
    // The dishes of the reservation chosen before must not stay behind when the new download
    // fails.
    EXPECT_TRUE(dishes().isEmpty());
    ui.answerAlert(QStringLiteral("确定"));
}

TEST_F(ReservationScreenTest, StepsChangeOnlyTheirRowAndDeletingTakesTheSettingsAlong)
{
    ASSERT_TRUE(open());
    choose(0, 1);
    // The same dish a second time, on row 3, with a making method on row 1.
    db()->execSql("INSERT INTO Online_RVItem (iRVItemID, iSno, cItemID, cItemName, cItemCode, cUnitName, mStdPr, cItemClasID, "
                  "cItemClasName, mQty, msQty, cRVID) SELECT 3, 3, cItemID, cItemName, cItemCode, cUnitName, mStdPr, cItemClasID, "
                  "cItemClasName, 4, 0, cRVID FROM Online_RVItem WHERE iRVItemID = 1");
    DBResultSet mo = db()->queryData("SELECT cCode, cName FROM KVB_MO LIMIT 1");
    ASSERT_TRUE(mo.next());
    const QString moCode = mo.stringValue(0);
    const QString moName = mo.stringValue(1);
    mo.close();
    // No columns are named, so the values follow the table's column order: detail id 1, then dish
    // row 1.
    db()->execSql("INSERT INTO Online_RVItemDetails VALUES (1, 1, ?, ?, ?, 2, 0)", {moCode, moName, moCode});
    // The rows were written behind the screen's back, so its table has to be read again before
    // cells are looked up.
    screen->refreshTable();
    settle();
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    Server_RVItemCell* first = dishCell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lbaRemark()->text(), moName);

    // Rows 1 and 3 hold the same dish, so the step must be stored by row id. Storing it by dish id
    // would change both.
    ui.tapWidget(first->btnInc());
    EXPECT_EQ(first->lblCount()->text(), "2");
    EXPECT_EQ(dishes()[0].section(' ', 2, 2), "x2");
    EXPECT_EQ(dishes()[2].section(' ', 2, 2), "x4"); // the other row of the dish stays

    ui.tapWidget(dishCell(2)->btnDec());
    EXPECT_EQ(dishes()[2].section(' ', 2, 2), "x3");
    EXPECT_EQ(dishes()[0].section(' ', 2, 2), "x2");

    // "-" at 1 asks; "取消" keeps the row, "确定" removes it with its settings.
    first = dishCell(0);
    // The count is 2 here: the first press makes it 1, and the second finds 1 and asks instead of
    // going down to 0.
    ui.tapWidget(first->btnDec());
    ui.tapWidget(first->btnDec());
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("确定要删除菜品[%1]吗？").arg(first->lblName()->text()));
    EXPECT_EQ(ui.alertButtons(), (QStringList{"确定", "取消"}));
    ui.answerAlert(QStringLiteral("取消"));
    settle();
    EXPECT_EQ(dishes().size(), 3);
    EXPECT_EQ(first->lblCount()->text(), "1");
    // The delete button asks as "-" does at a count of 1, and this time the answer is "确定".
    ui.tapWidget(dishCell(0)->btnDelete());
    ASSERT_TRUE(waitAlert());
    ui.answerAlert(QStringLiteral("确定"));
    settle();
    const QStringList left = dishes();
    ASSERT_EQ(left.size(), 2);
    EXPECT_TRUE(left[0].startsWith("2 "));
    EXPECT_TRUE(left[1].startsWith("3 ")); // the same dish on its other row stays
    // Settings are tied to a dish by row id alone, so any left behind would attach themselves to a
    // later dish that gets id 1.
    EXPECT_EQ(count("SELECT count(*) FROM Online_RVItemDetails WHERE iRVItemID = 1"), 0);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    // The text counts rows, not portions: row 3 alone has 3 portions, yet the two rows make 2.
    EXPECT_TRUE(screen->sumMoney()->text().startsWith(QStringLiteral("您点了2道菜")));
}

TEST_F(ReservationScreenTest, TotalsCountMakingFeesAndTheRemarkZeroMeansNone)
{
    ASSERT_TRUE(open());
    choose(0, 1);
    // Known prices replace the download. T9 has iRelateQtyFlg 1, so its fee of 5 is taken for each
    // of 3 portions, 15. T8 has 0, so its fee of 2 is taken once although the row has 2 portions.
    // T7 has iChgMode 1 and adds nothing despite its fee of 9. Dishes 38 and fees 17 make 55.
    db()->execSqls({{"DELETE FROM Online_RVItem", {}},
                    {"INSERT INTO Online_RVItem (iRVItemID, iSno, cItemID, cItemName, cItemCode, cUnitName, mStdPr, mQty, msQty, cRVID) "
                     "VALUES (1, 1, 'X1', '甲', 'C1', '份', 10, 3, 0, 'RV0001'), (2, 2, 'X2', '乙', 'C2', '份', 4, 2, 0, 'RV0001')",
                     {}},
                    {"INSERT INTO KVB_MO (cCode, cName, mMakeFee, iChgMode, iRelateQtyFlg) VALUES ('T9', '加工', 5, 2, 1), "
                     "('T8', '打包', 2, 2, 0), ('T7', '免费', 9, 1, 1)",
                     {}},
                    {"INSERT INTO Online_RVItemDetails VALUES (1, 1, 'T9', '加工', 'T9', 2, 0), (2, 2, 'T8', '打包', 'T8', 2, 0), "
                     "(3, 2, 'T7', '免费', 'T7', 2, 0)",
                     {}}});
    screen->refreshSumInfo();
    // 3 x 10 + 2 x 4, fees 5 x 3 + 2.
    EXPECT_EQ(screen->sumMoney()->text(), "您点了2道菜,合计金额:￥ 55.00  (其中含制作费:￥ 17.00) ");

    struct Case { const char* stored; const char* shown; };
    // Only the exact text "0" stands for no remark. "00加急" starts with zeros but is a real remark,
    // so the whole text must be compared, not a number read from it.
    for (const Case& c : {Case{"0", ""}, Case{"", ""}, Case{"不要香菜", "<不要香菜>"}, Case{"00加急", "<00加急>"}}) {
        db()->execSql("UPDATE Online_RV SET cRemark = ? WHERE cRvID = 'RV0001'", {QString::fromUtf8(c.stored)});
        screen->freshFullRemark();
        EXPECT_EQ(screen->tvFullRemark()->text(), QString::fromUtf8(c.shown)) << c.stored;
    }
    // A channel change drops the dishes and the remark of the reservation being handled.
    screen->RVRefreshRVItem();
    EXPECT_TRUE(dishes().isEmpty());
    // The remark is emptied in the table as well as on the label, while the reservation's own row
    // stays.
    EXPECT_EQ(count("SELECT count(*) FROM Online_RV WHERE cRvID = 'RV0001' AND cRemark = ''"), 1);
    EXPECT_EQ(screen->tvFullRemark()->text(), "");
}

TEST_F(ReservationScreenTest, WithoutAReservationAddAndSubmitAskForOneAndClosingEmptiesTheTables)
{
    ASSERT_TRUE(open());
    // Both buttons need a chosen reservation and give the same notice without one.
    for (const char* button : {"btnAddOrder", "btnSumbit"}) {
        ASSERT_TRUE(ui.tap(QString::fromLatin1(button)));
        ASSERT_TRUE(waitAlert());
        EXPECT_EQ(ui.alertTitle(), "注意");
        EXPECT_EQ(ui.alertMessage(), "预订单ID为空，请先选中预订单");
        ui.answerAlert(QStringLiteral("好的"));
        settle();
    }
    ASSERT_TRUE(ui.tap(QStringLiteral("btnFullRemark")));
    settle();
    // Unlike the other two, the remark button stays silent when no reservation is chosen.
    EXPECT_FALSE(alertShown());

    choose(0, 1);
    // The dish adding screen comes up over the screen for the chosen reservation.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    settle();
    auto* adding = qobject_cast<Server_RVAddOrder*>(top());
    ASSERT_NE(adding, nullptr);
    EXPECT_EQ(adding->cRVID(), "RV0001");
    adding->returnView();
    // The next tap is meant for the reservation screen, so the adding screen must have left first.
    ASSERT_TRUE(spinUntil([&] { return top() == screen.data(); }));

    ASSERT_TRUE(ui.tap(QStringLiteral("btnFullRemark")));
    settle();
    ASSERT_NE(screen->popover(), nullptr);
    EXPECT_NE(qobject_cast<Server_RVAddOrder_FullRemark*>(screen->popover()->contentViewController()), nullptr);
    EXPECT_EQ(screen->popover()->popoverContentSize(), Server_RVItem::FullRemarkSize);
    // The remark is stored before the success notice, because the handler reads it from Online_RV
    // for the label.
    db()->execSql("UPDATE Online_RV SET cRemark = '少盐' WHERE cRvID = 'RV0001'");
    screen->fullRemarkSuccess(screen->popover());
    settle();
    EXPECT_EQ(screen->popover(), nullptr);
    EXPECT_EQ(screen->tvFullRemark()->text(), "<少盐>");

    // Settings work on the row whose button was pressed; the submit dialog on the reservation.
    ASSERT_NE(dishCell(1), nullptr);
    ui.tapWidget(dishCell(1)->btnChange());
    settle();
    auto* sheet = qobject_cast<Server_RVAddInfo*>(top());
    ASSERT_NE(sheet, nullptr);
    // The second cell belongs to dish id 2; the sheet must get the row id, not the cell's position
    // 1.
    EXPECT_EQ(sheet->iRVItemId(), 2);
    sheet->dismissViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSumbit")));
    settle();
    auto* dialog = qobject_cast<Server_RVAddOrder_Submit*>(top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->presentationContainer()->size(), Server_RVItem::SubmitSize);
    dialog->dismissViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnClose")));
    settle();
    for (const char* table : {"Online_RV", "Online_RVItem", "Online_RVItemDetails"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))), 0) << table;
    // Closing may delete the screen at once or just hide it. The QPointer turns null in the first
    // case, so both are accepted.
    EXPECT_TRUE(screen.isNull() || !screen->view()->isVisible());
}

TEST_F(ReservationScreenTest, DemoModeNeverSendsAndAPullLoadsForThreeSeconds)
{
    sys()->setLoginMode(KOVASystem::LoginDemo);
    // No list reply comes in demo mode, so open() must not wait for one.
    ASSERT_TRUE(open(false));
    // The demo reservations that came with the data file stay as they are.
    const int stored = count("SELECT count(*) FROM Online_RV");
    // With nothing stored, the row comparisons below would also hold for an empty list.
    ASSERT_GT(stored, 0);
    advance(Server_RVItem_PointList::AutoRefreshDelayMs);
    settle();
    EXPECT_EQ(sent(QStringLiteral("RVBill")), 0);
    EXPECT_EQ(listRows(), stored);
    list()->reloadTableViewDataSource();
    EXPECT_TRUE(list()->reloading());
    // No reply can end the loading here, so the passing of DemoLoadingMs has to.
    advance(Server_RVItem_PointList::DemoLoadingMs);
    settle();
    EXPECT_FALSE(list()->reloading());
    EXPECT_EQ(sent(QStringLiteral("RVBill")), 0);
    EXPECT_EQ(listRows(), stored);
    saveScreenshot(QStringLiteral("rv-demo-list"));
}

TEST_F(ReservationScreenTest, ASubmittedReservationReachesTheBillChargedInFullAndLeavesTheList)
{
    ASSERT_TRUE(open());
    // The table name is read from the stored reservation, so this has to run before the submission
    // removes it.
    const QString table = openFirstReservationTable();
    ASSERT_FALSE(table.isEmpty());
    choose(0, 1);
    // Read before sending, while the dishes are still stored. Each entry ends in "/0", so the
    // comparison with the bill at the end also proves that no portion was free.
    const QStringList expected = downloadedDishes();
    ASSERT_EQ(expected.size(), 2);

    QString message;
    // A failed ASSERT inside the helper leaves the helper only; this wrapper makes the test stop
    // as well.
    ASSERT_NO_FATAL_FAILURE(submitReservation(message));
    // The list asks the server again, which no longer lists the reservation.
    ASSERT_TRUE(answered(QStringLiteral("RVBill"), 2));
    EXPECT_EQ(listRows(), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Online_RV WHERE cRvID = 'RV0001'"), 0);
    EXPECT_EQ(screen->tvFullRemark()->text(), "");

    // No free portion went out with the downloaded dishes.
    EXPECT_EQ(simulatorBillSummary(*server, table), expected);
}

// The order book.
class ReservationBookTest : public ReservationScreenTest {
protected:
    // Leaves one reservation, RV1, on a real table, with no dishes and no order rows, so ids and
    // counts in the tests start from nothing. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        ReservationScreenTest::SetUp();
        DBResultSet pt = db()->queryData("SELECT cPointID, cCode, cName FROM KVB_Point LIMIT 1");
        ASSERT_TRUE(pt.next());
        pointID = pt.stringValue(0);
        code = pt.stringValue(1);
        name = pt.stringValue(2);
        pt.close();
        // Both dishes must be on sale, because addItem refuses those sold out or stopped.
        DBResultSet item = db()->queryData("SELECT cItemID FROM ItemView WHERE iSelloutFlg = 0 AND iStopFlg = 0 LIMIT 2");
        while (item.next())
            items << item.stringValue(0);
        ASSERT_EQ(items.size(), 2);
        item.close();
        db()->execSqls({{"DELETE FROM Online_RV", {}}, {"DELETE FROM Online_RVItem", {}}, {"DELETE FROM Online_RVItemDetails", {}},
                        {"DELETE FROM KVB_Order", {}},
                        {"INSERT INTO Online_RV (cPointName, cPointID, cRvID, cRemark, iRvState, iType) VALUES ('x', ?, 'RV1', '0', 1, 0)",
                         {pointID}}});
    }
    QString pointID, code, name;
    QStringList items;
};

TEST_F(ReservationBookTest, OneOrderRowPerReservationWithItsTable)
{
    // Two books for the same number share one KVB_Order row: the second finds the row the first
    // made.
    ItemOrderOnline a(QStringLiteral("RV1"), sys());
    ItemOrderOnline b(QStringLiteral("RV1"), sys());
    EXPECT_EQ(a.OrderNO(), "RV1");
    EXPECT_EQ(a.PointID(), pointID);
    EXPECT_EQ(a.PointCode(), code);
    EXPECT_EQ(a.PointName(), name);
    EXPECT_FALSE(a.bLock());
    EXPECT_EQ(count("SELECT count(*) FROM KVB_Order WHERE cOrderNO = 'RV1'"), 1);
    a.lock();
    EXPECT_TRUE(a.bLock());
    // count() returns the first column of the first row, so this reads the lock flag itself, not a
    // number of rows.
    EXPECT_EQ(count("SELECT iLockFlg FROM KVB_Order WHERE cOrderNO = 'RV1'"), 1);
    ItemOrderOnline c(QStringLiteral("RV1"), sys());
    EXPECT_FALSE(c.bLock()); // a new book never reads the lock back

    // An unknown reservation still gets an order row, with an empty table code.
    ItemOrderOnline none(QStringLiteral("RV-unknown"), sys());
    EXPECT_EQ(none.PointCode(), "");
    EXPECT_EQ(count("SELECT count(*) FROM KVB_Order WHERE cOrderNO = 'RV-unknown' AND cPointCode = ''"), 1);
    // Moving an existing book to another number does read the stored lock, unlike making a new
    // one: RV1 was locked above.
    EXPECT_TRUE(none.refreshOrderNO(QStringLiteral("RV1")));
    EXPECT_TRUE(none.bLock());
    EXPECT_EQ(none.PointCode(), code);
}

TEST_F(ReservationBookTest, DishesDetailsAndDeletion)
{
    ItemOrderOnline book(QStringLiteral("RV1"), sys());
    EXPECT_EQ(book.newRVItemID(), 1);
    // addItem returns the id of the new row. Adding a dish again makes a new row instead of
    // raising the quantity, so the first dish ends up on rows 1 and 3.
    EXPECT_EQ(book.addItem(items[0]), 1);
    EXPECT_EQ(book.addItem(items[1]), 2);
    EXPECT_EQ(book.addItem(items[0]), 3);
    EXPECT_EQ(book.getSumCount(), 3);
    // Quantities are summed over the rows of the dish: 1 + 1.
    EXPECT_DOUBLE_EQ(book.getItemCount(items[0]), 2.0);
    EXPECT_TRUE(book.existsItemByItemID(items[1]));
    EXPECT_EQ(count("SELECT count(*) FROM Online_RVItem WHERE mQty = 1 AND msQty = 0 AND cRVID = 'RV1'"), 3);
    // An unknown dish returns the next id, 4, although nothing is stored, so the returned id does
    // not prove that the dish was added.
    EXPECT_EQ(book.addItem(QStringLiteral("no-such-dish")), 4);
    EXPECT_EQ(book.getSumCount(), 3);

    // Detail ids: the largest plus one, so a gap left by a deletion never repeats an id.
    EXPECT_EQ(book.getOnlineRVItemDetailsPrimaryKey(), 1);
    book.updateSOLDetail(1, 2, 1, QStringLiteral("M1"), QStringLiteral("红烧"), 0);
    // The third argument is the detail id. With ids 1 and 5 stored the next is 6; counting rows
    // would give 3.
    book.updateSOLDetail(3, 0, 5, QStringLiteral("T1"), QStringLiteral("微辣"), 0);
    EXPECT_EQ(book.getOnlineRVItemDetailsPrimaryKey(), 6);
    book.deleteItemInfoByRVItemID(3);
    // Row 3 held detail 5. Without it the largest id is 1, so the next is 2.
    EXPECT_EQ(book.getOnlineRVItemDetailsPrimaryKey(), 2);

    // Deleting a dish deletes its settings: the next dish on row id 1 starts clean.
    book.updateSOLDetail(2, 1, 2, QStringLiteral("R1"), QStringLiteral("加急"), 0);
    // The argument is the dish id, and every row of that dish goes: rows 1 and 3.
    book.deleteItemByCode(items[0]);
    EXPECT_EQ(book.getSumCount(), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Online_RVItemDetails WHERE iRVItemID IN (1, 3)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Online_RVItemDetails WHERE iRVItemID = 2"), 1);
    // Only row 2 is left and the next id is 3: the largest plus one, not the number of rows plus
    // one.
    EXPECT_EQ(book.newRVItemID(), 3);

    book.modifyItemCount(2, 2.5);
    // Free portions are cut to whole ones, so 1.7 is stored as 1 where rounding would give 2. The
    // ordinary quantity keeps its fraction, 2.5.
    book.modifyItemZS(2, 1.7);
    EXPECT_EQ(count("SELECT count(*) FROM Online_RVItem WHERE iRVItemID = 2 AND mQty = 2.5 AND msQty = 1"), 1);

    EXPECT_TRUE(book.deleteOrder());
    for (const char* sql : {"SELECT count(*) FROM Online_RV", "SELECT count(*) FROM Online_RVItem", "SELECT count(*) FROM Online_RVItemDetails",
                            "SELECT count(*) FROM KVB_Order"})
        EXPECT_EQ(count(QString::fromLatin1(sql)), 0) << sql;
}

TEST_F(ReservationBookTest, SoldOutAndStoppedDishesAreRefused)
{
    // The first dish is both sold out and stopped, and its message below shows that sold out is
    // looked at first.
    db()->execSql("UPDATE KVB_Item SET iSelloutFlg = 1, iStopFlg = 1 WHERE cItemID = ?", {items[0]});
    db()->execSql("UPDATE KVB_Item SET iStopFlg = 1 WHERE cItemID = ?", {items[1]});
    ItemOrderOnline book(QStringLiteral("RV1"), sys());
    struct Case { int item; const char* message; };
    for (const Case& c : {Case{0, "该菜品已经沽清"}, Case{1, "该菜品已经停用"}}) {
        // A refused dish uses up no id, so both rounds get 1. The call returns while its alert is
        // still waiting for an answer.
        EXPECT_EQ(book.addItem(items[c.item]), 1);
        ASSERT_TRUE(waitAlert());
        EXPECT_EQ(ui.alertTitle(), "抱歉");
        EXPECT_EQ(ui.alertMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(ui.alertButtons(), (QStringList{"好的", "取消"}));
        ui.answerAlert(QStringLiteral("好的"));
        settle();
    }
    EXPECT_EQ(book.getSumCount(), 0);
}

} // namespace
