// The screens around the designed-page menu on the demo files: corporation and discount
// pages (wrap vs stop, the page list), the page list and more-options popovers and what they
// report, and the dish film screen (title, missing dish, film file names); with screenshots
// of the corporation page, the page list and the more-options popover.
#include "support/SettingsFixture.h"
#include "customer/CustomerScreens.h"
#include "customer/panes/PagesView.h"
#include "customer/panes/MenuView.h"
#include "customer/screens/CorpInfo.h"
#include "customer/screens/Customer_Main.h"
#include "customer/screens/Customer_Main_MPPlayer.h"
#include "ordering/OrderingScreens.h"
#include "ui/login/Login.h"
#include "customer/screens/Customer_MoreOption.h"
#include "customer/screens/Customer_MoreOption_Delegate.h"
#include "customer/screens/DiscountInfo.h"
#include "customer/screens/PageIndexSelector.h"
#include "customer/screens/PageSelectorDelegate.h"
#include "link/transfer/ImageCaches.h"
#include <QWidget> // before AlertView.h
#include "platform/AlertView.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationBar.h"
#include "platform/Paths.h"
#include "platform/PopoverController.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMediaPlayer>
#include <QPushButton>

namespace kova::test {
namespace {

// An opener that records what the popovers report.
class Recorder : public BaseViewController, public PageSelectorDelegate, public Customer_MoreOption_Delegate {
public:
    // Both callbacks append the raw pair to their list in call order, so a test can check how many
    // reports came, in which order, and by pointer comparison which popover was handed along.
    void PageAtIndex(int index, PopoverController* container) override { pages << qMakePair(index, container); }
    void optionSelected(int option, PopoverController* popover) override { options << qMakePair(option, popover); }
    QList<QPair<int, PopoverController*>> pages;
    QList<QPair<int, PopoverController*>> options;
};

// An opener that implements neither interface.
class Bystander : public BaseViewController {};

// Shared base for the tests of the guest side screens. Each test starts with those screens
// registered and the demo login mode set, and may rewrite the page rows through setPages before it
// opens a screen. The helpers open a screen through LauncherScreenFactory or host one in a
// popover, and pass() moves the clock before results are read.
class CustomerPanelsTest : public SettingsUiTest {
protected:
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        CustomerScreens::registerScreens();
        sys()->setLoginMode(KOVASystem::LoginDemo);
        // The lambda captures this fixture, so TearDown has to replace the observer before the
        // fixture object goes away; otherwise a later film would write into a dead played list.
        MoviePlayer::setPlayObserver([this](const QString& path) { played << path; });
    }
    void TearDown() override
    {
        MoviePlayer::setPlayObserver({});
        // Some tests leave an alert unanswered, as the missing-dish film test does. Deleting what
        // is still visible keeps it from being the top alert of the next test.
        for (AlertView* a : AlertView::visibleAlerts())
            delete a;
        SettingsUiTest::TearDown();
    }

    DBHelper* menu() const { return sys()->getMenuHelper(); }
    DBHelper* data() const { return sys()->getDataHelper(); }
    // Replaces the pages of that type by the given ids, in that stored order.
    void setPages(int type, const QStringList& ids)
    {
        // Only rows of the given type are removed; the other types keep their pages. An empty id
        // list therefore leaves the type with no pages at all, which the zero-page paging case
        // relies on.
        menu()->execSql(QStringLiteral("DELETE FROM KMK_Page WHERE iType = ?"), {type});
        for (const QString& id : ids)
            menu()->execSql(QStringLiteral("INSERT INTO KMK_Page (cGuid, iType) VALUES (?, ?)"), {id, type});
    }
    QStringList pageIds(int type) const
    {
        QStringList ids;
        // There is no ORDER BY, so the ids come in the order the database hands the rows out, not
        // sorted by id.
        DBResultSet rs = menu()->queryData(QStringLiteral("SELECT cGuid FROM KMK_Page WHERE iType = ?"), {type});
        while (rs.next())
            ids << rs.stringValue(0);
        return ids;
    }
    // Makes the screen by its registered name and shows it full screen. The result is null when
    // the factory returns nothing or something other than InfoPages. EXPECT is used because ASSERT
    // cannot return from a function with a result, so callers stop on the null themselves.
    InfoPages* openInfo(const QString& name, int type)
    {
        LauncherScreenRequest r;
        r.inputs.insert(QStringLiteral("pageType"), type);
        auto* vc = qobject_cast<InfoPages*>(LauncherScreenFactory::make(name, r));
        EXPECT_NE(vc, nullptr);
        if (vc)
            present(vc, ViewController::FullScreen);
        return vc;
    }
    // Hosts a popover content on a full-screen screen, as the guest screens do.
    PopoverController* showInPopover(BaseViewController* host, ViewController* content, const QSize& size)
    {
        // The recording hosts build no view of their own, so they get a plain widget. It must be
        // there before the popover is presented, since the popover is anchored to a rectangle in
        // host->view().
        host->setView(new QWidget());
        present(host, ViewController::FullScreen);
        auto* popover = new PopoverController(content, host);
        popover->setPopoverContentSize(size);
        popover->presentPopoverFromRect(QRect(900, 0, 60, 40), host->view(), PopoverArrowDirectionUp, false);
        settle();
        return popover;
    }
    // Advances the test clock first and settles afterwards, so whatever that clock times is due by
    // the time the events are handled. Calling settle() alone would leave the clock where it was.
    void pass(int ms = 1000)
    {
        clock->advance(ms);
        settle();
    }

    // Paths reported by the movie player's observer, in play order; it stays empty when no film
    // was started.
    QStringList played;
};

// ---- corporation and discount pages ---------------------------------------------------------

struct PagingCase {
    const char* screen;
    int type;
    // Number of pages stored for the type before the screen opens; 0 is a valid case.
    int pages;
    const char* taps;         // L left, R right
    // Zero-based, while the title counts from one: index 2 of 3 pages reads "3 / 3".
    int index;                // after the taps
    // Compared exactly, including the space that ends the DiscountInfo titles and is absent from
    // the CorpInfo ones.
    const char* title;
};

class InfoPagingTest : public CustomerPanelsTest, public ::testing::WithParamInterface<PagingCase> {};

// CorpInfo wraps at both ends: with 3 pages, "LL" goes from 0 to 2 to 1 and the title reads "2 /
// 3". DiscountInfo stops at the ends: "RRRR" goes 0, 1, 2 and then stays at 2.
TEST_P(InfoPagingTest, ButtonsWrapOrStop)
{
    const PagingCase& c = GetParam();
    QStringList ids;
    for (int i = 0; i < c.pages; ++i)
        ids << QStringLiteral("page-%1").arg(i);
    // The pages are replaced before the screen is made, because its page count is checked right
    // after opening.
    setPages(c.type, ids);
    InfoPages* vc = openInfo(QString::fromLatin1(c.screen), c.type);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->pageType(), c.type);
    EXPECT_EQ(vc->pageView()->pageCount(), c.pages);
    // The clock is not advanced between taps, so quick taps in a row must each count. An empty
    // string taps nothing and checks the opening state. The tap has to be accepted even where the
    // page cannot move, as with L on the first DiscountInfo page.
    for (const char* t = c.taps; *t; ++t)
        ASSERT_TRUE(ui.tap(*t == 'L' ? QStringLiteral("btnLeft") : QStringLiteral("btnRight")));
    pass();
    EXPECT_EQ(vc->pageView()->pageIndex(), c.index) << c.taps;
    EXPECT_EQ(vc->btnPageIndex()->text(), QString::fromUtf8(c.title)) << c.taps;
}

INSTANTIATE_TEST_SUITE_P(Screens, InfoPagingTest, ::testing::Values(
    PagingCase{"CorpInfo", 0, 3, "", 0, "1 / 3"},
    PagingCase{"CorpInfo", 0, 3, "RR", 2, "3 / 3"},
    PagingCase{"CorpInfo", 0, 3, "RRR", 0, "1 / 3"},
    PagingCase{"CorpInfo", 0, 3, "L", 2, "3 / 3"},
    PagingCase{"CorpInfo", 0, 3, "LL", 1, "2 / 3"},
    PagingCase{"CorpInfo", 0, 1, "RLR", 0, "1 / 1"},
    PagingCase{"CorpInfo", 0, 0, "RL", 0, "1 / 0"},
    PagingCase{"DiscountInfo", 1, 3, "", 0, "1 / 3 "},
    PagingCase{"DiscountInfo", 1, 3, "L", 0, "1 / 3 "},
    PagingCase{"DiscountInfo", 1, 3, "RR", 2, "3 / 3 "},
    PagingCase{"DiscountInfo", 1, 3, "RRRR", 2, "3 / 3 "},
    PagingCase{"DiscountInfo", 1, 3, "RRL", 1, "2 / 3 "},
    PagingCase{"DiscountInfo", 1, 1, "RL", 0, "1 / 1 "}),
    [](const ::testing::TestParamInfo<PagingCase>& info) {
        const PagingCase& c = info.param;
        // Test names must be unique and hold only letters, digits and underscores, so empty taps
        // are spelled "none". CorpInfo with 3 pages and "RR" becomes CorpInfo_3pages_RR.
        return std::string(c.screen) + "_" + std::to_string(c.pages) + "pages_" + (*c.taps ? c.taps : "none");
    });

TEST_F(CustomerPanelsTest, InfoPagesReadTheirTypeInStoredOrder)
{
    // The ids are deliberately out of alphabetical order: a screen that sorted them would show "a"
    // first instead of "c".
    setPages(0, {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")});
    setPages(1, {QStringLiteral("z")});
    InfoPages* vc = openInfo(QStringLiteral("CorpInfo"), 0);
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->pageIDAtIndex(0), "c");
    EXPECT_EQ(vc->pageIDAtIndex(2), "b");
    EXPECT_EQ(vc->pageIDAtIndex(-1), "c"); // a negative offset reads as the first
    // Past the last page the id is empty. The "z" stored under type 1 would turn up here if the
    // screen did not filter by its own type.
    EXPECT_EQ(vc->pageIDAtIndex(3), "");
    EXPECT_EQ(vc->pageView()->currentMenuView()->objectName(), "menuView");
}

TEST_F(CustomerPanelsTest, CorporationPageListChoosesAndCloses)
{
    // The demo's own corporation pages, plus a third so that the list has three rows.
    QStringList ids = pageIds(0);
    ASSERT_FALSE(ids.isEmpty());
    // The borrowed id belongs to a menu page (type 2), whose own row stays in place. The counts of
    // 3 below hold only while the demo files have exactly two corporation pages.
    ids << pageIds(2).value(0);
    setPages(0, ids);
    InfoPages* vc = openInfo(QStringLiteral("CorpInfo"), 0);
    ASSERT_NE(vc, nullptr);
    pass();
    saveScreenshot(QStringLiteral("corporation-page"));

    ASSERT_TRUE(ui.tap(QStringLiteral("btnPageIndex")));
    pass();
    auto* list = qobject_cast<PageIndexSelector*>(ui.topScreen());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->popoverController(), nullptr);
    EXPECT_EQ(list->popoverController()->popoverContentSize(), QSize(160, 400));
    EXPECT_EQ(list->pageCount(), 3);
    EXPECT_EQ(list->tabView()->numberOfRowsInSection(0), 3);
    saveScreenshot(QStringLiteral("page-list"));

    ASSERT_TRUE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 2}));
    pass();
    // Row 2 of the list is page index 2: rows and page indexes are both zero-based, and only the
    // button text adds one.
    EXPECT_EQ(vc->pageView()->pageIndex(), 2);
    EXPECT_EQ(vc->btnPageIndex()->text(), "3 / 3");
    EXPECT_EQ(ui.topScreen(), vc) << "the list closes after a choice";
    EXPECT_EQ(vc->pageIDAtIndex(2), ids[2]);

    // A tap outside closes a reopened list; the next one opens afresh.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnPageIndex")));
    pass();
    auto* again = qobject_cast<PageIndexSelector*>(ui.topScreen());
    ASSERT_NE(again, nullptr);
    again->popoverController()->tapOutside();
    pass();
    EXPECT_EQ(ui.topScreen(), vc);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnPageIndex")));
    pass();
    EXPECT_NE(qobject_cast<PageIndexSelector*>(ui.topScreen()), nullptr);
}

TEST_F(CustomerPanelsTest, CloseControlsEndTheScreens)
{
    for (const char* name : {"CorpInfo", "DiscountInfo"}) {
        // The page type has to match the screen: 0 for CorpInfo, 1 for DiscountInfo. The name is
        // wrapped in QByteArray so that == compares the characters; on two plain char pointers it
        // would compare addresses.
        InfoPages* vc = openInfo(QString::fromLatin1(name), QByteArray(name) == "CorpInfo" ? 0 : 1);
        ASSERT_NE(vc, nullptr);
        ASSERT_TRUE(ui.tap(QStringLiteral("btnClose")));
        pass();
        // Also the precondition for the next round, which presents its screen from a bare root
        // again.
        EXPECT_TRUE(nothingPresented()) << name;
    }
}

// ---- page list and more options ---------------------------------------------------------------

TEST_F(CustomerPanelsTest, PageListRowsAndReport)
{
    auto* host = new Recorder();
    LauncherScreenRequest r;
    r.opener = host;
    r.inputs.insert(QStringLiteral("pageCount"), 4);
    auto* list = qobject_cast<PageIndexSelector*>(LauncherScreenFactory::make(QStringLiteral("PageIndexSelector"), r));
    ASSERT_NE(list, nullptr);
    // The test never sets a delegate: the factory takes it from the request's opener, because
    // Recorder implements PageSelectorDelegate.
    EXPECT_EQ(list->_delegate(), host);
    PopoverController* popover = showInPopover(host, list, QSize(160, 400));
    ASSERT_EQ(list->tabView()->numberOfRowsInSection(0), 4);
    for (int row = 0; row < 4; ++row) {
        TableViewCell* cell = list->tabView()->cellForRowAtIndexPath(IndexPath{0, row});
        ASSERT_NE(cell, nullptr);
        // Row labels count from one, so row 0 reads as page 1, while the report to the delegate
        // carries the zero-based row.
        EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("第 %1 页").arg(row + 1));
    }
    ASSERT_TRUE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 0}));
    // A second pick without reopening works only because the first one left the popover up;
    // closing it is the delegate's job.
    ASSERT_TRUE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 3}));
    settle();
    ASSERT_EQ(host->pages.size(), 2);
    // No container has been set at this point, so the list reports the popover it is shown in.
    EXPECT_EQ(host->pages[0], qMakePair(0, popover));
    EXPECT_EQ(host->pages[1], qMakePair(3, popover));
    EXPECT_TRUE(popover->isPopoverVisible()) << "the list never closes itself";
    EXPECT_EQ(list->tabView()->indexPathForSelectedRow().row, -1) << "nor marks the row";

    // An explicit container is the one handed back.
    PopoverController other(nullptr);
    list->setContainer(&other);
    ASSERT_TRUE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 1}));
    ASSERT_EQ(host->pages.size(), 3);
    EXPECT_EQ(host->pages[2], qMakePair(1, &other));
}

TEST_F(CustomerPanelsTest, PageListWithoutPagesOrDelegateReportsNothing)
{
    auto* host = new Recorder();
    // Built directly instead of through the factory, so the delegate and the page count that a
    // request would supply are set by hand before it is shown.
    auto* empty = new PageIndexSelector();
    empty->set_delegate(host);
    empty->setPageCount(0);
    showInPopover(host, empty, QSize(160, 400));
    EXPECT_EQ(empty->tabView()->numberOfRowsInSection(0), 0);
    // With no rows there is nothing to pick, so the helper returns false and the recorder stays
    // empty.
    EXPECT_FALSE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 0}));
    EXPECT_TRUE(host->pages.isEmpty());
    // Takes the first host and its popover down before the second half presents another host.
    root()->dismissViewControllerAnimated(false);
    settle();

    // An opener without the interface gets no delegate: rows report to nobody, the popover stays.
    auto* bystander = new Bystander();
    LauncherScreenRequest r;
    r.opener = bystander;
    r.inputs.insert(QStringLiteral("pageCount"), 2);
    auto* list = qobject_cast<PageIndexSelector*>(LauncherScreenFactory::make(QStringLiteral("PageIndexSelector"), r));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->_delegate(), nullptr);
    PopoverController* popover = showInPopover(bystander, list, QSize(160, 400));
    // The pick itself still succeeds; with a null delegate the list has to skip the report instead
    // of calling through it.
    EXPECT_TRUE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 1}));
    settle();
    EXPECT_TRUE(popover->isPopoverVisible());
}

TEST_F(CustomerPanelsTest, MoreOptionsReportTheirTags)
{
    auto* host = new Recorder();
    LauncherScreenRequest r;
    r.opener = host;
    auto* more = qobject_cast<Customer_MoreOption*>(LauncherScreenFactory::make(QStringLiteral("Customer_MoreOption"), r));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->deletage(), host);
    PopoverController* popover = showInPopover(host, more, QSize(200, 300));
    saveScreenshot(QStringLiteral("more-options"));

    auto* waiterMenu = ui.find<QPushButton>(QStringLiteral("btnAddOrder"));
    auto* login = ui.find<QPushButton>(QStringLiteral("btnServerLogin"));
    ASSERT_NE(waiterMenu, nullptr);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(waiterMenu->text(), "服务员点菜");
    EXPECT_EQ(login->text(), "服务员登录");
    // Tapped in the reverse order of their numbers, so the reports must come out as 2 and then 1.
    // A screen that numbered its reports by arrival would fail here.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnServerLogin")));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    settle();
    ASSERT_EQ(host->options.size(), 2);
    EXPECT_EQ(host->options[0], qMakePair(2, popover));
    EXPECT_EQ(host->options[1], qMakePair(1, popover));
    EXPECT_TRUE(popover->isPopoverVisible()) << "the options never close themselves";

    more->setDeletage(nullptr);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnAddOrder")));
    // Still the two earlier reports: with the delegate cleared, the button takes the tap but
    // reports nothing.
    EXPECT_EQ(host->options.size(), 2);
}

// ---- over the guest menu ----------------------------------------------------------------------

TEST_F(CustomerPanelsTest, GuestMenuOpensTheRealPopovers)
{
    OrderingScreens::registerScreens();
    CustomerScreens::registerScreens();
    // This local variable hides the fixture's menu() helper for the rest of the test.
    auto* menu = qobject_cast<Customer_Main*>(LauncherScreenFactory::make(QStringLiteral("Customer_Main"), {}));
    ASSERT_NE(menu, nullptr);
    present(menu, ViewController::FullScreen);
    pass();
    // Row 2 is picked below, which needs at least three pages.
    ASSERT_GT(menu->pageView()->pageCount(), 2);

    ASSERT_TRUE(ui.tap(QStringLiteral("btnPageIndexSelector")));
    pass();
    auto* list = qobject_cast<PageIndexSelector*>(ui.topScreen());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->pageCount(), menu->pageView()->pageCount());
    saveScreenshot(QStringLiteral("menu-page-list"));
    ASSERT_TRUE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 2}));
    pass();
    EXPECT_EQ(menu->pageView()->pageIndex(), 2);
    EXPECT_EQ(ui.topScreen(), menu);

    ASSERT_TRUE(ui.tap(QStringLiteral("btnMore")));
    pass();
    auto* more = qobject_cast<Customer_MoreOption*>(ui.topScreen());
    ASSERT_NE(more, nullptr);
    // The cast yields the address of the delegate base within the menu object, the same pointer
    // type that deletage() returns.
    EXPECT_EQ(more->deletage(), static_cast<Customer_MoreOption_Delegate*>(menu));
    saveScreenshot(QStringLiteral("menu-more-options"));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnServerLogin")));
    pass();
    // The tap goes from the popover to the menu as optionSelected with option 2, and the menu then
    // presents Login itself. This ties the number checked in MoreOptionsReportTheirTags to its
    // effect.
    EXPECT_NE(qobject_cast<Login*>(menu->presentedViewController()), nullptr) << "option 2 is the waiter login";
}

// ---- dish film -------------------------------------------------------------------------------

class FilmTest : public CustomerPanelsTest {
protected:
    // Passes the dish id as the only input, so title, film path and any alert come from what the
    // screen looks up itself. Returns null under the same conditions as openInfo.
    Customer_Main_MPPlayer* openFilm(const QString& cItemID)
    {
        LauncherScreenRequest r;
        r.inputs.insert(QStringLiteral("cItemID"), cItemID);
        auto* vc = qobject_cast<Customer_Main_MPPlayer*>(LauncherScreenFactory::make(QStringLiteral("Customer_Main_MPPlayer"), r));
        EXPECT_NE(vc, nullptr);
        if (vc)
            present(vc, ViewController::FullScreen);
        return vc;
    }
    // Creates a file that exists but cannot be decoded, enough for tests that check which path was
    // chosen. A failed ASSERT in here leaves only this helper, not the calling test.
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("not a real film");
    }
    QString code(const QString& id) const
    {
        DBResultSet rs = data()->queryData(QStringLiteral("SELECT cCode FROM KVB_Item WHERE cItemID = ?"), {id});
        // An unknown dish id gives an empty string.
        return rs.next() ? rs.stringValue(0) : QString();
    }
};

TEST_F(FilmTest, MissingDishKeepsItsIdAsTitle)
{
    Customer_Main_MPPlayer* vc = openFilm(QStringLiteral("NO-SUCH"));
    ASSERT_NE(vc, nullptr);
    // With no dish row there is no name to show, so the title falls back to the id that was passed
    // in.
    EXPECT_EQ(vc->naItemTitle()->title(), "NO-SUCH");
    EXPECT_EQ(ui.alertTitle(), "错误");
    EXPECT_EQ(ui.alertMessage(), "菜品档案维护不正确,找不到菜品ID[NO-SUCH]!");
    EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
    EXPECT_FALSE(vc->moviePlayer()->hasContent());
    EXPECT_TRUE(played.isEmpty());
    EXPECT_EQ(root()->presentedViewController(), vc) << "the screen stays open";
}

TEST_F(FilmTest, DishNameTitlesTheFilmAndItPlays)
{
    // The film is looked up by the dish's cCode, not by its cItemID, as <documents>/<cCode>.mp4.
    const QString path = Paths::documents() + QLatin1Char('/') + code("I0001") + QStringLiteral(".mp4");
    // The file has to exist before the screen opens, because the film is loaded while opening.
    touch(path);
    Customer_Main_MPPlayer* vc = openFilm(QStringLiteral("I0001"));
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->naItemTitle()->title(), "东坡肉");
    EXPECT_EQ(AlertView::topAlert(), nullptr);
    EXPECT_EQ(vc->moviePlayer()->contentFile(), path);
    // Opening alone starts the film, and exactly once; no button has been tapped yet.
    EXPECT_EQ(played, QStringList{path});
    EXPECT_EQ(vc->moviePlayer()->view()->parentWidget(), vc->moviceView());

    ASSERT_TRUE(ui.tapButtonTitled(QStringLiteral("完成")));
    pass();
    EXPECT_TRUE(nothingPresented());
}

TEST_F(FilmTest, TheDemoFilmPlaysInTheScreen)
{
    const QString demoFilm = Paths::bundleFile(QStringLiteral("DemoData/Films/100101.mp4"));
    if (!QFileInfo(demoFilm).isFile())
        GTEST_SKIP() << "built without ffmpeg: no demo film";
    // The copy works as the film of I0001 only while that dish has the code 100101. QFile::copy
    // does not overwrite, so it fails if the documents folder already holds a file of that name.
    ASSERT_TRUE(QFile::copy(demoFilm, Paths::documents() + QStringLiteral("/100101.mp4")));
    // Takes out the recording observer from SetUp, so played stays empty in this test and playback
    // is judged by the media player itself.
    MoviePlayer::setPlayObserver({});
    Customer_Main_MPPlayer* vc = openFilm(QStringLiteral("I0001"));
    ASSERT_NE(vc, nullptr);
    QMediaPlayer* media = vc->moviePlayer()->mediaPlayer();
    ASSERT_NE(media, nullptr);
    if (!media->isAvailable())
        GTEST_SKIP() << "no media backend on this machine";
    // The wait ends when the position passes 1500 ms or an error appears, so a film that cannot be
    // played fails at the next check with its error text instead of using up the whole time limit.
    EXPECT_TRUE(waitUntil([&] { return media->position() > 1500 || media->error() != QMediaPlayer::NoError; }, 10000));
    EXPECT_EQ(media->error(), QMediaPlayer::NoError) << media->errorString().toStdString();
    EXPECT_TRUE(vc->moviePlayer()->isPlaying());
    settle();
    saveScreenshot(QStringLiteral("film"));
    ASSERT_TRUE(ui.tapButtonTitled(QStringLiteral("完成")));
    pass();
    EXPECT_TRUE(nothingPresented());
}

TEST_F(FilmTest, NoFilmLeavesAnEmptyPlayer)
{
    Customer_Main_MPPlayer* vc = openFilm(QStringLiteral("I0002"));
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->naItemTitle()->title(), "西湖醋鱼");
    // The dish exists, so its name is still the title; only the player stays without content.
    EXPECT_FALSE(vc->moviePlayer()->hasContent());
    EXPECT_TRUE(played.isEmpty());
}

TEST_F(FilmTest, DishCodeCannotLeaveTheDocumentsFolder)
{
    const QString evil = QStringLiteral("../escaped");
    data()->execSql(QStringLiteral("UPDATE KVB_Item SET cCode = ? WHERE cItemID = 'I0003'"), {evil});
    // The code "../escaped" resolves to escaped.mp4 next to the documents folder, one level up.
    const QString outside = QDir(Paths::documents()).absoluteFilePath(evil + QStringLiteral(".mp4"));
    // The file outside really exists. Without it the player would be empty simply because nothing
    // was found, and the check would prove nothing.
    touch(outside);
    // The same code passed through safeFileName gives the one name under which the screen may find
    // a film for this dish.
    const QString inside = Paths::documents() + QLatin1Char('/') + ImageCaches::safeFileName(evil) + QStringLiteral(".mp4");
    Customer_Main_MPPlayer* vc = openFilm(QStringLiteral("I0003"));
    ASSERT_NE(vc, nullptr);
    EXPECT_FALSE(vc->moviePlayer()->hasContent()) << "the file outside is never played";
    // The first screen has already done its lookup, so it is closed and a new one opened after the
    // inner file is created.
    root()->dismissViewControllerAnimated(false);
    settle();

    touch(inside);
    vc = openFilm(QStringLiteral("I0003"));
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->moviePlayer()->contentFile(), inside);
    // Both sides go through QFileInfo, so the two folder paths are compared in the same form. The
    // name "x" is only a placeholder to obtain the parent folder; no such file is needed.
    EXPECT_EQ(QFileInfo(inside).absolutePath(), QFileInfo(Paths::documents() + QStringLiteral("/x")).absolutePath());
}

} // namespace
} // namespace kova::test
