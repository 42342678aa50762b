// The reservation dish adding screen on a large menu: 10,000 dishes in 60 small classes (made
// here in the demo data copy) and a reservation of 20 dish rows. The screen is opened, a search
// that matches every dish lists the whole menu, the list is scrolled from its first row to its
// last (every row built) and then the dishes of the first page that are not in the reservation
// are added one by one (each add reloads the list and recomputes the header). Every statement the screen sends to SQLite is recorded and run again
// directly through the SQLite C API on its own connection: prints both times and their ratio.
//   rv_add_dishes [dishes=10000]
#include "BenchSupport.h"
#include "app/KOVAMenuAppDelegate.h"
#include "platform/Paths.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "reservations/cells/Server_RVAddOrderCell.h"
#include "reservations/screens/Server_RVAddOrder.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

bool makeMenu(DBHelper* db, int dishes)
{
    QList<DBStatement> s;
    s << DBStatement("DELETE FROM KVB_Item") << DBStatement("DELETE FROM KVB_ItemClass") << DBStatement("DELETE FROM Online_RV")
      << DBStatement("DELETE FROM Online_RVItem") << DBStatement("DELETE FROM Online_RVItemDetails");
    bench::addClassTree(s);
    for (int i = 0; i < dishes; ++i) {
        const QString small = bench::smallClassOfDish(i);
        s << DBStatement("INSERT INTO KVB_Item(cItemID,cCode,cName,cKeyWD,cUnitName,cItemClasID,mStdPr,iNewFlg,iRecmdFlg,iSelloutFlg) "
                         "VALUES (?,?,?,?,'份',?,?,?,?,0)",
                         {QStringLiteral("X%1").arg(i), QString::number(100000 + i), QStringLiteral("测试菜品%1").arg(i),
                          QStringLiteral("CSCP%1").arg(i), small, double(8 + (i * 37) % 190), int(i % 11 == 0), int(i % 13 == 0)});
    }
    s << DBStatement("INSERT INTO Online_RV (cPointName, cPointID, cRvID, cRemark, iRvState, iType) VALUES ('A01-大厅01', '', 'RVB', '0', 1, 0)");
    for (int i = 0; i < 20; ++i)
        s << DBStatement("INSERT INTO Online_RVItem (iRVItemID, iSno, cItemID, cItemName, cItemCode, cUnitName, mStdPr, mQty, msQty, cRVID) "
                         "VALUES (?, ?, ?, ?, ?, '份', 20, 2, 0, 'RVB')",
                         {i + 1, i + 1, QStringLiteral("X%1").arg(i * 7), QStringLiteral("测试菜品%1").arg(i * 7), QString::number(100000 + i * 7)});
    return db->execSqls(s);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::StatementTrace::installOnEveryConnection();
    QApplication app(argc, argv);
    const int dishes = argc > 1 ? std::max(60, atoi(argv[1])) : 10000;

    QTemporaryDir home;
    kova::Paths::setHome(home.path());
    KOVAMenuAppDelegate delegate;
    KOVASystem* sys = delegate.createSystem();
    sys->setLoginMode(KOVASystem::LoginDemo);
    DBHelper* db = sys->getDataHelper();
    if (!makeMenu(db, dishes)) {
        std::fprintf(stderr, "rv_add_dishes: could not make the menu in %s\n", qPrintable(db->path()));
        return 1;
    }
    sys->w_ShowCustomerMode(false);

    kova::Window window;
    window.setRootViewController(new kova::ViewController());
    window.show();
    QApplication::processEvents();

    bench::StatementTrace::shared().recording = true;
    QElapsedTimer t;
    t.start();
    auto* screen = new Server_RVAddOrder();
    screen->setCRVID(QStringLiteral("RVB"));
    window.rootViewController()->presentViewController(screen, false);
    QApplication::processEvents();
    screen->textFieldValueChanged(QStringLiteral("测试"));
    QApplication::processEvents();
    kova::TableView* table = screen->tabItemView();
    const int rows = table->numberOfRowsInSection(0);
    const int before = table->cellRequests();
    const int page = table->height();
    const int last = qMax(0, table->contentSize().height() - page);
    for (int y = 0;; y = qMin(last, y + page)) {
        table->setContentOffset(QPoint(0, y));
        QApplication::processEvents();
        if (y >= last)
            break;
    }
    const int built = table->cellRequests() - before;
    const double scrollSec = t.nsecsElapsed() / 1e9;
    int added = 0;
    table->setContentOffset(QPoint(0, 0));
    QApplication::processEvents();
    for (int i = 0; i < 20; ++i) {
        for (kova::TableViewCell* c : table->visibleCells()) {
            auto* cell = static_cast<Server_RVAddOrderCell*>(c);
            if (cell->btnAddOrderFirst()->isVisibleTo(cell)) {
                cell->btnAddOrderFirst()->click();
                ++added;
                break;
            }
        }
        QApplication::processEvents();
    }
    screen->dismissViewControllerAnimated(false);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double screenSec = t.nsecsElapsed() / 1e9;
    bench::StatementTrace::shared().recording = false;

    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(db->path()).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "rv_add_dishes: cannot open %s\n", qPrintable(db->path()));
        return 1;
    }
    sqlite3_trace_v2(raw, 0, nullptr, nullptr);
    sqlite3_busy_timeout(raw, 3000);
    // The adds are replayed on the rows as they stand after the run (Online_RVItem has no
    // unique key, so the inserts go in again), which costs the same work.
    const double rawSec = bench::replay(raw, bench::StatementTrace::shared().statements);
    sqlite3_close(raw);
    std::printf("rv_add_dishes: %d dishes, list of %d rows, %d rows built, %d dishes added\n", dishes, rows, built, added);
    std::printf("  scroll %.3f s; whole run %.3f s, %zu statements; same statements raw %.3f s; ratio %.2fx\n", scrollSec, screenSec,
                bench::StatementTrace::shared().statements.size(), rawSec, rawSec > 0 ? screenSec / rawSec : 0.0);
    return 0;
}
