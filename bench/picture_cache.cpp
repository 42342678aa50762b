// Picture cache extraction: a menu of 2,000 dishes (small and big pictures) and 200 designed
// pages, written to the cache by ImageCaches and, for comparison, by the sqlite3 command-line
// tool with writefile(), alternately, in one run. Prints both times and their ratio.
//   picture_cache [rounds=3]
#include "app/KOVAMenuAppDelegate.h"
#include "system/KOVASystem.h"
#include "link/transfer/ImageCaches.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// Each dish has two pictures and each page one, so a full run must leave 2 * 2000 + 200 = 4200
// files. The check at the end of each round counts them.
constexpr int kDishes = 2000;
constexpr int kPages = 200;

// A photo-like picture: gradients and shapes, different for every seed.
QByteArray picture(int w, int h, int seed, int quality)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    // Hues wrap at 360: seed 10 gives 370 % 360 = 10. The other hues and the positions below are
    // wrapped in the same way, so larger seeds stay valid.
    g.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 180, 230));
    g.setColorAt(1, QColor::fromHsv(seed * 91 % 360, 200, 90));
    p.fillRect(image.rect(), g);
    // Centres are wrapped into the picture while the radii grow with i. In a 240 x 180 picture
    // they run from 30 x 20 to 63 x 42.
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor::fromHsv((seed * 13 + i * 29) % 360, 160, 200));
        p.drawEllipse(QPoint((seed * 7 + i * 53) % w, (seed * 11 + i * 31) % h), w / 8 + i * 3, h / 9 + i * 2);
    }
    // The painter has to let go of the image before it is saved.
    p.end();
    QByteArray out;
    // The buffer writes straight into out, so the JPEG never touches the disk.
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPEG", quality);
    return out;
}

// Takes several statements in one string and stops at the first that fails; the ones before it
// stay done.
bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool makeFiles(const QString& data, const QString& menu)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(data).constData(), &db);
    // The left join keeps a dish without a picture in the view, with NULL columns. The sqlite3
    // queries in main read bSmallPic and bBigPic by these view names. The closing "begin" puts the
    // inserts below into one transaction.
    exec(db, "create table KVB_Item (cItemID text, cCode text);"
             "create table KVB_ItemPic (cItemID text, bPic1 blob, bPic2 blob);"
             "create view ItemView as select i.cItemID, i.cCode, p.bPic1 as bSmallPic, p.bPic2 as bBigPic "
             "from KVB_Item i left join KVB_ItemPic p on p.cItemID = i.cItemID; begin;");
    // Only 16 pictures of each size are encoded and then shared out by i % 16, so dish 17 gets
    // picture 1. That saves encoding 4000 JPEGs, while each row still stores its own full copy.
    std::vector<QByteArray> smalls, bigs;
    for (int i = 0; i < 16; ++i) {
        smalls.push_back(picture(240, 180, i, 85));
        bigs.push_back(picture(640, 480, i, 85));
    }
    sqlite3_stmt* item = nullptr;
    sqlite3_stmt* pic = nullptr;
    sqlite3_prepare_v2(db, "insert into KVB_Item values (?, ?)", -1, &item, nullptr);
    sqlite3_prepare_v2(db, "insert into KVB_ItemPic values (?, ?, ?)", -1, &pic, nullptr);
    for (int i = 0; i < kDishes; ++i) {
        const QByteArray id = "ID" + QByteArray::number(i);
        // Codes run from 100000 to 101999. They must be unique, because they become file names and
        // a repeated one would overwrite a file and spoil the count.
        const QByteArray code = QByteArray::number(100000 + i);
        // A length of -1 lets SQLite read up to the terminating zero, which QByteArray provides.
        sqlite3_bind_text(item, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(item);
        sqlite3_reset(item);
        const QByteArray& s = smalls[size_t(i) % smalls.size()];
        const QByteArray& b = bigs[size_t(i) % bigs.size()];
        sqlite3_bind_text(pic, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(pic, 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(pic, 3, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        sqlite3_step(pic);
        sqlite3_reset(pic);
    }
    sqlite3_finalize(item);
    sqlite3_finalize(pic);
    exec(db, "commit;");
    sqlite3_close(db);

    // The first database is closed by now, so its handle variable is used again for the menu file.
    sqlite3_open(QFile::encodeName(menu).constData(), &db);
    exec(db, "create table KMK_Page (cGuid text, bgPic blob, bgPicComplete blob, iType int);"
             "create table KMK_ConfInfo (CName text, CValue text);"
             "insert into KMK_ConfInfo values ('数据库版本号', '2'); begin;");
    sqlite3_stmt* page = nullptr;
    // Only the id and the background are bound; the other two columns get the same literals in
    // each row.
    sqlite3_prepare_v2(db, "insert into KMK_Page values (?, ?, null, 2)", -1, &page, nullptr);
    // Seeds 100 to 107 keep the page backgrounds apart from the dish pictures, which use 0 to 15.
    std::vector<QByteArray> backgrounds;
    for (int i = 0; i < 8; ++i)
        backgrounds.push_back(picture(1024, 768, 100 + i, 90));
    for (int i = 0; i < kPages; ++i) {
        // Pads the number to four digits, so page 7 becomes PAGE-0007.
        const QByteArray guid = QByteArray("PAGE-") + QByteArray::number(i).rightJustified(4, '0');
        const QByteArray& bg = backgrounds[size_t(i) % backgrounds.size()];
        sqlite3_bind_text(page, 1, guid.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(page, 2, bg.constData(), int(bg.size()), SQLITE_TRANSIENT);
        sqlite3_step(page);
        sqlite3_reset(page);
    }
    sqlite3_finalize(page);
    const bool ok = exec(db, "commit;");
    sqlite3_close(db);
    return ok;
}

// Takes the progress calls of a cache run and notes two moments: the end of extraction and the end
// of the run. The clock must be started before the run, since the progress call reads it.
struct Receiver : InitImageCachesDelegate {
    void ImageCaches(const QString& text, float) override
    {
        // The moment is recognised by this exact progress text, so a change of wording would leave
        // extracted at -1. The test for a negative value keeps the first time if the text comes
        // again.
        if (text == QStringLiteral("等待完成...") && extracted < 0)
            extracted = clock.nsecsElapsed() / 1e9;
    }
    void ImageCachesFinish() override { done = true; }
    QElapsedTimer clock;
    double extracted = -1;
    bool done = false;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool sqliteCli(const QString& db, const QString& sql)
{
    QProcess p;
    // The SQL goes over as one argument without a shell, so its quotes need no escaping.
    p.start(QStringLiteral("sqlite3"), {db, sql});
    p.waitForFinished(300000);
    // The exit code has a meaning only after a normal exit, so both are tested.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir work, home;
    // The two files in the work folder stay as made; each round of ImageCaches works on copies of
    // them.
    const QString data = work.filePath(QStringLiteral("KOVAData.db"));
    const QString menu = work.filePath(QStringLiteral("KOVAMenu.db"));
    if (!makeFiles(data, menu)) {
        std::fprintf(stderr, "picture_cache: cannot make the databases\n");
        return 1;
    }
    kova::Paths::setHome(home.path());
    KOVAMenuAppDelegate delegate;
    KOVASystem* sys = delegate.createSystem();

    const QString out = work.filePath(QStringLiteral("cli"));
    std::vector<double> ours, ourExtraction, cli;
    for (int round = 0; round < rounds; ++round) {
        {
            // Emptying and recreating the folders comes before the clock, so each round writes new
            // files into folders that exist.
            QDir(out).removeRecursively();
            QDir().mkpath(out + QStringLiteral("/SmallImages"));
            QDir().mkpath(out + QStringLiteral("/BigImages"));
            QDir().mkpath(out + QStringLiteral("/MenuImages"));
            QElapsedTimer t;
            t.start();
            // count() makes the tool call writefile for each selected row yet print a single line
            // instead of one per file. The time covers two processes, one per database; the second
            // is not started if the first fails.
            const bool ok = sqliteCli(data, QStringLiteral("select count(writefile('%1/SmallImages/'||cCode||'.jpg', bSmallPic)),"
                                                           " count(writefile('%1/BigImages/'||cCode||'.jpg', bBigPic)) from ItemView"
                                                           " where length(bSmallPic)>0 or length(bBigPic)>0;").arg(out))
                            && sqliteCli(menu, QStringLiteral("select count(writefile('%1/MenuImages/'||cGuid||'.jpg', bgPic))"
                                                              " from KMK_Page where length(bgPic)>0;").arg(out));
            cli.push_back(t.nsecsElapsed() / 1e9);
            if (!ok) {
                std::fprintf(stderr, "picture_cache: sqlite3 failed\n");
                return 1;
            }
        }
        {
            // Fresh copies with their pictures: a run empties the columns.
            for (const auto& [from, to] : {std::pair{data, sys->DataDB()}, std::pair{menu, sys->MenuDB()}}) {
                // QFile::copy refuses to overwrite, so the old copy has to go first.
                QFile::remove(to);
                QFile::copy(from, to);
                QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            }
            sys->refreshDB();
            // Clears the pictures of the previous round, so the count below sees this round's
            // files alone. It runs before the clock starts.
            QDir(kova::Paths::caches()).removeRecursively();
            Receiver r;
            r.clock.start();
            (new ImageCaches(&r, sys))->initImageCaches();
            while (!r.done)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            ours.push_back(r.clock.nsecsElapsed() / 1e9);
            ourExtraction.push_back(r.extracted);
            // QDir::count includes "." and "..", hence the 2 taken off per folder: 2002 entries
            // mean 2000 pictures.
            const int files = int(QDir(kova::Paths::caches() + QStringLiteral("/ItemImages/SmallImages")).count()) - 2
                              + int(QDir(kova::Paths::caches() + QStringLiteral("/ItemImages/BigImages")).count()) - 2
                              + int(QDir(kova::Paths::caches() + QStringLiteral("/MenuImages")).count()) - 2;
            if (files != 2 * kDishes + kPages) {
                std::fprintf(stderr, "picture_cache: %d files written\n", files);
                return 1;
            }
        }
    }
    // Each median is taken on its own, so the extraction and whole-run figures may come from
    // different rounds.
    const double tc = median(cli), te = median(ourExtraction), tw = median(ours);
    std::printf("%d dishes (small and big), %d pages; %d rounds (medians)\n", kDishes, kPages, rounds);
    std::printf("sqlite3 writefile():      %.3f s\n", tc);
    std::printf("ImageCaches extraction:   %.3f s  (pages decoded, redrawn at 1024 x 748, re-encoded)\n", te);
    std::printf("ImageCaches whole run:    %.3f s  (with clearing the columns and compacting)\n", tw);
    // Above 1 means slower than the command-line tool: 3.0 s against 1.5 s prints 2.00.
    std::printf("time ratio extraction / sqlite3: %.2f\n", te / tc);
    std::printf("time ratio whole run / sqlite3:  %.2f\n", tw / tc);
    std::fflush(stdout);
    return 0;
}
