/*
 * Exercises KOVASystem on real database files in a throwaway home. A test fills the fixture bundle
 * first if it needs demo files, then calls start, which creates the system and copies them. From
 * there tests swap in live files with replaceFile, which reopens the connections, and read results
 * through the system's current helpers or straight from disk by path. The mode set with
 * setLoginMode decides whether those helpers are the live or the demo ones. The last tests cover
 * colour text, images, network addresses, the shared delegate and the shipped bundle.
 */
#include "support/SystemFixture.h"
#include "platform/KeyChain.h"
#include "platform/NetworkInterfaces.h"
#include <QHostAddress>
#include <QUuid>

using kova::AlertView;
using namespace kova::test;

namespace {

// Version 8 is the lowest that checkDataVersion accepts without an alert, and KVB_Order starts
// empty so that a test can add an order and look for it later.
const QString kDemoData = "create table KVB_Item (cCode text);"
                          "create table systemSettings (cType text, iValue integer);"
                          "insert into systemSettings values ('version', 8);"
                          "create table DBI_Corp (cCorpName text);"
                          "insert into DBI_Corp values ('演示餐厅');"
                          "create table KVB_Order (cOrderNO text);";
// A stored display mode of '2' makes checkOrderStyle answer 3, which differs from the live file's
// style in the login-mode test.
const QString kDemoMenu = "create table KMK_ConfInfo (CName text, CValue text);"
                          "insert into KMK_ConfInfo values ('数据库版本号', '2'), ('当前显示模式', '2');";

class KOVASystemTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, because demo files must be in the bundle before the
    // system starts and copies them.
    void start() { env = std::make_unique<FreshSystem>(); }
    void TearDown() override
    {
        env.reset();
        // The test addresses are process-wide; without this reset they would carry over into later
        // tests.
        kova::NetworkInterfaces::setAddressesForTesting(std::nullopt);
    }
    KOVASystem* sys() const { return env->sys(); }
    QString doc(const QString& name) const { return env->docPath() + "/" + name; }
    // Replaces a live file under the system and reopens it.
    void replaceFile(const QString& path, const QString& sql)
    {
        // makeDatabase adds to a file that exists, so the old one has to go first or a repeated
        // create table would fail.
        QFile::remove(path);
        makeDatabase(path, sql);
        // Until this call the system's connections still belong to the removed file.
        sys()->refreshDB();
    }
    static QString alertMessage(int i) { return AlertView::visibleAlerts().value(i) ? AlertView::visibleAlerts().at(i)->message() : QString(); }

    FixtureBundle bundle;
    // Collects from the moment the fixture is built, so lines written while the system starts are
    // counted as well.
    LogLines log;
    std::unique_ptr<FreshSystem> env;
};

TEST_F(KOVASystemTest, FirstStartInAnEmptyHome)
{
    bundle.addDemoData(kDemoData);
    bundle.addDemoMenu(kDemoMenu);
    start();

    EXPECT_EQ(KOVAMenuAppDelegate::shared()->kvSystem(), sys());
    EXPECT_EQ(scalar(doc("UserData.db"), "select sql from sqlite_master where type='table' and name='Settings'"),
              "CREATE TABLE [Settings] ([ID] INT, [iValue] INT, [bValue] BOOL, [cValue] VARCHAR(50), [tValue] TEXT, [cDesp] VARCHAR(100))");
    EXPECT_EQ(scalar(doc("KOVADemoData.db"), "select cCorpName from DBI_Corp"), "演示餐厅");
    EXPECT_EQ(scalar(doc("KOVADemoMenu.db"), "select CValue from KMK_ConfInfo where CName = '当前显示模式'"), "2");
    // The bundle holds no initial live files in this test, so both are created as databases
    // without a single table.
    for (const char* live : {"KOVAData.db", "KOVAMenu.db"}) {
        EXPECT_TRUE(QFileInfo::exists(doc(live))) << live;
        EXPECT_EQ(scalar(doc(live), "select count(*) from sqlite_master"), "0") << live;
    }

    const QString stored = kova::KeyChain::password("KOVAService", "DeviceID");
    // A UUID without braces: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(stored.size(), 36);
    EXPECT_FALSE(QUuid::fromString(stored).isNull());
    // The keychain text may be in either case; DevID is the upper-case form, so compare against
    // that.
    EXPECT_EQ(sys()->DevID(), stored.toUpper());
    EXPECT_EQ(log.count("文件复制成功"), 2);
    EXPECT_EQ(log.count("设备ID:" + sys()->DevID()), 1);

    EXPECT_EQ(sys()->LoginMode(), 3);
    EXPECT_TRUE(sys()->userName().isEmpty());
    EXPECT_TRUE(sys()->userCode().isEmpty());
    EXPECT_TRUE(sys()->arrayServerList().isEmpty());
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(KOVASystemTest, PathsOfTheFiles)
{
    start();
    const QString docs = env->docPath();
    EXPECT_EQ(sys()->docPath(), QDir(docs).absolutePath());
    EXPECT_FALSE(sys()->docPath().endsWith('/'));
    // Live, temporary and waiting files all lie in the documents folder, whereas the Demo and Init
    // sources checked below lie in the bundle.
    const std::pair<QString, QString> paths[] = {
        {sys()->MenuDB(), "KOVAMenu.db"},          {sys()->MenuDB_Tmp(), "KOVAMenu.tmp"},
        {sys()->MenuDB_Update(), "KOVAMenu.up"},   {sys()->DataDB(), "KOVAData.db"},
        {sys()->DataDB_Tmp(), "KOVADaba.tmp"},     {sys()->DataDB_Update(), "KOVAData.up"},
        {sys()->DemoDataDBCopy(), "KOVADemoData.db"}, {sys()->DemoMenuDBCopy(), "KOVADemoMenu.db"},
        {sys()->SettingDB(), "UserData.db"},
    };
    for (const auto& [path, name] : paths)
        EXPECT_EQ(path, sys()->docPath() + "/" + name);
    EXPECT_EQ(sys()->DemoDataDB(), bundle.file("DemoData/KOVAData/KOVAData.db"));
    EXPECT_EQ(sys()->DemoMenuDB(), bundle.file("DemoData/KOVAMenu/KOVAMenu.db"));
    EXPECT_EQ(sys()->InitDataDB(), bundle.file("KOVAData.db"));
    EXPECT_EQ(sys()->InitMenuDB(), bundle.file("KOVAMenu.db"));
}

TEST_F(KOVASystemTest, SecondStartKeepsDemoOrdersAndDeviceID)
{
    bundle.addDemoData(kDemoData);
    bundle.addDemoMenu(kDemoMenu);
    start();
    sys()->setLoginMode(1);
    // In mode 1 this order goes into the demo copy, so copying the bundle file again at the next
    // start would lose it.
    ASSERT_TRUE(sys()->getDataHelper()->execSql("insert into KVB_Order (cOrderNO) values (?)", {"D001"}));
    const QString devID = sys()->DevID();
    // A newer bundle must not replace the copy either.
    makeDatabase(bundle.file("DemoData/KOVAData/KOVAData.db"), "insert into DBI_Corp values ('newer');");

    // Cleared so that the counts below cover the second start only.
    log.clear();
    env->restart();
    EXPECT_EQ(sys()->DevID(), devID);
    // The mode set to 1 above is not remembered: a new system begins in mode 3 again.
    EXPECT_EQ(sys()->LoginMode(), 3);
    EXPECT_EQ(scalar(doc("KOVADemoData.db"), "select group_concat(cOrderNO) from KVB_Order"), "D001");
    // The bundle file now has two rows in DBI_Corp, so a count of 1 shows that the copy was left
    // alone.
    EXPECT_EQ(scalar(doc("KOVADemoData.db"), "select count(*) from DBI_Corp"), "1");
    EXPECT_EQ(log.count("文件复制成功"), 0);
    EXPECT_EQ(log.count("设备ID:" + devID), 1);
}

TEST_F(KOVASystemTest, DemoFilesMissingFromTheBundleGiveEmptyCopies)
{
    start();
    EXPECT_EQ(log.count("文件复制成功"), 0);
    EXPECT_TRUE(QFileInfo::exists(doc("KOVADemoData.db")));
    // SQLite creates the file on opening but writes nothing until the first change, hence zero
    // bytes.
    EXPECT_EQ(QFileInfo(doc("KOVADemoData.db")).size(), 0);
    sys()->setLoginMode(1);
    // The table does not exist, so the query raises its alert and corpName falls back to the
    // product title.
    EXPECT_EQ(sys()->corpName(), "青禾泓远餐饮娱乐管理系统 6.0");
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(AlertView::topAlert()->title(), "执行SQL失败");
}

TEST_F(KOVASystemTest, LoginModeOneSwitchesToTheDemoFilesWithoutReopening)
{
    bundle.addDemoData(kDemoData);
    bundle.addDemoMenu(kDemoMenu);
    start();
    // Adds tables to the live file in place instead of replacing it, so the open connections see
    // them and no refreshDB is needed.
    makeDatabase(sys()->DataDB(), "create table DBI_Corp (cCorpName text); insert into DBI_Corp values ('Live');");
    makeDatabase(sys()->MenuDB(), "create table KMK_ConfInfo (CName text, CValue text);"
                                  "insert into KMK_ConfInfo values ('数据库版本号', '2'), ('当前显示模式', '0');");
    // Opened before the first switch and not yet stepped; if a mode change reopened the live file,
    // this result set would end and the check after the loop would fail.
    DBResultSet live = sys()->getDataHelper()->queryData("select cCorpName from DBI_Corp");

    struct Step {
        int mode;
        QString corp;
        int style;
        bool demo;
    };
    // Modes 2 and 3 both read the live files and only 1 the demo copies. Entering mode 1 twice
    // shows that switching back and forth leaves nothing behind. The styles are the stored display
    // modes plus one: '0' gives 1 and '2' gives 3.
    const Step steps[] = {{3, "Live", 1, false}, {1, "演示餐厅", 3, true}, {2, "Live", 1, false},
                          {1, "演示餐厅", 3, true}, {3, "Live", 1, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mode);
        sys()->setLoginMode(s.mode);
        EXPECT_EQ(sys()->LoginMode(), s.mode);
        EXPECT_EQ(sys()->getDataHelper(), s.demo ? sys()->DemoDataDBHelper() : sys()->DataDBHelper());
        EXPECT_EQ(sys()->getMenuHelper(), s.demo ? sys()->DemoMenuDBHelper() : sys()->MenuDBHelper());
        EXPECT_EQ(sys()->corpName(), s.corp);
        EXPECT_EQ(sys()->checkOrderStyle(), s.style);
    }
    // Nothing was reopened: a result set of the live file is still readable.
    ASSERT_TRUE(live.next());
    EXPECT_EQ(live.stringValue("cCorpName"), "Live");
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(KOVASystemTest, KeychainValuesAndTheirDefaults)
{
    start();
    EXPECT_EQ(sys()->r_ServerIP(), "");
    EXPECT_EQ(sys()->r_ServerPort(), "8009");
    EXPECT_EQ(sys()->r_DBVersion(), "1");
    // Reading a default must not store it: the Settings row with ID 1 is where an older address
    // would be looked up.
    EXPECT_EQ(scalar(doc("UserData.db"), "select count(*) from Settings where ID = 1"), "0");

    sys()->w_ServerIP("127.0.0.9");
    sys()->w_ServerPort("8123");
    sys()->w_DBVersion("42");
    EXPECT_EQ(sys()->r_ServerIP(), "127.0.0.9");
    EXPECT_EQ(sys()->r_ServerPort(), "8123");
    EXPECT_EQ(sys()->r_DBVersion(), "42");
    EXPECT_EQ(kova::KeyChain::password("KOVAService", "ServerPort"), "8123");

    sys()->w_ServerPort("");
    // An empty port counts as not set, so the default comes back instead of an empty text.
    EXPECT_EQ(sys()->r_ServerPort(), "8009");
}

TEST_F(KOVASystemTest, LegacyServerAddressMovesIntoTheKeychain)
{
    start();
    ASSERT_TRUE(sys()->SettingDB().size());
    DBHelper settings(sys()->SettingDB());
    ASSERT_TRUE(settings.execSql("insert into Settings (ID, cValue) values (?, ?)", {1, "10.1.2.3"}));
    // With nothing in the keychain the Settings row answers, and this first read also stores the
    // address there.
    EXPECT_EQ(sys()->r_ServerIP(), "10.1.2.3");
    EXPECT_EQ(kova::KeyChain::password("KOVAService", "ServerIP"), "10.1.2.3");
    // From now on the keychain answers.
    ASSERT_TRUE(settings.execSql("update Settings set cValue = ? where ID = ?", {"10.9.9.9", 1}));
    EXPECT_EQ(sys()->r_ServerIP(), "10.1.2.3");
}

TEST_F(KOVASystemTest, UpdateDBMovesWaitingFilesIn)
{
    struct Case {
        bool menuWaiting;
        bool dataWaiting;
    };
    // All four combinations, since either file may arrive without the other.
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menuWaiting << " data " << c.dataWaiting);
        start();
        replaceFile(sys()->DataDB(), "create table m (v text); insert into m values ('old-data');");
        replaceFile(sys()->MenuDB(), "create table m (v text); insert into m values ('old-menu');");
        if (c.dataWaiting)
            makeDatabase(sys()->DataDB_Update(), "create table m (v text); insert into m values ('new-data');");
        if (c.menuWaiting)
            makeDatabase(sys()->MenuDB_Update(), "create table m (v text); insert into m values ('new-menu');");
        // Its only row has not been read yet, so the false from next() after the update means the
        // result set was ended, not used up. This holds even when no file was waiting.
        DBResultSet open = sys()->getDataHelper()->queryData("select v from m");

        EXPECT_TRUE(sys()->UpdateDB());
        EXPECT_FALSE(open.next());
        DBResultSet data = sys()->getDataHelper()->queryData("select v from m");
        ASSERT_TRUE(data.next());
        EXPECT_EQ(data.stringValue(0), c.dataWaiting ? "new-data" : "old-data");
        DBResultSet menu = sys()->getMenuHelper()->queryData("select v from m");
        ASSERT_TRUE(menu.next());
        EXPECT_EQ(menu.stringValue(0), c.menuWaiting ? "new-menu" : "old-menu");
        // The waiting files are moved, not copied; one left behind would be swapped in again by
        // the next update.
        EXPECT_FALSE(QFileInfo::exists(sys()->DataDB_Update()));
        EXPECT_FALSE(QFileInfo::exists(sys()->MenuDB_Update()));
        EXPECT_TRUE(sys()->getDataHelper()->execSql("insert into m values (?)", {"written"}));
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
        // Drops the system and its home before the next round. Without this, start would build the
        // new system while the old one was still alive, because the assignment creates the new
        // object first.
        env.reset();
    }
}

// Gives an empty array for a file that cannot be opened. Comparing bytes also catches changes that
// a query on one table would miss.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(KOVASystemTest, UpdateDBInDemoModeReplacesTheLiveFilesAndLeavesTheDemoCopies)
{
    bundle.addDemoData(kDemoData);
    bundle.addDemoMenu(kDemoMenu);
    start();
    replaceFile(sys()->DataDB(), "create table m (v text); insert into m values ('old-data');");
    replaceFile(sys()->MenuDB(), "create table m (v text); insert into m values ('old-menu');");
    sys()->setLoginMode(KOVASystem::LoginDemo);
    // Taken after the switch to demo mode, so anything the switch itself does to the copies is not
    // blamed on UpdateDB.
    const QByteArray demoData = bytesOf(doc("KOVADemoData.db"));
    const QByteArray demoMenu = bytesOf(doc("KOVADemoMenu.db"));
    makeDatabase(sys()->DataDB_Update(), "create table m (v text); insert into m values ('new-data');");
    makeDatabase(sys()->MenuDB_Update(), "create table m (v text); insert into m values ('new-menu');");

    EXPECT_TRUE(sys()->UpdateDB());
    EXPECT_TRUE(sys()->lastUpdateSwapped());
    // Read by path, because the system's current helpers point at the demo copies.
    EXPECT_EQ(scalar(sys()->DataDB(), "select v from m"), "new-data");
    EXPECT_EQ(scalar(sys()->MenuDB(), "select v from m"), "new-menu");
    EXPECT_EQ(bytesOf(doc("KOVADemoData.db")), demoData);
    EXPECT_EQ(bytesOf(doc("KOVADemoMenu.db")), demoMenu);
    // The connections of the current mode still read the demo copies.
    EXPECT_EQ(sys()->getDataHelper(), sys()->DemoDataDBHelper());
    DBResultSet demo = sys()->getDataHelper()->queryData("select count(*) from sqlite_master where name='KVB_Item'");
    ASSERT_TRUE(demo.next());
    EXPECT_EQ(demo.intValue(0), 1);
    // Back in waiter mode the new files are the ones read.
    sys()->setLoginMode(KOVASystem::LoginWaiter);
    DBResultSet data = sys()->getDataHelper()->queryData("select v from m");
    ASSERT_TRUE(data.next());
    EXPECT_EQ(data.stringValue(0), "new-data");
}

TEST_F(KOVASystemTest, UpdateDBSwapsBothFilesOrNeither)
{
    start();
    replaceFile(sys()->DataDB(), "create table m (v text); insert into m values ('old-data');");
    replaceFile(sys()->MenuDB(), "create table m (v text); insert into m values ('old-menu');");
    makeDatabase(sys()->MenuDB_Update(), "create table m (v text); insert into m values ('new-menu');");
    // A waiting "file" that cannot be renamed over a file.
    QDir().mkpath(sys()->DataDB_Update());
    // With a file inside, the directory cannot be removed as an empty one could, so the data swap
    // is certain to fail.
    makeDatabase(sys()->DataDB_Update() + "/inside.db", "create table x (y);");
    log.clear();

    EXPECT_FALSE(sys()->UpdateDB());
    EXPECT_EQ(scalar(sys()->DataDB(), "select v from m"), "old-data");
    DBResultSet data = sys()->getDataHelper()->queryData("select v from m");
    ASSERT_TRUE(data.next());
    EXPECT_EQ(data.stringValue(0), "old-data");
    // The menu file went in first and was put back: the old menu is live, the new one waits.
    DBResultSet menu = sys()->getMenuHelper()->queryData("select v from m");
    ASSERT_TRUE(menu.next());
    EXPECT_EQ(menu.stringValue(0), "old-menu");
    // The rollback must also put the new menu back under its waiting name, so that a later update
    // can try both files again.
    EXPECT_EQ(scalar(sys()->MenuDB_Update(), "select v from m"), "new-menu");
    EXPECT_FALSE(sys()->lastUpdateSwapped());
    // The live menu is set aside under this name during the swap; nothing may remain of it after
    // the rollback.
    EXPECT_FALSE(QFileInfo::exists(sys()->MenuDB() + ".old"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith("Err "));
}

TEST_F(KOVASystemTest, MenuChecks)
{
    const QString conf = "create table KMK_ConfInfo (CName text, CValue text);";
    const QString pages = "create table KMK_Page (cGuid text, iType integer);";
    auto version = [](const char* v) { return QString("insert into KMK_ConfInfo values ('数据库版本号', '%1');").arg(v); };
    auto mode = [](const char* v) { return QString("insert into KMK_ConfInfo values ('当前显示模式', '%1');").arg(v); };
    // Display modes 0, 1 and 2 give styles 1, 2 and 3; a mode that is missing or out of range
    // gives 5. Without KMK_ConfInfo, a page of iType 2 is enough for style 1. Pages of iType 0 and
    // 1 decide haveCorpInfo and haveDiscountInfo. A version that is not a number reads as 0.
    const struct {
        QString sql;
        int version;
        int style;
        bool corp;
        bool discount;
    } cases[] = {
        {"", 0, 5, false, false},
        {conf, 0, 5, false, false},
        {conf + version("abc"), 0, 5, false, false},
        {pages + "insert into KMK_Page values ('p', 2);", 0, 1, false, false},
        {pages + "insert into KMK_Page values ('c', 0), ('d', 1);", 0, 5, true, true},
        {conf + version("2") + mode("0"), 2, 1, false, false},
        {conf + version("2") + mode("1"), 2, 2, false, false},
        {conf + version("2") + mode("2"), 2, 3, false, false},
        {conf + version("2") + mode("7"), 2, 5, false, false},
        {conf + version("2") + mode("-1"), 2, 5, false, false},
        {conf + version("2"), 2, 5, false, false},
        {conf + version("3") + mode("1") + pages + "insert into KMK_Page values ('p', 2), ('c', 0);", 3, 2, true, false},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        replaceFile(sys()->MenuDB(), c.sql);
        EXPECT_EQ(sys()->checkMenuDataVersion(), c.version);
        EXPECT_EQ(sys()->checkOrderStyle(), c.style);
        EXPECT_EQ(sys()->haveCorpInfo(), c.corp);
        EXPECT_EQ(sys()->haveDiscountInfo(), c.discount);
    }
    // Several cases lack one or both tables, yet no alert may appear: these checks must treat a
    // missing table as an ordinary answer.
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(KOVASystemTest, DataChecks)
{
    start();
    const QString sysSet = "create table KVB_SysSet (iSysParmID integer, cSysValue text);";
    // Only the row with ID 29 counts, and only the value '1': '2' is false, and so is a '1' stored
    // under 28 or 30.
    const std::pair<QString, bool> custom[] = {
        {sysSet, false},
        {sysSet + "insert into KVB_SysSet values (29, '1');", true},
        {sysSet + "insert into KVB_SysSet values (29, '0');", false},
        {sysSet + "insert into KVB_SysSet values (29, '2'), (30, '1');", false},
        {sysSet + "insert into KVB_SysSet values (28, '1');", false},
    };
    for (const auto& [sql, expected] : custom) {
        SCOPED_TRACE(sql.toStdString());
        replaceFile(sys()->DataDB(), sql);
        EXPECT_EQ(sys()->isCustomClass(), expected);
    }
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());

    // No row gives the built-in title, a row holding NULL gives an empty name, and of two rows the
    // first is used.
    const std::pair<QString, QString> corp[] = {
        {"create table DBI_Corp (cCorpName text);", "青禾泓远餐饮娱乐管理系统 6.0"},
        {"create table DBI_Corp (cCorpName text); insert into DBI_Corp values (NULL);", ""},
        {"create table DBI_Corp (cCorpName text); insert into DBI_Corp values ('甲'), ('乙');", "甲"},
    };
    for (const auto& [sql, expected] : corp) {
        replaceFile(sys()->DataDB(), sql);
        EXPECT_EQ(sys()->corpName(), expected);
    }
}

TEST_F(KOVASystemTest, DataVersionCheck)
{
    const QString table = "create table systemSettings (cType text, iValue integer);";
    const QString message = "KOVAData.db版本[%1]与系统要求版本[8]不一致,请更新您的餐饮系统并重新生产档案下载!";
    // Version 8 and the newer 9 pass, 7 is too old, and a missing row reads as 0. With the table
    // missing, the failed query shows its own alert first and the version alert, again with 0,
    // comes second.
    const struct {
        QString sql;
        QStringList alerts;
    } cases[] = {
        {table + "insert into systemSettings values ('version', 8);", {}},
        {table + "insert into systemSettings values ('version', 9);", {}},
        {table + "insert into systemSettings values ('version', 7);", {message.arg(7)}},
        {table, {message.arg(0)}},
        {"", {"Error: 1:no such table: systemSettings \nselect iValue from systemSettings where cType = ?", message.arg(0)}},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        replaceFile(sys()->DataDB(), c.sql);
        sys()->checkDataVersion();
        QStringList shown;
        for (AlertView* a : AlertView::visibleAlerts())
            shown << a->message();
        EXPECT_EQ(shown, c.alerts);
        if (!c.alerts.isEmpty()) {
            // The version alert is always the last one raised, also where the query alert precedes
            // it.
            EXPECT_EQ(AlertView::visibleAlerts().last()->title(), "错误");
            EXPECT_EQ(AlertView::visibleAlerts().last()->buttonTitles(), QStringList{"确定"});
        }
        dismissAllAlerts();
    }
}

TEST_F(KOVASystemTest, ColourTextIsBlueGreenRed)
{
    // The pairs are read as blue, green, red: "102030" gives blue 0x10, green 0x20 and red 0x30.
    // Spaces, then a 0x prefix, then a # are removed first, which is why "0x#0000FF" works. Any
    // other length than six digits gives white. A pair that is no number or is negative counts as
    // 0, so "ZZ00FF" is pure red.
    const std::pair<QString, QColor> cases[] = {
        {" #00ff00 \n", QColor(0, 255, 0)}, {"0X0000FF", QColor(255, 0, 0)}, {"FF0000", QColor(0, 0, 255)},
        {"102030", QColor(0x30, 0x20, 0x10)}, {"12345", QColor(Qt::white)}, {"1234567", QColor(Qt::white)},
        {"ZZ00FF", QColor(255, 0, 0)},       {"", QColor(Qt::white)},        {"0x#0000FF", QColor(255, 0, 0)},
        {"-10000", QColor(0, 0, 0)},         {"0000-1", QColor(0, 0, 0)},
    };
    for (const auto& [text, colour] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(KOVASystem::colorWithHexString(text), colour);
        EXPECT_EQ(KOVASystem::colorWithHexString(text).alpha(), 255);
    }
}

TEST_F(KOVASystemTest, ImageOperations)
{
    QImage red(10, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QImage scaled = KOVASystem::scaleFromImage(red, QSizeF(30, 40));
    EXPECT_EQ(scaled.size(), QSize(30, 40));
    // The last pixel of a 30 by 40 image; red here shows that the picture was stretched to the far
    // corner.
    EXPECT_EQ(QColor(scaled.pixel(29, 39)), QColor(Qt::red));
    const QImage empty = KOVASystem::scaleFromImage(QImage(), QSizeF(5, 6));
    EXPECT_EQ(empty.size(), QSize(5, 6));
    // A null picture still gives an image of the requested size, fully transparent.
    EXPECT_EQ(qAlpha(empty.pixel(0, 0)), 0);

    const QImage grey = KOVASystem::grayscaleImage(red);
    EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(grey.size(), red.size());
    const int g = qGray(grey.pixel(3, 3));
    // Pure red has to become a middle grey; the bounds rule out black and white without fixing the
    // exact luminance weights.
    EXPECT_GT(g, 40);
    EXPECT_LT(g, 200);
    EXPECT_TRUE(KOVASystem::grayscaleImage(QImage()).isNull());

    // A high-density picture: the results are sized in points at scale 1, filled whole.
    QImage dense(40, 60, QImage::Format_ARGB32);
    dense.fill(Qt::red);
    dense.setDevicePixelRatio(2.0);
    const QImage denseScaled = KOVASystem::scaleFromImage(dense, QSizeF(30, 40));
    EXPECT_EQ(denseScaled.deviceIndependentSize(), QSizeF(30, 40));
    const QImage denseGrey = KOVASystem::grayscaleImage(dense);
    // 40 by 60 pixels at ratio 2 are 20 by 30 points, and the result has one pixel for each point.
    EXPECT_EQ(denseGrey.size(), QSize(20, 30));
    EXPECT_EQ(denseGrey.devicePixelRatio(), 1.0);
    // The bottom right pixel has the same grey as the plain picture, so the smaller canvas is
    // covered completely.
    EXPECT_EQ(qGray(denseGrey.pixel(19, 29)), g);
}

TEST_F(KOVASystemTest, OwnAddressIsTheSecondInterface)
{
    start();
    using kova::NetworkInterfaces::setAddressesForTesting;
    // The answer is the entry at index 1 of the list, whatever the first one is; with a single
    // entry it is empty.
    setAddressesForTesting(QStringList{"127.0.0.1", "192.168.5.7", "10.0.0.2"});
    EXPECT_EQ(sys()->deviceIPAdress(), "192.168.5.7");
    setAddressesForTesting(QStringList{"127.0.0.1"});
    EXPECT_EQ(sys()->deviceIPAdress(), "");
    setAddressesForTesting(std::nullopt);

    const QStringList real = kova::NetworkInterfaces::ipv4Addresses();
    // The same limit of 32 that foldRecords applies, checked here on the machine's real
    // interfaces.
    EXPECT_LE(real.size(), 32);
    for (const QString& a : real)
        EXPECT_EQ(QHostAddress(a).protocol(), QAbstractSocket::IPv4Protocol) << a.toStdString();
}

TEST_F(KOVASystemTest, InterfaceRecordsAreFolded)
{
    using kova::NetworkInterfaces::Record;
    // A record is kept only with both flags true, and only the first such record of an interface.
    // Names with a colon are dropped: eth0:1 after eth0 was kept, and wlan0:0 although wlan0
    // itself was not. The order of the records is preserved.
    const QList<Record> records = {
        {"lo", false, true, ""},          {"lo", true, true, "127.0.0.1"},    {"eth0", false, true, ""},
        {"eth0", true, true, "10.0.0.5"}, {"eth0:1", true, true, "10.0.0.6"}, {"eth0", true, true, "10.0.0.7"},
        {"wlan0", true, false, "10.1.0.1"}, {"wlan0:0", true, true, "10.1.0.2"}, {"eth1", true, true, "10.2.0.1"},
    };
    EXPECT_EQ(kova::NetworkInterfaces::foldRecords(records), QStringList({"127.0.0.1", "10.0.0.5", "10.2.0.1"}));

    QList<Record> many;
    for (int i = 0; i < 40; ++i)
        many.append({QString("if%1").arg(i), true, true, QString("10.3.0.%1").arg(i)});
    const QStringList capped = kova::NetworkInterfaces::foldRecords(many);
    ASSERT_EQ(capped.size(), 32);
    // Records 0 to 31 are kept, so the cap cuts from the end and the last address ends in 31.
    EXPECT_EQ(capped.last(), "10.3.0.31");
}

TEST_F(KOVASystemTest, TheLatestDelegateIsShared)
{
    start();
    KOVAMenuAppDelegate* outer = KOVAMenuAppDelegate::shared();
    ASSERT_EQ(outer, env->app());
    {
        // Constructing a delegate makes it the shared one at once, and its destruction at the end
        // of this block hands the role back to the outer one. It has no system because
        // createSystem is not called on it.
        KOVAMenuAppDelegate inner;
        EXPECT_EQ(KOVAMenuAppDelegate::shared(), &inner);
        EXPECT_EQ(inner.kvSystem(), nullptr);
    }
    EXPECT_EQ(KOVAMenuAppDelegate::shared(), outer);
    EXPECT_EQ(outer->kvSystem(), sys());
}

} // namespace

namespace {

// The databases shipped in the bundle pass the system's own checks.
TEST(KOVASystemShippedBundle, DemoFilesPassTheChecks)
{
    // The demo databases may be absent from a build, and the checks below would then say nothing
    // about the code.
    if (!QFileInfo::exists(kova::Paths::bundleFile("DemoData/KOVAData/KOVAData.db")))
        GTEST_SKIP() << "no shipped bundle";
    // Must exist before the system, since the two copy messages are logged while it starts.
    LogLines log;
    FreshSystem env;
    KOVASystem* sys = env.sys();
    EXPECT_EQ(log.count("文件复制成功"), 2);
    sys->setLoginMode(1);
    sys->checkDataVersion();
    // The built-in title would mean that DBI_Corp is missing or has no row.
    EXPECT_NE(sys->corpName(), "青禾泓远餐饮娱乐管理系统 6.0");
    EXPECT_NE(sys->checkOrderStyle(), 4);
    DBResultSet items = sys->getDataHelper()->queryData("select count(*) n from KVB_Item");
    ASSERT_TRUE(items.next());
    // The alias is n but is read as N: column names are matched without regard to case.
    EXPECT_GT(items.intValue("N"), 0);
    EXPECT_TRUE(QFileInfo::exists(sys->InitDataDB()));
    EXPECT_EQ(scalar(sys->InitDataDB(), "select count(*) from sqlite_master where type='table' and name='KVB_Item'"), "1");
    // Lets queued alerts appear before the test asserts that there are none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

} // namespace
