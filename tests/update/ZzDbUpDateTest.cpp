// The automatic download screen against the simulator: a whole update to downLoadSuccess,
// and every failure ending in the "下载失败" alert and downLoadFailed with the live files kept.
#include "support/UpdateTestSupport.h"
#include "link/transfer/DBHttpDownload.h"
#include "link/transfer/ImageCaches.h"
#include "update/ZzDbUpDate.h"
#include <QLabel>
#include <QPointer>

using namespace kova::test;

namespace {

// Counts both outcomes separately, so a test can tell no report, one report and a repeated or
// wrong one apart.
struct Opener : ZzDbUpDateDelegate {
    void downLoadSuccess() override { ++successes; }
    void downLoadFailed() override { ++failures; }
    int successes = 0;
    int failures = 0;
};

class ZzDbUpDateTest : public UpdateTest {
protected:
    // The delegate and file list are set before the screen is presented. The fixture holds the
    // screen only through a QPointer, which turns null when the object is destroyed, so a test can
    // still ask about it after it has closed.
    ZzDbUpDate* open(const QStringList& files)
    {
        auto* zz = new ZzDbUpDate();
        zz->setZzDelegate(&opener);
        zz->setArrFiles(files);
        zz->setModalPresentationStyle(kova::ViewController::FormSheet);
        screen = zz;
        root()->presentViewController(zz, true);
        return zz;
    }
    // A destroyed screen and one that is merely no longer on top both count as closed, so the
    // answer does not depend on when the object is deleted.
    bool closed() const { return screen.isNull() || top() != screen.data(); }
    Opener opener;
    QPointer<ZzDbUpDate> screen;
};

TEST_F(ZzDbUpDateTest, NewFilesReplaceTheLiveOnesAndRebuildThePictureCache)
{
    startServer();
    // The price 77.5 marks the new data: it is read back below, first from the live file and then
    // through the helper's own connection.
    server->state().setDish(QStringLiteral("100101"), 77.5, false, false, false, 0);
    ASSERT_TRUE(server->state().publishSnapshot(true, true));
    open({QStringLiteral("KOVAData.db"), QStringLiteral("KOVAMenu.db")});
    // Waiting on the sum of both counters ends the wait on failure too, instead of running out the
    // 30 seconds.
    ASSERT_TRUE(spinUntil([&] { return opener.successes + opener.failures > 0; }, 30000)) << alertMessage().toStdString();
    EXPECT_EQ(opener.successes, 1);
    EXPECT_EQ(opener.failures, 0);
    EXPECT_FALSE(alertShown()) << alertMessage().toStdString();
    spinBriefly(20);
    EXPECT_TRUE(closed());

    // Data first, then menu.
    const QStringList log = server->exchangeLog();
    const auto at = [&](const QString& what) {
        for (int i = 0; i < log.size(); ++i)
            if (log[i].contains(what))
                return i;
        return -1;
    };
    EXPECT_LT(at(QStringLiteral("/db/KOVAData.db")), at(QStringLiteral("/db/KOVAMenu.db")));

    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select mStdPr from KVB_Item where cCode='100101'")).toDouble(), 77.5);
    // The row being gone shows that the file was replaced, not merged with the old one.
    EXPECT_TRUE(scalar(sys()->DataDB(), QStringLiteral("select count(*) from KVB_Item where cCode='OLD'")) == QLatin1String("0"));
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where cGuid='oldpage'")), QStringLiteral("0"));
    // The new connections read the new files.
    DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select mStdPr from KVB_Item where cCode=?"), {QStringLiteral("100101")});
    ASSERT_TRUE(rs.next());
    EXPECT_DOUBLE_EQ(rs.doubleValue(0), 77.5);
    rs.close();
    // Pictures went to the cache and out of the databases.
    EXPECT_EQ(scalar(sys()->DataDB(), QStringLiteral("select count(*) from KVB_ItemPic where bPic1 is not null or bPic2 is not null")),
              QStringLiteral("0"));
    EXPECT_EQ(scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where bgPic is not null")), QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo::exists(ImageCaches::bigImagePath(QStringLiteral("100101"))));
    EXPECT_FALSE(QDir(kova::Paths::caches() + QStringLiteral("/MenuImages")).isEmpty());
    // Nothing stays behind in the staging folders or as replacement files.
    EXPECT_TRUE(QDir(doc(QStringLiteral("DB"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sys()->DataDB_Update()));
    EXPECT_FALSE(QFileInfo::exists(sys()->MenuDB_Update()));
    // What the progress texts read.
    kova::UserDefaults& defaults = kova::UserDefaults::standard();
    // The key holds the file handled last, which is the second entry of the list given to open().
    EXPECT_EQ(defaults.stringForKey(QStringLiteral("fileName")), QStringLiteral("KOVAMenu.db"));
    // The stored length is in decimal megabytes: a file of 2500000 bytes must give 2.5, within
    // 0.001.
    EXPECT_NEAR(defaults.value(QStringLiteral("KOVAMenu.db_Length")).toDouble(),
                QFileInfo(served(QStringLiteral("KOVAMenu.db"))).size() / 1e6, 1e-3);
}

TEST_F(ZzDbUpDateTest, SizeAndProgressLines)
{
    startServer();
    // Slows the transfer so that the labels can be read while it is still running; at this rate 1
    // MB takes about 2.5 seconds.
    server->faults().throttleBytesPerSecond = 400000;
    ZzDbUpDate* zz = open({QStringLiteral("KOVAData.db")});
    ASSERT_TRUE(spinUntil([&] { return zz->lblProgress()->text().contains(QStringLiteral("下载中")); }));
    const double mb = QFileInfo(served(QStringLiteral("KOVAData.db"))).size() / 1e6;
    EXPECT_EQ(zz->lblName()->text(), QStringLiteral("下载文件名称:KOVAData.db"));
    // The same size is shown with different rounding: 2.346 MB reads "2M" here and "[2.35MB]" in
    // the progress line.
    EXPECT_EQ(zz->lblSize()->text(), QString::asprintf("下载文件大小:%.0fM", mb));
    // Only the start of the text is compared, because what follows it depends on how far the
    // download has got.
    EXPECT_TRUE(zz->lblProgress()->text().startsWith(QString::asprintf("菜品档案下载中[%1.2fMB]  ", mb)))
        << zz->lblProgress()->text().toStdString();
    // Closed by its return action: the opener hears nothing, the download stops.
    zz->btnReturnClicked();
    // Gives a late callback time to arrive before the counters are checked.
    spinBriefly(300);
    EXPECT_TRUE(closed());
    EXPECT_EQ(opener.successes + opener.failures, 0);
}

// One row of the table: fault sets up the server, message is the exact alert text expected, and
// advanceClock is set only where the failure depends on time passing.
struct FailureCase {
    const char* what;
    std::function<void(possim::Server&)> fault;
    QString message;
    bool advanceClock = false;
};

TEST_F(ZzDbUpDateTest, EveryFailureKeepsTheLiveFilesAndReportsDownLoadFailed)
{
    const QString network = QStringLiteral("下载档案失败,请检查网络连接状态。");
    const QList<FailureCase> cases = {
        {"cut off", [](possim::Server& s) { s.faults().http = possim::Faults::Http::CutOff; }, network},
        {"stalled past the time-out",
         [](possim::Server& s) {
             s.faults().http = possim::Faults::Http::Stall;
             // Some data must get through before the stall, since the loop waits for a non-empty
             // temporary file before it moves the clock.
             s.faults().cutOffAfter = 100000;
         },
         network, true},
        {"shorter than announced",
         [](possim::Server& s) {
             s.faults().http = possim::Faults::Http::SizeMismatch;
             s.faults().sizeDelta = 5000;
         },
         network},
        {"second file cut off",
         [](possim::Server& s) {
             s.faults().http = possim::Faults::Http::CutOff;
             // Limits the fault to the menu file, so the data file arrives intact first. The
             // unchanged hash of the live data file then proves that nothing is swapped in until
             // the whole list has succeeded.
             s.faults().httpPath = QStringLiteral("/db/KOVAMenu.db");
         },
         network},
        {"no length", [](possim::Server& s) { s.faults().http = possim::Faults::Http::Chunked; },
         QStringLiteral("下载档案KOVAData.db失败,文件大小为0KB.")},
        {"not a database", [](possim::Server& s) { s.faults().http = possim::Faults::Http::NotDatabase; },
         QStringLiteral("下载档案KOVAData.db失败,文件不完整或不是有效的数据库文件.")},
        {"not found", [](possim::Server& s) { s.faults().http = possim::Faults::Http::Http404; },
         QStringLiteral("下载档案KOVAData.db失败,文件不完整或不是有效的数据库文件.")},
    };
    startServer();
    // Both hashes are taken once, before the first case, so every case is compared with the
    // untouched starting files.
    const QByteArray data = fileHash(sys()->DataDB());
    const QByteArray menu = fileHash(sys()->MenuDB());
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets only the fields it needs. Without the reset, the httpPath of the
        // second-file case would carry over into the cases after it.
        server->faults().clear();
        c.fault(*server);
        // Assigning a fresh value zeroes the counters but keeps the object's address, which is
        // what the screen receives as its delegate.
        opener = Opener();
        open({QStringLiteral("KOVAData.db"), QStringLiteral("KOVAMenu.db")});
        if (c.advanceClock) {
            ASSERT_TRUE(spinUntil([&] { return QFileInfo(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db"))).size() > 0; }));
            // Moves the test clock 100 ms past the limit, so the time-out is reached without
            // really waiting for it.
            clock->advance(DBHttpDownload::TimeoutMs + 100);
        }
        ASSERT_TRUE(spinUntil([&] { return alertShown(); }));
        EXPECT_EQ(alertTitle(), QStringLiteral("下载失败"));
        EXPECT_EQ(alertMessage(), c.message);
        EXPECT_EQ(kova::AlertView::topAlert()->tag(), ZzDbUpDate::FailureAlertTag);
        EXPECT_EQ(opener.failures, 0); // only once the alert is dismissed
        // Checked while the alert is still up: the staging clean-up does not wait for the user's
        // answer.
        EXPECT_TRUE(stagingGone());
        answerAlert();
        EXPECT_EQ(opener.failures, 1);
        EXPECT_EQ(opener.successes, 0);
        EXPECT_TRUE(closed());
        EXPECT_EQ(fileHash(sys()->DataDB()), data);
        EXPECT_EQ(fileHash(sys()->MenuDB()), menu);
        EXPECT_FALSE(QFileInfo::exists(sys()->DataDB_Update()));
    }
}

// Closed while the picture cache is being rebuilt: the rebuild ends without reaching it.
TEST_F(ZzDbUpDateTest, ClosedDuringTheRebuildHearsNothingMore)
{
    startServer();
    ZzDbUpDate* zz = open({QStringLiteral("KOVAMenu.db")});
    // Waits for the screen's own state flag, so that the close comes after the download and not
    // during it.
    ASSERT_TRUE(spinUntil([&] { return zz->downLoadState(); }, 20000));
    zz->btnReturnClicked();
    spinBriefly(20);
    EXPECT_TRUE(closed());
    // The rebuild still finishes its work on the files.
    ASSERT_TRUE(spinUntil(
        [&] { return scalar(sys()->MenuDB(), QStringLiteral("select count(*) from KMK_Page where bgPic is not null")) == QLatin1String("0"); },
        20000));
    // The files are finished at this point, but a notification could still follow, so the counters
    // are read only after a further pause.
    spinBriefly(200);
    EXPECT_EQ(opener.successes + opener.failures, 0);
}

} // namespace
