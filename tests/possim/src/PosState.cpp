/*
 * Keeps the whole state of the simulated restaurant in one SQLite database, in memory or in a
 * state folder. open() connects and, when the stored layout does not match, calls reset(), which
 * rebuilds the tables and seeds them from the data file or the built-in catalogue. Later calls
 * change tables, bills, bookings, reservations, dishes, devices and settings by SQL on the same
 * connection, and the clock is read through now(). publishSnapshot() writes the current state into
 * copies of the data files, and servedFile() then prefers those copies. Two generation counters in
 * the settings table count what has been published.
 */
#include "PosState.h"
#include "PosSql.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>
#include <cmath>

namespace possim {

QString formatMoney(double v)
{
    return QString::asprintf("%.2f", std::round(v * 100.0) / 100.0 + 0.0);
}

// Rounds to four decimals and prints without trailing zeros: 2.0 gives "2", 1.50 gives "1.5" and
// 0.33333 gives "0.3333". The 0.0 added removes a negative zero, as in formatMoney().
QString formatQty(double v)
{
    const double r = std::round(v * 10000.0) / 10000.0 + 0.0;
    return QString::number(r, 'g', 15);
}

QString formatTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

namespace {

// Layout of the state tables; a stored state of another layout is reseeded.
const char* const kLayout = "2";

// A table added here must also be added to kDropAll, and a changed column needs a new kLayout.
// CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a table that reset() failed to
// drop would keep its old columns and rows. Times are stored as text in the form of formatTime().
const char* const kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE IF NOT EXISTS devices(dev_id TEXT PRIMARY KEY, code TEXT, name TEXT, first_seen TEXT, last_seen TEXT,
  login_emp TEXT, login_at TEXT, login_version TEXT, login_note TEXT,
  ack_data INTEGER DEFAULT 0, ack_menu INTEGER DEFAULT 0, offer_data INTEGER, offer_menu INTEGER, offer_at TEXT);
CREATE TABLE IF NOT EXISTS update_log(dev_id TEXT, arch_ver TEXT, pic_ver TEXT, state TEXT, at TEXT);
CREATE TABLE IF NOT EXISTS rv_seen(code TEXT PRIMARY KEY, serial INTEGER);
CREATE TABLE IF NOT EXISTS employees(code TEXT PRIMARY KEY, name TEXT, salt TEXT, pwhash TEXT, role TEXT, active INTEGER);
CREATE TABLE IF NOT EXISTS auth_codes(code TEXT PRIMARY KEY, purpose TEXT);
CREATE TABLE IF NOT EXISTS areas(id TEXT PRIMARY KEY, name TEXT, service_rate REAL DEFAULT 0, room_fee REAL DEFAULT 0, ord INTEGER);
CREATE TABLE IF NOT EXISTS points(id TEXT, code TEXT PRIMARY KEY, name TEXT, area_id TEXT, state INTEGER, bill_no TEXT,
  booking_id INTEGER, cleaning_until TEXT);
CREATE TABLE IF NOT EXISTS bookings(id INTEGER PRIMARY KEY, table_code TEXT, guest TEXT, phone TEXT, people INTEGER, time TEXT, status TEXT);
CREATE TABLE IF NOT EXISTS bills(no TEXT PRIMARY KEY, table_code TEXT, opened_at TEXT, people INTEGER, waiter_code TEXT,
  waiter_name TEXT, marketer_code TEXT, member_id TEXT, customer_name TEXT, full_remark TEXT DEFAULT '',
  ticket_count INTEGER DEFAULT 0, print_count INTEGER DEFAULT 0, status TEXT, closed_at TEXT);
CREATE TABLE IF NOT EXISTS orders(id INTEGER PRIMARY KEY, bill_no TEXT, pda_index TEXT, dev_id TEXT, accepted_at TEXT,
  is_present INTEGER, auth_no TEXT, waiter_code TEXT, remark TEXT, rv_id TEXT, text TEXT);
CREATE TABLE IF NOT EXISTS order_index(dev_id TEXT, pda_index TEXT, order_id INTEGER, at TEXT, PRIMARY KEY(dev_id, pda_index));
CREATE TABLE IF NOT EXISTS bill_lines(seq INTEGER PRIMARY KEY, bill_no TEXT, order_id INTEGER, line_index TEXT,
  code TEXT, name TEXT, unit TEXT, price REAL, qty REAL, qty_cancelled REAL DEFAULT 0, free_qty REAL,
  free_cancelled REAL DEFAULT 0, role TEXT, set_meal_code TEXT, change_flg INTEGER, replaced_code TEXT,
  qty_per_set REAL, serve_way TEXT, make_meth TEXT, tast_text TEXT, requ_text TEXT, fee_fixed REAL DEFAULT 0,
  fee_per_unit REAL DEFAULT 0, gift INTEGER DEFAULT 0, called_up INTEGER DEFAULT 0, rush_count INTEGER DEFAULT 0,
  head_seq INTEGER);
CREATE TABLE IF NOT EXISTS cancellations(id INTEGER PRIMARY KEY, text TEXT, dev_id TEXT, pda_index TEXT, at TEXT,
  reason TEXT, auth_no TEXT, items TEXT, reply TEXT);
CREATE TABLE IF NOT EXISTS dishes(id TEXT, code TEXT PRIMARY KEY, name TEXT, keyword TEXT, unit TEXT, class_id TEXT,
  price REAL, set_meal INTEGER DEFAULT 0, set_meal_pr_type INTEGER DEFAULT 0, cur_pr INTEGER DEFAULT 0,
  sale_limit INTEGER DEFAULT 0, remaining REAL DEFAULT 0, initial_remaining REAL DEFAULT 0, sold_out INTEGER DEFAULT 0,
  stopped INTEGER DEFAULT 0, temporary INTEGER DEFAULT 0, group_id TEXT, main_unit INTEGER DEFAULT 1, created_seq INTEGER);
CREATE TABLE IF NOT EXISTS dish_sales(item_id TEXT, at TEXT, qty REAL);
CREATE TABLE IF NOT EXISTS rankings(item_id TEXT, type INTEGER, count REAL);
CREATE TABLE IF NOT EXISTS set_meal_parts(set_meal_id TEXT, part_id TEXT, code TEXT, qty REAL, add_price REAL,
  add_by_qty INTEGER, kind TEXT);
CREATE TABLE IF NOT EXISTS classes(id TEXT PRIMARY KEY, code TEXT, name TEXT, level INTEGER, parent TEXT);
CREATE TABLE IF NOT EXISTS making_methods(code TEXT PRIMARY KEY, name TEXT, chg_mode INTEGER, relate_qty INTEGER, fee REAL);
CREATE TABLE IF NOT EXISTS tastes(code TEXT PRIMARY KEY, name TEXT, type INTEGER);
CREATE TABLE IF NOT EXISTS serve_ways(code TEXT PRIMARY KEY, name TEXT);
CREATE TABLE IF NOT EXISTS remarks(code TEXT PRIMARY KEY, text TEXT);
CREATE TABLE IF NOT EXISTS cancel_reasons(code TEXT PRIMARY KEY, name TEXT);
CREATE TABLE IF NOT EXISTS call_phrases(id INTEGER PRIMARY KEY, text TEXT);
CREATE TABLE IF NOT EXISTS members(id TEXT PRIMARY KEY, code TEXT, name TEXT, sex TEXT, type TEXT, telephone TEXT, mobile TEXT);
CREATE TABLE IF NOT EXISTS reservations(id TEXT PRIMARY KEY, no TEXT, channel INTEGER, table_id TEXT, people INTEGER,
  phone TEXT, person TEXT, time TEXT, remark TEXT, status TEXT, created_at TEXT);
CREATE TABLE IF NOT EXISTS reservation_items(rv_id TEXT, seq INTEGER, code TEXT, qty REAL);
CREATE TABLE IF NOT EXISTS service_calls(table_code TEXT, phrase TEXT, dev_id TEXT, at TEXT);
CREATE TABLE IF NOT EXISTS print_jobs(bill_no TEXT, dev_id TEXT, at TEXT, snapshot TEXT);
CREATE TABLE IF NOT EXISTS kitchen_events(kind TEXT, table_code TEXT, codes TEXT, dev_id TEXT, at TEXT);
CREATE TABLE IF NOT EXISTS replay_cache(key TEXT PRIMARY KEY, reply TEXT, at TEXT);
)SQL";

// Dropping settings along with the rest also forgets the generation counters, the serial numbers
// and the "snapshot:" paths, so after a reset servedFile() goes back to the files in the data
// folder.
const char* const kDropAll = R"SQL(
DROP TABLE IF EXISTS settings; DROP TABLE IF EXISTS devices; DROP TABLE IF EXISTS update_log; DROP TABLE IF EXISTS rv_seen;
DROP TABLE IF EXISTS employees; DROP TABLE IF EXISTS auth_codes; DROP TABLE IF EXISTS areas; DROP TABLE IF EXISTS points;
DROP TABLE IF EXISTS bookings; DROP TABLE IF EXISTS bills; DROP TABLE IF EXISTS orders; DROP TABLE IF EXISTS order_index;
DROP TABLE IF EXISTS bill_lines; DROP TABLE IF EXISTS cancellations; DROP TABLE IF EXISTS dishes; DROP TABLE IF EXISTS dish_sales;
DROP TABLE IF EXISTS rankings; DROP TABLE IF EXISTS set_meal_parts; DROP TABLE IF EXISTS classes;
DROP TABLE IF EXISTS making_methods; DROP TABLE IF EXISTS tastes; DROP TABLE IF EXISTS serve_ways; DROP TABLE IF EXISTS remarks;
DROP TABLE IF EXISTS cancel_reasons; DROP TABLE IF EXISTS call_phrases; DROP TABLE IF EXISTS members;
DROP TABLE IF EXISTS reservations; DROP TABLE IF EXISTS reservation_items; DROP TABLE IF EXISTS service_calls;
DROP TABLE IF EXISTS print_jobs; DROP TABLE IF EXISTS kitchen_events; DROP TABLE IF EXISTS replay_cache;
)SQL";

// Values are text and are converted where they are read. The key 'seeded' is left out on purpose
// of this list: seed() writes it as its last step, so a database whose seeding failed has the
// defaults but not the mark, and open() builds it again.
const char* const kDefaultSettings = R"SQL(
INSERT OR REPLACE INTO settings VALUES
 ('auto_register','1'),('strict_device','0'),('new_device_pending','both'),('min_dev_version',''),
 ('open_cleaning_table','0'),('cleaning_seconds','0'),('close_policy','lenient'),('bt_keep_source_open','0'),
 ('print_sets_paying','1'),('render_remark_codes','0'),('replay_window_seconds','120'),('order_dedupe_hours','11'),
 ('strict_details','0'),('limit_sellout','1'),('rv_ignore_sgquantity','0'),('cancel_reason_required','1'),
 ('cancel_auth_required','0'),('rvcount_clear_on_report','0'),('temp_id_prefix','TMP'),('temp_code_prefix','9'),
 ('gen_data','1'),('gen_menu','1'),('pending','0'),('rv_serial','1'),('bill_serial','0'),('temp_serial','0');
)SQL";

// Catalogue loaders: from the served data file (attached as "src") when it has the table, else
// the built-in restaurant. Codes of the built-in set match the demo restaurant.
struct Loader {
    // Tried first when a data file is attached as "src".
    const char* fromFile;
    // Second try for a file whose columns do not fit the first statement; null when there is none.
    // The one for dishes does without the group, main unit, temporary flag and rowid columns, so
    // the column defaults apply: main_unit 1, temporary 0, group_id and created_seq NULL.
    const char* fromFileAlt;
    // Run only when no file is attached. An empty string is valid here: sqlite3_exec() has nothing
    // to run and reports success.
    const char* builtin;
};

// Three entries fill set_meal_parts, one for each kind of part. The built-in rows for all three
// kinds sit in the first of them, so the other two have an empty built-in text. Replacements in
// the file name only the part they replace, hence the join that finds the set meal. COALESCE gives
// flags that are NULL in the file a definite value, such as state 1 for a table.
const Loader kLoaders[] = {
    {"INSERT INTO areas(id,name,ord) SELECT cAreaID,cName,rowid FROM src.KVB_Area", nullptr,
     "INSERT INTO areas(id,name,ord,service_rate,room_fee) VALUES ('01','大厅',1,0,0),('02','包间',2,0.1,50),"
     "('03','雅座',3,0,0),('04','露台',4,0,0),('05','吧台',5,0,0)"},
    {"INSERT INTO points(id,code,name,area_id,state) SELECT cPointID,cCode,cName,cAreaID,COALESCE(iCurrStateFlg,1) FROM src.KVB_Point",
     nullptr,
     "INSERT INTO points(id,code,name,area_id,state) VALUES "
     "('P01','A01','大厅1',  '01',1),('P02','A02','大厅2','01',1),('P03','A03','大厅3','01',1),('P04','A04','大厅4','01',1),"
     "('P05','A05','大厅5','01',3),('P06','A06','大厅6','01',5),('P07','A07','大厅7','01',2),('P08','A08','大厅8','01',4),"
     "('P09','A09','大厅9','01',1),('P10','A10','大厅10','01',1),('P11','A11','大厅11','01',1),('P12','A12','大厅12','01',1),"
     "('P13','A13','大厅13','01',1),('P21','B01','包间1','02',1),('P22','B02','包间2','02',1),('P23','B03','包间3','02',1),"
     "('P31','C01','雅座1','03',1),('P32','C02','雅座2','03',1),('P41','D01','露台1','04',1),('P51','E01','吧台1','05',1),"
     "('P99','X01','临时台','99',1)"},
    {"INSERT INTO classes(id,code,name,level,parent) SELECT cItemClasID,cCode,cName,iLevel,cPItemClasID FROM src.KVB_ItemClass",
     nullptr,
     "INSERT INTO classes VALUES ('C01','01','热菜',1,''),('C02','02','凉菜',1,''),('C03','03','饮品',1,''),"
     "('C04','04','主食',1,''),('C05','05','套餐',1,''),('C0101','0101','川菜',2,'C01'),('C0102','0102','粤菜',2,'C01'),"
     "('C0201','0201','凉拌',2,'C02'),('C0301','0301','饮料',2,'C03'),('C0401','0401','米饭面点',2,'C04'),"
     "('C0501','0501','套餐',2,'C05')"},
    {"INSERT INTO dishes(id,code,name,keyword,unit,class_id,price,set_meal,set_meal_pr_type,cur_pr,sale_limit,remaining,"
     "initial_remaining,sold_out,stopped,group_id,main_unit,temporary,created_seq) SELECT cItemID,cCode,cName,cKeyWD,cUnitName,cItemClasID,mStdPr,"
     "COALESCE(iSetMealFlg,0),COALESCE(iSetMealPrType,0),COALESCE(iCurPrFlg,0),COALESCE(iSaleLimitFlg,0),COALESCE(mCurrSaleQty,0),"
     "COALESCE(mCurrSaleQty,0),COALESCE(iSelloutFlg,0),COALESCE(iStopFlg,0),cGroupID,COALESCE(iMainItemFlg,1),"
     "COALESCE(iTempItemFlg,0),rowid FROM src.KVB_Item",
     "INSERT INTO dishes(id,code,name,keyword,unit,class_id,price,set_meal,set_meal_pr_type,cur_pr,sale_limit,remaining,"
     "initial_remaining,sold_out,stopped) SELECT cItemID,cCode,cName,cKeyWD,cUnitName,cItemClasID,mStdPr,"
     "COALESCE(iSetMealFlg,0),COALESCE(iSetMealPrType,0),COALESCE(iCurPrFlg,0),COALESCE(iSaleLimitFlg,0),COALESCE(mCurrSaleQty,0),"
     "COALESCE(mCurrSaleQty,0),COALESCE(iSelloutFlg,0),COALESCE(iStopFlg,0) FROM src.KVB_Item",
     "INSERT INTO dishes(id,code,name,keyword,unit,class_id,price,set_meal,set_meal_pr_type,cur_pr,sale_limit,remaining,"
     "initial_remaining,sold_out,stopped,group_id,main_unit) VALUES "
     "('I10101','10101','宫保鸡丁','GBJD','份','C0101',28,0,0,0,0,0,0,0,0,NULL,1),"
     "('I10102','10102','水煮鱼','SZY','份','C0101',68,0,0,0,0,0,0,0,0,NULL,1),"
     "('I10103','10103','麻婆豆腐','MPDF','份','C0101',18,0,0,0,0,0,0,0,0,NULL,1),"
     "('I10104','10104','回锅肉','HGR','份','C0101',32,0,0,0,0,0,0,1,0,NULL,1),"
     "('I10201','10201','白切鸡','BQJ','半只','C0102',48,0,0,0,0,0,0,0,0,'G1',1),"
     "('I10202','10202','白切鸡','BQJ','只','C0102',88,0,0,0,0,0,0,0,0,'G1',0),"
     "('I10203','10203','清蒸石斑','QZSB','条','C0102',168,0,0,1,0,0,0,0,0,NULL,1),"
     "('I10204','10204','烧鹅','SE','例','C0102',58,0,0,0,0,0,0,0,1,NULL,1),"
     "('I20101','20101','拍黄瓜','PHG','份','C0201',12,0,0,0,0,0,0,0,0,NULL,1),"
     "('I20102','20102','夫妻肺片','FQFP','份','C0201',26,0,0,0,1,5,5,0,0,NULL,1),"
     "('I20301','20301','酸梅汤','SMT','扎','C0301',25,0,0,0,0,0,0,0,0,NULL,1),"
     "('I20302','20302','可乐','KL','罐','C0301',6,0,0,0,0,0,0,0,0,NULL,1),"
     "('I20303','20303','鲜榨橙汁','XZCZ','杯','C0301',18,0,0,0,0,0,0,0,0,NULL,1),"
     "('I40101','40101','米饭','MF','碗','C0401',2,0,0,0,0,0,0,0,0,NULL,1),"
     "('I40102','40102','扬州炒饭','YZCF','份','C0401',22,0,0,0,0,0,0,0,0,NULL,1),"
     "('I50101','50101','双人套餐','SRTC','套','C0501',98,1,0,0,0,0,0,0,0,NULL,1),"
     "('I50102','50102','宴会套餐','YHTC','桌','C0501',1288,1,1,0,0,0,0,0,0,NULL,1)"},
    {"INSERT INTO set_meal_parts SELECT cSetMealID,cSetMealDTID,cCode,mQty,COALESCE(mOptionAddPr,0),"
     "COALESCE(iAddPriRelateQtyFlg,0),'default' FROM src.SetMeal_Def",
     nullptr,
     "INSERT INTO set_meal_parts VALUES ('I50101','D1','10103',1,0,0,'default'),('I50101','D2','20101',1,0,0,'default'),"
     "('I50101','D3','40101',2,0,0,'default'),('I50101','O1','20302',1,3,1,'optional'),"
     "('I50101','D1','10101',1,10,0,'replacement'),('I50102','D1','10102',1,0,0,'default')"},
    {"INSERT INTO set_meal_parts SELECT cSetMealID,cSetMealDTID,cCode,mQty,COALESCE(mOptionAddPr,0),"
     "COALESCE(iAddPriRelateQtyFlg,0),'optional' FROM src.SetMeal_Opt",
     nullptr, ""},
    {"INSERT INTO set_meal_parts SELECT d.cSetMealID,r.cSetMealDTID,r.cCode,r.mQty,COALESCE(r.mOptionAddPr,0),"
     "COALESCE(r.iAddPriRelateQtyFlg,0),'replacement' FROM src.SetMeal_Rep r JOIN src.SetMeal_Def d ON d.cSetMealDTID=r.cSetMealDTID",
     nullptr, ""},
    {"INSERT INTO making_methods SELECT cCode,cName,COALESCE(iChgMode,0),COALESCE(iRelateQtyFlg,0),COALESCE(mMakeFee,0) FROM src.KVB_MO",
     nullptr,
     "INSERT INTO making_methods VALUES ('01','微辣',0,0,0),('02','加辣',0,0,0),('03','少盐',0,0,0),"
     "('11','打包盒',2,0,2),('12','加大份',2,1,5)"},
    {"INSERT INTO tastes SELECT t.cCode,t.cName,c.iTRType FROM src.KVB_TasteRequest t LEFT JOIN src.KVB_RequestClass c "
     "ON c.cRequClasID=t.cRequClasID",
     nullptr,
     "INSERT INTO tastes VALUES ('21','不要香菜',1),('22','清淡',1),('31','先上',2),('32','后上',2)"},
    {"INSERT INTO serve_ways SELECT cCode,cName FROM src.KVB_ServeWay", nullptr,
     "INSERT INTO serve_ways VALUES ('01','即起'),('02','叫起'),('03','加急')"},
    {"INSERT INTO remarks SELECT cCode,cRemark FROM src.KVB_FullBillRemark", nullptr,
     "INSERT INTO remarks VALUES ('01','多备餐具'),('02','尽快上菜'),('03','有老人小孩'),('04','不要味精'),('05','生日宴')"},
    {"INSERT INTO cancel_reasons SELECT cCode,cName FROM src.KVB_CancelReason", nullptr,
     "INSERT INTO cancel_reasons VALUES ('01','客人不要了'),('02','上菜太慢'),('03','点错菜')"},
    {"INSERT INTO call_phrases SELECT iSysParmID,cSysValue FROM src.KVB_SysSet WHERE iSysParmID BETWEEN 6 AND 14", nullptr,
     "INSERT INTO call_phrases VALUES (6,'加水'),(7,'买单'),(8,'加餐具'),(9,'服务员请过来'),(10,'加菜'),(11,'打包'),"
     "(12,'催菜'),(13,'换骨碟'),(14,'其他服务')"},
    {"INSERT INTO rankings SELECT cItemID,iType,mAllCount FROM src.KVB_ItemRanking", nullptr,
     "INSERT INTO rankings VALUES ('I10101',3,120),('I10102',3,95),('I20301',3,60),('I10101',4,30),('I10102',4,22)"},
};

// Server-only fixture: employees, authorisation codes, members.
const char* const kServerFixture = R"SQL(
INSERT INTO auth_codes VALUES ('8001','gift'),('8002','cancel');
INSERT INTO members VALUES
 ('M0001','VIP001','刘洋','男','金卡','021-55550101','13800138001'),
 ('M0002','VIP002','陈静','女','银卡','021-55550102','13800138002'),
 ('M0003','VIP003','杨帆','男','普通卡','021-55550103','13912345678'),
 ('M0004','VIP004','黄丽','女','金卡','','13612340004'),
 ('M0005','VIP005','周杰','男','银卡','021-55550105','');
)SQL";

// One fixture employee. The password is held here in plain text and is stored only as a salted
// hash by seed().
struct Emp {
    const char* code;
    const char* name;
    const char* password;
    const char* role;
    // 1 or 0, copied into the active column.
    int active;
};
// Code 001 is also written as the waiter of the bills that normalizeTables() and setTableState()
// open, so those places must follow if this entry changes.
const Emp kEmployees[] = {
    {"001", "李明", "1234", "waiter", 1},
    {"002", "王芳", "2345", "waiter", 1},
    {"003", "张伟", "3456", "waiter", 1},
    {"101", "赵丽", "8888", "marketer", 1},
    {"009", "孙强", "9999", "waiter", 0},
};

// Returns the hex SHA-256 of "salt:password" in UTF-8. seed() and setPassword() store this value
// and checkPassword() computes it again to compare, so a change of the format makes the hashes in
// an existing state folder useless until the state is reseeded.
QString hashPassword(const QString& salt, const QString& password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + QLatin1Char(':') + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

// Returns a ready, seeded state, or null when the database cannot be opened or seeded. On the
// early returns the unique_ptr destroys the object, and its destructor closes the handle. An
// existing state folder with the right layout is used as it stands, so bills and settings survive
// a restart.
std::unique_ptr<PosState> PosState::open(const QString& stateDir, const QString& dataDir)
{
    std::unique_ptr<PosState> s(new PosState());
    s->m_dataDir = dataDir.isEmpty() ? QStringLiteral(POSSIM_DATA_DEFAULT) : dataDir;
    s->m_stateDir = stateDir;
    // With no state folder the database lives in memory and is gone when the connection closes, so
    // each open() then starts from the fixture.
    QString path = QStringLiteral(":memory:");
    if (!stateDir.isEmpty()) {
        QDir().mkpath(stateDir);
        path = QDir(stateDir).filePath(QStringLiteral("possim-state.sqlite"));
    }
    // SQLITE_OPEN_URI is required by reset(), which attaches the data file by a "file:" URI with
    // mode=ro. Without the flag SQLite would take that whole text for a plain file name.
    if (sqlite3_open_v2(path.toUtf8().constData(), &s->m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return nullptr;
    // When another connection holds a lock, SQLite keeps trying for up to two seconds before a
    // statement fails as busy.
    sqlite3_busy_timeout(s->m_db, 2000);
    if (!stateDir.isEmpty()) {
        // Each command commits; keep that cheap.
        sqlite3_exec(s->m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    // A state folder written by another layout of the state is started afresh.
    const bool fresh = !sqlScalar(s->m_db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='settings'").isValid()
        || sqlScalar(s->m_db, "SELECT value FROM settings WHERE key='seeded'").toString() != QLatin1String(kLayout);
    // The check for the settings table comes first in the condition so that, on an empty database,
    // the second query is skipped and does not fail with a "no such table" message.
    if (fresh) {
        if (!s->reset())
            return nullptr;
    }
    return s;
}

// SQLite usually hands out a handle even when opening fails, so this also releases the handle of
// an open() that returned null.
PosState::~PosState()
{
    if (m_db)
        sqlite3_close(m_db);
}

// Creates the tables, then writes the default settings. The defaults use INSERT OR REPLACE and
// would overwrite changed settings, so this belongs right after the drop in reset().
bool PosState::createSchema()
{
    return sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(m_db, kDefaultSettings, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Throws the state away and builds it anew; also the first-time setup called by open(). Dropping
// and creating happen outside the transaction, so when seeding fails the old state is already gone
// and empty tables with default settings remain. The result is false in that case.
bool PosState::reset()
{
    sqlite3_exec(m_db, kDropAll, nullptr, nullptr, nullptr);
    if (!createSchema())
        return false;
    // Must follow createSchema(), because servedFile() reads the settings table. No "snapshot:"
    // entry exists at this point, so the seed comes from the file in the data folder and not from
    // an earlier published copy.
    const QString dataFile = servedFile(QStringLiteral("KOVAData.db"));
    bool attached = false;
    if (!dataFile.isEmpty()) {
        // The path is percent-encoded because "?", "#" and "%" have a meaning in a URI; the
        // slashes stay. A folder named "a#b" becomes "a%23b" instead of ending the path at "a".
        // With mode=ro the seed cannot alter the file.
        const QString uri = QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(dataFile, "/"))
            + QStringLiteral("?mode=ro");
        // If attaching fails, seeding carries on with the built-in catalogue, just as when there
        // is no data file.
        attached = sqlExec(m_db, "ATTACH DATABASE ? AS src", {uri});
    }
    // One transaction around the seed makes it all or nothing, and avoids a commit for each
    // inserted row.
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    const bool ok = seed(attached);
    sqlite3_exec(m_db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    // DETACH is refused while a transaction is open, so it has to wait for the COMMIT or ROLLBACK.
    if (attached)
        sqlExec(m_db, "DETACH DATABASE src");
    return ok;
}

// Fills the freshly created tables in order of need: the catalogue, then staff and members, one
// known device, reservations that refer to the catalogue, and at last the bills and bookings that
// fit the table states. Expects the caller to hold a transaction and, when attached is true, the
// data file under the name "src".
bool PosState::seed(bool attached)
{
    // With a served file the catalogue is the file's alone (a table it lacks stays empty), so
    // that no built-in code shows up beside the file's codes.
    for (const Loader& l : kLoaders) {
        // The built-in statements have to succeed, whereas a statement on the file may fail and
        // merely leaves its table empty.
        if (!attached) {
            if (sqlite3_exec(m_db, l.builtin, nullptr, nullptr, nullptr) != SQLITE_OK)
                return false;
            continue;
        }
        for (const char* sql : {l.fromFile, l.fromFileAlt}) {
            if (!sql)
                continue;
            // The savepoint confines a failed statement, so that the second text can be tried
            // inside the same outer transaction without losing what other loaders have inserted.
            sqlite3_exec(m_db, "SAVEPOINT load", nullptr, nullptr, nullptr);
            const bool ok = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_exec(m_db, ok ? "RELEASE load" : "ROLLBACK TO load", nullptr, nullptr, nullptr);
            if (ok)
                break;
            // ROLLBACK TO undoes the work but leaves the savepoint open. Without this RELEASE each
            // failure would leave one more savepoint nested in the transaction.
            sqlite3_exec(m_db, "RELEASE load", nullptr, nullptr, nullptr);
        }
    }
    // The data file may hold NULL in these text columns; from here on they are empty strings
    // instead.
    sqlExec(m_db, "UPDATE dishes SET keyword=COALESCE(keyword,''), unit=COALESCE(unit,''), name=COALESCE(name,'')");
    if (sqlite3_exec(m_db, kServerFixture, nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    for (const Emp& e : kEmployees) {
        // Each employee gets a random salt, so equal passwords have different hashes, and a reset
        // changes the stored hashes though the passwords stay the same.
        const QString salt = QUuid::createUuid().toString(QUuid::WithoutBraces);
        sqlExec(m_db, "INSERT INTO employees VALUES (?,?,?,?,?,?)",
                {QString::fromUtf8(e.code), QString::fromUtf8(e.name), salt,
                 hashPassword(salt, QString::fromUtf8(e.password)), QString::fromUtf8(e.role), e.active});
    }
    // The two values of 1 equal the default gen_data and gen_menu, so this device starts out
    // having acknowledged the current files.
    sqlExec(m_db, "INSERT INTO devices(dev_id,code,name,first_seen,ack_data,ack_menu) VALUES (?,?,?,?,1,1)",
            {QStringLiteral("00000000-0000-0000-0000-000000000007"), QStringLiteral("07"), QStringLiteral("收银台旁iPad"),
             formatTime(now())});

    // Online reservations on three channels, on tables and dishes of the catalogue.
    QStringList tables;
    // The order by code matters: the fallback positions of the reservations below count in this
    // sorted list.
    for (Stmt s(m_db, "SELECT code FROM points ORDER BY code"); s.next();)
        tables << s.text(0);
    QStringList dishCodes;
    // Takes only single dishes that are neither stopped, sold out nor limited, so that the fixture
    // reservations can be ordered in full.
    for (Stmt s(m_db, "SELECT code FROM dishes WHERE set_meal=0 AND stopped=0 AND sold_out=0 AND sale_limit=0 ORDER BY code");
         s.next();)
        dishCodes << s.text(0);
    // Gives the wanted table if the catalogue has it, else the one at the fallback position,
    // limited to the last table. With five tables and fallback 13 the index is min(13, 4) = 4. An
    // empty catalogue gives an empty string.
    auto pickTable = [&](const char* wanted, int fallback) {
        const QString w = QString::fromLatin1(wanted);
        if (tables.contains(w))
            return w;
        return tables.isEmpty() ? QString() : tables.at(qMin(fallback, int(tables.size()) - 1));
    };
    // Wraps around a short list: with four dishes, number 5 gives index 1. The check for an empty
    // list keeps the modulo from dividing by zero.
    auto dish = [&](int i) { return dishCodes.isEmpty() ? QString() : dishCodes.at(i % dishCodes.size()); };
    // Reservations are dated on the day of seeding, so a kept state folder still holds them under
    // that older date later on.
    const QString today = now().date().toString(QStringLiteral("yyyy-MM-dd"));
    struct Rv {
        const char* id; const char* no; int channel; const char* table; int fallback; int people;
        const char* phone; const char* person; const char* time; const char* remark;
    };
    const Rv rvs[] = {
        {"RV0001", "TD20240001", 0, "B01", 13, 4, "13700000001", "吴先生", "18:00", "02"},
        {"RV0002", "HX20240002", 1, "B02", 14, 6, "13700000002", "郑女士", "18:30", ""},
        {"RV0003", "WX20240003", 2, "A10", 9, 2, "13700000003", "冯先生", "19:00", ""},
    };
    // Counts on across the reservations, so each takes the next two dishes. With the built-in
    // catalogue the first gets 10101 and 10102, the second 10103 and 10201, the third 10202 and
    // 10203; 10104 is skipped because it is sold out.
    int k = 0;
    for (const Rv& r : rvs) {
        const QString table = pickTable(r.table, r.fallback);
        // Reservations store the id of the table and not its code: with the built-in tables, B01
        // becomes P21.
        const QString tableId = sqlScalar(m_db, "SELECT id FROM points WHERE code=?", {table}).toString();
        sqlExec(m_db, "INSERT INTO reservations VALUES (?,?,?,?,?,?,?,?,?,'pending',?)",
                {QString::fromLatin1(r.id), QString::fromLatin1(r.no), r.channel, tableId, r.people,
                 QString::fromLatin1(r.phone), QString::fromUtf8(r.person),
                 today + QLatin1Char(' ') + QString::fromLatin1(r.time), QString::fromLatin1(r.remark), formatTime(now())});
        // Two items for each reservation: seq 1 with quantity 1 and seq 2 with quantity 2.
        for (int i = 0; i < 2; ++i)
            sqlExec(m_db, "INSERT INTO reservation_items VALUES (?,?,?,?)",
                    {QString::fromLatin1(r.id), i + 1, dish(k++), double(i + 1)});
    }

    // Needs the tables and dishes loaded above and the bill_serial setting, so it cannot move
    // further up.
    normalizeTables();
    // Written last and in the same transaction as the data. A rollback therefore takes the mark
    // away too, and the next open() of the state folder seeds again.
    sqlExec(m_db, "INSERT OR REPLACE INTO settings VALUES ('seeded',?)", {QString::fromLatin1(kLayout)});
    return true;
}

// Tables in use get a bill, booked tables a booking; the first table in use carries two lines.
void PosState::normalizeTables()
{
    // The rows are copied into a list first, because the loop below updates points and a query
    // should not walk a table that is being changed.
    QList<QPair<QString, int>> rows;
    for (Stmt s(m_db, "SELECT code, state FROM points ORDER BY code"); s.next();)
        rows.append({s.text(0), int(s.integer(1))});
    bool linesAdded = false;
    for (const auto& [code, state] : rows) {
        // A state outside 1 to 5 from the data file is set to 1, so later code can rely on the
        // range. State 2 needs no companion row and is left alone.
        if (state < 1 || state > 5) {
            sqlExec(m_db, "UPDATE points SET state=1 WHERE code=?", {code});
        } else if (state == 3 || state == 5) {
            // Both sides of the link are written: the bill names the table, and the table gets the
            // bill number. With the built-in tables A05 (state 3) takes serial 0001 and A06 (state
            // 5) takes 0002; only A05 gets lines, as state 5 does not qualify for them.
            const QString no = newBillNo();
            sqlExec(m_db, "INSERT INTO bills(no,table_code,opened_at,people,waiter_code,waiter_name,marketer_code,member_id,"
                          "customer_name,status) VALUES (?,?,?,2,'001','李明','','','','open')",
                    {no, code, formatTime(now())});
            sqlExec(m_db, "UPDATE points SET bill_no=? WHERE code=?", {no, code});
            if (!linesAdded && state == 3) {
                linesAdded = true;
                sqlExec(m_db, "INSERT INTO orders(bill_no,pda_index,dev_id,accepted_at,is_present,auth_no,waiter_code,remark,rv_id,text) "
                              "VALUES (?,'fixture','',?,0,'','001','','','')",
                        {no, formatTime(now())});
                // Has to be read before the next insert, since the connection remembers only the
                // last row id and each bill line would replace it.
                const qint64 orderId = sqlLastId(m_db);
                int idx = 0;
                // The first two plain dishes become lines "0" and "1" with quantities 2 - 0 = 2
                // and 2 - 1 = 1. Name, unit and price are copied into the line, so a later change
                // of the dish does not alter the bill. A catalogue without such dishes yields an
                // order with no lines.
                for (Stmt s(m_db, "SELECT code,name,unit,price FROM dishes WHERE set_meal=0 AND stopped=0 AND sold_out=0 "
                                  "AND sale_limit=0 ORDER BY code LIMIT 2");
                     s.next(); ++idx) {
                    sqlExec(m_db, "INSERT INTO bill_lines(bill_no,order_id,line_index,code,name,unit,price,qty,free_qty,role,"
                                  "set_meal_code,change_flg,replaced_code,qty_per_set,serve_way,make_meth,tast_text,requ_text) "
                                  "VALUES (?,?,?,?,?,?,?,?,0,'plain','',0,'',1,'','','','')",
                            {no, orderId, QString::number(idx), s.text(0), s.text(1), s.text(2), s.real(3), double(2 - idx)});
                }
                sqlExec(m_db, "UPDATE bills SET ticket_count=1 WHERE no=?", {no});
            }
        } else if (state == 4) {
            sqlExec(m_db, "INSERT INTO bookings(table_code,guest,phone,people,time,status) VALUES (?,'周先生','13900000000',6,?,'booked')",
                    {code, now().date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 19:30")});
            // Links the table back to the booking just inserted; the argument is evaluated before
            // the UPDATE runs, so it is still the id of that booking.
            sqlExec(m_db, "UPDATE points SET booking_id=? WHERE code=?", {sqlLastId(m_db), code});
        }
    }
}

// Returns the path of the file to hand out, or an empty string for a name other than the two known
// ones and for a file that does not exist. The known names are compared exactly, including case,
// before a path is built from them.
QString PosState::servedFile(const QString& name) const
{
    if (name != QLatin1String("KOVAData.db") && name != QLatin1String("KOVAMenu.db"))
        return QString();
    // A published copy wins over the file in the data folder. If the copy has since been deleted
    // from the disk, the original is used again and no error is raised.
    const QString published = setting(QStringLiteral("snapshot:") + name);
    if (!published.isEmpty() && QFileInfo::exists(published))
        return published;
    const QString path = QDir(m_dataDir).filePath(name);
    return QFileInfo::exists(path) ? path : QString();
}

// Makes new copies of the chosen files, writes the current state into the data file, and only then
// switches servedFile() over to them. Each copy starts from the original in the data folder and
// not from the last snapshot, so the state tables have to supply whatever changed since. On
// failure it returns false and the settings still point to the files served before.
bool PosState::publishSnapshot(bool dataFile, bool menuFile)
{
    QString base;
    if (!m_stateDir.isEmpty()) {
        base = QDir(m_stateDir).filePath(QStringLiteral("published"));
    } else {
        // The temporary folder is created on first use and kept in the member, because its files
        // must stay on disk as long as they are served. Qt removes the folder when the object is
        // destroyed.
        if (!m_snapshotTemp)
            m_snapshotTemp = std::make_unique<QTemporaryDir>();
        if (!m_snapshotTemp->isValid())
            return false;
        base = m_snapshotTemp->path();
    }
    QList<QPair<QString, QString>> made;
    for (const auto& [wanted, name] : {qMakePair(dataFile, QStringLiteral("KOVAData.db")),
                                       qMakePair(menuFile, QStringLiteral("KOVAMenu.db"))}) {
        if (!wanted)
            continue;
        const QString source = QDir(m_dataDir).filePath(name);
        // This is the number publish() will store at the end. The two files count separately:
        // after one publication of the data file alone, publishing both puts the data file into g3
        // and the menu file into g2. A new folder each time leaves the file served until now
        // untouched.
        const int gen = generation(name == QLatin1String("KOVAData.db")) + 1;
        const QString dir = QDir(base).filePath(QStringLiteral("g%1").arg(gen));
        const QString target = QDir(dir).filePath(name);
        QDir().mkpath(dir);
        // QFile::copy() does not overwrite. A file may already be there from a run that failed
        // halfway, or because reset() set the counters back to 1 so that g2 comes round again.
        QFile::remove(target);
        if (!QFile::exists(source) || !QFile::copy(source, target))
            return false;
        // The copy takes over the permissions of its source, and a read-only source would make the
        // updates below fail.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (name == QLatin1String("KOVAData.db")) {
            sqlite3* out = nullptr;
            if (sqlite3_open(target.toUtf8().constData(), &out) != SQLITE_OK) {
                // A failed open can still leave an allocated handle, which has to be closed all
                // the same.
                sqlite3_close(out);
                return false;
            }
            // One transaction for the whole rewrite saves a commit for each of the many single-row
            // updates.
            sqlite3_exec(out, "BEGIN", nullptr, nullptr, nullptr);
            // Reads from the state and writes to the copy through two separate connections,
            // matching rows by code.
            for (Stmt s(m_db, "SELECT code, state FROM points"); s.next();)
                sqlExec(out, "UPDATE KVB_Point SET iCurrStateFlg=? WHERE cCode=?", {s.integer(1), s.text(0)});
            // Only dishes with a sale limit get a remaining quantity; the others get NULL.
            // Temporary dishes are left to the delete and insert below.
            for (Stmt s(m_db, "SELECT code,price,sold_out,stopped,sale_limit,remaining FROM dishes WHERE temporary=0"); s.next();)
                sqlExec(out, "UPDATE KVB_Item SET mStdPr=?, iSelloutFlg=?, iStopFlg=?, iSaleLimitFlg=?, mCurrSaleQty=? WHERE cCode=?",
                        {s.real(1), s.integer(2), s.integer(3), s.integer(4), s.integer(4) ? QVariant(s.real(5)) : QVariant(),
                         s.text(0)});
            // Temporary dishes are removed and inserted again from the state, so that one deleted
            // since, for instance by dayClose(), does not live on in the copy.
            sqlite3_exec(out, "DELETE FROM KVB_Item WHERE iTempItemFlg=1", nullptr, nullptr, nullptr);
            for (Stmt s(m_db, "SELECT id,code,name,keyword,unit,class_id,price FROM dishes WHERE temporary=1 ORDER BY created_seq");
                 s.next();)
                sqlExec(out, "INSERT INTO KVB_Item(cItemID,cCode,cName,cKeyWD,cUnitName,cItemClasID,mStdPr,iTempItemFlg,"
                             "iSetMealFlg,iSelloutFlg,iStopFlg,iSaleLimitFlg,iCurPrFlg) VALUES (?,?,?,?,?,?,?,1,0,0,0,0,0)",
                        {s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.real(6)});
            // Rows the source file carries in these tables are not passed on. The result of each
            // DELETE is ignored, so a file without one of the tables can still be published.
            for (const char* table : {"KVB_SOLDItemDetails", "KVB_SOLDItem", "KVB_Order", "Online_RVItemDetails", "Online_RVItem",
                                      "Online_RV"}) {
                const QByteArray del = QByteArray("DELETE FROM ") + table;
                sqlite3_exec(out, del.constData(), nullptr, nullptr, nullptr);
            }
            sqlite3_exec(out, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(out);
        }
        made.append({name, target});
    }
    // Reached only when every wanted file is finished. Storing the paths inside the loop could
    // leave a new data file served beside an old menu file after a failure.
    for (const auto& [name, target] : made)
        setSetting(QStringLiteral("snapshot:") + name, target);
    // Raises the counters to the numbers used for the folders and marks an update as pending. It
    // must come last, as generation() was read for the folder names above.
    publish(dataFile, menuFile);
    return true;
}

// Settles the open bill of a table and frees the table; false when there is no open bill, in which
// case nothing changes.
bool PosState::settleBill(const QString& tableCode)
{
    const QString no = openBillNo(tableCode);
    if (no.isEmpty())
        return false;
    sqlExec(m_db, "UPDATE bills SET status='settled', closed_at=? WHERE no=?", {formatTime(now()), no});
    // With the default of 0 the table goes straight to state 1. With 300, a bill settled at
    // 12:00:00 puts the table in state 2 with cleaning_until 12:05:00.
    const int secs = setting(QStringLiteral("cleaning_seconds")).toInt();
    sqlExec(m_db, "UPDATE points SET state=?, bill_no=NULL, cleaning_until=? WHERE code=?",
            {secs > 0 ? 2 : 1, secs > 0 ? QVariant(formatTime(now().addSecs(secs))) : QVariant(), tableCode});
    return true;
}

// Works only on a pending reservation. An unknown id or one already cancelled matches no row, so
// the count of changed rows is 0 and the result is false.
bool PosState::cancelReservation(const QString& id)
{
    sqlExec(m_db, "UPDATE reservations SET status='cancelled' WHERE id=? AND status='pending'", {id});
    return sqlite3_changes(m_db) > 0;
}

// An unknown key gives an empty string, which toInt() turns into 0, so a missing numeric setting
// reads as 0.
QString PosState::setting(const QString& key) const
{
    return sqlScalar(m_db, "SELECT value FROM settings WHERE key=?", {key}).toString();
}

void PosState::setSetting(const QString& key, const QString& value)
{
    sqlExec(m_db, "INSERT OR REPLACE INTO settings VALUES (?,?)", {key, value});
}

// Raises the counter of each chosen file by one, for example "1" to "2", and marks an update as
// pending. It copies no file itself; publishSnapshot() does that first and then calls this. With
// both arguments false nothing changes.
void PosState::publish(bool dataFile, bool menuFile)
{
    if (dataFile)
        setSetting(QStringLiteral("gen_data"), QString::number(generation(true) + 1));
    if (menuFile)
        setSetting(QStringLiteral("gen_menu"), QString::number(generation(false) + 1));
    if (dataFile || menuFile)
        setSetting(QStringLiteral("pending"), QStringLiteral("1"));
}

int PosState::generation(bool dataFile) const
{
    return setting(dataFile ? QStringLiteral("gen_data") : QStringLiteral("gen_menu")).toInt();
}

// Setting it counts as a publication of both files, so two calls with true raise the counters
// twice.
void PosState::setPendingUpdate(bool pending)
{
    if (pending) {
        publish(true, true);
    } else {
        // Everyone is up to date again.
        sqlExec(m_db, "UPDATE devices SET ack_data=?, ack_menu=?", {generation(true), generation(false)});
        setSetting(QStringLiteral("pending"), QStringLiteral("0"));
    }
}

bool PosState::pendingUpdate() const { return flag(QStringLiteral("pending")); }

// Follows the data file alone; publishing only the menu file leaves this number as it was.
int PosState::dbVersion() const { return generation(true); }

// Timestamps, reservation dates and bill numbers in this class take their time from here, so a
// fixed clock makes them repeatable. The fixed time does not advance by itself.
QDateTime PosState::now() const
{
    return m_fixedNow.isValid() ? m_fixedNow : QDateTime::currentDateTime();
}

// An invalid QDateTime brings back the real clock.
void PosState::setNow(const QDateTime& fixed) { m_fixedNow = fixed; }

// Ends the business day. Open bills are closed, and tables in state 2, 3 or 5 return to state 1,
// while those in state 4 keep their booking. Serial numbers and generation counters run on.
void PosState::dayClose()
{
    sqlExec(m_db, "UPDATE bills SET status='closed', closed_at=? WHERE status='open'", {formatTime(now())});
    sqlExec(m_db, "UPDATE points SET state=1, bill_no=NULL WHERE state IN (2,3,5)");
    // Bill lines hold their own code, name and price, so old bills stay readable after the
    // temporary dishes are gone.
    sqlExec(m_db, "DELETE FROM dishes WHERE temporary=1");
    // Refills limited dishes only: the built-in 20102 goes back to 5. A dish marked sold out
    // without a sale limit, such as 10104, stays sold out.
    sqlExec(m_db, "UPDATE dishes SET remaining=initial_remaining, sold_out=0 WHERE sale_limit=1");
    // The primary key is device and order index, so clearing the table lets devices use the same
    // indexes again the next day.
    sqlExec(m_db, "DELETE FROM order_index");
    sqlExec(m_db, "DELETE FROM replay_cache");
}

// The id is stored in upper case, and deviceCode() looks it up the same way, so the case of the
// caller's id does not matter. A known device only gets the new code and keeps what it has
// acknowledged; a new one starts at the current generations and so has no older update
// outstanding.
void PosState::registerDevice(const QString& devId, const QString& code)
{
    const QString id = devId.toUpper();
    if (sqlScalar(m_db, "SELECT 1 FROM devices WHERE dev_id=?", {id}).isValid())
        sqlExec(m_db, "UPDATE devices SET code=? WHERE dev_id=?", {code, id});
    else
        sqlExec(m_db, "INSERT INTO devices(dev_id,code,name,first_seen,ack_data,ack_menu) VALUES (?,?,'',?,?,?)",
                {id, code, formatTime(now()), generation(true), generation(false)});
}

QString PosState::deviceCode(const QString& devId) const
{
    return sqlScalar(m_db, "SELECT code FROM devices WHERE dev_id=?", {devId.toUpper()}).toString();
}

// Gives -1 for an unknown table, which setTableState() uses as its existence test.
int PosState::tableState(const QString& tableCode) const
{
    const QVariant v = sqlScalar(m_db, "SELECT state FROM points WHERE code=?", {tableCode});
    return v.isValid() ? v.toInt() : -1;
}

// Goes by the status in bills and not by points.bill_no, so a settled or closed bill does not
// count. Empty when the table has no open bill.
QString PosState::openBillNo(const QString& tableCode) const
{
    return sqlScalar(m_db, "SELECT no FROM bills WHERE table_code=? AND status='open'", {tableCode}).toString();
}

// Forces a table into a state and keeps bills and bookings in step with it: whatever the new state
// has no use for is ended first, then what it needs is created if missing. An unknown table or a
// state outside 1 to 5 is ignored without a message.
void PosState::setTableState(const QString& tableCode, int state)
{
    if (state < 1 || state > 5 || tableState(tableCode) < 0)
        return;
    // States 3 and 5 both go with an open bill, so a change from one to the other keeps the bill.
    // A change to another state closes it.
    if (state != 3 && state != 5) {
        sqlExec(m_db, "UPDATE bills SET status='closed', closed_at=? WHERE table_code=? AND status='open'",
                {formatTime(now()), tableCode});
        sqlExec(m_db, "UPDATE points SET bill_no=NULL WHERE code=?", {tableCode});
    }
    // Only state 4 goes with a booking; any other new state cancels the one that is still open.
    if (state != 4) {
        sqlExec(m_db, "UPDATE bookings SET status='cancelled' WHERE table_code=? AND status='booked'", {tableCode});
        sqlExec(m_db, "UPDATE points SET booking_id=NULL WHERE code=?", {tableCode});
    }
    sqlExec(m_db, "UPDATE points SET state=? WHERE code=?", {state, tableCode});
    // Open a bill or make a booking where the new state needs one.
    if ((state == 3 || state == 5) && openBillNo(tableCode).isEmpty()) {
        // Reached only when no bill is open. Going from 3 to 5 therefore keeps the number, while 3
        // to 1 and back to 3 opens a second bill with a new one.
        const QString no = newBillNo();
        sqlExec(m_db, "INSERT INTO bills(no,table_code,opened_at,people,waiter_code,waiter_name,marketer_code,member_id,"
                      "customer_name,status) VALUES (?,?,?,2,'001','李明','','','','open')",
                {no, tableCode, formatTime(now())});
        sqlExec(m_db, "UPDATE points SET bill_no=? WHERE code=?", {no, tableCode});
    } else if (state == 4 && !sqlScalar(m_db, "SELECT 1 FROM bookings WHERE table_code=? AND status='booked'", {tableCode}).isValid()) {
        // Setting state 4 twice keeps the first booking. Here the booking is for the current
        // moment, unlike the fixture booking at 19:30.
        sqlExec(m_db, "INSERT INTO bookings(table_code,guest,phone,people,time,status) VALUES (?,'周先生','13900000000',6,?,'booked')",
                {tableCode, formatTime(now())});
        sqlExec(m_db, "UPDATE points SET booking_id=? WHERE code=?", {sqlLastId(m_db), tableCode});
    }
}

// Adds a pending reservation dated at the current minute and returns its id, which
// cancelReservation() accepts. Item codes are stored as given, without a look at the dishes.
QString PosState::addReservation(int channel, const QString& tableCode, int people, const QString& person,
                                 const QList<QPair<QString, double>>& items)
{
    const int serial = setting(QStringLiteral("rv_serial")).toInt() + 1;
    setSetting(QStringLiteral("rv_serial"), QString::number(serial));
    // The added 100 keeps new ids clear of the fixture's RV0001 to RV0003. rv_serial starts at 1,
    // so the first call stores 2 and returns RV0102.
    const QString id = QStringLiteral("RV%1").arg(serial + 100, 4, 10, QLatin1Char('0'));
    const QString tableId = sqlScalar(m_db, "SELECT id FROM points WHERE code=?", {tableCode}).toString();
    sqlExec(m_db, "INSERT INTO reservations VALUES (?,?,?,?,?,?,?,?,'','pending',?)",
            {id, QStringLiteral("NO") + id, channel, tableId, people, QStringLiteral("13700000000"), person,
             now().toString(QStringLiteral("yyyy-MM-dd HH:mm")), formatTime(now())});
    int seq = 1;
    for (const auto& [code, qty] : items)
        sqlExec(m_db, "INSERT INTO reservation_items VALUES (?,?,?,?)", {id, seq++, code, qty});
    return id;
}

// Sets all five values at once, so a caller has to pass the ones it does not want to change as
// well. initial_remaining is not touched, so dayClose() still refills from the seeded amount. An
// unknown code changes nothing.
void PosState::setDish(const QString& code, double price, bool soldOut, bool stopped, bool saleLimit, double remaining)
{
    sqlExec(m_db, "UPDATE dishes SET price=?, sold_out=?, stopped=?, sale_limit=?, remaining=? WHERE code=?",
            {price, int(soldOut), int(stopped), int(saleLimit), remaining, code});
}

QVariant PosState::scalar(const QString& sql) const
{
    // The byte array needs a name of its own, because the pointer passed on the next line is valid
    // only while it exists.
    const QByteArray q = sql.toUtf8();
    return sqlScalar(m_db, q.constData());
}

// Takes the next serial and stores it before use, so each call uses up a number. With a stored
// serial of 7 on 1 May 2024 the result is B20240501-0008. The serial does not restart with a new
// day, and from 10000 on it simply grows to five digits.
QString PosState::newBillNo()
{
    const int serial = setting(QStringLiteral("bill_serial")).toInt() + 1;
    setSetting(QStringLiteral("bill_serial"), QString::number(serial));
    return QStringLiteral("B%1-%2").arg(now().toString(QStringLiteral("yyyyMMdd"))).arg(serial, 4, 10, QLatin1Char('0'));
}

// Hashes the given password with the stored salt and compares the result with the stored hash; an
// unknown code gives false.
bool PosState::checkPassword(const QString& userCode, const QString& password) const
{
    Stmt s(m_db, "SELECT salt, pwhash FROM employees WHERE code=?", {userCode});
    if (!s.next())
        return false;
    return hashPassword(s.text(0), password) == s.text(1);
}

// Draws a new salt, so even setting the same password again changes the stored hash. For an
// unknown code no row is updated and the caller is not told.
void PosState::setPassword(const QString& userCode, const QString& password)
{
    const QString salt = QUuid::createUuid().toString(QUuid::WithoutBraces);
    sqlExec(m_db, "UPDATE employees SET salt=?, pwhash=? WHERE code=?", {salt, hashPassword(salt, password), userCode});
}

} // namespace possim
