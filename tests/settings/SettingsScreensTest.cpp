// The settings pages: navigation, the close rule, every switch and segment with its settings
// row, the server address filter, the port pick-up and its stale-reply rule, the device row
// and the help page.
#include "support/SettingsFixture.h"
#include "settings/screens/AboutViewController.h"
#include "settings/screens/CommonSettingViewController.h"
#include "settings/cells/DOrderStyleCell.h"
#include "settings/cells/DevCodeSettingCell.h"
#include "launcher/KOVAMenuMain.h"
#include "ui/base/LauncherScreenFactory.h"
#include "settings/screens/OtherSettingViewController.h"
#include "settings/cells/RootSettingCell.h"
#include "settings/screens/RootSettingViewController.h"
#include "settings/cells/ServerSettingCell.h"
#include "settings/cells/SwitchSettingCell.h"
#include "settings/screens/SystemSettingStoryboard.h"
#include "settings/screens/SystemSettingViewController.h"
#include "settings/screens/iTunesHelpViewController.h"
#include "settings/screens/rootDelegate.h"
#include "update/DB_Update.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Controls.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Paths.h"
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace kova::test {
namespace {

// Stands in for the launcher: counts the settings' close notices.
class CountingRoot : public QObject, public rootDelegate {
public:
    void rootDelegateMethods() override { ++calls; }
    // Counts up for the life of the object, so a test that expects 1 also fails when the notice
    // comes twice.
    int calls = 0;
};

// Opens the settings the way the launcher does and reads whichever page is on top. openSettings()
// sets the container that the page and cell helpers go through, so it has to come first, unless a
// test sets the container itself.
class SettingsScreensTest : public SettingsUiTest {
protected:
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        // openSettings() makes its screen by name, so the names must be registered before a test
        // starts.
        SystemSettingStoryboard::registerScreens();
    }
    void TearDown() override
    {
        // The base class cleans up first; then the two names leave the factory, which is shared by
        // the whole process.
        SettingsUiTest::TearDown();
        LauncherScreenFactory::unregisterScreen(QStringLiteral("SystemSettingViewController"));
        LauncherScreenFactory::unregisterScreen(QStringLiteral("SettingMain"));
    }

    // Opens the settings as the launcher does after an administrator login.
    SystemSettingViewController* openSettings(QObject* opener)
    {
        LauncherScreenRequest request;
        // The opener ends up as the root page's delegate, which is told when the settings close.
        // It must therefore implement rootDelegate and outlive the settings.
        request.opener = opener;
        auto* vc = qobject_cast<SystemSettingViewController*>(
            LauncherScreenFactory::make(QStringLiteral("SystemSettingViewController"), request));
        EXPECT_NE(vc, nullptr);
        if (vc) {
            present(vc);
            container = vc;
        }
        return vc;
    }
    ViewController* topPage() const { return container ? container->topViewController() : nullptr; }
    TableView* pageTable() const
    {
        ViewController* page = topPage();
        // The table is found by its object name, so a page whose table is called something else
        // gives null here.
        return page ? page->view()->findChild<TableView*>(QStringLiteral("tabView")) : nullptr;
    }
    TableViewCell* cellAt(int section, int row) const
    {
        TableView* t = pageTable();
        if (!t)
            return nullptr;
        // The row is scrolled to the top first, so rows further down can be asked for too. This
        // moves the table, and a test that checks the scroll position has to reset it afterwards.
        t->scrollToRowAtIndexPath(IndexPath::forRow(row, section), TableView::ScrollPositionTop, false);
        settle();
        return t->cellForRowAtIndexPath(IndexPath::forRow(row, section));
    }
    // A failed ASSERT in here ends the helper, not the test, so callers check the page they land
    // on.
    void openRow(int section, int row)
    {
        ASSERT_TRUE(pageTable());
        ASSERT_TRUE(pageTable()->tapRowAtIndexPath(IndexPath::forRow(row, section)));
        settle();
    }
    QString settingsRow(int id, const char* column) const
    {
        // The column name is put into the SQL text as it is, so only fixed names may be passed.
        // The value comes back as text, "1" or "0" for a switch.
        return scalar(sys()->SettingDB(), QStringLiteral("select %1 from Settings where ID=%2").arg(QLatin1String(column)).arg(id));
    }

    // Turns null by itself when the settings are deleted, which is how a test can tell deleted
    // from merely hidden.
    QPointer<SystemSettingViewController> container;
};

TEST_F(SettingsScreensTest, RootPageListsTheGroupsAndFollowsTheStoredAddress)
{
    // Address and port are stored before the page opens, since its first row shows both.
    sys()->w_ServerIP(QStringLiteral("127.0.0.1"));
    sys()->w_ServerPort(QStringLiteral("8011"));
    CountingRoot launcher;
    ASSERT_TRUE(openSettings(&launcher));
    EXPECT_EQ(topPage()->navigationItem()->title(), QStringLiteral("设置"));
    ASSERT_EQ(pageTable()->numberOfSections(), 2);
    EXPECT_EQ(pageTable()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(pageTable()->numberOfRowsInSection(1), 1);

    struct Row { int section, row; const char* caption; QString detail; bool arrow; };
    const QList<Row> rows = {
        {0, 0, "常用设置", QStringLiteral("http://127.0.0.1:8011/"), true},
        {0, 1, "其他设置", QString(), true},
        {0, 2, "档案更新", QString(), true},
        {0, 3, "版本更新", QString(), false},
        {1, 0, "关于", QStringLiteral("V%1").arg(QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("2.4.1") : QCoreApplication::applicationVersion()), true},
    };
    for (const Row& r : rows) {
        auto* cell = qobject_cast<RootSettingCell*>(cellAt(r.section, r.row));
        ASSERT_TRUE(cell) << r.caption;
        EXPECT_EQ(cell->lblCaption()->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(cell->lblDetail()->text(), r.detail) << r.caption;
        // Visibility is asked relative to the cell, so the answer does not depend on whether the
        // cell itself is on screen.
        EXPECT_EQ(cell->imageView()->isVisibleTo(cell), r.arrow) << r.caption;
        EXPECT_EQ(cell->selectionStyle(), TableViewCell::SelectionStyleNone);
    }
    saveScreenshot(QStringLiteral("root"));

    // The version row opens the download page in the system's browser and pushes nothing.
    openRow(0, 3);
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_TRUE(openedUrls.first().startsWith(QStringLiteral("http://")));
    EXPECT_TRUE(openedUrls.first().endsWith(QStringLiteral(":88/Moudle/DownloadiPa.html?ipaType=mq6_2.4_186")));
    // Still only the root page on the stack: the row left the app instead of pushing a page.
    EXPECT_EQ(container->viewControllers().size(), 1);

    // Back from the common page after a new address: the detail follows.
    openRow(0, 0);
    // The address changes while the common page is on top, so the root page has to read it again
    // when it comes back. The port is still 8011.
    sys()->w_ServerIP(QStringLiteral("127.0.0.2"));
    container->popViewControllerAnimated(false);
    settle();
    auto* cell = qobject_cast<RootSettingCell*>(cellAt(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblDetail()->text(), QStringLiteral("http://127.0.0.2:8011/"));
}

TEST_F(SettingsScreensTest, DoneOnAnyPageEndsTheWholeSettingsAndTellsTheLauncherOnce)
{
    // A section of -1 means that no row is opened and the root page itself is closed.
    struct Case { const char* page; int section, row; const char* expectedTitle; };
    const QList<Case> cases = {
        {"root", -1, -1, "设置"},
        {"common", 0, 0, "常用设置"},
        {"other", 0, 1, "其他设置"},
        {"about", 1, 0, "关于"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A new launcher each round starts the count at 0 again.
        CountingRoot launcher;
        ASSERT_TRUE(openSettings(&launcher));
        if (c.section >= 0)
            openRow(c.section, c.row);
        EXPECT_EQ(topPage()->navigationItem()->title(), QString::fromUtf8(c.expectedTitle));
        BarButtonItem* done = topPage()->navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(done);
        EXPECT_EQ(done->title(), QStringLiteral("完成"));
        done->trigger();
        settle();
        // Exactly one notice, however deep the page was in the stack.
        EXPECT_EQ(launcher.calls, 1);
        EXPECT_TRUE(nothingPresented());
        // The settings must be deleted, not just taken off the screen.
        EXPECT_TRUE(container.isNull());
    }
}

TEST_F(SettingsScreensTest, LauncherOpensTheSettingsAfterAnAdministratorLoginAndShowsTheDemoSwitchAfterwards)
{
    sys()->w_ServerIP(QStringLiteral("127.0.0.1"));
    auto* launcher = new KOVAMenuMain();
    present(launcher, ViewController::FullScreen);
    // Calls the login's success handler directly, so no login dialog is needed.
    launcher->AdminLoginSucess(nullptr);
    settle();
    auto* nav = qobject_cast<SystemSettingViewController*>(launcher->presentedViewController());
    ASSERT_TRUE(nav);
    container = nav;
    // The launcher has rootDelegate as one of several bases, so both sides are compared as
    // pointers to that base.
    EXPECT_EQ(static_cast<RootSettingViewController*>(nav->topViewController())->rootDelegate(), static_cast<rootDelegate*>(launcher));
    EXPECT_FALSE(launcher->lblDemo()->isVisibleTo(launcher->view()));
    dismissAllAlerts(); // the fixture's data file has no corporation table
    saveScreenshot(QStringLiteral("over-launcher"));
    openRow(0, 1);
    // The demo switch is the last of the seven rows in the first section.
    auto* demo = qobject_cast<SwitchSettingCell*>(cellAt(0, 6));
    ASSERT_TRUE(demo);
    ASSERT_TRUE(ui.tapWidget(demo->swith()));
    ASSERT_TRUE(ui.tapButtonTitled(QStringLiteral("完成")));
    settle();
    EXPECT_EQ(launcher->presentedViewController(), nullptr);
    EXPECT_TRUE(sys()->r_OpenDemo());
    // The label was hidden before the switch was tapped, so the launcher must have read the
    // setting again on the close notice.
    EXPECT_TRUE(launcher->lblDemo()->isVisibleTo(launcher->view()));
    EXPECT_TRUE(launcher->isPollArmed());
    // The notice starts the poll afresh with its short interval, so the whole interval is still
    // left, in milliseconds.
    EXPECT_EQ(launcher->pollRemainingMs(), KOVAMenuMain::ShortPollSeconds * 1000);
}

TEST_F(SettingsScreensTest, FirstSettingsSheetClosesWithoutTellingAnyone)
{
    // No request is passed, so there is no opener and the root page gets no delegate. "完成" must
    // close the sheet without one.
    ViewController* sheet = LauncherScreenFactory::make(QStringLiteral("SettingMain"));
    auto* nav = qobject_cast<SystemSettingViewController*>(sheet);
    ASSERT_TRUE(nav);
    present(nav);
    auto* rootPage = qobject_cast<RootSettingViewController*>(nav->topViewController());
    ASSERT_TRUE(rootPage);
    EXPECT_EQ(rootPage->rootDelegate(), nullptr);
    EXPECT_TRUE(nav->shouldAutorotateToInterfaceOrientation(InterfaceOrientationLandscapeLeft));
    EXPECT_FALSE(nav->shouldAutorotateToInterfaceOrientation(InterfaceOrientationPortrait));
    ASSERT_TRUE(ui.tapButtonTitled(QStringLiteral("完成")));
    settle();
    EXPECT_TRUE(nothingPresented());
}

TEST_F(SettingsScreensTest, UpdateRowPushesTheUpdatePageWhoseCloseNoticeReachesTheLauncher)
{
    CountingRoot launcher;
    ASSERT_TRUE(openSettings(&launcher));
    auto* rootPage = qobject_cast<RootSettingViewController*>(topPage());
    openRow(0, 2);
    auto* update = qobject_cast<DB_Update*>(topPage());
    ASSERT_TRUE(update);
    // The root page stands between the two: the update page reports to it, and it passes the
    // notice on to the launcher.
    EXPECT_EQ(update->updataDelegate(), static_cast<UPDateDelegate*>(rootPage));
    saveScreenshot(QStringLiteral("update"));
    // Sends the notice by hand, as no update is run here.
    update->updataDelegate()->downLoadMethods();
    EXPECT_EQ(launcher.calls, 1);
}

TEST_F(SettingsScreensTest, StoryboardMakesEveryScene)
{
    for (const QString& id : SystemSettingStoryboard::sceneIdentifiers()) {
        // The scene is made without a parent, so the unique_ptr deletes it at the end of each
        // round.
        std::unique_ptr<ViewController> vc(SystemSettingStoryboard::instantiateViewControllerWithIdentifier(id));
        EXPECT_TRUE(vc) << id.toStdString();
    }
    // An unknown name gives null and a log entry with the name, not a crash.
    EXPECT_EQ(SystemSettingStoryboard::instantiateViewControllerWithIdentifier(QStringLiteral("NoSuchScene")), nullptr);
    EXPECT_TRUE(logs->contains(QStringLiteral("NoSuchScene")));
}

// Setting numbers of the switch tags (the rows of the settings file).
int settingsIdOfTag(int tag)
{
    // The position in this table is the tag: tag 0 is settings row 14 and tag 12 is row 24. The
    // table is separate from the page's own mapping, so a new switch has to be added here as well.
    static const int ids[] = {14, 15, 12, 5, 9, 16, 17, 18, 19, 20, 21, 22, 24};
    // Any tag outside 0 to 12 gives -1.
    return tag >= 0 && tag < 13 ? ids[tag] : -1;
}

TEST_F(SettingsScreensTest, EverySwitchStoresItsRowAtOnceAndShowsItWhenTheRowComesBack)
{
    CountingRoot launcher;
    ASSERT_TRUE(openSettings(&launcher));
    openRow(0, 1);
    ASSERT_TRUE(qobject_cast<OtherSettingViewController*>(topPage()));
    EXPECT_EQ(pageTable()->numberOfSections(), 5);
    const QStringList headers = {QStringLiteral("加单选项"), QStringLiteral("客位选项"), QStringLiteral("顾客点餐模式"),
                                 QStringLiteral("在线预点餐模式"), QStringLiteral("标准点餐模式")};
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(static_cast<OtherSettingViewController*>(topPage())->titleForHeaderInSection(pageTable(), s), headers.at(s));
    // The rows add up to 7 + 2 + 3 + 1 + 1 = 14: the 13 switches and the display style cell.
    EXPECT_EQ(pageTable()->numberOfRowsInSection(0), 7);
    EXPECT_EQ(pageTable()->numberOfRowsInSection(1), 2);
    EXPECT_EQ(pageTable()->numberOfRowsInSection(2), 3);
    EXPECT_EQ(pageTable()->numberOfRowsInSection(3), 1);
    EXPECT_EQ(pageTable()->numberOfRowsInSection(4), 1);
    EXPECT_EQ(pageTable()->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 65);
    // The display style cell is the only row of the last section and is taller than the switch
    // rows.
    EXPECT_EQ(pageTable()->rectForRowAtIndexPath(IndexPath::forRow(0, 4)).height(), 150);
    saveScreenshot(QStringLiteral("other"));

    const auto rows = OtherSettingViewController::switchRows();
    // Must equal the size of the tag table above; a larger tag would look for row -1.
    ASSERT_EQ(rows.size(), 13);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption);
        const int id = settingsIdOfTag(r.tag);
        auto* cell = qobject_cast<SwitchSettingCell*>(cellAt(r.section, r.row));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lblCaption()->text(), QString::fromUtf8(r.caption));
        EXPECT_EQ(cell->lblTipInfo()->text(), QString::fromUtf8(r.tip));
        // The starting state is taken from the switch, so the test does not need to know each
        // default.
        const bool before = cell->swith()->isOn();
        // The switch shows the stored (here: default) value, and the row exists now.
        EXPECT_EQ(settingsRow(id, "bValue"), before ? QStringLiteral("1") : QStringLiteral("0"));
        // One tap is enough to store the new state; the page has no separate step for saving.
        ASSERT_TRUE(ui.tapWidget(cell->swith()));
        EXPECT_EQ(settingsRow(id, "bValue"), before ? QStringLiteral("0") : QStringLiteral("1"));
        // A change must update the row that showing the switch created, not add a second one with
        // the same ID.
        EXPECT_EQ(scalar(sys()->SettingDB(), QStringLiteral("select count(*) from Settings where ID=%1").arg(id)), QStringLiteral("1"));
    }
    ASSERT_TRUE(qobject_cast<DOrderStyleCell*>(cellAt(4, 0)));
    pageTable()->setContentOffset(pageTable()->maximumContentOffset());
    settle();
    saveScreenshot(QStringLiteral("other-style"));
    // A new page reads every stored state back.
    container->popViewControllerAnimated(false);
    settle();
    openRow(0, 1);
    // Every switch now stands opposite to its starting state, so a page that fell back on the
    // defaults would fail here.
    for (const auto& r : rows) {
        auto* cell = qobject_cast<SwitchSettingCell*>(cellAt(r.section, r.row));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->swith()->isOn(), settingsRow(settingsIdOfTag(r.tag), "bValue") == QStringLiteral("1")) << r.caption;
    }
}

TEST_F(SettingsScreensTest, SwitchWithAnUnknownTagStoresNothing)
{
    OtherSettingViewController page;
    // Asking for the view makes the page build it before the handler is called.
    page.view();
    Switch stray;
    // The handler knows a switch by its "tag" property alone. Tags run from 0 to 12, so 13 is the
    // first that has no setting.
    stray.setProperty("tag", 13);
    stray.setOn(true);
    const QString before = scalar(sys()->SettingDB(), QStringLiteral("select count(*) from Settings"));
    page.swithChanged(&stray);
    EXPECT_EQ(scalar(sys()->SettingDB(), QStringLiteral("select count(*) from Settings")), before);
}

TEST_F(SettingsScreensTest, DisplayStyleSegmentsStoreTheStyleAndTheColumnCount)
{
    struct Case { int storedStyle; int storedCols; int expectStyleSeg; int expectColSeg; bool colsShown; };
    // Column segment 0 stands for 3 columns and segment 1 for 4, so a stored 5 fits neither and
    // segment 0 stays selected. The column choice is shown for style 0 only.
    const QList<Case> cases = {
        {2, 3, 2, 0, false},
        {0, 4, 0, 1, true},
        {0, 5, 0, 0, true},   // another count leaves the layout's choice
        {4, 3, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("style %1 cols %2").arg(c.storedStyle).arg(c.storedCols).toStdString());
        // Both values are stored before the cell is made, so it has them to read when it sets its
        // segments.
        sys()->w_OrderStyle(c.storedStyle);
        sys()->w_ColCount(c.storedCols);
        DOrderStyleCell cell(QStringLiteral("DOrderStyleCell"));
        cell.resize(520, 150);
        cell.show();
        EXPECT_EQ(cell.segOrderStyle()->numberOfSegments(), 5);
        EXPECT_EQ(cell.segColCount()->numberOfSegments(), 2);
        EXPECT_EQ(cell.segOrderStyle()->selectedSegmentIndex(), c.expectStyleSeg);
        EXPECT_EQ(cell.segColCount()->selectedSegmentIndex(), c.expectColSeg);
        EXPECT_EQ(cell.view()->isVisibleTo(&cell), c.colsShown);
    }

    DOrderStyleCell cell(QStringLiteral("DOrderStyleCell"));
    cell.resize(520, 150);
    cell.show();
    // The last case left style 4 stored, so each tap in this order changes the choice. Ending on 0
    // brings the column choice back for the taps below.
    for (int seg : {1, 2, 3, 4, 0}) {
        ASSERT_TRUE(ui.tapWidget(cell.segOrderStyle()->findChild<QWidget*>(QStringLiteral("segment%1").arg(seg))));
        // The style is stored as the segment's own index in row 13.
        EXPECT_EQ(settingsRow(13, "iValue"), QString::number(seg));
        EXPECT_EQ(cell.view()->isVisibleTo(&cell), seg == 0);
    }
    // Three columns are stored at this point, so 4 is tapped first and then 3; each tap changes
    // the stored value.
    ASSERT_TRUE(ui.tapWidget(cell.segColCount()->findChild<QWidget*>(QStringLiteral("segment1"))));
    EXPECT_EQ(settingsRow(4, "iValue"), QStringLiteral("4"));
    ASSERT_TRUE(ui.tapWidget(cell.segColCount()->findChild<QWidget*>(QStringLiteral("segment0"))));
    EXPECT_EQ(settingsRow(4, "iValue"), QStringLiteral("3"));
}

TEST(ServerAddressPattern, OnlyDottedIPv4AddressesWithPartsUpTo255)
{
    struct Case { const char* text; bool ok; };
    // Each part has one to three digits and is at most 255. Leading zeros count as digits: "002"
    // passes, "0001" is too long. Exactly four parts are needed, so "192.168.1." with its empty
    // last part fails.
    const Case cases[] = {
        {"192.168.1.20", true}, {"192.168.1.2", true}, {"0.0.0.0", true}, {"255.255.255.255", true},
        {"127.0.0.1", true}, {"01.002.1.1", true},
        {"192.168.1", false}, {"192.168.1.", false}, {"192.168.1.256", false}, {"300.1.1.1", false},
        {"1.2.3.4.5", false}, {"", false}, {"1..2.3", false}, {"0001.1.1.1", false}, {"a.b.c.d", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ServerSettingCell::isServerAddress(QString::fromLatin1(c.text)), c.ok) << c.text;
}

// Adds the way to the server address cell on the common page, where typing an address stores it
// and asks that server for its port.
class ServerCellTest : public SettingsScreensTest {
protected:
    // The common page, open in the settings.
    ServerSettingCell* openCommonPage()
    {
        if (!openSettings(&launcher))
            return nullptr;
        openRow(0, 0);
        auto* cell = qobject_cast<ServerSettingCell*>(cellAt(0, 0));
        EXPECT_TRUE(cell);
        return cell;
    }
    // A member, not a local in openCommonPage(), because the settings keep a pointer to it after
    // that call returns.
    CountingRoot launcher;
};

TEST_F(ServerCellTest, TypingFilterRefusesAnyChangeWithAForeignCharacter)
{
    ServerSettingCell* cell = openCommonPage();
    ASSERT_TRUE(cell);
    QLineEdit* field = cell->texIP();
    field->setFocus();
    typeKeys(field, QStringLiteral("127.0.0.x"));
    // Only the last key is refused. What was typed before stays and is already stored, although
    // "127.0.0." is not yet an address.
    EXPECT_EQ(field->text(), QStringLiteral("127.0.0."));
    EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("127.0.0."));

    eraseAll(field);
    QApplication::clipboard()->setText(QStringLiteral("127.0.0.x"));
    QTest::keySequence(field, QKeySequence::Paste);
    // A paste counts as one change: the single "x" makes the whole text fail, and nothing of it is
    // kept.
    EXPECT_EQ(field->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("127.0.0.9"));
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("127.0.0.9"));
    spinUntil([cell] { return cell->pendingChecks().isEmpty(); });
}

// The prefixes of an address that are complete dotted addresses themselves.
QStringList completePrefixes(const QString& address)
{
    QStringList out;
    for (int n = 1; n <= address.size(); ++n) {
        const QStringList parts = address.left(n).split(QLatin1Char('.'));
        bool ok = parts.size() == 4;
        for (const QString& p : parts)
            ok = ok && !p.isEmpty() && p.size() <= 3 && p.toInt() <= 255;
        if (ok)
            out << address.left(n);
    }
    return out;
}

TEST_F(ServerCellTest, EveryEditIsStoredAndTheServerGivesThePort)
{
    // The server reports port 8010, which differs from the stored 8009, so a change can only come
    // from its answer.
    possim::Server* server = startServer(0, [](possim::Options& o) { o.soapPort = 8010; });
    const QString address = server->options().address;
    ServerSettingCell* cell = openCommonPage();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblPort()->text(), QStringLiteral(":8009"));
    QLineEdit* field = cell->texIP();
    field->setFocus();
    // Typed one character at a time, because every prefix has to be stored, complete or not.
    for (int i = 0; i < address.size(); ++i) {
        typeKeys(field, address.mid(i, 1));
        EXPECT_EQ(sys()->r_ServerIP(), address.left(i + 1));
    }
    // Checks went out for the complete addresses along the way only.
    EXPECT_EQ(cell->pendingChecks(), completePrefixes(address));
    EXPECT_TRUE(cell->acConnectioning()->isAnimating());
    // Checks for shorter addresses end as well, so an empty list means that all have been answered
    // or given up.
    ASSERT_TRUE(spinUntil([cell] { return cell->pendingChecks().isEmpty(); }));
    // The reload after the answer hands out the same row again: no second check starts.
    ASSERT_EQ(qobject_cast<ServerSettingCell*>(cellAt(0, 0)), cell);
    // Several checks may have run, but only the answer for the address now stored may set the
    // port.
    EXPECT_EQ(sys()->r_ServerPort(), QStringLiteral("8010"));
    EXPECT_EQ(cell->lblPort()->text(), QStringLiteral(":8010"));
    EXPECT_FALSE(cell->acConnectioning()->isAnimating());
    EXPECT_TRUE(cell->acConnectioning()->isHidden());
    EXPECT_GE(server->httpRequests(QStringLiteral("/info.xml")), 1);
    // The field keeps the focus through the reload.
    EXPECT_TRUE(cell->texIP()->hasFocus());
    saveScreenshot(QStringLiteral("common"));

    // The server's web page, in the system's browser.
    ASSERT_TRUE(ui.tapWidget(cell->btnWebTest()));
    ASSERT_FALSE(openedUrls.isEmpty());
    // The link is built from the stored address and the port just received.
    EXPECT_EQ(openedUrls.last(), QStringLiteral("http://%1:8010/").arg(address));

    // Back on the root page the detail shows the new port.
    container->popViewControllerAnimated(false);
    settle();
    auto* rootCell = qobject_cast<RootSettingCell*>(cellAt(0, 0));
    ASSERT_TRUE(rootCell);
    EXPECT_EQ(rootCell->lblDetail()->text(), QStringLiteral("http://%1:8010/").arg(address));
}

TEST_F(ServerCellTest, AnAnswerForAnAddressNoLongerStoredIsNotApplied)
{
    possim::Server* server = startServer(0, [](possim::Options& o) { o.soapPort = 8010; });
    const QString first = server->options().address;
    // The second address is complete too, so it starts its own check, which finds no server and
    // brings no port.
    const QString second = uniqueLoopbackAddress(2); // nobody listens there
    ServerSettingCell* cell = openCommonPage();
    ASSERT_TRUE(cell);
    QLineEdit* field = cell->texIP();
    field->setFocus();
    typeKeys(field, first);
    // The first check must still be open here, or the change of address would come too late to
    // make its answer stale.
    ASSERT_TRUE(cell->pendingChecks().contains(first));
    // The address changes before the first answer is read.
    eraseAll(field);
    typeKeys(field, second);
    ASSERT_TRUE(spinUntil([cell] { return cell->pendingChecks().isEmpty(); }));
    // The first server was really asked, so the unchanged port below is not due to a request that
    // never left.
    EXPECT_GE(server->httpRequests(QStringLiteral("/info.xml")), 1);
    EXPECT_EQ(sys()->r_ServerIP(), second);
    // Port 8010 belongs to the first address; storing it now would pair it with the wrong server.
    EXPECT_EQ(sys()->r_ServerPort(), QStringLiteral("8009"));
}

TEST_F(ServerCellTest, ServerInformationWithoutAUsablePort)
{
    struct Case { const char* name; QByteArray infoXml; bool refuse; QString expectedPort; };
    // A proper document without a port resets it to 8009. Anything else unusable leaves the stored
    // 8012: text that is no XML, a value that is not a plain number, 70000, which is above the
    // highest port 65535, or no answer at all.
    const QList<Case> cases = {
        {"no port attribute", "<?xml version=\"1.0\"?><ServerInfo><devlist/></ServerInfo>", false, QStringLiteral("8009")},
        {"no XML", "this is no document", false, QStringLiteral("8012")},
        {"port that is no number", "<ServerInfo port=\"80@127.0.0.9\"/>", false, QStringLiteral("8012")},
        {"port out of range", "<ServerInfo port=\"70000\"/>", false, QStringLiteral("8012")},
        {"nobody answers", QByteArray(), true, QStringLiteral("8012")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the server of the round before, so that in the last case nobody is listening on
        // the address.
        servers.clear();
        possim::Server* server = nullptr;
        if (!c.refuse) {
            server = startServer(0);
            server->faults().infoXml = c.infoXml;
        }
        // Set again in every round, because the first case leaves 8009 behind.
        sys()->w_ServerPort(QStringLiteral("8012"));
        // The same number 0 as for startServer, so the typed address is the one the server listens
        // on.
        const QString address = uniqueLoopbackAddress(0);
        ServerSettingCell* cell = openCommonPage();
        ASSERT_TRUE(cell);
        QLineEdit* field = cell->texIP();
        field->setFocus();
        // The field still holds the address of the round before, and the new one must not be added
        // to it.
        eraseAll(field);
        typeKeys(field, address);
        ASSERT_TRUE(spinUntil([cell] { return cell->pendingChecks().isEmpty(); }));
        EXPECT_EQ(sys()->r_ServerIP(), address);
        EXPECT_EQ(sys()->r_ServerPort(), c.expectedPort);
        EXPECT_TRUE(cell->acConnectioning()->isHidden());
        if (server) {
            EXPECT_GE(server->httpRequests(QStringLiteral("/info.xml")), 1);
        }
        // Closes the settings, so the next round opens a new page with a new cell.
        ASSERT_TRUE(ui.tapButtonTitled(QStringLiteral("完成")));
        settle();
    }
}

TEST_F(ServerCellTest, CheckThatGetsNoAnswerEndsAfterOneSecond)
{
    possim::Server* server = startServer(0);
    // The request arrives and is counted, but no reply is sent, so only the time limit can end the
    // check.
    server->faults().http = possim::Faults::Http::NoAnswer;
    sys()->w_ServerIP(server->options().address);
    // Loading the page checks the stored address at once.
    ServerSettingCell* cell = openCommonPage();
    ASSERT_TRUE(cell);
    // Time may move only after the request has reached the server; otherwise the check could end
    // before it was sent.
    ASSERT_TRUE(spinUntil([server] { return server->httpRequests(QStringLiteral("/info.xml")) >= 1; }));
    EXPECT_EQ(cell->pendingChecks().size(), 1);
    // Moves the test clock 10 ms past the limit, so the test does not wait a real second.
    clock->advance(ServerSettingCell::CheckTimeoutMs + 10);
    ASSERT_TRUE(spinUntil([cell] { return cell->pendingChecks().isEmpty(); }));
    EXPECT_EQ(sys()->r_ServerPort(), QStringLiteral("8009"));
    EXPECT_TRUE(cell->acConnectioning()->isHidden());
}

TEST_F(SettingsScreensTest, DeviceRowShowsCodeAndIdentifierAndMovesClearOfTheKeyboard)
{
    // The code is text: the leading zero of "017" has to survive storing and showing.
    sys()->w_DevCode(QStringLiteral("017"));
    CountingRoot launcher;
    ASSERT_TRUE(openSettings(&launcher));
    openRow(0, 0);
    EXPECT_EQ(pageTable()->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 66);
    EXPECT_EQ(pageTable()->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).height(), 180);
    auto* page = static_cast<CommonSettingViewController*>(topPage());
    EXPECT_EQ(page->titleForHeaderInSection(pageTable(), 0), QStringLiteral("接收程序地址"));
    EXPECT_EQ(page->titleForHeaderInSection(pageTable(), 1), QStringLiteral("设备信息"));
    auto* cell = qobject_cast<DevCodeSettingCell*>(cellAt(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->texDevCode()->text(), QStringLiteral("017"));
    EXPECT_EQ(cell->txtDevID()->toPlainText(), sys()->DevID());
    EXPECT_FALSE(sys()->DevID().isEmpty());

    // cellAt() has scrolled the table, so it goes back to the top to make the shift below
    // measurable.
    pageTable()->setContentOffset(QPoint(0, 0));
    cell->texDevCode()->setFocus();
    settle();
    EXPECT_EQ(pageTable()->contentOffset(), QPoint(0, DevCodeSettingCell::EditingOffset));
    cell->txtDevID()->setFocus();
    settle();
    // Going from one field straight to the other keeps the shift; the table must not jump back in
    // between.
    EXPECT_EQ(pageTable()->contentOffset(), QPoint(0, DevCodeSettingCell::EditingOffset));
    cell->txtDevID()->clearFocus();
    settle();
    // Only when neither field has the focus does the table return to the top.
    EXPECT_EQ(pageTable()->contentOffset(), QPoint(0, 0));
    // Nothing here changes the code.
    EXPECT_EQ(sys()->r_DevCode(), QStringLiteral("017"));
}

TEST_F(SettingsScreensTest, AboutPageShowsTheVersionAndLeadsToTheHelpDocument)
{
    CountingRoot launcher;
    ASSERT_TRUE(openSettings(&launcher));
    openRow(1, 0);
    auto* about = qobject_cast<AboutViewController*>(topPage());
    ASSERT_TRUE(about);
    // The root page's version row and this page take their text from the same function.
    EXPECT_EQ(about->btnVersion()->text(), RootSettingViewController::versionText());
    saveScreenshot(QStringLiteral("about"));

    ASSERT_TRUE(ui.tapWidget(about->btnHelp()));
    settle();
    auto* help = qobject_cast<iTunesHelpViewController*>(topPage());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->navigationItem()->title(), QStringLiteral("通过iTunes更新档案帮助"));

    // The shipped PDF itself is shown in the page's view, fitted to its width.
    QPdfDocument* doc = help->document();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->status(), QPdfDocument::Status::Ready);
    // Page 0 is read below, so the document must have at least one page.
    ASSERT_GE(doc->pageCount(), 1);
    EXPECT_EQ(help->webView()->document(), doc);
    EXPECT_TRUE(help->webView()->isVisible());
    EXPECT_FALSE(help->lblMissing()->isVisible());
    EXPECT_EQ(help->webView()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    EXPECT_EQ(help->webView()->pageMode(), QPdfView::PageMode::MultiPage);
    EXPECT_EQ(doc->metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("通过iTunes更新档案帮助"));
    // Text is read from the first page itself, because a title alone would not show that the
    // content was loaded.
    EXPECT_TRUE(doc->getAllText(0).text().contains(QStringLiteral("文件共享")));
    settle();
    saveScreenshot(QStringLiteral("help"));

    // The page scrolls through the whole document.
    QScrollBar* bar = help->webView()->verticalScrollBar();
    // The document must be taller than the view; with a maximum of 0 the scrolling below would
    // prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    settle();
    saveScreenshot(QStringLiteral("help-end"));

    // "完成" on the help page ends the settings too.
    ASSERT_TRUE(ui.tapButtonTitled(QStringLiteral("完成")));
    settle();
    EXPECT_TRUE(nothingPresented());
}

// A missing or unreadable document leaves a notice in the page, not an empty view.
TEST_F(SettingsScreensTest, HelpPageSaysSoWhenTheDocumentCannotBeShown)
{
    struct Case {
        const char* name;
        QByteArray content; // empty: no file at all
    };
    // The last case starts with a genuine PDF header and breaks off inside an object, so looking
    // at the first bytes is not enough to tell that it cannot be shown.
    const Case cases[] = {{"missing", {}}, {"not-a-pdf", "KOVAMenu help\n"}, {"cut-short", "%PDF-1.4\n1 0 obj\n<<"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round has its own bundle, so the file written for one case is not found by the
        // next.
        FixtureBundle bundle;
        if (!c.content.isEmpty()) {
            // The file object ends with this block, which closes the file, so the whole content is
            // on disk before the help page reads it.
            QFile f(bundle.file(QStringLiteral("iTunesHelp.pdf")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        CountingRoot launcher;
        ASSERT_TRUE(openSettings(&launcher));
        openRow(1, 0);
        auto* about = qobject_cast<AboutViewController*>(topPage());
        ASSERT_TRUE(about);
        ASSERT_TRUE(ui.tapWidget(about->btnHelp()));
        settle();
        auto* help = qobject_cast<iTunesHelpViewController*>(topPage());
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->lblMissing()->isVisible());
        EXPECT_FALSE(help->webView()->isVisible());
        // The view must not be given a document that failed to load; the notice takes its place.
        EXPECT_EQ(help->webView()->document(), nullptr);
        if (QByteArray(c.name) == "not-a-pdf")
            saveScreenshot(QStringLiteral("help-missing"));
        // The notice page closes like any other, and closing it also ends the round's settings
        // before its launcher goes out of scope.
        ASSERT_TRUE(ui.tapButtonTitled(QStringLiteral("完成")));
        settle();
        EXPECT_TRUE(nothingPresented());
    }
}

} // namespace
} // namespace kova::test
