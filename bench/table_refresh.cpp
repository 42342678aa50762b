// Applying a "CTCX" reply for 1,000 tables and redrawing the waiter main screen's grid,
// against the same 1,000 updates as raw SQLite statements in one transaction (the baseline,
// measured in the same run). Prints both times and their ratio.
#include "app/KOVAMenuAppDelegate.h"
#include "tables/models/TableState.h"
#include "tables/screens/ServerMainViewController.h"
#include "platform/Paths.h"
#include "platform/TableView.h"
#include "system/KOVASystem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// With 1,000 tables the codes run from T0000 to T0999.
constexpr int kTables = 1000;
// An odd number of rounds gives the median a true middle sample: the sixteenth of 31 sorted times.
constexpr int kRounds = 31;

// The seeding, the replies and the raw updates share this form, so an update finds its row by
// cCode; 7 becomes "T0007".
QString code(int i) { return QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')); }

// The generator is seeded from the round, so a round gives the same document in each run. The
// upper bound of bounded() is exclusive: the states are 1 to 5.
QString replyFor(int round)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Response Result=\"1\"><Msg/><PointList>");
    QRandomGenerator rng(quint32(round + 1));
    for (int i = 0; i < kTables; ++i)
        xml += QStringLiteral("<Point Code=\"%1\" CurrStateFlg=\"%2\"/>").arg(code(i)).arg(rng.bounded(1, 6));
    return xml + QStringLiteral("</PointList></Response>");
}

// The baseline: the same updates, prepared once, bound and stepped in one transaction.
double rawSqlite(const QString& path, int round)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    QRandomGenerator rng(quint32(round + 1));
    std::vector<std::pair<QByteArray, int>> rows;
    // The codes and states are made before the timer starts, so the baseline measures SQLite's
    // work and not the formatting of text.
    for (int i = 0; i < kTables; ++i)
        rows.emplace_back(code(i).toUtf8(), int(rng.bounded(1, 6)));
    QElapsedTimer t;
    t.start();
    // Without an open transaction each step would commit by itself, and the baseline would pay for
    // 1,000 commits instead of one.
    sqlite3_exec(db, "BEGIN EXCLUSIVE TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "update KVB_Point set iCurrStateFlg = ? where cCode = ?", -1, &stmt, nullptr);
    for (const auto& [c, s] : rows) {
        sqlite3_bind_int(stmt, 1, s);
        sqlite3_bind_text(stmt, 2, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
    // The time is taken after the commit, so it includes the write to disk but not the closing of
    // the connection.
    const double ms = double(t.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

// Sorts its own copy, so the caller's samples keep their round order. The list must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this has to come first. A
    // value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir home;
    kova::Paths::setHome(home.path());
    const QString data = kova::Paths::documents() + QStringLiteral("/KOVAData.db");
    QFile::copy(kova::Paths::bundleFile(QStringLiteral("possim/KOVAData.db")), data);
    // QFile::copy carries over the permissions of the source, so a read-only bundled file would
    // give a copy that cannot be updated.
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(data).constData(), &db);
        // The index lets both sides look a table up by code instead of scanning 1,000 rows per
        // update. The old rows go first, so duplicate codes among them cannot stop the unique
        // index.
        sqlite3_exec(db, "delete from KVB_Point; create unique index if not exists bench_point_code on KVB_Point(cCode)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kTables; ++i) {
            // Table 5 becomes P5 with code T0005 in area 02, as 1 + 5 % 4 is 2.
            const QByteArray sql = QStringLiteral("insert into KVB_Point (cPointID, cCode, cName, iCurrStateFlg, cAreaID) values "
                                                  "('P%1', '%2', '餐台%1', 1, '0%3')")
                                       .arg(i).arg(code(i)).arg(1 + i % 4).toUtf8();
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    KOVAMenuAppDelegate app;
    app.createSystem();
    KOVASystem* sys = app.kvSystem();
    sys->w_OnlineOrderVoice(false);
    auto* main = new ServerMainViewController();
    QWidget* view = main->view();
    view->resize(1024, 768);
    // One drawing before the rounds keeps first-time layout and painting out of the first sample.
    view->grab();

    std::vector<double> base, applied, applyOnly, reloadOnly, oneTxEach;
    for (int round = 0; round < kRounds; ++round) {
        base.push_back(rawSqlite(data, round));

        // The offset gives the reply another seed than the raw updates of the same round, so it
        // does not just repeat the states already written.
        const QString xml = replyFor(round + 1000);
        QElapsedTimer t;
        t.start();
        const int n = TableStateRefresh::applyReply(sys->getDataHelper(), true, xml);
        // The timer is not restarted between the steps, so the three times are running totals: 4,
        // 6 and 9 ms would mean 2 ms for the reload and 3 ms for badge and painting.
        applyOnly.push_back(double(t.nsecsElapsed()) / 1e6);
        main->reloadGrid();
        reloadOnly.push_back(double(t.nsecsElapsed()) / 1e6);
        main->refreshBadgeValue();
        // Grabbing paints at once; a mere update request would leave the drawing outside the
        // measured time.
        main->tvTableState()->grab();
        applied.push_back(double(t.nsecsElapsed()) / 1e6);
        if (n != kTables)
            std::fprintf(stderr, "applied %d of %d\n", n, kTables);
    }
    // For reference: one transaction (and one disk sync) per table ("--quick" skips it).
    oneTxEach.push_back(0);
    if (!(argc > 1 && QByteArray(argv[1]) == "--quick")) {
        oneTxEach.clear();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kTables; ++i)
            sys->getDataHelper()->execSql(QStringLiteral("update KVB_Point set iCurrStateFlg = ? where cCode = ?"), {1 + i % 5, code(i)});
        oneTxEach.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double b = median(base), a = median(applied);
    std::printf("tables: %d, rounds: %d (medians)\n", kTables, kRounds);
    std::printf("raw SQLite, one transaction:           %8.2f ms\n", b);
    std::printf("CTCX apply + grid redraw:              %8.2f ms\n", a);
    std::printf("  of which the apply step:             %8.2f ms\n", median(applyOnly));
    std::printf("  up to the reloaded grid:             %8.2f ms\n", median(reloadOnly));
    std::printf("ratio (target <= 3.0):                 %8.2f\n", a / b);
    std::printf("for reference, a transaction per table: %8.2f ms\n", oneTxEach.front());
    // The screen goes while the application and the delegate, both on the stack, still exist.
    delete main;
    return 0;
}
