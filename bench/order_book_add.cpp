// Adding dishes to an order one by one: 500 plain dishes of the demo menu through ItemOrder,
// and, alternately in the same run, the same statements (highest line id, the dish from the
// dish view, the insert in its own exclusive transaction) through the SQLite C API on the same
// file. Prints both times and their ratio.
//   order_book_add [rounds=5]
#include "app/KOVAMenuAppDelegate.h"
#include "ordering/models/ItemOrder.h"
#include "platform/Paths.h"
#include "system/KOVASystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// May exceed the number of dishes in the menu; main then starts again from the first code.
constexpr int kDishes = 500;

bool run(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Returns null when the SQL does not compile. The caller owns the statement and must finalize it.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return stmt;
}

// Binds by length and lets SQLite copy the bytes, so temporaries such as QByteArray::number(...)
// can be passed.
void bindText(sqlite3_stmt* s, int i, const QByteArray& v) { sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); }

// The statements ItemOrder::addItemByCode runs for a plain dish, each prepared as it is issued.
bool rawAdd(sqlite3* db, const QByteArray& code, const QByteArray& orderNO)
{
    sqlite3_stmt* s = prepare(db, "SELECT MAX(CAST(cSOLDID AS INTEGER)) FROM KVB_SOLDItem");
    sqlite3_step(s);
    // MAX over an empty table still yields one row holding NULL, which reads as 0, so the first
    // line gets id 1; after 41 comes 42. The cast in the query makes the ids compare as numbers,
    // where as text "9" would beat "10".
    const int n = sqlite3_column_int(s, 0) + 1;
    sqlite3_finalize(s);

    s = prepare(db, "SELECT cItemID, cName, cCode, cUnitName, cItemClasID, iSetMealFlg, mStdPr, cItemClasName FROM ItemView WHERE cCode = ?");
    bindText(s, 1, code);
    // An unknown code gives no row. The function leaves here before a transaction has been opened,
    // so there is nothing to roll back.
    if (sqlite3_step(s) != SQLITE_ROW) {
        sqlite3_finalize(s);
        return false;
    }
    // The text pointers from SQLite die with the statement, so the values are copied before it is
    // finalized. A NULL column becomes an empty array and is inserted as empty text.
    QByteArray cols[8];
    for (int i = 0; i < 8; ++i)
        cols[i] = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
    const double price = sqlite3_column_double(s, 6);
    sqlite3_finalize(s);

    if (!run(db, "BEGIN EXCLUSIVE TRANSACTION"))
        return false;
    s = prepare(db, "INSERT INTO KVB_SOLDItem (cSOLDID, cItemID, cName, cCode, cUnitName, cItemClasID, cItemClasName, iSetMealFlg, "
                    "iChangeFlg, mStdPr, mQty, msQty, mQty_1, msQty_1, iSno, cPointCode, cReplacedItemCode, cSetMealCode, cOrderNO) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 0, 1, 0, ?, ?, '', '', ?)");
    // The numbers count the question marks, not the columns, because literals stand between them:
    // mStdPr is the tenth column but parameter 9. The order also differs from the SELECT, so
    // cols[7], the class name, goes to 7 and cols[5], the set meal flag, to 8.
    sqlite3_bind_int(s, 1, n);
    bindText(s, 2, cols[0]);
    bindText(s, 3, cols[1]);
    bindText(s, 4, cols[2]);
    bindText(s, 5, cols[3]);
    bindText(s, 6, cols[4]);
    bindText(s, 7, cols[7]);
    sqlite3_bind_int(s, 8, cols[5].toInt());
    // The price is bound as text with two decimals, so 12.5 is passed as "12.50".
    bindText(s, 9, QByteArray::number(price, 'f', 2));
    bindText(s, 10, "1.00");
    sqlite3_bind_int(s, 11, n);
    bindText(s, 12, "0");
    bindText(s, 13, orderNO);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    // COMMIT must stay on the left of &&. With ok first, a failed insert would skip it and leave
    // the exclusive transaction open for the next call.
    return run(db, "COMMIT") && ok;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir home;
    // Set before the delegate and the system are created, so that they start with the temporary
    // home.
    kova::Paths::setHome(home.path());
    KOVAMenuAppDelegate delegate;
    KOVASystem* sys = delegate.createSystem();
    sys->setLoginMode(KOVASystem::LoginDemo);
    DBHelper* db = sys->getDataHelper();

    QStringList codes;
    // The result set is declared in the loop header, so it is gone before the timed writes begin.
    // Set meals are left out because rawAdd covers plain dishes.
    for (DBResultSet rs = db->queryData(QStringLiteral("SELECT cCode FROM ItemView WHERE iSetMealFlg = 0 AND iStopFlg = 0 ORDER BY cCode"));
         rs.next();)
        codes << rs.stringValue(0);
    if (codes.isEmpty()) {
        std::fprintf(stderr, "order_book_add: the demo menu has no dishes (is the bundle built?)\n");
        return 1;
    }

    ItemOrder order(sys);
    const QByteArray orderNO = order.OrderNO().toUtf8();
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error here, instead of a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(db->path()).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "order_book_add: cannot open %s\n", qPrintable(db->path()));
        return 1;
    }
    // Two connections now use one file. A lock held by the other is waited for up to 3 seconds
    // before a statement fails as busy.
    sqlite3_busy_timeout(raw, 3000);

    std::vector<double> ours, direct;
    for (int round = 0; round < rounds; ++round) {
        // Both halves clear the order before their clock starts, so clearing is not part of either
        // time.
        order.clearOrder();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kDishes; ++i)
            order.addItemByCode(codes[i % codes.size()]);
        ours.push_back(t.nsecsElapsed() / 1e9);

        order.clearOrder();
        t.restart();
        for (int i = 0; i < kDishes; ++i) {
            // Uses the same code sequence as the loop above. With 120 codes, turn 499 adds the
            // code at index 19.
            if (!rawAdd(raw, codes[i % codes.size()].toUtf8(), orderNO)) {
                std::fprintf(stderr, "order_book_add: raw insert failed: %s\n", sqlite3_errmsg(raw));
                return 1;
            }
        }
        direct.push_back(t.nsecsElapsed() / 1e9);
    }
    order.clearOrder();
    sqlite3_close(raw);

    const double a = median(ours), b = median(direct);
    std::printf("order_book_add: %d dishes, %d rounds (median)\n", kDishes, rounds);
    std::printf("  ItemOrder::addItemByCode  %.3f s\n", a);
    std::printf("  same statements, raw      %.3f s\n", b);
    // Above 1 means ItemOrder is slower: 0.6 s against 0.4 s prints 1.50x.
    std::printf("  ratio                     %.2fx\n", a / b);
    return 0;
}
