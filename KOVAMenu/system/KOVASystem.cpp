/*
 * Ties together what the terminal keeps between runs: the live, demo and settings databases and
 * the keychain values. The constructor fixes the paths, opens the settings file, puts the demo
 * copies in place and then opens the other four connections. Menu and data checks go through
 * getDataHelper and getMenuHelper, which choose between demo and live by the login mode at the
 * moment of the call. UpdateDB swaps waiting files over the live ones and reopens the connections,
 * which ends result sets still open on them. The settings accessors at the end are made by macros
 * and share readSetting and writeSetting.
 */
#include "system/KOVASystem.h"
#include <QWidget> // before AlertView.h, which needs it complete
#include "platform/AlertView.h"
#include "system/ServerEndpoints.h"
#include "platform/KeyChain.h"
#include "platform/Log.h"
#include "platform/NetworkInterfaces.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QUuid>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace {
const QString kService = QStringLiteral("KOVAService");
// ID carries no key or unique constraint, so the table itself would accept two rows with one ID.
// The code that writes a row has to look for an existing one first.
const QString kSettingsCreate = QStringLiteral(
    "CREATE TABLE [Settings] ([ID] INT, [iValue] INT, [bValue] BOOL, [cValue] VARCHAR(50), [tValue] TEXT, [cDesp] VARCHAR(100));");
// The lowest version checkDataVersion accepts: 8 and 9 pass, 7 brings the message.
constexpr int kRequiredDataVersion = 8;

// Settings columns.
const char* const kBool = "bValue";
const char* const kInt = "iValue";
const char* const kText = "cValue";

QString inDocs(const QString& docPath, const char* name) { return docPath + QLatin1Char('/') + QLatin1String(name); }
} // namespace

KOVASystem::KOVASystem()
{
    m_docPath = QDir(kova::Paths::documents()).absolutePath();
    // Needs m_docPath, so it cannot move above the line that sets it.
    initSettingFile();

    m_MenuDB = inDocs(m_docPath, "KOVAMenu.db");
    m_MenuDB_Tmp = inDocs(m_docPath, "KOVAMenu.tmp");
    m_MenuDB_Update = inDocs(m_docPath, "KOVAMenu.up");
    m_DataDB = inDocs(m_docPath, "KOVAData.db");
    m_DataDB_Tmp = inDocs(m_docPath, "KOVADaba.tmp");
    m_DataDB_Update = inDocs(m_docPath, "KOVAData.up");
    m_DemoDataDBCopy = inDocs(m_docPath, "KOVADemoData.db");
    m_DemoMenuDBCopy = inDocs(m_docPath, "KOVADemoMenu.db");
    m_DemoDataDB = kova::Paths::bundleFile(QStringLiteral("DemoData/KOVAData/KOVAData.db"));
    m_DemoMenuDB = kova::Paths::bundleFile(QStringLiteral("DemoData/KOVAMenu/KOVAMenu.db"));

    // The copies must come before the connections are opened. DBHelper creates an empty database
    // where no file exists, and copyDemoFile would then find a target and leave the empty one in
    // place.
    copyDemoFile(m_DemoDataDB, m_DemoDataDBCopy);
    copyDemoFile(m_DemoMenuDB, m_DemoMenuDBCopy);

    m_demoDataHelper = std::make_unique<DBHelper>(m_DemoDataDBCopy);
    m_demoMenuHelper = std::make_unique<DBHelper>(m_DemoMenuDBCopy);
    m_dataHelper = std::make_unique<DBHelper>(m_DataDB);
    m_menuHelper = std::make_unique<DBHelper>(m_MenuDB);

    m_InitMenuDB = kova::Paths::bundleFile(QStringLiteral("KOVAMenu.db"));
    m_InitDataDB = kova::Paths::bundleFile(QStringLiteral("KOVAData.db"));

    m_DevID = getDeviceID();
    kova::log(QStringLiteral("设备ID:%1").arg(m_DevID));
}

namespace {
// Does not own the object: setShared only stores the pointer, and whoever made the system object
// deletes it.
KOVASystem* g_sharedSystem = nullptr;
}

KOVASystem* KOVASystem::shared() { return g_sharedSystem; }
void KOVASystem::setShared(KOVASystem* system) { g_sharedSystem = system; }

KOVASystem::~KOVASystem()
{
    // Clears the pointer only if it refers to this object, so destroying another instance leaves
    // the shared one reachable.
    if (g_sharedSystem == this)
        g_sharedSystem = nullptr;
}

void KOVASystem::copyDemoFile(const QString& from, const QString& to)
{
    // An existing copy holds the demo orders: never overwrite it.
    if (!QFileInfo::exists(from) || QFileInfo::exists(to))
        return;
    if (QFile::copy(from, to)) {
        // The bundled original may be read-only and the copy can inherit that, while the demo
        // database has to take new orders.
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        kova::log(QStringLiteral("文件复制成功"));
    }
}

// ---- connections ----------------------------------------------------------------------

DBHelper* KOVASystem::getDataHelper() const
{
    // The helper stays owned by this object. Ask again after a change of login mode, because a
    // pointer kept from before still leads to the other pair of databases.
    return LoginMode() == LoginDemo ? m_demoDataHelper.get() : m_dataHelper.get();
}

DBHelper* KOVASystem::getMenuHelper() const
{
    return LoginMode() == LoginDemo ? m_demoMenuHelper.get() : m_menuHelper.get();
}

void KOVASystem::refreshDB()
{
    // Only the pair of the current mode is reopened; the other pair keeps its connections.
    getDataHelper()->reopen();
    getMenuHelper()->reopen();
}

namespace {

// Moves a file and replaces an existing target, which QFile::rename would refuse to do. A failure
// is logged and answered with false.
bool renameFile(const QString& from, const QString& to)
{
    namespace fs = std::filesystem;
    // With an error code passed in, a failing rename is reported here instead of being thrown as a
    // filesystem_error.
    std::error_code ec;
    fs::rename(fs::path(QFile::encodeName(from).toStdString()), fs::path(QFile::encodeName(to).toStdString()), ec);
    if (ec) {
        kova::log(QStringLiteral("Err %1:%2").arg(ec.value()).arg(QString::fromLocal8Bit(ec.message().c_str())));
        return false;
    }
    return true;
}

} // namespace

bool KOVASystem::isDamagedDatabase(const QString& path)
{
    // A missing path or a folder does not count as damage.
    if (!QFileInfo(path).isFile())
        return false;
    sqlite3* db = nullptr;
    // Read-only, so the check cannot create or change the file. Opening hardly looks at the
    // content; a file that is no database shows itself at the first query, which is why one
    // follows.
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // The schema reads; a page further in may still be damaged.
        sqlite3_stmt* check = nullptr;
        // The argument 1 stops the check at its first finding. A sound file gives one row with the
        // text "ok"; another text describes the damage and is turned into SQLITE_CORRUPT.
        if (sqlite3_prepare_v2(db, "pragma quick_check(1)", -1, &check, nullptr) == SQLITE_OK) {
            const int step = sqlite3_step(check);
            if (step == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
                if (!text || qstrcmp(text, "ok") != 0)
                    rc = SQLITE_CORRUPT;
            } else if (step != SQLITE_DONE) {
                // The check itself broke off, so its own error decides: corruption counts as
                // damage, a busy or locked file does not.
                rc = sqlite3_errcode(db);
            }
            sqlite3_finalize(check);
        }
    }
    // Also needed after a failed open, since SQLite usually hands out a handle even then; closing
    // a null handle does nothing.
    sqlite3_close(db);
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool KOVASystem::UpdateDB()
{
    // Both waiting files go in or neither: each live file steps aside first, and when a later
    // step fails the ones already swapped are put back, so the data and the menu always
    // belong to the same publication.
    struct Swap {
        // "update" is the waiting file, "live" the one in use, and "aside" the place where the old
        // live file stays until the outcome of both swaps is known.
        QString update, live, aside;
        DBHelper* helper;
        // hadLive records whether there is an old file to bring back; on a first delivery there
        // may be none. done marks a completed swap, the only kind the second loop touches.
        bool hadLive = false;
        bool done = false;
    };
    Swap swaps[] = {{m_MenuDB_Update, m_MenuDB, m_MenuDB + QStringLiteral(".old"), m_menuHelper.get()},
                    {m_DataDB_Update, m_DataDB, m_DataDB + QStringLiteral(".old"), m_dataHelper.get()}};
    bool ok = true;
    m_lastUpdateSwapped = false;
    for (Swap& s : swaps) {
        const QFileInfo waiting(s.update);
        // Nothing waiting is no failure: ok stays true and the live file and its connection are
        // left alone.
        if (!waiting.exists())
            continue;
        if (!waiting.isFile()) {
            kova::log(QStringLiteral("Err 0:%1 is no file").arg(s.update));
            ok = false;
            break;
        }
        // Closed first so that nothing writes into the old file between the swap and the reopen.
        s.helper->close();
        // Clears a leftover from an earlier run, so that the aside name can only hold the file
        // moved there now.
        QFile::remove(s.aside);
        s.hadLive = QFileInfo::exists(s.live);
        if (s.hadLive && !renameFile(s.live, s.aside)) {
            ok = false;
            break;
        }
        if (!renameFile(s.update, s.live)) {
            // This entry is not marked done, so the second loop will skip it; its old file has to
            // return here.
            if (s.hadLive)
                renameFile(s.aside, s.live);
            ok = false;
            break;
        }
        s.done = true;
    }
    // Finishes or undoes the completed swaps. If the menu went in but the data failed, ok is false
    // and only the menu entry is done: KOVAMenu.db becomes KOVAMenu.up again, then KOVAMenu.db.old
    // becomes KOVAMenu.db.
    for (Swap& s : swaps) {
        if (!s.done)
            continue;
        if (ok) {
            // The old file is given up only here, when no step can fail any more and it is not
            // needed for putting back.
            QFile::remove(s.aside);
            // A journal left by the old file must not be played into the new one.
            for (const char* suffix : {"-journal", "-wal", "-shm"})
                QFile::remove(s.live + QLatin1String(suffix));
            m_lastUpdateSwapped = true;
            continue;
        }
        // Put back: the new file waits again, the old one is live.
        const bool back = renameFile(s.live, s.update) && (!s.hadLive || renameFile(s.aside, s.live));
        if (!back) {
            kova::log(QStringLiteral("Err 0:%1 could not be put back").arg(s.live));
            // The live file may no longer be the one from before the call, so it is reported as
            // changed although the update failed.
            m_lastUpdateSwapped = true;
        }
    }
    // Reached on success and failure alike, because the loop may have closed either connection
    // before it stopped.
    m_menuHelper->reopen();
    m_dataHelper->reopen();
    // The two lines above reopened the live pair; in demo mode the getters lead to the demo pair,
    // which is reopened here.
    if (LoginMode() == LoginDemo)
        refreshDB();
    return ok;
}

// ---- keychain -------------------------------------------------------------------------

QString KOVASystem::r_ServerIP()
{
    const QString stored = kova::KeyChain::password(kService, QStringLiteral("ServerIP"));
    if (!stored.isEmpty()) {
        // An address stored by an earlier version may still carry leading zeros.
        const QString canonical = ServerEndpoints::canonicalAddress(stored);
        // Where canonicalAddress gives no result, the stored text is passed on as it is, so the
        // entry is not lost.
        return canonical.isEmpty() ? stored : canonical;
    }
    // Earlier versions kept the address in Settings row 1.
    DBResultSet rs = m_settingHelper->queryData(QStringLiteral("select cValue from Settings where ID=? "), {1});
    if (rs.next()) {
        const QString legacy = rs.stringValue(0);
        rs.close();
        // Moves the old value into the keychain, where later calls find a non-empty one first.
        // This call still returns the text as the row held it, without the canonical form.
        w_ServerIP(legacy);
        return legacy;
    }
    return QString();
}

void KOVASystem::w_ServerIP(const QString& value)
{
    const QString canonical = ServerEndpoints::canonicalAddress(value);
    kova::KeyChain::setPassword(kService, QStringLiteral("ServerIP"), canonical.isEmpty() ? value : canonical);
}

QString KOVASystem::r_ServerPort()
{
    const QString port = kova::KeyChain::password(kService, QStringLiteral("ServerPort"));
    return port.isEmpty() ? QStringLiteral("8009") : port;
}

void KOVASystem::w_ServerPort(const QString& value) { kova::KeyChain::setPassword(kService, QStringLiteral("ServerPort"), value); }

QString KOVASystem::r_DBVersion()
{
    const QString version = kova::KeyChain::password(kService, QStringLiteral("DBVersion"));
    return version.isEmpty() ? QStringLiteral("1") : version;
}

void KOVASystem::w_DBVersion(const QString& value) { kova::KeyChain::setPassword(kService, QStringLiteral("DBVersion"), value); }

QString KOVASystem::getDeviceID()
{
    QString id = kova::KeyChain::password(kService, QStringLiteral("DeviceID"));
    if (id.isEmpty()) {
        // Made once and then kept in the keychain, so the terminal has the same ID at the next
        // start. The stored text is lower case; the upper case is applied on each return.
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        kova::KeyChain::setPassword(kService, QStringLiteral("DeviceID"), id);
    }
    return id.toUpper();
}

QString KOVASystem::deviceIPAdress() const
{
    // Entry 1, the interface after the loopback one, is the own address.
    const QStringList addresses = kova::NetworkInterfaces::ipv4Addresses();
    // With fewer than two entries there is no address besides the loopback one, and the answer is
    // empty.
    return addresses.size() >= 2 ? addresses.at(1) : QString();
}

// ---- checks ---------------------------------------------------------------------------

bool KOVASystem::tableExists(DBHelper* helper, const QString& name)
{
    DBResultSet rs = helper->queryData(
        QStringLiteral("select count(*) as iCount from sqlite_master where type = 'table' and name = ?"), {name});
    return rs.next() && rs.intValue("iCount") > 0;
}

int KOVASystem::checkMenuDataVersion()
{
    DBHelper* menu = getMenuHelper();
    // Asking sqlite_master first avoids the alert that queryData shows when the table does not
    // exist. The result 0 covers a missing table, a missing row and a NULL value.
    if (!tableExists(menu, QStringLiteral("KMK_ConfInfo")))
        return 0;
    DBResultSet rs = menu->queryData(QStringLiteral("select CValue from KMK_ConfInfo where CName = ?"),
                                     {QStringLiteral("数据库版本号")});
    return rs.next() ? rs.intValue("CValue") : 0;
}

int KOVASystem::checkOrderStyle()
{
    DBHelper* menu = getMenuHelper();
    // A menu with a version names its style itself: stored 0, 1 and 2 become 1, 2 and 3, and
    // another number or a missing row gives 5. NULL reads as 0 and so gives 1.
    if (checkMenuDataVersion() != 0) {
        DBResultSet rs = menu->queryData(QStringLiteral("select CValue from KMK_ConfInfo where CName = ?"),
                                         {QStringLiteral("当前显示模式")});
        if (!rs.next())
            return 5;
        switch (rs.intValue("CValue")) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 3;
        default:
            return 5;
        }
    }
    // Without a version the pages decide: at least one row with iType 2 gives style 1, otherwise
    // 5.
    if (!tableExists(menu, QStringLiteral("KMK_Page")))
        return 5;
    DBResultSet rs = menu->queryData(QStringLiteral("select count(*) as iCount from KMK_Page where iType = ?"), {2});
    // && binds tighter than ?:, so a query that failed and has no row also ends in 5.
    return rs.next() && rs.intValue("iCount") > 0 ? 1 : 5;
}

bool KOVASystem::isCustomClass()
{
    DBResultSet rs = getDataHelper()->queryData(QStringLiteral("select cSysValue from KVB_SysSet where iSysParmID = ?"), {29});
    return rs.next() && rs.intValue("cSysValue") == 1;
}

// Looks for at least one KMK_Page row with iType 0. A missing table means no, without an alert.
bool KOVASystem::haveCorpInfo()
{
    DBHelper* menu = getMenuHelper();
    if (!tableExists(menu, QStringLiteral("KMK_Page")))
        return false;
    DBResultSet rs = menu->queryData(QStringLiteral("select count(*) as iCount from KMK_Page where iType = ?"), {0});
    return rs.next() && rs.intValue("iCount") > 0;
}

// The same test as haveCorpInfo, for iType 1.
bool KOVASystem::haveDiscountInfo()
{
    DBHelper* menu = getMenuHelper();
    if (!tableExists(menu, QStringLiteral("KMK_Page")))
        return false;
    DBResultSet rs = menu->queryData(QStringLiteral("select count(*) as iCount from KMK_Page where iType = ?"), {1});
    return rs.next() && rs.intValue("iCount") > 0;
}

void KOVASystem::checkDataVersion()
{
    int found = 0;
    {
        // The block ends the result set before the message is put up. Without a row found stays 0,
        // and the message names version 0.
        DBResultSet rs = getDataHelper()->queryData(QStringLiteral("select iValue from systemSettings where cType = ?"),
                                                    {QStringLiteral("version")});
        if (rs.next()) {
            found = rs.intValue("iValue");
            if (found >= kRequiredDataVersion)
                return;
        }
    }
    kova::AlertView::showMessage(
        QStringLiteral("错误"),
        QStringLiteral("KOVAData.db版本[%1]与系统要求版本[%2]不一致,请更新您的餐饮系统并重新生产档案下载!").arg(found).arg(kRequiredDataVersion),
        QStringLiteral("确定"));
}

QString KOVASystem::corpName()
{
    DBResultSet rs = getDataHelper()->queryData(QStringLiteral("select cCorpName from DBI_Corp"));
    if (rs.next())
        return rs.stringValue("cCorpName");
    // Used only when the table has no row or the query failed; an empty name in the row is
    // returned as it is.
    return QStringLiteral("青禾泓远餐饮娱乐管理系统 6.0");
}

// ---- images ---------------------------------------------------------------------------

QColor KOVASystem::colorWithHexString(const QString& text)
{
    QString s = text.trimmed().toUpper();
    if (s.size() < 6)
        return QColor(Qt::white);
    // The length is checked again after the prefixes are removed: "0x1234" passes the first check
    // with six characters, shrinks to "1234" and gives white.
    if (s.startsWith(QLatin1String("0X")))
        s = s.mid(2);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    if (s.size() != 6)
        return QColor(Qt::white);
    // The menu design stores blue, green, red in that order.
    // Unsigned: a sign ("-1") is no hexadecimal pair and must not make the colour invalid.
    auto pair = [&s](int at) {
        bool ok = false;
        const uint v = s.mid(at, 2).toUInt(&ok, 16);
        return ok ? int(v) : 0;
    };
    // "#102030" holds blue 0x10, green 0x20 and red 0x30, which makes QColor(48, 32, 16). A pair
    // that is not hexadecimal counts as 0.
    return QColor(pair(4), pair(2), pair(0));
}

QImage KOVASystem::scaleFromImage(const QImage& image, const QSizeF& toSize)
{
    const QSize size = toSize.toSize();
    // A missing picture gives a transparent bitmap of the wanted size, so the caller can lay it
    // out like a real one. A size with no width or height gives a null image in both cases.
    if (image.isNull()) {
        if (size.isEmpty())
            return QImage();
        QImage empty(size, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }
    if (size.isEmpty())
        return QImage();
    // A new bitmap at scale 1: scaled() would keep a high-density source's pixel ratio.
    QImage out = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.setDevicePixelRatio(1.0);
    return out;
}

QImage KOVASystem::grayscaleImage(const QImage& image)
{
    if (image.isNull())
        return QImage();
    // A grey bitmap without alpha: transparent parts come out black, as drawn on a cleared bitmap.
    // The bitmap has the picture's size in points, so a high-density picture fills it whole.
    QImage canvas(image.deviceIndependentSize().toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::black);
    {
        // The block ends the painter before the canvas is converted; a bitmap should not be read
        // while a painter is still active on it.
        QPainter p(&canvas);
        p.drawImage(QRect(QPoint(0, 0), canvas.size()), image);
    }
    return canvas.convertToFormat(QImage::Format_Grayscale8);
}

// ---- settings -------------------------------------------------------------------------

void KOVASystem::initSettingFile()
{
    m_SettingDB = inDocs(m_docPath, "UserData.db");
    m_settingHelper = std::make_unique<DBHelper>(m_SettingDB);
    DBResultSet rs = m_settingHelper->queryData(
        QStringLiteral("select count(*) iCount from sqlite_master where type='table' AND name='Settings' "));
    // The table is created only on a definite count of 0. A failed query has no row, and then
    // nothing is created.
    if (rs.next() && rs.intValue("iCount") == 0) {
        // Ends the read before the same connection changes the schema.
        rs.close();
        m_settingHelper->execSql(kSettingsCreate);
    }
}

QVariant KOVASystem::readSetting(int id, const char* column, const QVariant& defaultValue)
{
    {
        // A column name cannot be a bound parameter, so it is put into the text; the callers in
        // this class pass only the three column constants. An existing row wins even if its column
        // is NULL: the result is then an invalid QVariant, not the default.
        DBResultSet rs = m_settingHelper->queryData(
            QStringLiteral("select %1 from Settings where ID=? ").arg(QLatin1String(column)), {id});
        if (rs.next())
            return rs.value(0);
    }
    // Stores the default, so the next read finds a row. The caller gets the default even if the
    // insert fails.
    m_settingHelper->execSql(QStringLiteral("Insert into Settings(ID,%1) values(?,?)").arg(QLatin1String(column)),
                             {id, defaultValue});
    return defaultValue;
}

bool KOVASystem::writeSetting(int id, const char* column, const QVariant& value)
{
    bool exists = false;
    {
        DBResultSet rs = m_settingHelper->queryData(QStringLiteral("select ID from Settings where ID=? "), {id});
        exists = rs.next();
    }
    // An update that matches no row still counts as success in SQLite, so without this check a
    // value for a missing row would be lost while the caller was told it was stored.
    if (exists)
        return m_settingHelper->execSql(QStringLiteral("update Settings set %1=? where ID=?").arg(QLatin1String(column)),
                                        {value, id});
    return m_settingHelper->execSql(QStringLiteral("Insert into Settings(ID,%1) values(?,?)").arg(QLatin1String(column)),
                                    {id, value});
}

namespace {
// A NULL or non-numeric value reads as 0 / false / empty text.
bool asBool(const QVariant& v) { return v.isValid() && v.toLongLong() != 0; }
int asInt(const QVariant& v) { return v.isValid() ? v.toInt() : 0; }
QString asText(const QVariant& v) { return v.isValid() ? v.toString() : QString(); }
} // namespace

// Each use defines a reader and its writer on the same row and column. Booleans travel as 1 and 0,
// which asBool turns back by testing for non-zero.
#define KOVA_BOOL_SETTING(readName, writeName, id, def)                                     \
    bool KOVASystem::readName() { return asBool(readSetting(id, kBool, (def) ? 1 : 0)); }   \
    bool KOVASystem::writeName(bool value) { return writeSetting(id, kBool, value ? 1 : 0); }
#define KOVA_INT_SETTING(readName, writeName, id, def)                                      \
    int KOVASystem::readName() { return asInt(readSetting(id, kInt, int(def))); }           \
    bool KOVASystem::writeName(int value) { return writeSetting(id, kInt, value); }
#define KOVA_TEXT_SETTING(readName, writeName, id)                                          \
    QString KOVASystem::readName() { return asText(readSetting(id, kText, QString(""))); }  \
    bool KOVASystem::writeName(const QString& value) { return writeSetting(id, kText, value); }

// The numbers are row IDs in existing settings files, so changing or reusing one would attach an
// old value to another setting. On a new file r_ColCount inserts row 4 with iValue 3 and returns
// 3. Since that default is then stored, a different default here reaches only files without the
// row. Row 1 is taken by the address r_ServerIP looks up.
KOVA_TEXT_SETTING(r_DevCode, w_DevCode, 3)
KOVA_INT_SETTING(r_ColCount, w_ColCount, 4, 3)
KOVA_BOOL_SETTING(r_AutuRefreshPoint, w_AutuRefreshPoint, 5, false)
KOVA_BOOL_SETTING(r_AutuPointCode, w_AutuPointCode, 6, false)
KOVA_TEXT_SETTING(r_PointCode, w_PointCode, 7)
KOVA_TEXT_SETTING(r_PointName, w_PointName, 8)
KOVA_BOOL_SETTING(r_ShowTitleBar, w_ShowTitleBar, 9, true)
KOVA_INT_SETTING(r_Col3FontSize, w_Col3FontSize, 10, 16)
KOVA_INT_SETTING(r_Col4FontSize, w_Col4FontSize, 11, 14)
KOVA_BOOL_SETTING(r_ShowPointCode, w_ShowPointCode, 12, true)
KOVA_INT_SETTING(r_OrderStyle, w_OrderStyle, 13, 0)
KOVA_BOOL_SETTING(r_FastAddOrder, w_FastAddOrder, 14, true)
KOVA_BOOL_SETTING(r_ItemMoreSelect, w_ItemMoreSelect, 15, false)
KOVA_BOOL_SETTING(r_ItemRing, w_ItemRing, 16, false)
KOVA_BOOL_SETTING(r_ShowUnitInMenu, w_ShowUnitInMenu, 17, false)
KOVA_BOOL_SETTING(r_ClassSelectType, w_ClassSelectType, 18, true)
KOVA_BOOL_SETTING(r_OnlineOrderVoice, w_OnlineOrderVoice, 19, true)
KOVA_BOOL_SETTING(r_SetMealRequest, w_SetMealRequest, 20, false)
KOVA_BOOL_SETTING(r_ShowAddOrderCount, w_ShowAddOrderCount, 21, true)
KOVA_BOOL_SETTING(r_ShowCustomerMode, w_ShowCustomerMode, 22, false)
KOVA_BOOL_SETTING(r_AddOrderMode, w_ShowAddOrderMode, 23, false)
KOVA_BOOL_SETTING(r_OpenDemo, w_OpenDemo, 24, false)

#undef KOVA_BOOL_SETTING
#undef KOVA_INT_SETTING
#undef KOVA_TEXT_SETTING
