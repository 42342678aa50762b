// Database download throughput: a 50 MB database file from the simulator on loopback, fetched
// by the terminal's downloader (to the staging folder, checks included) and by curl (to a
// file), alternately, in one run. Prints both throughputs and their ratio.
//   db_download [rounds=5] [megabytes=50]
#include "PosSim.h"
#include "app/KOVAMenuAppDelegate.h"
#include "link/transfer/DBHttpDownload.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

// A real database of about the given size: a table of random blobs.
bool makeDatabase(const QString& path, int megabytes)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // The file is scratch data rebuilt on each run, so the rollback journal and disk syncing are
    // turned off. The "begin" stays open here: the inserts below share one transaction, which the
    // "commit" after the loop ends.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; create table KVB_ItemPic (cItemID text, bPic1 blob);"
                     "begin;", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "insert into KVB_ItemPic values (?, ?)", -1, &stmt, nullptr);
    QByteArray blob(64 * 1024, Qt::Uninitialized);
    // Sixteen blobs of 64 KiB make one MiB, so the default 50 gives 800 rows. Page overhead makes
    // the file a little larger than that.
    const int rows = megabytes * 16;
    for (int i = 0; i < rows; ++i) {
        // fillRange counts 32-bit words, not bytes: 65536 / 4 = 16384 words fill the blob.
        // Refilling it for each row keeps the content random, so it does not compress.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(blob.data()), blob.size() / 4);
        const QByteArray id = QByteArray::number(i);
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the id may go out of scope and the
        // blob may be overwritten in the next turn.
        sqlite3_bind_text(stmt, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(stmt, 2, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    const bool ok = sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Both outcomes set done, so the wait loop in main ends on failure too; ok tells the two apart
// afterwards.
struct Receiver : DBHttpDownloadDelegate {
    void requestFinished(DBHttpDownload*, const QString&) override { done = ok = true; }
    void requestFailed(DBHttpDownload*, const QString&, bool) override { done = true; }
    bool done = false, ok = false;
};

// Sorts its own copy, so the caller's samples keep their order. With an even count it takes the
// upper middle value: four samples give index 2. The list must not be empty, which main ensures by
// running at least one round.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is built, because the platform plugin is chosen there. With
    // "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and max then raises it to 1.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int megabytes = argc > 2 ? std::max(1, atoi(argv[2])) : 50;

    QTemporaryDir served, home;
    const QString file = served.filePath(QStringLiteral("KOVAData.db"));
    if (!makeDatabase(file, megabytes)) {
        std::fprintf(stderr, "db_download: cannot make the database\n");
        return 1;
    }
    const qint64 size = QFileInfo(file).size();
    kova::Paths::setHome(home.path());

    const unsigned p = unsigned(::getpid());
    // Spreads runs over the loopback block by process id, with both parts kept within 1 to 250.
    // Process 1234 gets 1234 % 250 + 1 = 235 and 1234 / 250 + 1 = 5, so 127.202.235.5.
    const QString address = QStringLiteral("127.202.%1.%2").arg(1 + p % 250).arg(1 + (p / 250) % 250);

    // The simulator on its own thread, as a server would be.
    QThread thread;
    thread.start();
    QObject anchor;
    // A call queued to the anchor runs in the event loop of the thread it was moved to. This is
    // how main gets code to run there.
    anchor.moveToThread(&thread);
    possim::Server* server = nullptr;
    bool started = false;
    // The blocking connection holds main until the lambda has returned, so server and started are
    // set before they are read and need no lock.
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            possim::Options o;
            o.address = address;
            o.dataDir = served.path();
            server = new possim::Server(o);
            QString error;
            started = server->start(&error);
            if (!started)
                std::fprintf(stderr, "db_download: %s\n", error.toLocal8Bit().constData());
        },
        Qt::BlockingQueuedConnection);
    if (!started)
        return 1;

    const QString url = QStringLiteral("http://%1:9000/db/KOVAData.db").arg(address);
    const QString curlOut = home.filePath(QStringLiteral("curl.db"));
    std::vector<double> ours, curl;
    DBHttpDownload loader;
    for (int round = 0; round < rounds; ++round) {
        {
            QElapsedTimer t;
            t.start();
            QProcess process;
            // The time for curl includes starting its process. With -f an HTTP error becomes a
            // non-zero exit code, which the check below relies on.
            process.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), curlOut, url});
            process.waitForFinished(120000);
            const double s = t.nsecsElapsed() / 1e9;
            if (process.exitCode() != 0 || QFileInfo(curlOut).size() != size) {
                std::fprintf(stderr, "db_download: curl failed\n");
                return 1;
            }
            curl.push_back(s);
            QFile::remove(curlOut);
        }
        {
            // Leftovers of the previous round go before the clock starts, so each round downloads
            // into empty folders and the deletion is not timed.
            QDir(DBHttpDownload::stagingFolder()).removeRecursively();
            QDir(DBHttpDownload::tempFolder()).removeRecursively();
            Receiver r;
            QElapsedTimer t;
            t.start();
            loader.setUrl(url);
            loader.download(QStringLiteral("KOVAData.db"), &r);
            while (!r.done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            const double s = t.nsecsElapsed() / 1e9;
            // A reported success is not enough: the staged file must also have the size of the
            // served one, the same test curl's file had to pass.
            if (!r.ok || QFileInfo(DBHttpDownload::stagedPath(QStringLiteral("KOVAData.db"))).size() != size) {
                std::fprintf(stderr, "db_download: the terminal's download failed\n");
                return 1;
            }
            ours.push_back(s);
        }
    }
    // Decimal megabytes, unlike the MiB used to build the file: the default 50 prints as at least
    // 52.4 MB.
    const double mb = size / 1e6;
    const double tc = median(curl), to = median(ours);
    std::printf("file: %.1f MB, %d rounds (medians)\n", mb, rounds);
    std::printf("curl:            %.3f s  %.1f MB/s\n", tc, mb / tc);
    std::printf("DBHttpDownload:  %.3f s  %.1f MB/s  (whole, header and quick check included)\n", to, mb / to);
    // Both sides move the same bytes, so the throughput ratio is the inverse of the time ratio.
    // With curl at 0.100 s and the terminal at 0.125 s it prints 0.80; above 1 the terminal is
    // faster.
    std::printf("throughput ratio (terminal / curl): %.2f\n", tc / to);
    std::fflush(stdout);

    // The server is deleted in the thread that made it, and before quit(), since a stopped event
    // loop would not run this call.
    QMetaObject::invokeMethod(&anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return 0;
}
