// The manual update screen: demo refusal, success, failure, stop and resume, closing rules.
#include "support/UpdateTestSupport.h"
#include "link/transfer/DBHttpDownload.h"
#include "update/DB_Update.h"
#include "update/ZzDbUpDate.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPointer>

using namespace kova::test;

namespace {

// Stands in for the settings screen and counts how often the update screen reports its closing, so
// a missing call and a double call both show.
struct Settings : UPDateDelegate {
    void downLoadMethods() override { ++closes; }
    int closes = 0;
};

// Presents the update screen over the root controller and keeps a guarded pointer to it, because
// several tests end with the screen deleted.
class DB_UpdateTest : public UpdateTest {
protected:
    // data and menu choose which files a run fetches. The caller gets a plain pointer that is
    // valid only while the screen lives; screen is the one to ask after a close.
    DB_Update* open(bool data, bool menu)
    {
        auto* u = new DB_Update(7, nullptr);
        u->setUpdataDelegate(&settings);
        u->setModalPresentationStyle(kova::ViewController::FormSheet);
        screen = u;
        root()->presentViewController(u, false);
        // Set after presenting, so the test's choice overrides whatever state the buttons have
        // when the screen appears.
        u->btnData()->setChecked(data);
        u->btnMenu()->setChecked(menu);
        return u;
    }
    // The null check is needed because a QPointer turns null when its object is deleted, and a
    // null pointer must not count as being on top.
    bool onScreen() const { return !screen.isNull() && top() == screen.data(); }
    Settings settings;
    QPointer<DB_Update> screen;
};

TEST_F(DB_UpdateTest, DemoModeRefusesAndFetchesNothing)
{
    startServer();
    sys()->setLoginMode(KOVASystem::LoginDemo);
    DB_Update* u = open(true, true);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(alertMessage(), QStringLiteral("当前为演示模式,不能更新档案!"));
    // The click itself checks the button, so a refusal has to uncheck it again, or it would look
    // like a running download.
    EXPECT_FALSE(u->btnUpdateDB()->isChecked());
    // downLoadState() is true while the screen is idle and false during a run, the reverse of what
    // the name suggests.
    EXPECT_TRUE(u->downLoadState());
    // Gives a request sent by mistake time to reach the server before the count is read.
    spinBriefly(100);
    EXPECT_EQ(server->httpRequests(QStringLiteral("/db/KOVAData.db")) + server->httpRequests(QStringLiteral("/db/KOVAMenu.db")), 0);
}

TEST_F(DB_UpdateTest, SuccessMovesBothFilesAndEndsIdle)
{
    startServer();
    server->state().setDish(QStringLiteral("100102"), 33.25, false, false, false, 0);
    // The dish change comes before the snapshot, since the price is later read from the downloaded
    // file: only a snapshot made afterwards can contain 33.25.
    ASSERT_TRUE(server->state().publishSnapshot(true, true));
    DB_Update* u = open(true, true);
    u->btnUpdateDB()->click();
    EXPECT_TRUE(u->btnUpdateDB()->isChecked());
    // The way back is locked during a run and opened again at its end, whether it succeeds, fails
    // or is stopped.
    EXPECT_FALSE(u->btnReturn()->isEnabled());
    EXPECT_FALSE(u->downLoadState());
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }, 30000));
    EXPECT_EQ(alertTitle(), QStringLiteral("提示"));
    EXPECT_EQ(alertMessage(), QStringLiteral("下载完成."));
    EXPECT_EQ(u->lblDownloadInfo()->text(), QStringLiteral("完成。"));
    EXPECT_TRUE(u->btnReturn()->isEnabled());
    EXPECT_FALSE(u->btnUpdateDB()->isChecked());
    EXPECT_TRUE(u->downLoadState());
    // Read through the path of the live database, so it proves that the new file was swapped in
    // and not merely downloaded.
    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select mStdPr from KVB_Item where cCode='100102'")).toDouble(), 33.25);
    // The local menu file starts with a page called oldpage, which the served one lacks. A count
    // of 0 therefore means the file was replaced.
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where cGuid='oldpage'")), QStringLiteral("0"));
    // Sizes in mebibytes on this screen.
    EXPECT_NEAR(kova::UserDefaults::standard().value(QStringLiteral("KOVAData.db_Length")).toDouble(),
                QFileInfo(served(QStringLiteral("KOVAData.db"))).size() / 1048576.0, 1e-3);
    answerAlert();
    // Idle again: "完成" closes the screen and tells the settings.
    u->complete();
    // Lets the event loop finish the closing before the delegate count and the top controller are
    // checked.
    spinBriefly(20);
    EXPECT_EQ(settings.closes, 1);
    EXPECT_FALSE(onScreen());
}

TEST_F(DB_UpdateTest, NeitherFileChosenStillReopensAndReports)
{
    startServer();
    DB_Update* u = open(false, false);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }));
    EXPECT_EQ(alertMessage(), QStringLiteral("下载完成."));
    // Without an argument the count covers requests for any path, so the run ended in success
    // without fetching anything.
    EXPECT_EQ(server->httpRequests(), 0);
}

TEST_F(DB_UpdateTest, FailureShowsTheAlertAndStaysOpenAndIdle)
{
    startServer();
    // Hashed before the run, so the comparison after the failure covers the whole file and not
    // just a few rows.
    const QByteArray data = fileHash(sys()->DataDB());
    server->faults().http = possim::Faults::Http::CutOff;
    DB_Update* u = open(true, true);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }));
    EXPECT_EQ(alertTitle(), QStringLiteral("下载失败"));
    EXPECT_EQ(alertMessage(), QStringLiteral("下载档案失败,请检查网络连接状态。"));
    EXPECT_TRUE(u->downLoadState());
    EXPECT_TRUE(u->btnReturn()->isEnabled());
    EXPECT_FALSE(u->btnUpdateDB()->isChecked());
    // A failed run clears its staging files, unlike a stopped one, which keeps its part for the
    // next start.
    EXPECT_TRUE(stagingGone());
    EXPECT_EQ(fileHash(sys()->DataDB()), data);
    answerAlert();
    EXPECT_TRUE(onScreen());
}

TEST_F(DB_UpdateTest, SizeThresholdIsTenKibibytes)
{
    // 10,000 bytes pass the other screen's threshold but not this one's.
    QTemporaryDir served;
    // In this test served is the temporary directory and hides the served() helper that other
    // tests call.
    QFile f(served.filePath(QStringLiteral("KOVAData.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Ten kibibytes are 10 * 1024 = 10240 bytes, so this file falls 240 bytes short.
    f.write(QByteArray(10000, 'x'));
    // Closing flushes the buffered bytes to disk; before that the server could find a shorter
    // file.
    f.close();
    startServer(served.path());
    DB_Update* u = open(true, false);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }));
    EXPECT_EQ(alertMessage(), QStringLiteral("下载档案KOVAData.db失败,文件大小为0KB."));
}

TEST_F(DB_UpdateTest, StopKeepsThePartAndALaterStartResumesIt)
{
    startServer();
    // At 400000 bytes a second the 100000 bytes awaited below take about a quarter of a second,
    // which leaves the run still going when the test looks at it.
    server->faults().throttleBytesPerSecond = 400000;
    DB_Update* u = open(true, false);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db"))).size() > 100000; }));
    // Qt reports a child as not visible while its parent is hidden, so the second half accepts
    // that case.
    EXPECT_TRUE(u->downloadInfoView()->isVisible() || !u->view()->isVisible());
    EXPECT_TRUE(u->lblDownloadInfo()->text().startsWith(QStringLiteral("菜品档案下载中[")));
    // While it runs, closing does nothing.
    u->btnReturnClicked();
    u->complete();
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(settings.closes, 0);

    // The same button starts and stops: a click during a run is a stop.
    u->btnUpdateDB()->click(); // stop
    EXPECT_FALSE(u->btnUpdateDB()->isChecked());
    EXPECT_TRUE(u->btnReturn()->isEnabled());
    EXPECT_TRUE(u->downLoadState());
    // Measured after the stop, so it shows that the part survived it and is there to be resumed.
    const qint64 part = QFileInfo(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db"))).size();
    EXPECT_GT(part, 0);

    // The throttle is lifted so that the rest arrives at full speed.
    server->faults().clear();
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }, 30000));
    EXPECT_EQ(alertMessage(), QStringLiteral("下载完成."));
    int resumed = 0;
    // Status 206 is HTTP's answer to a request for a range of a file. Exactly one such line means
    // that the second start asked for the remainder once and did not begin again.
    for (const QString& line : server->exchangeLog())
        resumed += line.contains(QStringLiteral("/db/KOVAData.db -> 206")) ? 1 : 0;
    EXPECT_EQ(resumed, 1);
    // The query succeeds only if the kept part and the remainder join into a readable database.
    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select count(*) from KVB_Item where cCode='100101'")), QStringLiteral("1"));
}

TEST_F(DB_UpdateTest, GoneWhileRunningHearsNothingMore)
{
    startServer();
    server->faults().throttleBytesPerSecond = 400000;
    DB_Update* u = open(true, true);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return QFileInfo(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db"))).size() > 0; }));
    root()->dismissViewControllerAnimated(false);
    // The dismissed screen is deleted a little later, so the test waits for the guarded pointer to
    // turn null. From then on u must not be used.
    ASSERT_TRUE(spinUntil([&] { return screen.isNull(); }));
    // Leaves time for a late callback of the broken-off download to show an alert or go on to the
    // next file.
    spinBriefly(300);
    EXPECT_FALSE(alertShown());
    // The menu file comes after the data file, so no request for it means the run ended with its
    // screen.
    EXPECT_EQ(server->httpRequests(QStringLiteral("/db/KOVAMenu.db")), 0);
}

TEST_F(DB_UpdateTest, PushedOnTheSettingsNavigationClosesTheWholeNavigation)
{
    startServer();
    auto* nav = new kova::NavigationController(new kova::ViewController());
    root()->presentViewController(nav, false);
    auto* u = new DB_Update();
    u->setUpdataDelegate(&settings);
    nav->pushViewController(u, false);
    spinBriefly(20);
    EXPECT_EQ(u->navigationItem()->title(), QStringLiteral("档案更新"));
    ASSERT_NE(u->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(u->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("完成"));
    u->navigationItem()->rightBarButtonItem()->trigger();
    spinBriefly(20);
    EXPECT_EQ(settings.closes, 1);
    // Being back at the root shows that the whole navigation was dismissed and not just its top
    // page popped.
    EXPECT_EQ(top(), root());
}

// ---- sizes, rebuild, swap, earlier runs -----------------------------------------------------

TEST_F(DB_UpdateTest, SizeLinesOfBothScreens)
{
    startServer();
    // Each size is the file's total, not the share loaded so far. 5000000 / 1048576 gives 4.77
    // here, while 5000000 / 1000000 gives 5.00 on the other screen. 1000000 bytes still read as
    // 1000KB there, because the limit itself counts as kilobytes.
    struct Case {
        qint64 bytes;
        const char* progress; // this screen: mebibytes
        const char* zzSize;   // the download screen: megabytes, or kilobytes up to 1 MB
        const char* zzProgress;
    } cases[] = {
        {5000000, "菜品档案下载中[4.77MB]  50%", "下载文件大小:5M", "菜品档案下载中[5.00MB]  50%"},
        {800000, "菜品档案下载中[0.76MB]  50%", "下载文件大小:800KB", "菜品档案下载中[0.80MB]  50%"},
        {1000000, "菜品档案下载中[0.95MB]  50%", "下载文件大小:1000KB", "菜品档案下载中[1.00MB]  50%"},
    };
    DB_Update* u = open(true, false);
    auto* zz = new ZzDbUpDate();
    zz->view(); // its labels; not presented, so it fetches nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The callbacks are called by hand, without a downloader. The header callback has to come
        // first, because it supplies the size that the progress line prints.
        u->requestReceivedResponseHeaders(nullptr, QStringLiteral("KOVAData.db"), c.bytes);
        u->setProgress(nullptr, QStringLiteral("KOVAData.db"), 0.5f);
        EXPECT_EQ(u->lblDownloadInfo()->text(), QString::fromUtf8(c.progress));
        zz->requestReceivedResponseHeaders(nullptr, QStringLiteral("KOVAData.db"), c.bytes);
        zz->setProgress(nullptr, QStringLiteral("KOVAData.db"), 0.5f);
        EXPECT_EQ(zz->lblSize()->text(), QString::fromUtf8(c.zzSize));
        EXPECT_EQ(zz->lblProgress()->text(), QString::fromUtf8(c.zzProgress));
    }
    EXPECT_FALSE(alertShown());
    // Never presented, so no presentation owns it and the test has to delete it.
    delete zz;
}

// Presses the update button twice as soon as the picture rebuild reports progress.
class PressedDuringTheRebuild : public DB_Update {
public:
    using DB_Update::DB_Update;
    // The base class handles the report first, so the presses arrive in the middle of a rebuild
    // that is already showing progress.
    void ImageCaches(const QString& text, float Progress) override
    {
        DB_Update::ImageCaches(text, Progress);
        if (pressed)
            return;
        // Set before the presses, so that a progress report arriving during them cannot press
        // again.
        pressed = true;
        // The first press asks for a stop and the second for a new start, both while the picture
        // builder is still at work.
        btnUpdateDBClicked();
        btnUpdateDBClicked();
    }
    void ImageCachesFinish() override
    {
        // Counted before the base class acts on it; a second builder would bring this to 2.
        ++finishes;
        DB_Update::ImageCachesFinish();
    }
    bool pressed = false;
    int finishes = 0;
};

TEST_F(DB_UpdateTest, AStopDuringThePictureRebuildWaitsForItAndStartsNoSecondBuilder)
{
    startServer();
    ASSERT_TRUE(server->state().publishSnapshot(true, true));
    auto* u = new PressedDuringTheRebuild(7, nullptr);
    QPointer<PressedDuringTheRebuild> guard(u);
    u->setUpdataDelegate(&settings);
    u->setModalPresentationStyle(kova::ViewController::FormSheet);
    screen = u;
    root()->presentViewController(u, false);
    u->btnData()->setChecked(true);
    u->btnMenu()->setChecked(true);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }, 30000));
    // A wrongly started second run would need time to show itself, so the counts are read only
    // after this wait.
    spinBriefly(500);
    ASSERT_TRUE(u->pressed);
    EXPECT_EQ(u->finishes, 1);
    EXPECT_EQ(alertMessage(), QStringLiteral("下载完成."));
    EXPECT_EQ(kova::AlertView::visibleAlerts().size(), 1);
    // One request for the data file shows that the second press did not start another download.
    EXPECT_EQ(server->httpRequests(QStringLiteral("/db/KOVAData.db")), 1);
    EXPECT_TRUE(u->downLoadState());
    EXPECT_FALSE(u->btnUpdateDB()->isChecked());
}

TEST_F(DB_UpdateTest, ACompleteFileOfAnEarlierStoppedRunIsMovedIn)
{
    startServer();
    server->state().setDish(QStringLiteral("100102"), 44.5, false, false, false, 0);
    ASSERT_TRUE(server->state().publishSnapshot(true, true));
    // The earlier run fetched the data file whole, then was stopped during the menu file.
    QDir().mkpath(doc(QStringLiteral("DB")));
    // QFile::copy creates no directories and does not overwrite, so the folder is made first and
    // the target must be new.
    ASSERT_TRUE(QFile::copy(served(QStringLiteral("KOVAData.db")), doc(QStringLiteral("DB/KOVAData.db"))));
    // The data file is deliberately not chosen: it has to be taken in because it is lying there
    // complete, not because it was asked for.
    DB_Update* u = open(false, true);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }, 30000));
    EXPECT_EQ(alertMessage(), QStringLiteral("下载完成."));
    // With no request for the data file, the price 44.5 read below can only come from the copy
    // left in the folder.
    EXPECT_EQ(server->httpRequests(QStringLiteral("/db/KOVAData.db")), 0);
    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select mStdPr from KVB_Item where cCode='100102'")).toDouble(), 44.5);
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where cGuid='oldpage'")), QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(doc(QStringLiteral("DB/KOVAData.db"))));
}

TEST_F(DB_UpdateTest, ASwapThatFailsReplacesNeitherFile)
{
    startServer();
    ASSERT_TRUE(server->state().publishSnapshot(true, true));
    const QByteArray data = fileHash(sys()->DataDB());
    const QByteArray menu = fileHash(sys()->MenuDB());
    // The data file's replacement place is taken by something that is no file.
    QDir().mkpath(sys()->DataDB_Update());
    // A file inside keeps the directory from being empty, so neither a plain file removal nor
    // rmdir can clear the place.
    execSql(sys()->DataDB_Update() + QStringLiteral("/inside.db"), QStringLiteral("create table x (y);"));
    DB_Update* u = open(true, true);
    u->btnUpdateDB()->click();
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }, 30000));
    EXPECT_EQ(alertTitle(), QStringLiteral("下载失败"));
    EXPECT_EQ(alertMessage(), QStringLiteral("档案更新失败,数据库文件无法替换."));
    EXPECT_EQ(fileHash(sys()->DataDB()), data);
    // The menu file could have been replaced without trouble. It must stay as it was all the same,
    // so that the two databases do not end up from different snapshots.
    EXPECT_EQ(fileHash(sys()->MenuDB()), menu);
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where cGuid='oldpage'")), QStringLiteral("1"));
    // The menu file's prepared replacement is removed too, so nothing of the failed swap is left
    // for a later run to find.
    EXPECT_FALSE(QFileInfo::exists(sys()->MenuDB_Update()));
    EXPECT_TRUE(u->downLoadState());
    EXPECT_TRUE(u->btnReturn()->isEnabled());
    saveScreenshot(QStringLiteral("swap-failed"));
}

} // namespace
