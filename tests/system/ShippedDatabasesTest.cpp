// Checks the databases and pictures the build puts into the bundle: the schema the terminal's
// statements need, views that compile, and demo content whose references hold together.

#include "platform/SafeFileName.h"
#include <gtest/gtest.h>

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <map>
#include <ostream>
#include <memory>
#include <vector>

namespace {

// KOVA_BUNDLE when set, else the build tree's bundle beside the tests folder, else the
// platform's own answer.
QString bundleDir()
{
    // The variable wins without any check of the folder it names, so a wrong path shows up later
    // as missing files. A relative value is resolved against the working directory.
    const QString env = qEnvironmentVariable("KOVA_BUNDLE");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    // applicationDirPath() needs a living QCoreApplication, so the test runner has to create one
    // before a test asks for a bundle path.
    const QString beside = QCoreApplication::applicationDirPath() + "/../bundle";
    // Looks for the DemoData folder inside the bundle rather than the bundle folder itself, so a
    // bundle without demo content falls through to the platform's path.
    if (QFileInfo(beside + "/DemoData").isDir())
        return QDir(beside).absolutePath();
    return kova::Paths::bundle();
}

// The relative path is appended as it stands, with forward slashes and no leading one. Nothing
// checks here that the file exists.
QString bundleFile(const QString& rel) { return bundleDir() + "/" + rel; }

// One read-only connection; rows come back as text (NULL as a null QString).
class Db {
public:
    // Opens without SQLITE_OPEN_CREATE, so a missing file is an error and not a new empty
    // database. After a failure ok() is false and error() holds the reason.
    explicit Db(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a connection even when opening fails. The message belongs
            // to that connection, so it is copied into m_error before the close, and the pointer
            // is then cleared because ok() tests it.
            m_error = sqlite3_errmsg(m_db);
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    // After a failed open m_db is null, which sqlite3_close accepts as a no-op.
    ~Db() { sqlite3_close(m_db); }
    // The connection has one owner; a copy would close the same handle twice.
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Tells only that the connection opened. SQLite reads the content of the file at the first
    // statement, so a file that is no database can still pass here and then fail in rows().
    bool ok() const { return m_db != nullptr; }
    // Holds the reason of a failed open, or the outcome of the latest rows() call, which value(),
    // count() and column() also go through. Read it before the next query, since each one clears
    // it.
    QString error() const { return m_error; }

    // Runs one statement and collects all its rows; args fill ?1, ?2 and so on in list order. On a
    // failed prepare the result is empty and error() is set; on a failure while stepping, the rows
    // read so far are returned and error() is set as well. An empty result with an empty error()
    // therefore means that nothing matched.
    std::vector<QStringList> rows(const QString& sql, const QStringList& args = {})
    {
        std::vector<QStringList> out;
        m_error.clear();
        sqlite3_stmt* st = nullptr;
        // A failed prepare leaves st null, so the early return has no statement to finalize.
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            m_error = sqlite3_errmsg(m_db);
            return out;
        }
        // SQLITE_STATIC tells SQLite not to copy the bound text, so the UTF-8 bytes must outlive
        // the stepping. When the vector grows it moves the QByteArray objects, but their heap
        // buffers stay where they are and the bound pointers remain valid.
        std::vector<QByteArray> keep;
        for (int i = 0; i < args.size(); ++i) {
            keep.push_back(args[i].toUtf8());
            // Parameters count from 1 while the list counts from 0. Every value is bound as text;
            // when it is compared with a column of numeric affinity SQLite converts it, so the
            // text 3 finds a stored 3.
            sqlite3_bind_text(st, i + 1, keep.back().constData(), int(keep.back().size()), SQLITE_STATIC);
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList r;
            for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
                // The returned pointer lasts only until the next step or finalize, so the text is
                // copied into a QString at once. An empty text gives an empty but non-null
                // QString, which keeps it apart from NULL.
                const auto* t = sqlite3_column_text(st, c);
                r << (t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString());
            }
            out.push_back(r);
        }
        // The loop ends on SQLITE_DONE or on an error, and only the return code tells them apart.
        // The message is taken before the statement is finalized.
        if (rc != SQLITE_DONE)
            m_error = sqlite3_errmsg(m_db);
        sqlite3_finalize(st);
        return out;
    }

    // Gives the first field of the first row. A null QString can mean no row, a stored NULL or a
    // failed statement; where the difference matters, look at error().
    QString value(const QString& sql, const QStringList& args = {})
    {
        const auto r = rows(sql, args);
        return r.empty() || r[0].isEmpty() ? QString() : r[0][0];
    }
    // Reads the first field as an integer, whether or not the statement counts anything. No row,
    // NULL, text that is no integer and a failed statement all become 0, and some checks below
    // depend on the no-row case.
    int count(const QString& sql, const QStringList& args = {}) { return value(sql, args).toInt(); }
    // Gives the first field of each row, in the order in which SQLite returns the rows.
    QStringList column(const QString& sql, const QStringList& args = {})
    {
        QStringList out;
        for (const auto& r : rows(sql, args))
            out << r.value(0);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// One entry of the schema list: a table or view that a database of the given kind must have, with
// the columns that must be in it.
struct Expected {
    QString file; // "data" or "menu"
    QString kind; // "table" or "view"
    QString name;
    QStringList columns;
};

// Reads the list from the test source folder, whose path is compiled in. Each entry is one line of
// words separated by spaces: file, kind, name, then the columns. For example, "data table T a b"
// gives the table T with the columns a and b. A file that cannot be opened gives an empty list, so
// the caller has to check the size.
std::vector<Expected> expectedSchema()
{
    std::vector<Expected> out;
    QFile f(QStringLiteral(KOVA_TEST_SOURCE_DIR "/data/expected_schema.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        // Trimming comes first, so an indented # line also counts as a comment.
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        // File, kind and name are required; a shorter line is passed over without a message.
        if (parts.size() < 3)
            continue;
        // With exactly three words mid(3) is empty, and then only the presence and kind of the
        // object are checked.
        Expected e{parts[0], parts[1], parts[2], parts.mid(3)};
        out.push_back(e);
    }
    return out;
}

// A parameter of the BuiltDatabase tests: the path relative to the bundle, and the kind that
// selects the matching entries of the schema list. GoogleTest prints a type it does not know as
// raw bytes, which here would be two pointers, hence the PrintTo below.
struct Built {
    const char* path;
    const char* kind; // "data" or "menu"
};

// A stable printed form, so that the discovered test names stay the same between runs.
void PrintTo(const Built& b, std::ostream* os) { *os << b.path; }

// The databases at the top level, in the demo folder and in the served folder, each once per kind.
// A database added here goes through all BuiltDatabase tests, and its path must stay unique once
// slashes and dots become underscores.
const Built kBuilt[] = {
    {"KOVAData.db", "data"},
    {"KOVAMenu.db", "menu"},
    {"DemoData/KOVAData/KOVAData.db", "data"},
    {"possim/KOVAData.db", "data"},
    {"DemoData/KOVAMenu/KOVAMenu.db", "menu"},
    {"possim/KOVAMenu.db", "menu"},
};

// Opens the parameter's database anew for each test. A failed ASSERT in SetUp keeps the test body
// from running, so the tests can use m_db without checking it.
class BuiltDatabase : public ::testing::TestWithParam<Built> {
protected:
    void SetUp() override
    {
        m_path = bundleFile(GetParam().path);
        // Checked before opening so that a missing file is reported with its full path instead of
        // SQLite's general message.
        ASSERT_TRUE(QFileInfo::exists(m_path)) << qPrintable(m_path);
        m_db = std::make_unique<Db>(m_path);
        ASSERT_TRUE(m_db->ok()) << qPrintable(m_db->error());
    }
    QString m_path;
    std::unique_ptr<Db> m_db;
};

// Checks in one direction only: everything in the list must be in the database, while extra tables
// and columns are allowed. Names are compared without regard to case, as SQLite itself does for
// identifiers.
TEST_P(BuiltDatabase, HoldsEveryTableViewAndColumnOfTheDictionary)
{
    const auto expected = expectedSchema();
    // An unreadable list would come back empty and the loop below would then check nothing. The
    // lower bound turns that into a failure.
    ASSERT_GT(expected.size(), 40u) << "expected schema list not found";
    for (const Expected& e : expected) {
        if (e.file != GetParam().kind)
            continue;
        // An object that does not exist gives a null type, which differs from both "table" and
        // "view" and so fails under its name.
        const QString type = m_db->value("SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", {e.name});
        EXPECT_EQ(type, e.kind) << qPrintable(e.name);
        QSet<QString> have;
        for (const auto& r : m_db->rows("SELECT name FROM pragma_table_info(?1)", {e.name}))
            have.insert(r.value(0).toLower());
        for (const QString& c : e.columns)
            EXPECT_TRUE(have.contains(c.toLower())) << qPrintable(e.name + "." + c);
    }
}

// SQLite accepts a view whose body names missing tables or columns and notices only when the view
// is used. Selecting from each view makes it resolve those names, and LIMIT 1 keeps the run short.
TEST_P(BuiltDatabase, EveryViewCompilesAndRuns)
{
    const QStringList views = m_db->column("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name");
    if (QString(GetParam().kind) == "data") {
        // An exact number: adding a view to the data databases or removing one means changing it
        // here. The number of views in the menu databases is not fixed.
        EXPECT_EQ(views.size(), 6);
    }
    for (const QString& v : views) {
        // The result is dropped on purpose, since a view may be empty here; only error() counts.
        // The name is pasted in unquoted because an identifier cannot be bound, so view names must
        // be plain identifiers.
        m_db->rows("SELECT * FROM " + v + " LIMIT 1");
        EXPECT_TRUE(m_db->error().isEmpty()) << qPrintable(v + ": " + m_db->error());
    }
}

TEST_P(BuiltDatabase, PassesTheIntegrityCheck)
{
    EXPECT_EQ(m_db->value("PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Bundle, BuiltDatabase, ::testing::ValuesIn(kBuilt),
                         [](const ::testing::TestParamInfo<Built>& info) {
                             // GoogleTest allows only letters, digits and underscores in parameter
                             // names and requires them to be unique. "possim/KOVAMenu.db" becomes
                             // "possim_KOVAMenu_db".
                             QString n = QString(info.param.path).replace('/', '_').replace('.', '_');
                             return n.toStdString();
                         });

// The demo pictures are found under the names every reader builds (kova::safeFileName, the
// mapping behind ImageCaches::safeFileName).
TEST(ShippedDataFiles, EveryDemoPictureIsWhereTheReadersLook)
{
    Db data(bundleFile("DemoData/KOVAData/KOVAData.db"));
    // Every dish that has a picture row (the others show the default picture).
    const QStringList codes = data.column("SELECT i.cCode FROM KVB_ItemPic p JOIN KVB_Item i ON i.cItemID = p.cItemID");
    ASSERT_FALSE(codes.isEmpty());
    for (const QString& code : codes) {
        for (const char* folder : {"BigImages", "SmallImages"}) {
            // Passing both values to a single arg() call fills the markers in one pass, so a
            // percent sign inside a code cannot be taken for another marker.
            const QString path = bundleFile(QStringLiteral("DemoData/KOVAData/%1/%2.jpg").arg(QLatin1String(folder), kova::safeFileName(code)));
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        }
    }
    Db menu(bundleFile("DemoData/KOVAMenu/KOVAMenu.db"));
    // Library pictures are named after their cGuid and are PNG files, unlike the JPEG dish
    // pictures above.
    for (const QString& id : menu.column("SELECT cGuid FROM KMK_ImgLibrary")) {
        const QString path = bundleFile("DemoData/KOVAMenu/MenuImages/" + kova::safeFileName(id) + ".png");
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
}

// Covers the three data databases, because each of them may become the terminal's working file:
// the tables it looks for, the version number and the file size.
TEST(ShippedDataFiles, PassTheStartChecks)
{
    for (const char* path : {"KOVAData.db", "DemoData/KOVAData/KOVAData.db", "possim/KOVAData.db"}) {
        Db db(bundleFile(path));
        ASSERT_TRUE(db.ok()) << path;
        for (const char* table : {"KVB_Item", "Online_RV", "Online_RVItem"})
            EXPECT_EQ(db.count("select count(*) as iCount from sqlite_master where type = 'table' and name = ?1", {table}), 1)
                << path << " " << table;
        // count() reads the stored number itself here, not a number of rows. A missing version row
        // gives 0 and fails.
        EXPECT_GE(db.count("SELECT iValue FROM systemSettings WHERE cType = 'version'"), 8) << path;
        // a served file must pass the download size check
        EXPECT_GE(QFileInfo(bundleFile(path)).size(), 10240) << path;
    }
}

// The top-level databases carry the schema but no content in the tables listed here, unlike the
// copies in the demo and served folders.
TEST(InitialDatabase, IsEmptyOfMenuRows)
{
    Db db(bundleFile("KOVAData.db"));
    ASSERT_TRUE(db.ok());
    for (const char* table : {"KVB_Item", "KVB_Point", "KVB_ItemClass", "KVB_Order", "Online_RV", "DBI_Corp"})
        EXPECT_EQ(db.count(QString("SELECT count(*) FROM ") + table), 0) << table;
    Db menu(bundleFile("KOVAMenu.db"));
    ASSERT_TRUE(menu.ok());
    for (const char* table : {"KMK_ConfInfo", "KMK_Page", "KMK_ShapeInfo", "KMK_ImgLibrary", "KMK_MenuTemplate"})
        EXPECT_EQ(menu.count(QString("SELECT count(*) FROM ") + table), 0) << table;
}

// ---------------------------------------------------------------- demo content

class DemoData : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo = std::make_unique<Db>(bundleFile("DemoData/KOVAData/KOVAData.db"));
        served = std::make_unique<Db>(bundleFile("possim/KOVAData.db"));
        ASSERT_TRUE(demo->ok());
        ASSERT_TRUE(served->ok());
    }
    std::unique_ptr<Db> demo, served;
};

// Views are included, so a view whose joins match nothing fails too. A table added to the schema
// therefore also needs at least one demo row. The name pattern leaves out SQLite's internal
// tables, such as sqlite_sequence.
TEST(DemoFiles, EveryTableHasRows)
{
    for (const char* path : {"DemoData/KOVAData/KOVAData.db", "DemoData/KOVAMenu/KOVAMenu.db"}) {
        Db db(bundleFile(path));
        ASSERT_TRUE(db.ok()) << path;
        for (const QString& t : db.column("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite_%'"))
            EXPECT_GT(db.count("SELECT count(*) FROM " + t), 0) << path << " " << qPrintable(t);
    }
}

TEST_F(DemoData, TablesInEveryStateInEveryArea)
{
    for (Db* db : {demo.get(), served.get()}) {
        EXPECT_GE(db->count("SELECT count(*) FROM KVB_Point"), 40);
        const QStringList areas = db->column("SELECT cAreaID FROM KVB_Area");
        EXPECT_GE(areas.size(), 3);
        // Each area needs at least one table in each of the states 1 to 5, so three areas already
        // take fifteen of the forty or more tables. This way a filter by area and state always has
        // something to show.
        for (const QString& a : areas)
            for (int s = 1; s <= 5; ++s)
                EXPECT_GE(db->count("SELECT count(*) FROM KVB_Point WHERE cAreaID = ?1 AND iCurrStateFlg = ?2",
                                    {a, QString::number(s)}), 1) << qPrintable(a) << " state " << s;
        // The inner query lists the values that occur more than once, so 0 means unique. GROUP BY
        // puts NULLs into one group, so two missing codes would count as a duplicate as well.
        EXPECT_EQ(db->count("SELECT count(*) FROM (SELECT cCode FROM KVB_Point GROUP BY cCode HAVING count(*) > 1)"), 0);
        EXPECT_EQ(db->count("SELECT count(*) FROM (SELECT cPointID FROM KVB_Point GROUP BY cPointID HAVING count(*) > 1)"), 0);
    }
}

TEST_F(DemoData, FilterConditionsPasteIntoTheTableQuery)
{
    const auto filters = demo->rows("SELECT cName, cWhere FROM Filter WHERE iType = 2 OR iType = 3");
    ASSERT_GE(filters.size(), 2u);
    for (const auto& f : filters) {
        // cWhere is pasted into the statement as SQL text and followed by AND. Because AND binds
        // tighter than OR, a condition with alternatives must bring its own parentheses, as in
        // (cAreaID='02' OR cAreaID='04'). Its column names must also fit a query on KVB_Point
        // alone.
        const int n = demo->count("SELECT count(*) FROM KVB_Point WHERE " + f[1] + " AND iCurrStateFlg = 1");
        // Checked before the number, because a condition that does not compile also gives 0 and
        // would otherwise look like one that matches no table.
        EXPECT_TRUE(demo->error().isEmpty()) << qPrintable(f[0] + ": " + demo->error());
        EXPECT_GT(n, 0) << qPrintable(f[0]);
    }
}

TEST_F(DemoData, DishesBelongToSmallClassesAndHaveUniqueKeys)
{
    for (Db* db : {demo.get(), served.get()}) {
        EXPECT_GE(db->count("SELECT count(*) FROM KVB_Item"), 110);
        // A dish must hang on a class of level 2, and the next check requires that such a class
        // has a parent of level 1. NOT EXISTS also catches a NULL reference, since NULL equals
        // nothing.
        EXPECT_EQ(db->count("SELECT count(*) FROM KVB_Item i WHERE NOT EXISTS "
                            "(SELECT 1 FROM KVB_ItemClass c WHERE c.cItemClasID = i.cItemClasID AND c.iLevel = 2)"), 0);
        EXPECT_EQ(db->count("SELECT count(*) FROM KVB_ItemClass c WHERE c.iLevel = 2 AND NOT EXISTS "
                            "(SELECT 1 FROM KVB_ItemClass p WHERE p.cItemClasID = c.cPItemClasID AND p.iLevel = 1)"), 0);
        EXPECT_EQ(db->count("SELECT count(*) FROM (SELECT cCode FROM KVB_Item GROUP BY cCode HAVING count(*) > 1)"), 0);
        // With unique item ids, the equal counts below can show the effect of a view's joins: a
        // dish without a match would lower the view's count, and a double match would raise it.
        EXPECT_EQ(db->count("SELECT count(*) FROM (SELECT cItemID FROM KVB_Item GROUP BY cItemID HAVING count(*) > 1)"), 0);
        // The dish view neither drops nor repeats dishes.
        EXPECT_EQ(db->count("SELECT count(*) FROM ItemView"), db->count("SELECT count(*) FROM KVB_Item"));
        EXPECT_EQ(db->count("SELECT count(*) FROM PadItemView_Custom"), db->count("SELECT count(*) FROM KVB_Item"));
    }
}

TEST_F(DemoData, EveryDishFlagHasRows)
{
    // Each condition stands for a case the terminal has to display, so the demo needs at least one
    // dish for it. The query goes through ItemView, which means the view has to pass on these
    // columns and must not hide stopped or sold-out dishes. The last entry is a limited dish with
    // no remaining quantity stored.
    for (const char* cond : {"iNewFlg = 1", "iRecmdFlg = 1", "iPromPrFlg = 1", "iCurPrFlg = 1", "iSetMealFlg = 1",
                             "iSelloutFlg = 1", "iSaleLimitFlg = 1", "iStopFlg = 1", "iTempItemFlg = 1",
                             "iSetMealPrType = 1", "iSaleLimitFlg = 1 AND mCurrSaleQty IS NULL"})
        EXPECT_GE(demo->count(QString("SELECT count(*) FROM ItemView WHERE ") + cond), 1) << cond;
}

TEST_F(DemoData, SetMealComponentsReferenceExistingDishes)
{
    for (const char* table : {"SetMeal_Def", "SetMeal_Opt", "SetMeal_Rep"}) {
        EXPECT_GT(demo->count(QString("SELECT count(*) FROM ") + table), 0) << table;
        // Id and code must match on the same dish row. Two separate checks would also accept the
        // id of one dish combined with the code of another.
        EXPECT_EQ(demo->count(QString("SELECT count(*) FROM ") + table + " s WHERE NOT EXISTS "
                              "(SELECT 1 FROM KVB_Item i WHERE i.cItemID = s.cItemID AND i.cCode = s.cCode)"), 0) << table;
    }
    // SetMeal_Rep is not in this list because its rows point to a component by cSetMealDTID, not
    // to the set meal; the next check follows that link.
    for (const char* table : {"SetMeal_Def", "SetMeal_Opt"})
        EXPECT_EQ(demo->count(QString("SELECT count(*) FROM ") + table + " s WHERE NOT EXISTS "
                              "(SELECT 1 FROM KVB_Item i WHERE i.cItemID = s.cSetMealID AND i.iSetMealFlg = 1)"), 0) << table;
    EXPECT_EQ(demo->count("SELECT count(*) FROM SetMeal_Rep r WHERE NOT EXISTS "
                          "(SELECT 1 FROM SetMeal_Def d WHERE d.cSetMealDTID = r.cSetMealDTID)"), 0);
    // The replacement list shows iRepCount rows.
    EXPECT_EQ(demo->count("SELECT count(*) FROM SetMeal_Def d WHERE d.iRepCount <> "
                          "(SELECT count(*) FROM SetMeal_Rep r WHERE r.cSetMealDTID = d.cSetMealDTID)"), 0);
    // The reverse direction: a dish flagged as a set meal must have at least one fixed component.
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVB_Item i WHERE i.iSetMealFlg = 1 AND NOT EXISTS "
                          "(SELECT 1 FROM SetMeal_Def d WHERE d.cSetMealID = i.cItemID)"), 0);
    // The key must be unique across both tables together, not just within each. The grouping is in
    // the outer query, so without duplicates there is no row at all and count() turns that into 0.
    // A key used once in each table would give 2.
    EXPECT_EQ(demo->count("SELECT count(*) FROM (SELECT cSetMealDTID FROM SetMeal_Def UNION ALL SELECT cSetMealDTID FROM SetMeal_Opt) "
                          "GROUP BY cSetMealDTID HAVING count(*) > 1"), 0);
}

TEST_F(DemoData, DictionaryRowsHoldTogether)
{
    // making methods: own methods name a dish, general ones a method class, links name both
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVB_MO m WHERE m.iItemMMFlg = 1 AND NOT EXISTS (SELECT 1 FROM KVB_Item i WHERE i.cItemID = m.cParentID)"), 0);
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVB_MO m WHERE m.iItemMMFlg = 0 AND NOT EXISTS (SELECT 1 FROM KVB_MOClass c WHERE c.cMOClasID = m.cParentID)"), 0);
    // In rows of iType 20, cCol1 holds the dish and cCol2 the general method offered for it. A
    // link to a method with iItemMMFlg 1 is an error, since such a method already names its dish
    // in cParentID.
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVC_CfgStore s WHERE s.iType = 20 AND (NOT EXISTS (SELECT 1 FROM KVB_Item i WHERE i.cItemID = s.cCol1) "
                          "OR NOT EXISTS (SELECT 1 FROM KVB_MO m WHERE m.cMOID = s.cCol2 AND m.iItemMMFlg = 0))"), 0);
    // Charge mode 2 must occur both with and without the relation to the quantity, so that both
    // ways of working out the fee have a demo row.
    EXPECT_GE(demo->count("SELECT count(*) FROM KVB_MO WHERE iChgMode = 2 AND iRelateQtyFlg = 1"), 1);
    EXPECT_GE(demo->count("SELECT count(*) FROM KVB_MO WHERE iChgMode = 2 AND iRelateQtyFlg = 0"), 1);
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVB_TasteRequest t WHERE NOT EXISTS (SELECT 1 FROM KVB_RequestClass c WHERE c.cRequClasID = t.cRequClasID)"), 0);
    for (int type : {1, 2})
        EXPECT_GE(demo->count("SELECT count(*) FROM KVB_RequestClass WHERE iTRType = ?1", {QString::number(type)}), 1);
    for (const char* table : {"KVB_ServeWay", "KVB_CancelReason", "KVB_FullBillRemark", "KVB_ItemClass_Custom",
                              "KVB_ItemClass_Custom_Item", "KVB_PadItemClass_Custom", "KVB_PadItemClass_Custom_Item", "DBI_Corp"})
        EXPECT_GT(demo->count(QString("SELECT count(*) FROM ") + table), 0) << table;
    // the order command joins remark codes without a separator
    EXPECT_EQ(demo->count("SELECT count(DISTINCT length(cCode)) FROM KVB_FullBillRemark"), 1);
    // Each of the settings 6 to 14 needs its own row with a non-empty value; a missing row and an
    // empty value fail alike.
    for (int id = 6; id <= 14; ++id)
        EXPECT_FALSE(demo->value("SELECT cSysValue FROM KVB_SysSet WHERE iSysParmID = ?1", {QString::number(id)}).isEmpty()) << id;
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVB_ItemClass_Custom_Item c WHERE NOT EXISTS (SELECT 1 FROM KVB_Item i WHERE i.cItemID = c.cItemID)"), 0);
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVB_PadItemClass_Custom_Item c WHERE NOT EXISTS (SELECT 1 FROM KVB_Item i WHERE i.cItemID = c.cItemID)"), 0);
}

TEST_F(DemoData, UnitGroupsAndRankings)
{
    // A group ties together the units in which a dish is sold. It needs at least two rows, and the
    // sum of the flags must be 1, so that exactly one row is the main unit when the flags are 0 or
    // 1.
    const auto groups = demo->rows("SELECT cGroupID, count(*), sum(iMainItemFlg) FROM ItemGroup GROUP BY cGroupID");
    ASSERT_GE(groups.size(), 1u);
    for (const auto& g : groups) {
        EXPECT_GE(g[1].toInt(), 2) << qPrintable(g[0]);
        EXPECT_EQ(g[2].toInt(), 1) << qPrintable(g[0]);
    }
    for (const char* view : {"ItemRanking_WK", "ItemRanking_MM"}) {
        // Read without ORDER BY on purpose: the view itself has to deliver the highest count
        // first, because the terminal picks a rank by its position with LIMIT.
        const QStringList counts = demo->column(QString("SELECT mAllCount FROM ") + view);
        ASSERT_GE(counts.size(), 5) << view;
        for (int i = 1; i < counts.size(); ++i)
            EXPECT_GE(counts[i - 1].toDouble(), counts[i].toDouble()) << view;
    }
}

TEST_F(DemoData, DemoCopyHasOrdersAndReservationsTheServedCopyNot)
{
    EXPECT_GE(demo->count("SELECT count(*) FROM KVB_Order"), 1);
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVB_SOLDItem s WHERE NOT EXISTS (SELECT 1 FROM KVB_Order o WHERE o.cOrderNO = s.cOrderNO)"), 0);
    // Looked up through ItemView rather than KVB_Item, so a sold dish must also be visible to the
    // terminal.
    EXPECT_EQ(demo->count("SELECT count(*) FROM KVB_SOLDItem s WHERE NOT EXISTS (SELECT 1 FROM ItemView i WHERE i.cItemID = s.cItemID)"), 0);
    EXPECT_GE(demo->count("SELECT count(DISTINCT iType) FROM Online_RV"), 2);
    // The reservation repeats the table's name as code, hyphen and name, for example "A01-大厅01"
    // for code A01 and name 大厅01. Renaming a demo table therefore means changing its reservations
    // too.
    EXPECT_EQ(demo->count("SELECT count(*) FROM Online_RV r WHERE NOT EXISTS (SELECT 1 FROM KVB_Point p WHERE p.cPointID = r.cPointID "
                          "AND r.cPointName = p.cCode || '-' || p.cName)"), 0);
    // Reserved dishes are tied to KVB_Item by code here, while sold dishes are tied by id.
    EXPECT_EQ(demo->count("SELECT count(*) FROM Online_RVItem r WHERE NOT EXISTS (SELECT 1 FROM KVB_Item i WHERE i.cCode = r.cItemCode)"), 0);
    // The served copy starts without orders or reservations, so rows that the terminal writes
    // there cannot meet existing ones.
    for (const char* table : {"KVB_Order", "KVB_SOLDItem", "KVB_SOLDItemDetails", "Online_RV", "Online_RVItem", "Online_RVItemDetails"})
        EXPECT_EQ(served->count(QString("SELECT count(*) FROM ") + table), 0) << table;
}

TEST_F(DemoData, PicturesAreFilesInTheDemoAndBlobsInTheServedCopy)
{
    // Temporary dishes are left out because they need no picture. The list comes from the demo
    // copy and is also used for the served copy, so both must use the same dish ids.
    const auto dishes = demo->rows("SELECT cItemID, cCode FROM KVB_Item WHERE iTempItemFlg = 0");
    ASSERT_GE(dishes.size(), 100u);
    for (const auto& d : dishes) {
        for (const char* folder : {"BigImages", "SmallImages"}) {
            // The size limit makes sure that an empty or stub file does not count as a picture.
            const QFileInfo f(bundleFile(QString("DemoData/KOVAData/%1/%2.jpg").arg(folder, d[1])));
            EXPECT_TRUE(f.exists() && f.size() > 1000) << qPrintable(f.filePath());
        }
        // length() of a blob is its size in bytes. A missing row and a NULL picture both end up as
        // 0 and fail.
        EXPECT_GT(served->count("SELECT length(bPic1) FROM KVB_ItemPic WHERE cItemID = ?1", {d[0]}), 1000) << qPrintable(d[0]);
        EXPECT_GT(served->count("SELECT length(bPic2) FROM KVB_ItemPic WHERE cItemID = ?1", {d[0]}), 1000) << qPrintable(d[0]);
    }
    // the served view carries them, so the picture cache finds them; the demo copy has none
    EXPECT_EQ(served->count("SELECT count(*) FROM ItemView WHERE length(bSmallPic) > 0 AND length(bBigPic) > 0"), int(dishes.size()));
    EXPECT_EQ(demo->count("SELECT count(*) FROM ItemView WHERE length(bSmallPic) > 0 OR length(bBigPic) > 0"), 0);
    // the small picture is the small one
    EXPECT_LT(served->count("SELECT max(length(bPic1)) FROM KVB_ItemPic"), served->count("SELECT min(length(bPic2)) FROM KVB_ItemPic"));
    for (const char* name : {"images/item_def_big.png", "images/item_def_small.png"})
        EXPECT_TRUE(QFileInfo::exists(bundleFile(name))) << name;
}

// ---------------------------------------------------------------- menu design

class DemoMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo = std::make_unique<Db>(bundleFile("DemoData/KOVAMenu/KOVAMenu.db"));
        served = std::make_unique<Db>(bundleFile("possim/KOVAMenu.db"));
        data = std::make_unique<Db>(bundleFile("DemoData/KOVAData/KOVAData.db"));
        ASSERT_TRUE(demo->ok() && served->ok() && data->ok());
    }
    std::unique_ptr<Db> demo, served, data;
};

TEST_F(DemoMenu, ConfigurationAndPagesOfEveryType)
{
    // The settings are found by their Chinese names, which must match the stored text exactly.
    // QString reads the literals as UTF-8, so the source has to be compiled with that encoding.
    EXPECT_EQ(demo->value("SELECT CValue FROM KMK_ConfInfo WHERE CName = '数据库版本号'"), "2");
    // isNull and not isEmpty: the row must exist with a value, but that value may be an empty
    // text.
    EXPECT_FALSE(demo->value("SELECT CValue FROM KMK_ConfInfo WHERE CName = '当前显示模式'").isNull());
    for (int type = 0; type <= 3; ++type) {
        // No ORDER BY here, so the rows themselves must come back in page order. Three pages of a
        // type have to read 0, 1, 2; a gap, a start at 1 or a swapped pair fails.
        const QStringList orders = demo->column("SELECT iPageOrder FROM KMK_Page WHERE iType = ?1", {QString::number(type)});
        ASSERT_GE(orders.size(), 1) << "type " << type;
        // class jumps use iPageOrder as the position among the pages of the type
        for (int i = 0; i < orders.size(); ++i)
            EXPECT_EQ(orders[i].toInt(), i) << "type " << type;
    }
    // a class's first page of any type is its class page when it has one
    for (const QString& cls : demo->column("SELECT cItemClassId FROM KMK_Page WHERE iType = 3"))
        EXPECT_EQ(demo->value("SELECT iType FROM KMK_Page WHERE cItemClassId = ?1 LIMIT 1", {cls}), "3") << qPrintable(cls);
    EXPECT_EQ(demo->count("SELECT count(*) FROM (SELECT cGuid FROM KMK_Page GROUP BY cGuid HAVING count(*) > 1)"), 0);
}

TEST_F(DemoMenu, ShapesReferencePagesDishesClassesAndImages)
{
    EXPECT_EQ(demo->count("SELECT count(*) FROM KMK_ShapeInfo s WHERE NOT EXISTS (SELECT 1 FROM KMK_Page p WHERE p.cGuid = s.cPageGuid)"), 0);
    // An empty cTouch means that the shape has no touch picture, and it is skipped. Any other
    // value must be the cGuid of a library picture.
    EXPECT_EQ(demo->count("SELECT count(*) FROM KMK_ShapeInfo WHERE cTouch <> '' AND cTouch NOT IN (SELECT cGuid FROM KMK_ImgLibrary)"), 0);
    EXPECT_EQ(demo->count("SELECT count(*) FROM KMK_MenuTemplateInfo WHERE cTouch <> '' AND cTouch NOT IN (SELECT cGuid FROM KMK_ImgLibrary)"), 0);
    // Each action type from 0 to 8 needs at least one shape, so that every kind of button can be
    // tried in the demo.
    for (int ope = 0; ope <= 8; ++ope)
        EXPECT_GE(demo->count("SELECT count(*) FROM KMK_ShapeInfo WHERE iActionOrLabel = 0 AND iOpeType = ?1", {QString::number(ope)}), 1) << ope;
    // Dishes and classes live in another database file on its own connection, so one SQL statement
    // cannot check the references. The ids are loaded once into sets and looked up there.
    const QSet<QString> dishIds = [&] {
        QSet<QString> s;
        for (const QString& id : data->column("SELECT cItemID FROM KVB_Item"))
            s.insert(id);
        return s;
    }();
    const QSet<QString> classIds = [&] {
        QSet<QString> s;
        for (const QString& id : data->column("SELECT cItemClasID FROM KVB_ItemClass"))
            s.insert(id);
        return s;
    }();
    // What cData refers to depends on iActionOrLabel and iOpeType together. Type 1 names a dish in
    // both cases, but type 0 names a dish on a label and a class on an action. The remaining
    // action types are not checked, as nothing here ties their cData to a table.
    for (const QString& id : demo->column("SELECT cData FROM KMK_ShapeInfo WHERE (iActionOrLabel <> 0 AND iOpeType IN (0, 1)) "
                                          "OR (iActionOrLabel = 0 AND iOpeType IN (1, 8))"))
        EXPECT_TRUE(dishIds.contains(id)) << qPrintable(id);
    for (const QString& id : demo->column("SELECT cData FROM KMK_ShapeInfo WHERE iActionOrLabel = 0 AND iOpeType IN (0, 2)"))
        EXPECT_TRUE(classIds.contains(id)) << qPrintable(id);
    for (const QString& id : demo->column("SELECT cItemClassId FROM KMK_Page WHERE cItemClassId IS NOT NULL"))
        EXPECT_TRUE(classIds.contains(id)) << qPrintable(id);
    // every rectangle lies on the 1024 x 748 page
    EXPECT_EQ(demo->count("SELECT count(*) FROM KMK_ShapeInfo WHERE iPosX < 0 OR iPosY < 0 OR iPosX + iPosW > 1024 OR iPosY + iPosH > 748"), 0);
}

TEST_F(DemoMenu, TemplatesHaveSlotsGroupedFromOne)
{
    const QStringList templates = demo->column("SELECT TPID FROM KMK_MenuTemplate");
    ASSERT_GE(templates.size(), 1);
    for (const QString& tp : templates) {
        // Action shapes of type 1 or 7 are the ones counted as slots for dishes; a template
        // without any could show none.
        EXPECT_GE(demo->count("SELECT count(*) FROM KMK_MenuTemplateInfo WHERE TPID = ?1 AND iActionOrLabel = 0 AND iOpeType IN (1, 7)", {tp}), 1);
        // The groups must start at 1, not 0. value() returns text, hence the comparison with "1";
        // a template without shapes gives NULL and fails.
        EXPECT_EQ(demo->value("SELECT min(iMarkGroup) FROM KMK_MenuTemplateInfo WHERE TPID = ?1", {tp}), "1") << qPrintable(tp);
        // the template background is read from the database in every mode
        EXPECT_GT(demo->count("SELECT length(BgPic) FROM KMK_MenuTemplate WHERE TPID = ?1", {tp}), 1000);
        EXPECT_GT(served->count("SELECT length(BgPic) FROM KMK_MenuTemplate WHERE TPID = ?1", {tp}), 1000);
    }
    // KMK_AT assigns templates to classes, so each assignment must name a template that exists.
    EXPECT_EQ(demo->count("SELECT count(*) FROM KMK_AT a WHERE NOT EXISTS (SELECT 1 FROM KMK_MenuTemplate t WHERE t.TPID = a.TPID)"), 0);
}

TEST_F(DemoMenu, PicturesAreFilesInTheDemoAndBlobsInTheServedCopy)
{
    const QStringList pages = demo->column("SELECT cGuid FROM KMK_Page");
    for (const QString& id : pages) {
        // In the demo copy a page background is a JPEG and a library picture a PNG, both in the
        // same folder and named by cGuid. Changing a cGuid means renaming its file.
        const QFileInfo f(bundleFile("DemoData/KOVAMenu/MenuImages/" + id + ".jpg"));
        EXPECT_TRUE(f.exists() && f.size() > 1000) << qPrintable(f.filePath());
        EXPECT_GT(served->count("SELECT length(bgPic) FROM KMK_Page WHERE cGuid = ?1", {id}), 1000) << qPrintable(id);
    }
    const QStringList lib = demo->column("SELECT cGuid FROM KMK_ImgLibrary");
    ASSERT_GE(lib.size(), 1);
    for (const QString& id : lib) {
        EXPECT_TRUE(QFileInfo::exists(bundleFile("DemoData/KOVAMenu/MenuImages/" + id + ".png"))) << qPrintable(id);
        // The limit is lower than for page backgrounds because library pictures can be much
        // smaller.
        EXPECT_GT(served->count("SELECT length(ImgLibPic) FROM KMK_ImgLibrary WHERE cGuid = ?1", {id}), 100) << qPrintable(id);
    }
    // The other half of the rule: the demo copy must not carry the blobs in addition to its files.
    EXPECT_EQ(demo->count("SELECT count(*) FROM KMK_Page WHERE length(bgPic) > 0"), 0);
    EXPECT_EQ(demo->count("SELECT count(*) FROM KMK_ImgLibrary WHERE length(ImgLibPic) > 0"), 0);
}

// ---------------------------------------------------------------- the terminal's statements

// Statement texts of the terminal, with demo values in place of the bound ones: each must
// compile and find at least one row in the demo copies.
TEST(ShippedStatements, TerminalQueriesFindDemoRows)
{
    // The ids and codes are fixed keys of the demo content, such as C1001, I0113 or SD001, so
    // renaming one there means changing it here. The LIMIT clauses also set minimum sizes: "LIMIT
    // 9,1" skips nine rows and needs a tenth in ItemRanking_MM, and "LIMIT 1,1" needs a second
    // row.
    const char* dataQueries[] = {
        "SELECT Count(*)  FROM KVB_Item Where cItemClasID='C1001'",
        "SELECT cItemClasID,cName FROM KVB_ItemClass Where ilevel=1 ORDER BY cCode",
        "SELECT Count(*)  FROM KVB_ItemClass Where ilevel=2 AND cPItemClasID='C10'",
        "SELECT citemClasID,cCode,cName,ilevel,cPItemClasID FROM KVB_ItemClass Where ilevel=2 AND cPItemClasID='C10' order by cCode LIMIT 0,1",
        "SELECT cSetMealDTID,cSetMealID,cItemID,cCode,cName,cUnitName,cDesp,mQty,mStdPr,cItemClasID,cItemClasName,mOptionAddPr,iAddPriRelateQtyFlg,iRepCount,bPic1  FROM SetMeal_Def WHERE cSetMealID = 'I0113'",
        "SELECT cSetMealDTID,cSetMealID,cItemID,cCode,cName,cUnitName,cDesp,mQty,mStdPr,cItemClasID,cItemClasName,mOptionAddPr,iAddPriRelateQtyFlg,iRepCount,bPic1  FROM SetMeal_Def WHERE cSetMealDTID = 'SD001' ",
        "SELECT * FROM SetMeal_Def  WHERE cSetMealDTID='SD001'",
        "SELECT cSetMealDTID,cSetMealID,cItemID,cCode,cName,cUnitName,cDesp,mQty,mStdPr,cItemClasID,cItemClasName,mOptionAddPr,iAddPriRelateQtyFlg,bPic1  FROM SetMeal_Opt WHERE cSetMealID = 'I0113' order by mOptionAddPr",
        "SELECT cSetMealDTID,cSetMealID,cItemID,cCode,cName,cUnitName,cDesp,mQty,mStdPr,cItemClasID,cItemClasName,mOptionAddPr,iAddPriRelateQtyFlg,bPic1  FROM SetMeal_Opt WHERE cSetMealDTID = 'SO001'",
        "select * from SetMeal_Rep where cSetMealDTID='SD001' and cCode='100201'",
        "select cItemID,cName,cUnitName,cCode,mQty,mOptionAddPr,iAddPriRelateQtyFlg from SetMeal_Rep where cSetMealDTID='SD001' and cCode='100204'",
        "SELECT cSetMealDTID,cItemID,mOptionAddPr,mQty,cCode,cName, cDesp,mStdPr,cUnitName FROM SetMeal_Rep  WHERE cSetMealDTID='SD001' AND cCode='100201'",
        "SELECT * FROM SetMeal_Rep WHERE  cSetMealDTID='SD001' LIMIT 1,1",
        "Select cMOClasID,cName from KVB_MOClass",
        "SELECT Count(*)  FROM KVB_ServeWay",
        "SELECT Count(*) FROM KVB_FullBillRemark",
        "select cCorpName from DBI_Corp",
        "SELECT cItemID,cCode,cName,cKeyWD,cItemClasID,cItemClasName,cUnitName,mStdPr,iSetMealFlg,iSetMealPrType,iCurPrFlg,iNewFlg,iRecmdFlg,iPromPrFlg,iSelloutFlg,iStopFlg,iSaleLimitFlg,iTempItemFlg,mCurrSaleQty,mCurPr,cDesp FROM ItemView  WHERE iStopFlg=0 AND  cItemClasID = 'C1001'  AND  1=1    ORDER BY cCode   LIMIT 0,1",
        "SELECT cItemID,cCode,cName,cKeyWD,cItemClasID,cItemClasName,cUnitName,mStdPr,iSetMealFlg,iSetMealPrType,iCurPrFlg,iNewFlg,iRecmdFlg,iPromPrFlg,iSelloutFlg,iStopFlg,iSaleLimitFlg,iTempItemFlg,mCurrSaleQty,mCurPr FROM PadItemView_Custom  WHERE iStopFlg=0 AND  cItemClasID = 'C1002'  AND  iTempItemFlg=1    ORDER BY mStdPr Desc   LIMIT 0,6",
        "SELECT Count(*) FROM ItemView  Where 1=1  ",
        "SELECT Count(*) FROM ItemView  WHERE iStopFlg=0 AND  1=1  AND   ((cCode like '%DPR%') or (cKeyWD LIKE '%DPR%') or (cName  LIKE '%DPR%')) ",
        "SELECT cItemID,cCode,cName,cItemClasID,cItemClasName,cUnitName,mStdPr,EditOptQtyFlg  FROM ItemView WHERE cCode = '600101'",
        "SELECT cItemID,cCode,cName,mStdPr,cUnitName,cDesp,iSelloutFlg,iStopFlg,cItemClasID FROM ItemView_Custom WHERE cItemClasID = 'CC101' AND iStopFlg = 0 LIMIT 0,1",
        "SELECT cItemID,cCode,cName,mStdPr,cDesp,bBigPic FROM ItemView_Custom WHERE cItemClasID_Custom = 'CC102' ORDER BY iOrder",
        "SELECT iEnableHalf FROM PadItemView_Custom WHERE cItemID = 'I0013'",
        "SELECT cUnitName, mStdPr FROM ItemGroup WHERE cGroupID = (SELECT cGroupID FROM ItemGroup WHERE cItemID = 'I0071') ORDER BY iMainItemFlg DESC",
        "SELECT * FROM ItemRanking_WK LIMIT 0,1",
        "SELECT * FROM ItemRanking_MM LIMIT 9,1",
        "SELECT cCode, cName FROM KVB_CancelReason ORDER BY cCode",
        "SELECT cCode, cName FROM KVB_TasteRequest WHERE cRequClasID = 'RC01' ORDER BY cCode",
        "SELECT cMOID,cCode,cName,iItemMMFlg,iChgMode,iRelateQtyFlg,mMakeFee FROM KVB_MO WHERE (iItemMMFlg = 1 AND cParentID = 'I0027') OR cMOID IN (SELECT cCol2 FROM KVC_CfgStore WHERE iType = 20 AND cCol1 = 'I0027') ORDER BY iItemMMFlg DESC, cCode",
        // the server's area conditions name cAreaID unqualified: the area name comes by subquery
        "SELECT cCode, cName, iCurrStateFlg, IFNULL((SELECT a.cName FROM KVB_Area a WHERE a.cAreaID = KVB_Point.cAreaID), '') AS cAreaName "
        "FROM KVB_Point WHERE (cAreaID='02' OR cAreaID='04') AND iCurrStateFlg = 3 ORDER BY cCode LIMIT 0,1",
        "select * from KVB_SOLDItem WHERE cSOLDID=8",
        "select * from KVB_SOLDItem WHERE iSno=4  and iChangeFlg=1 and cReplacedItemCode='300108' ",
        "select mQty_1 from KVB_SOLDItem WHERE iSno=4 and iChangeFlg=2 and cCode='500201'",
        "SELECT cSysValue FROM KVB_SysSet WHERE iSysParmID = 29",
        "SELECT cName, cWhere FROM Filter WHERE iType = 2 OR iType = 3 LIMIT 1,1",
        "SELECT cCode, bSmallPic, bBigPic FROM ItemView WHERE cItemID = 'I0001'",
        "SELECT cPointName,cPointID,iPeopQty,cPhone,cRvMan,dtRvTime,cRvNo,cRvID,cRemark,iType FROM Online_RV WHERE iType = 2",
        "SELECT cItemName,cItemID,mStdPr,cUnitName,mQty,iRVItemID FROM Online_RVItem LIMIT 0,1",
    };
    const char* menuQueries[] = {
        "SELECT CValue FROM KMK_ConfInfo WHERE CName = '数据库版本号'",
        "SELECT CValue FROM KMK_ConfInfo WHERE CName = '当前显示模式'",
        "SELECT count(*) FROM KMK_Page WHERE iType = 2 AND  1=1 ",
        "SELECT cGuid FROM KMK_Page WHERE iType = 3 AND cItemClassId = 'C10' LIMIT 0,1",
        "SELECT min(iPageOrder) FROM KMK_Page WHERE iType = 2 AND cItemClassId = 'C4002'",
        "SELECT iActionOrLabel,iOpeType,iPosX,iPosY,iPosW,iPosH,cData,cTouch,iImgPosX,iImgPosY,iImgPosW,iImgPosH,iFontSize,cFontColor,cDefault FROM KMK_ShapeInfo WHERE cPageGuid = 'PG_1001_1' ORDER BY iOpeType",
        "SELECT TPID FROM KMK_AT WHERE cITEMCLASSID = 'C2001' LIMIT 0,1",
        "SELECT TPID FROM KMK_MenuTemplate LIMIT 0,1",
        "SELECT count(*) FROM KMK_MenuTemplateInfo WHERE TPID = 'TP02' AND (iOpeType = 1 OR iOpeType = 7) AND iActionOrLabel = 0",
        "SELECT iActionOrLabel,iOpeType,iPosX,iPosY,iPosW,iPosH,cTouch,iImgPosX,iImgPosY,iImgPosW,iImgPosH,iFontSize,iFontColor,iMarkGroup FROM KMK_MenuTemplateInfo WHERE TPID = 'TP01' ORDER BY iMarkGroup",
        "SELECT BgPic FROM KMK_MenuTemplate WHERE TPID = 'TP01'",
        "SELECT cGuid, ImgLibPic FROM KMK_ImgLibrary",
    };
    Db data(bundleFile("DemoData/KOVAData/KOVAData.db"));
    Db menu(bundleFile("DemoData/KOVAMenu/KOVAMenu.db"));
    ASSERT_TRUE(data.ok() && menu.ok());
    for (const char* q : dataQueries) {
        const auto rows = data.rows(q);
        EXPECT_TRUE(data.error().isEmpty()) << q << ": " << qPrintable(data.error());
        EXPECT_FALSE(rows.empty()) << q;
        // A counting statement returns one row even when it counts nothing, so a non-empty result
        // proves little and the number itself must be above 0. The comparison ignores case, so
        // both spellings of count are covered.
        if (!rows.empty() && QString(q).startsWith("SELECT Count", Qt::CaseInsensitive)) {
            EXPECT_GT(rows[0].value(0).toInt(), 0) << q;
        }
    }
    for (const char* q : menuQueries) {
        const auto rows = menu.rows(q);
        EXPECT_TRUE(menu.error().isEmpty()) << q << ": " << qPrintable(menu.error());
        EXPECT_FALSE(rows.empty()) << q;
    }
}

// The writes the terminal makes to a downloaded file succeed on the served copies.
TEST(ShippedStatements, TerminalWritesSucceedOnServedCopies)
{
    // The writes go to copies in a temporary folder, which is removed at the end of the test, so
    // the bundle stays unchanged for the other tests.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString dataPath = tmp.filePath("KOVAData.db");
    const QString menuPath = tmp.filePath("KOVAMenu.db");
    ASSERT_TRUE(QFile::copy(bundleFile("possim/KOVAData.db"), dataPath));
    ASSERT_TRUE(QFile::copy(bundleFile("possim/KOVAMenu.db"), menuPath));
    // Uses its own writable connection, because Db opens files read-only. The lambda returns
    // nothing, as ASSERT macros require, and a failed ASSERT leaves only the lambda, not the test.
    auto run = [](const QString& path, const QStringList& statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        for (const QString& sql : statements) {
            char* err = nullptr;
            // EXPECT lets the remaining statements run after a failure. Each statement commits by
            // itself, which VACUUM needs, since it cannot run inside a transaction.
            EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK)
                << qPrintable(sql) << ": " << (err ? err : "");
            // SQLite allocates the message, so it must be released with sqlite3_free, which
            // accepts null when there was no error.
            sqlite3_free(err);
        }
        // Closed before the checks below reopen the file and measure its size.
        sqlite3_close(db);
    };
    // The order counts: the old temporary dishes go before T9 is inserted, the order exists before
    // its sold item and the details come last. VACUUM has to follow the emptied picture columns,
    // as it can only give back space that is already free.
    run(dataPath, {
        // temporary dishes: the 17 named columns only
        "DELETE FROM KVB_Item WHERE iTempItemFlg = 1",
        "INSERT INTO KVB_Item (cItemID,cName,cCode,cKeyWD,cUnitName,cItemClasID,mStdPr,iTempItemFlg,iSetMealFlg,iCurPrFlg,"
        "iPromPrFlg,iSaleLimitFlg,iNewFlg,iRecmdFlg,iSelloutFlg,iStopFlg) VALUES "
        "('T9','临时菜','T9001','LSC','份','C1002','18.00',1,0,0,0,0,0,0,0,0)",
        "UPDATE KVB_Item SET mStdPr = '66.00', iSaleLimitFlg = 1, mCurrSaleQty = '3', iSelloutFlg = 0, iStopFlg = 0 WHERE cCode = '100101'",
        "UPDATE KVB_Point SET iCurrStateFlg = 3 WHERE cCode = 'A01'",
        "INSERT INTO KVB_Order (cOrderNO, cPointCode, cPointName, iLockFlg) VALUES ('20261218-010203', '0', '<临时>', 0)",
        "INSERT INTO KVB_SOLDItem (cSOLDID,cOrderNO,cItemID,cCode,cName,cUnitName,cItemClasID,cItemClasName,iSetMealFlg,iSno,mStdPr,mQty,msQty,mQty_1,msQty_1,cPointCode) "
        "VALUES (1,'20261218-010203','I0001','100101','东坡肉','份','C1001','招牌菜',0,1,'58.00','1.00',0,1,0,'0')",
        "INSERT INTO KVB_SOLDItemDetails (cSOLDDetailsID,cSOLDID,iType,cCode,cName,cID) VALUES (1,1,0,'0102','微辣','0102')",
        "INSERT INTO Online_RV (cPointName,cPointID,iPeopQty,cPhone,cRvMan,dtRvTime,cRvNo,cRvID,cRemark,iRvState,iType) "
        "VALUES ('A01-大厅01','P001',4,'138','王','2026-12-18 18:00','RV1','RV1',0,1,1)",
        // the picture cache empties the picture columns and compacts the file
        "UPDATE KVB_ItemPic SET bPic1 = NULL, bPic2 = NULL",
        "VACUUM;",
    });
    // The same for the menu: both background columns of the pages and the library pictures are
    // emptied before the file is compacted.
    run(menuPath, {
        "UPDATE KMK_Page SET bgPic = NULL",
        "UPDATE KMK_Page SET bgPicComplete = NULL",
        "UPDATE KMK_ImgLibrary SET ImgLibPic = NULL",
        "VACUUM;",
    });
    Db data(dataPath);
    ASSERT_TRUE(data.ok());
    // the writes show through the dish view
    EXPECT_EQ(data.value("SELECT cItemClasName FROM ItemView WHERE cItemID = 'T9'"), "江南小炒");
    EXPECT_EQ(data.value("SELECT count(*) FROM PadItemView_Custom WHERE cItemID = 'T9'"), "1");
    // Written as the text 66.00 and read back as 66.0, which is how SQLite prints a floating-point
    // number.
    EXPECT_EQ(data.value("SELECT mStdPr FROM ItemView WHERE cCode = '100101'"), "66.0");
    // Compared as text, so that a failed statement, which gives a null string, does not pass as
    // zero.
    EXPECT_EQ(data.value("SELECT count(*) FROM ItemView WHERE length(bSmallPic) > 0 OR length(bBigPic) > 0"), "0");
    // Setting the blobs to NULL only frees pages inside the file; VACUUM makes it smaller. The
    // result must be below a quarter of the served file, so pictures have to make up more than
    // three quarters of it.
    EXPECT_LT(QFileInfo(dataPath).size(), QFileInfo(bundleFile("possim/KOVAData.db")).size() / 4);
}

} // namespace
