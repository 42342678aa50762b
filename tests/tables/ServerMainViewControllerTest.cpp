// The waiter main screen against the simulator: state refresh and its timing, the grid, the
// badges, the area and state filters, the current table, demo mode, the update button.
#include "TablesTestSupport.h"
#include "tables/cells/DTableStateCell.h"
#include "tables/cells/DTableStateView.h"
#include "tables/models/Server_RVTips.h"
#include "tables/screens/ServerMainViewController.h"
#include "ui/widgets/ZUNRefreshTableHeaderView.h"
#include "update/DB_Update.h"
#include "platform/Controls.h"
#include "platform/ImageButton.h"
#include "platform/ScrollView.h"
#include <QLabel>
#include <QPointer>

using namespace kova::test;

namespace {

// Drives the waiter's main screen with two kinds of time: advance moves the screen's timers by an
// exact number of milliseconds, while answered and spinUntil wait for the simulator's replies. A
// refresh sends CTCX, writes the returned states to the local KVB_Point table and then reloads the
// grid and the badges, so the tests compare tiles and badges with that table and with the
// simulator. Tests that need a settled screen start with openRefreshed, after which one CTCX has
// been counted. The other helpers read the main member, so the screen has to be opened first.
class ServerMainTest : public TablesTest {
protected:
    // Does not move the clock, so the automatic refresh is still pending on return. Tests use this
    // to check the delay or to change data before the refresh.
    ServerMainViewController* open()
    {
        main = new ServerMainViewController();
        root()->presentViewController(main, false);
        settle();
        return main;
    }
    // Opens the screen and lets its first automatic refresh run to the end.
    ServerMainViewController* openRefreshed()
    {
        open();
        // Taken before the clock moves, because the timer sends the request.
        const int before = sent(QStringLiteral("CTCX"));
        advance(ServerMainViewController::AutoRefreshDelayMs);
        EXPECT_TRUE(answered(QStringLiteral("CTCX"), before + 1));
        settle();
        return main;
    }
    // Collects the visible tiles row by row, leaving out the hidden places of a last row that is
    // not full. It scrolls the grid on the way, so a test that depends on the offset has to set it
    // again afterwards.
    QList<DTableStateView*> shownTiles() const
    {
        QList<DTableStateView*> tiles;
        kova::TableView* grid = main->tvTableState();
        for (int r = 0; r < grid->numberOfRowsInSection(0); ++r) {
            grid->scrollToRowAtIndexPath(kova::IndexPath::forRow(r, 0), kova::TableView::ScrollPositionNone, false);
            auto* cell = qobject_cast<DTableStateCell*>(grid->cellForRowAtIndexPath(kova::IndexPath::forRow(r, 0)));
            // A row without a cell of this class is skipped here; the size checks in the tests
            // then show the gap.
            if (!cell)
                continue;
            for (DTableStateView* t : cell->views())
                if (!t->isHidden())
                    tiles << t;
        }
        return tiles;
    }
    // Null when the current filters do not show the table. It goes through shownTiles and so
    // scrolls the grid too.
    DTableStateView* tile(const QString& code) const
    {
        for (DTableStateView* t : shownTiles())
            if (t->cCode() == code)
                return t;
        return nullptr;
    }
    // Pulls the grid down until its offset is -distance, then lets go.
    void pull(int distance)
    {
        kova::TableView* grid = main->tvTableState();
        grid->beginDrag();
        // Drags one point at a time and looks at the offset reached, not at the number of steps.
        // The bound of 4000 ends the loop if the grid does not follow.
        for (int n = 0; n < 4000 && grid->contentOffset().y() > -distance; ++n)
            grid->dragBy(QPoint(0, 1));
        grid->endDrag();
    }
    // A hidden badge counts as 0, which matches how the screen shows a state without tables.
    int badge(int tag) const { return main->badgeView(tag)->isHidden() ? 0 : main->badgeLabel(tag)->text().toInt(); }
    QPointer<ServerMainViewController> main;
};

// Follows the first refresh from the pending timer to the finished grid: nothing is sent one
// millisecond before the delay ends, and one CTCX goes out on the last.
TEST_F(ServerMainTest, AppearingRefreshesAfterAPauseAndAppliesTheServerStates)
{
    // Puts all local tables in one state, so the states found later must have come from the reply.
    setAllLocal(1);
    open();
    // The grid starts pulled down by 100 points, before any request is sent.
    EXPECT_EQ(main->tvTableState()->contentOffset(), QPoint(0, -100));
    advance(ServerMainViewController::AutoRefreshDelayMs - 1);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CTCX")), 0);
    advance(1);
    EXPECT_TRUE(main->isReloading());
    EXPECT_EQ(main->refreshHeaderView()->state(), ZUNRefreshTableHeaderView::ZUNPullRefreshLoading);
    ASSERT_TRUE(answered(QStringLiteral("CTCX"), 1));
    // The document carries the terminal attributes only.
    EXPECT_FALSE(lastDocument(QStringLiteral("CTCX")).contains(QStringLiteral("DevID")));
    // The clock has moved only by the refresh delay, so it was the reply that ended the loading
    // display and not its timer.
    EXPECT_FALSE(main->isReloading());
    EXPECT_EQ(main->refreshHeaderView()->state(), ZUNRefreshTableHeaderView::ZUNPullRefreshNormal);

    DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select cCode, iCurrStateFlg from KVB_Point"));
    int tables = 0;
    while (rs.next()) {
        ++tables;
        SCOPED_TRACE(rs.stringValue(0).toStdString());
        EXPECT_EQ(rs.intValue(1), server->state().tableState(rs.stringValue(0)));
    }
    // Keeps the loop above from passing on an empty or nearly empty table.
    EXPECT_GE(tables, 40);
    // Badges count the whole restaurant by state; the grid shows every table, 6 a row.
    EXPECT_EQ(badge(0), tables);
    int sum = 0;
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(badge(s), localCount(QStringLiteral("iCurrStateFlg = %1").arg(s)));
        // Every state has to occur, or the comparison above could be no more than 0 with 0.
        EXPECT_GT(badge(s), 0);
        sum += badge(s);
    }
    // Equal sums mean that no table has a state outside 1 to 5 and none is counted twice.
    EXPECT_EQ(sum, tables);
    // Rounds up to full rows of six: 42 tables give 47 / 6 = 7 rows, and 43 give 48 / 6 = 8.
    EXPECT_EQ(main->tvTableState()->numberOfRowsInSection(0), (tables + 5) / 6);
    const QList<DTableStateView*> tiles = shownTiles();
    ASSERT_EQ(tiles.size(), tables);
    for (DTableStateView* t : tiles) {
        SCOPED_TRACE(t->cCode().toStdString());
        EXPECT_EQ(t->state(), server->state().tableState(t->cCode()));
        EXPECT_EQ(t->btnTable()->text(), t->cName());
        EXPECT_FALSE(t->btnTable()->backgroundImage().isNull());
    }
    // Collecting the tiles has scrolled the grid; the picture should start at the first row.
    main->tvTableState()->setContentOffset(QPoint(0, 0));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("all_tables")).isEmpty());
    // The 3.0 s end of the loading display changes nothing more.
    advance(ServerMainViewController::LoadingMs);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CTCX")), 1);
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
}

// The loading display and the reply are independent. The display stops by its own timer, and a
// reply that comes later is still written and counted.
TEST_F(ServerMainTest, LoadingEndsAfterThreeSecondsAndALateReplyStillApplies)
{
    setAllLocal(1);
    // The delay is on the server's side, while advance moves the timers at once, so the loading
    // time can run out before the reply is in.
    server->faults().slowMs = 1500;
    open();
    advance(ServerMainViewController::AutoRefreshDelayMs);
    EXPECT_TRUE(main->isReloading());
    // One millisecond short of the limit the display must still be on; the next step takes it to
    // the exact end.
    advance(ServerMainViewController::LoadingMs - 1);
    EXPECT_TRUE(main->isReloading());
    advance(1);
    EXPECT_FALSE(main->isReloading());
    EXPECT_EQ(main->refreshHeaderView()->state(), ZUNRefreshTableHeaderView::ZUNPullRefreshNormal);
    // The reply has not been applied yet, which makes the change awaited below its doing.
    EXPECT_EQ(localState(QStringLiteral("A02")), 1);
    ASSERT_TRUE(spinUntil([&] { return localState(QStringLiteral("A02")) == server->state().tableState(QStringLiteral("A02")); }));
    settle();
    EXPECT_EQ(badge(1), localCount(QStringLiteral("iCurrStateFlg = 1")));
    // All tables were in state 1 at the start, so this fails if the badges were not counted again
    // after the late reply.
    EXPECT_NE(badge(1), localCount());
}

// The reply carries Result 0 together with a list that sets A01 to 3. The list must be ignored, so
// A01 keeps the local 2.
TEST_F(ServerMainTest, FailedReplyShowsItsMessageAndWritesNothing)
{
    setAllLocal(2);
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapCommand = QStringLiteral("CTCX");
    server->faults().soapReply = QStringLiteral("<Response Result=\"0\"><Msg>服务器正在结账,请稍候</Msg>"
                                                "<PointList><Point Code=\"A01\" CurrStateFlg=\"3\"/></PointList></Response>");
    open();
    advance(ServerMainViewController::AutoRefreshDelayMs);
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("服务器正在结账,请稍候"));
    EXPECT_EQ(ui.alertButtons(), QStringList{QStringLiteral("确定")});
    // A failed reply ends the loading display as well; the clock has not reached its limit.
    EXPECT_FALSE(main->isReloading());
    EXPECT_EQ(localState(QStringLiteral("A01")), 2);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
}

// The reply is a success without any PointList. Nothing is there to write, but the grid and badges
// still have to be read again from the local table.
TEST_F(ServerMainTest, SuccessWithoutListStillReloadsAndRecounts)
{
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapCommand = QStringLiteral("CTCX");
    server->faults().soapReply = QStringLiteral("<Response Result=\"1\"><Msg/></Response>");
    open();
    // Changed behind the screen's back: only a reload shows it.
    sys()->getDataHelper()->execSql(QStringLiteral("update KVB_Point set iCurrStateFlg = 4"));
    advance(ServerMainViewController::AutoRefreshDelayMs);
    ASSERT_TRUE(spinUntil([&] { return !main->isReloading(); }));
    settle();
    // All tables are in state 4 after the update, so this badge must equal the full count.
    EXPECT_EQ(badge(4), localCount());
    EXPECT_EQ(badge(1), 0);
    // At zero the badge is hidden, which the badge helper alone could not tell from a shown 0.
    EXPECT_TRUE(main->badgeView(1)->isHidden());
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
}

// Tries the limit of 65 points from both sides: 60 leaves the count at 1, 66 starts the second
// request.
TEST_F(ServerMainTest, PullingTheGridRefreshesAgain)
{
    openRefreshed();
    // A short pull does nothing; a pull of 65 points or more refreshes.
    pull(60);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CTCX")), 1);
    EXPECT_FALSE(main->isReloading());
    pull(66);
    EXPECT_TRUE(main->isReloading());
    ASSERT_TRUE(answered(QStringLiteral("CTCX"), 2));
    EXPECT_FALSE(main->isReloading());
}

// A form sheet leaves the main screen visible behind it, so closing it is no new appearance. A
// full-screen one covers it, and coming back starts the same delayed refresh as the first time.
TEST_F(ServerMainTest, ComingBackFromAFullScreenScreenRefreshesButAFormSheetDoesNot)
{
    openRefreshed();
    auto* sheet = new kova::ViewController();
    sheet->setModalPresentationStyle(kova::ViewController::FormSheet);
    main->presentViewController(sheet, false);
    settle();
    sheet->dismissViewControllerAnimated(false);
    settle();
    // The refresh would start from a timer, so the clock has to move before its absence means
    // anything.
    advance(1000);
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("CTCX")), 1);

    // No presentation style is set here; the default is the full-screen case.
    auto* full = new kova::ViewController();
    main->presentViewController(full, false);
    settle();
    full->dismissViewControllerAnimated(false);
    settle();
    advance(ServerMainViewController::AutoRefreshDelayMs);
    EXPECT_TRUE(answered(QStringLiteral("CTCX"), 2));
}

TEST_F(ServerMainTest, AreaBarHasAllPlusOneButtonPerAreaInStoredOrder)
{
    open();
    const QList<kova::ImageButton*> buttons = main->areaButtons();
    // Without an order clause, as the buttons follow the order in which the areas are stored.
    DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select cName from KVB_Area"));
    QStringList titles{QStringLiteral("全部")};
    while (rs.next())
        titles << rs.stringValue(0);
    ASSERT_EQ(buttons.size(), titles.size());
    for (int k = 0; k < buttons.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(buttons[k]->text(), titles[k]);
        // Buttons are 107 wide and start 114 apart, which leaves a gap of 7. The scroll offset is
        // taken off because geometry is relative to the visible part: unscrolled, button 2 starts
        // at 228.
        EXPECT_EQ(buttons[k]->geometry(), QRect(114 * k - main->svTableArea()->contentOffset().x(), 0, 107, 40));
        EXPECT_EQ(buttons[k]->isSelected(), k == 0);
        EXPECT_EQ(buttons[k]->font().bold(), k == 0);
    }
    // The last button adds its width but no gap: five buttons give 4 * 114 + 107 = 563.
    EXPECT_EQ(main->svTableArea()->contentSize(), QSize(114 * (titles.size() - 1) + 107, 40));
    ASSERT_TRUE(ui.tapWidget(buttons[2]));
    EXPECT_EQ(main->iSelectedIndex(), 2);
    for (int k = 0; k < buttons.size(); ++k)
        EXPECT_EQ(buttons[k]->isSelected(), k == 2);
}

TEST_F(ServerMainTest, EmptyAreaTableGivesTheSingleAllButton)
{
    // Done before the screen opens, so the bar is built from an empty table. The content width is
    // then that of one button, 107.
    sys()->getDataHelper()->execSql(QStringLiteral("delete from KVB_Area"));
    open();
    ASSERT_EQ(main->areaButtons().size(), 1);
    EXPECT_EQ(main->areaButtons()[0]->text(), QStringLiteral("全部"));
    EXPECT_EQ(main->svTableArea()->contentSize(), QSize(107, 40));
}

// The grid is narrowed by area and state together, the badges by area alone. Each case taps both
// buttons, so it does not depend on the filters left by the one before.
TEST_F(ServerMainTest, AreaAndStateFiltersCombineAndBadgesCountTheWholeArea)
{
    openRefreshed();
    struct Case {
        int area;   // area button tag
        int state;  // state button tag
    } cases[] = {{0, 0}, {1, 0}, {1, 1}, {2, 3}, {0, 4}, {3, 5}, {4, 2}, {1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " state " << c.state);
        ASSERT_TRUE(ui.tapWidget(main->areaButtons()[c.area]));
        ASSERT_TRUE(ui.tapWidget(main->stateButton(c.state)));
        QString areaId;
        if (c.area > 0) {
            // Button 0 stands for all areas, so button n belongs to the area at offset n - 1.
            DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select cAreaID from KVB_Area limit ?, 1"), {c.area - 1});
            ASSERT_TRUE(rs.next());
            areaId = rs.stringValue(0);
        }
        // 1=1 is true for every row, so the two conditions can be joined with "and" even when one
        // filter is off.
        const QString areaWhere = areaId.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("cAreaID = '%1'").arg(areaId);
        const QString stateWhere = c.state ? QStringLiteral("iCurrStateFlg = %1").arg(c.state) : QStringLiteral("1=1");
        const int expected = localCount(areaWhere + QStringLiteral(" and ") + stateWhere);
        // A started row counts as a row: 13 tables give 2 + 1 = 3, 12 give 2, and none gives 0.
        EXPECT_EQ(main->tvTableState()->numberOfRowsInSection(0), expected / 6 + (expected % 6 ? 1 : 0));
        const QList<DTableStateView*> tiles = shownTiles();
        EXPECT_EQ(tiles.size(), expected);
        for (DTableStateView* t : tiles)
            EXPECT_TRUE(c.state == 0 || t->state() == c.state) << t->cCode().toStdString();
        // Uses the area condition only, because choosing a state must not change the badges.
        EXPECT_EQ(badge(0), localCount(areaWhere));
        for (int s = 1; s <= 5; ++s)
            EXPECT_EQ(badge(s), localCount(areaWhere + QStringLiteral(" and iCurrStateFlg = %1").arg(s))) << s;
        // The marker moved under the chosen button.
        QWidget* container = main->stateButton(c.state)->parentWidget();
        EXPECT_EQ(main->imageSateSelectedbg()->x(), container->x());
        EXPECT_EQ(main->imageSateSelected()->x(), container->x());
        EXPECT_EQ(main->imageSateSelected()->width(), main->stateButton(c.state)->width());
        EXPECT_EQ(main->cStateFilter().isAll(), c.state == 0);
    }
    ASSERT_TRUE(ui.tapWidget(main->areaButtons()[1]));
    ASSERT_TRUE(ui.tapWidget(main->stateButton(3)));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("hall_in_use")).isEmpty());
}

// Prepares a hall whose last row holds one table, A13, in state 7, to check the unused places of a
// row and a state without a picture.
TEST_F(ServerMainTest, ALastRowShowsOnlyItsTablesAndTheStatesWithoutPictureKeepNone)
{
    // 13 tables in the hall, one of them in a state the terminal does not know.
    sys()->getDataHelper()->execSql(QStringLiteral("update KVB_Point set iCurrStateFlg = 1 where cAreaID = '01'"));
    sys()->getDataHelper()->execSql(QStringLiteral("update KVB_Point set cAreaID = '03' where cCode = 'A14'"));
    sys()->getDataHelper()->execSql(QStringLiteral("update KVB_Point set iCurrStateFlg = 7 where cCode = 'A13'"));
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    server->faults().soapCommand = QStringLiteral("CTCX");
    // An empty list leaves the local states as prepared, should a refresh take place.
    server->faults().soapReply = QStringLiteral("<Response Result=\"1\"><Msg/><PointList/></Response>");
    open();
    ASSERT_TRUE(ui.tapWidget(main->areaButtons()[1]));
    // 13 tables fill two rows of six and leave one for the third.
    ASSERT_EQ(main->tvTableState()->numberOfRowsInSection(0), 3);
    auto* last = qobject_cast<DTableStateCell*>(main->tvTableState()->cellForRowAtIndexPath(kova::IndexPath::forRow(2, 0)));
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->views()[0]->isHidden());
    for (int i = 1; i < DTableStateCell::columnCount; ++i)
        EXPECT_TRUE(last->views()[i]->isHidden()) << i;
    EXPECT_EQ(last->views()[0]->cCode(), QStringLiteral("A13"));
    EXPECT_EQ(last->views()[0]->btnTable()->text(), QStringLiteral("大厅13"));
    // A fresh tile of a row of its own: no picture for state 7.
    ASSERT_TRUE(ui.tapWidget(main->areaButtons()[0]));
    // A new cell cannot carry a picture from an earlier use, so an empty image here really comes
    // from state 7. It has no parent in the grid, and the test deletes it itself.
    auto* fresh = new DTableStateCell(kova::TableViewCell::StyleDefault, QStringLiteral("DTableStateCell"));
    DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select cCode, cName, iCurrStateFlg from KVB_Point where cCode = 'A13'"));
    // The result set is passed without a call to next(), as refresh steps through it to fill its
    // places.
    fresh->refresh(rs);
    EXPECT_TRUE(fresh->views()[0]->btnTable()->backgroundImage().isNull());
    EXPECT_EQ(fresh->views()[0]->btnTable()->text(), QStringLiteral("大厅13"));
    delete fresh;
    // Counted only under "all".
    EXPECT_EQ(badge(0), localCount());
    int known = 0;
    for (int s = 1; s <= 5; ++s)
        known += badge(s);
    // A13 is the one table missing from badges 1 to 5; badge 0 still includes it.
    EXPECT_EQ(known, localCount() - 1);
}

// Two tables are tapped in turn, so the second pass also shows that the first one loses its
// highlight.
TEST_F(ServerMainTest, TileTapMakesTheTableCurrentAndSendsNothing)
{
    openRefreshed();
    // The refresh has already sent requests, so the check is for no further ones and not for zero.
    const int commands = server->soapRequests();
    for (const QString& code : {QStringLiteral("B02"), QStringLiteral("D05")}) {
        SCOPED_TRACE(code.toStdString());
        DTableStateView* t = tile(code);
        ASSERT_NE(t, nullptr);
        // Copied before the tap, so the comparison does not rely on what the tile holds
        // afterwards.
        const QString name = t->cName();
        ASSERT_TRUE(ui.tapWidget(t->btnTable()));
        EXPECT_EQ(sys()->r_PointCode(), code);
        EXPECT_EQ(sys()->r_PointName(), name);
        for (DTableStateView* other : shownTiles()) {
            // Compared for every shown tile, which allows exactly one highlight; the larger font
            // of 18 pixels goes with it.
            EXPECT_EQ(other->isHighlighted(), other->cCode() == code) << other->cCode().toStdString();
            EXPECT_EQ(other->btnTable()->font().pixelSize(), other->cCode() == code ? 18 : 16);
        }
    }
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), commands);
    // The highlight follows the table whatever filter shows it; reused tiles lose it.
    ASSERT_TRUE(ui.tapWidget(main->stateButton(4)));
    // D05 has to be among the tables in state 4 for this filter to show it; under state 1 it is
    // gone and no tile may be highlighted.
    ASSERT_NE(tile(QStringLiteral("D05")), nullptr);
    EXPECT_TRUE(tile(QStringLiteral("D05"))->isHighlighted());
    ASSERT_TRUE(ui.tapWidget(main->stateButton(1)));
    for (DTableStateView* other : shownTiles())
        EXPECT_FALSE(other->isHighlighted());
}

TEST_F(ServerMainTest, CodeSwitchOnlyReloadsTheGrid)
{
    openRefreshed();
    const int commands = server->soapRequests();
    ASSERT_TRUE(ui.tapWidget(main->switchShowPointCode()));
    EXPECT_TRUE(main->switchShowPointCode()->isOn());
    // Looked up after the switch, because the reload may have put the table on another tile.
    DTableStateView* t = tile(QStringLiteral("A01"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->lblCode()->text(), QStringLiteral("A01"));
    EXPECT_EQ(t->btnTable()->text(), t->cName());
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), commands);
}

TEST_F(ServerMainTest, TitleShowsTheCorporationAndTheWaiter)
{
    open();
    EXPECT_EQ(main->naItemTitle()->text(), sys()->corpName());
    // Two empty strings would satisfy the comparison above.
    EXPECT_FALSE(main->naItemTitle()->text().isEmpty());
    EXPECT_EQ(main->lblUserName()->text(), QStringLiteral("李明"));
}

// The tables come from the demo database and the refresh only looks like one: the loading state
// appears on a pull and ends by its timer, as there is no reply to end it.
TEST_F(ServerMainTest, DemoModeShowsTheDemoTablesAndSendsNothing)
{
    // Set before opening, since the title, the tables and the first refresh depend on it.
    sys()->setLoginMode(KOVASystem::LoginDemo);
    open();
    EXPECT_EQ(main->naItemTitle()->text(), QStringLiteral("[ 演示模式 ]"));
    EXPECT_TRUE(main->lblUserName()->text().isEmpty());
    DBResultSet rs = sys()->DemoDataDBHelper()->queryData(QStringLiteral("select count(*) from KVB_Point"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(shownTiles().size(), rs.intValue(0));
    // Covers both the delay and a full loading time, so an automatic refresh would have started
    // and ended by now.
    advance(ServerMainViewController::AutoRefreshDelayMs + ServerMainViewController::LoadingMs);
    spinBriefly();
    // A pull shows the loading state for 3.0 s and sends nothing.
    kova::TableView* grid = main->tvTableState();
    // shownTiles has scrolled the grid, and the pull has to start from the top.
    grid->setContentOffset(QPoint(0, 0));
    pull(70);
    EXPECT_TRUE(main->isReloading());
    EXPECT_EQ(main->refreshHeaderView()->state(), ZUNRefreshTableHeaderView::ZUNPullRefreshLoading);
    advance(ServerMainViewController::LoadingMs);
    EXPECT_FALSE(main->isReloading());
    spinBriefly();
    EXPECT_EQ(server->soapRequests(), 0);
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    grid->setContentOffset(QPoint(0, 0));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("demo")).isEmpty());
}

TEST_F(ServerMainTest, UpdateButtonOpensTheUpdateSheetBelowTheStandardPlace)
{
    openRefreshed();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnDBUpdate")));
    auto* update = qobject_cast<DB_Update*>(top());
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->modalPresentationStyle(), kova::ViewController::FormSheet);
    EXPECT_EQ(update->modalTransitionStyle(), kova::ViewController::CrossDissolve);
    EXPECT_EQ(update->_requestCode(), ServerMainViewController::DBUpdateRequestCode);
    ASSERT_NE(update->presentationContainer(), nullptr);
    // On a screen of 1024 by 768 the sheet is centred sideways at x = 242. Its top is that of a
    // centred sheet 620 high, 74, moved down by 130 to 204.
    EXPECT_EQ(update->presentationContainer()->geometry(),
              QRect((1024 - 540) / 2, (768 - 620) / 2 + 130, 540, 360));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("db_update")).isEmpty());
}

// The tip object exists only if the sound setting was on when the screen opened, and polling has
// to stop once the screen is gone.
TEST_F(ServerMainTest, ThePollLivesAsLongAsTheScreenAndOnlyWithTheSoundSetting)
{
    for (const bool voice : {true, false}) {
        SCOPED_TRACE(voice);
        sys()->w_OnlineOrderVoice(voice);
        open();
        EXPECT_EQ(main->tip() != nullptr, voice);
        if (voice) {
            EXPECT_TRUE(main->tip()->isRunning());
        }
        root()->dismissViewControllerAnimated(false);
        settle();
        // The QPointer is null only if dismissing has really deleted the screen, not just hidden
        // it.
        EXPECT_TRUE(main.isNull());
    }
    // Removes polls sent while the screen was open, so the count at the end covers the time after
    // it closed.
    server->clearLog();
    // Two full intervals, enough for a timer that is still alive to fire.
    advance(2 * Server_RVTips::PollIntervalMs);
    spinBriefly(150);
    EXPECT_EQ(sent(QStringLiteral("RVCount")), 0);
}

} // namespace
