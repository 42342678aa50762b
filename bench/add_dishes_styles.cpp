// The add-dishes screen on a large menu: 10,000 dishes in 60 small classes (made here in the
// demo data copy). For each display style the screen is opened, the whole menu is listed and
// the list is scrolled from its first row to its last, building every row; every statement the
// screen sends to SQLite is recorded (a trace on each connection) and then run again directly
// through the SQLite C API on its own connection. Prints both times, their ratio, the rows built
// and the peak resident memory at the start and at the end of each scroll.
//   add_dishes_styles [dishes=10000] [style=all]
#include "BenchSupport.h"
#include "app/KOVAMenuAppDelegate.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/styles/OrderStyle_BigImage.h"
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/Paths.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// kB of /proc/self/status fields.
long statusKb(const char* field)
{
    // The field is passed with its colon: for "VmRSS:" the line "VmRSS:   51234 kB" is cut after
    // the colon, trimmed and split, giving 51234. The result is -1 when the file cannot be opened,
    // as on systems without /proc, or when the field is absent.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool makeMenu(DBHelper* db, int dishes)
{
    QList<DBStatement> s;
    // The demo rows are cleared first, so the row counts depend only on the number of dishes asked
    // for.
    s << DBStatement("DELETE FROM KVB_Item") << DBStatement("DELETE FROM KVB_ItemPic") << DBStatement("DELETE FROM KVB_ItemClass")
      << DBStatement("DELETE FROM KVB_SOLDItem") << DBStatement("DELETE FROM KVB_SOLDItemDetails");
    bench::addClassTree(s);
    for (int i = 0; i < dishes; ++i) {
        const QString small = bench::smallClassOfDish(i);
        const QString code = QStringLiteral("%1").arg(100000 + i);
        // Values follow from i alone, so each run gets the same menu. Prices span 8 to 197: i = 10
        // gives 370 % 190 = 180, so 188. The flags repeat at different prime intervals and so fall
        // in varied combinations. A quantity is set only where the sale limit flag is: i = 19 gets
        // 5, its neighbours get NULL.
        s << DBStatement("INSERT INTO KVB_Item(cItemID,cCode,cName,cKeyWD,cUnitName,cItemClasID,mStdPr,iNewFlg,iRecmdFlg,iPromPrFlg,"
                         "iSaleLimitFlg,mCurrSaleQty,iSelloutFlg,cDesp) VALUES (?,?,?,?,'份',?,?,?,?,?,?,?,?,?)",
                         {QStringLiteral("X%1").arg(i), code, QStringLiteral("测试菜品%1").arg(i), QStringLiteral("CSCP%1").arg(i), small,
                          double(8 + (i * 37) % 190), int(i % 11 == 0), int(i % 13 == 0), int(i % 17 == 0), int(i % 19 == 0),
                          i % 19 == 0 ? QVariant(double(i % 7)) : QVariant(), int(i % 23 == 0), QStringLiteral("本店特色菜品，现点现做")});
    }
    return db->execSqls(s);
}

struct Run {
    // Covers opening, scrolling and closing; openSec is the first part of the same span. rawSec is
    // filled in by main after the replay.
    double screenSec = 0;
    double openSec = 0;
    double rawSec = 0;
    int statements = 0;
    // Table rows, or pages for the big picture style.
    int rows = 0;
    int built = 0;
    long hwmStartKb = 0, hwmEndKb = 0, rssStartKb = 0, rssEndKb = 0;
};

// Measures one style from creating the screen to destroying it. The recorded statements stay in
// the shared trace on return, and the next call clears them, so the caller must replay them in
// between.
Run runStyle(KOVASystem* sys, kova::Window& window, int style)
{
    Run r;
    // Set before the screen is created, so that it comes up in this style.
    sys->w_OrderStyle(style);
    bench::StatementTrace::shared().statements.clear();
    bench::StatementTrace::shared().recording = true;
    QElapsedTimer t;
    t.start();
    auto* screen = new Server_AddOrder();
    screen->setMode(1);
    window.rootViewController()->presentViewController(screen, false);
    QApplication::processEvents();
    OrderStyle_Base* s = screen->orderStyle();
    // Cells requested while opening are subtracted later, so built counts only those for the full
    // listing and the scroll.
    const int before = s && s->tableViewDetail() ? s->tableViewDetail()->cellRequests() : 0;
    // Any other type lists the whole menu.
    screen->typeSelected(99, QString());
    QApplication::processEvents();
    r.openSec = t.nsecsElapsed() / 1e9;
    // VmHWM is the peak of the whole process and does not fall between runs, so from the second
    // style on it includes earlier peaks. VmRSS is the current figure.
    r.hwmStartKb = statusKb("VmHWM:");
    r.rssStartKb = statusKb("VmRSS:");
    if (kova::TableView* table = s ? s->tableViewDetail() : nullptr) {
        r.rows = table->numberOfRowsInSection(0);
        const int page = table->height();
        // The last offset still fills the view. With 2500 px of content and a 600 px page it is
        // 1900, and the offsets visited are 0, 600, 1200, 1800 and 1900. Content shorter than a
        // page gives 0 and a single pass.
        const int last = qMax(0, table->contentSize().height() - page);
        for (int y = 0;; y = qMin(last, y + page)) {
            table->setContentOffset(QPoint(0, y));
            QApplication::processEvents(); // the pictures come on the next turn
            if (y >= last)
                break;
        }
        r.built = table->cellRequests() - before;
    } else if (OrderStyle_BigImage* big = s ? s->bigImageView() : nullptr) {
        r.rows = big->pageCount();
        // This style has no table to scroll, so each page is selected and built by hand. Events
        // are let through at pages 0, 20, 40 and so on.
        for (int i = 0; i < r.rows; ++i) {
            big->setPageIndex(i);
            big->initItemPage();
            ++r.built;
            if (i % 20 == 0)
                QApplication::processEvents();
        }
    }
    // Read while the screen is still alive, so its cells and pictures are counted.
    r.hwmEndKb = statusKb("VmHWM:");
    r.rssEndKb = statusKb("VmRSS:");
    screen->dismissViewControllerAnimated(false);
    QApplication::processEvents();
    // processEvents does not by itself deliver these deletions here, outside a running event loop.
    // Sending them puts the teardown inside the measured time, with recording still on for any
    // statements it sends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    r.screenSec = t.nsecsElapsed() / 1e9;
    bench::StatementTrace::shared().recording = false;
    r.statements = int(bench::StatementTrace::shared().statements.size());
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin on construction; no display is
    // needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::StatementTrace::installOnEveryConnection();
    QApplication app(argc, argv);
    // At least 60, so that each small class gets a dish. Text that is no number reads as 0 and
    // also ends up as 60.
    const int dishes = argc > 1 ? std::max(60, atoi(argv[1])) : 10000;
    const int only = argc > 2 ? atoi(argv[2]) : -1;

    // Declared before the delegate, so the folder is removed only after the delegate has been
    // destroyed.
    QTemporaryDir home;
    kova::Paths::setHome(home.path());
    KOVAMenuAppDelegate delegate;
    KOVASystem* sys = delegate.createSystem();
    sys->setLoginMode(KOVASystem::LoginDemo);
    DBHelper* db = sys->getDataHelper();
    if (!makeMenu(db, dishes)) {
        std::fprintf(stderr, "add_dishes_styles: could not make the menu in %s\n", qPrintable(db->path()));
        return 1;
    }
    sys->w_ShowCustomerMode(false);
    sys->w_ColCount(4);

    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(db->path()).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "add_dishes_styles: cannot open %s\n", qPrintable(db->path()));
        return 1;
    }
    // The automatic extension put a trace on this connection too. Recording is off during the
    // replay, but the callback would still cost time on each statement.
    sqlite3_trace_v2(raw, 0, nullptr, nullptr);
    // The application keeps its own connection to this file open, so a lock is waited for up to
    // three seconds.
    sqlite3_busy_timeout(raw, 3000);

    kova::Window window;
    window.setRootViewController(new kova::ViewController());
    window.show();
    QApplication::processEvents();

    // Indexed by the style setting, whose order differs from the class numbers: 0 is OrderStyle_3.
    // The loop below has to cover the same five entries.
    const char* names[] = {"picture grid (OrderStyle_3)", "picture list (OrderStyle_2)", "text list (OrderStyle_1)",
                           "big pictures (OrderStyle_4)", "text grid (OrderStyle_6)"};
    std::printf("add_dishes_styles: %d dishes in 60 classes\n", dishes);
    double totalScreen = 0, totalRaw = 0;
    for (int style = 0; style < 5; ++style) {
        if (only >= 0 && style != only)
            continue;
        Run r = runStyle(sys, window, style);
        r.rawSec = bench::replay(raw, bench::StatementTrace::shared().statements);
        totalScreen += r.screenSec;
        totalRaw += r.rawSec;
        std::printf("  %-28s rows %5d built %5d  statements %6d  screen %7.3f s  raw %7.3f s  ratio %.2fx\n", names[style], r.rows,
                    r.built, r.statements, r.screenSec, r.rawSec, r.rawSec > 0 ? r.screenSec / r.rawSec : 0.0);
        std::printf("  %-28s opening %.3f s; peak RSS at start %ld kB, at end %ld kB (resident %ld -> %ld kB)\n", "", r.openSec,
                    r.hwmStartKb, r.hwmEndKb, r.rssStartKb, r.rssEndKb);
        // Shows each style's figures as soon as they are ready, even when the output goes to a
        // pipe or file.
        std::fflush(stdout);
    }
    // A ratio of sums, so slow styles weigh more. Runs of 2.0 s against 1.0 s and 0.3 s against
    // 0.1 s give 2.3 / 1.1 = 2.09, not the 2.5 average of their ratios.
    std::printf("  total: screen %.3f s, same statements raw %.3f s, ratio %.2fx\n", totalScreen, totalRaw,
                totalRaw > 0 ? totalScreen / totalRaw : 0.0);
    sqlite3_close(raw);
    return 0;
}
