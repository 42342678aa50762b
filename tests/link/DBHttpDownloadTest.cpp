// The downloader against the simulator: whole files, resumed parts, changed files, and files
// that are cut off or are no database.
#include "support/UpdateTestSupport.h"
#include "link/transfer/DBHttpDownload.h"

using namespace kova::test;

namespace {

// Keeps what the delegate calls report. Failures and successes go into lists, so a second end for
// one download would show up as an extra entry.
struct Receiver : DBHttpDownloadDelegate {
    void requestReceivedResponseHeaders(DBHttpDownload*, const QString&, qint64 size) override { sizes << size; }
    void setProgress(DBHttpDownload*, const QString&, float progress) override { last = progress; ++progressReports; }
    void requestFinished(DBHttpDownload*, const QString& fileName) override { finished << fileName; }
    void requestFailed(DBHttpDownload*, const QString& fileName, bool invalidFile) override
    {
        failed << fileName;
        invalid = invalidFile;
    }
    // Stays true once set, so every fetch needs a fresh Receiver. A used one would end the wait in
    // fetch() at once.
    bool ended() const { return !finished.isEmpty() || !failed.isEmpty(); }
    QList<qint64> sizes;
    QStringList finished, failed;
    bool invalid = false;
    float last = 0;
    int progressReports = 0;
};

class DBHttpDownloadTest : public UpdateTest {
protected:
    // Takes the address from the running simulator, so startServer() has to come first. It returns
    // without waiting for the transfer; fetch() adds the wait.
    void start(Receiver& r, const QString& name = QStringLiteral("KOVAData.db"))
    {
        loader.setUrl(QStringLiteral("http://%1:9000/db/%2").arg(server->options().address, name));
        loader.download(name, &r);
    }
    void fetch(Receiver& r, const QString& name = QStringLiteral("KOVAData.db"))
    {
        start(r, name);
        ASSERT_TRUE(spinUntil([&] { return r.ended(); }));
    }
    // A first run that the server cuts off after so many bytes, leaving its part behind.
    void cutOffRun(Receiver& first, qint64 after)
    {
        startServer();
        server->faults().http = possim::Faults::Http::CutOff;
        server->faults().cutOffAfter = after;
        // Only one request is spoilt, so the second fetch of a test meets a server that answers
        // normally.
        server->faults().httpFaultsLeft = 1;
        fetch(first);
        ASSERT_EQ(first.failed.size(), 1);
    }
    QByteArray stagedHash() const { return fileHash(DBHttpDownload::stagedPath(QStringLiteral("KOVAData.db"))); }
    QByteArray servedHash() const { return fileHash(served(QStringLiteral("KOVAData.db"))); }
    // Requests of the file answered with this status, read from the simulator's exchange log.
    int answered(int status, const QString& name = QStringLiteral("KOVAData.db")) const
    {
        // Searches each log line for text such as "/db/KOVAData.db -> 206". The log covers the
        // whole life of the server, so a cut-off first run counts too.
        int n = 0;
        for (const QString& line : server->exchangeLog())
            n += line.contains(QStringLiteral("/db/") + name + QStringLiteral(" -> %1").arg(status)) ? 1 : 0;
        return n;
    }
    DBHttpDownload loader;
};

TEST_F(DBHttpDownloadTest, WholeFileIsStagedByteForByte)
{
    startServer();
    Receiver r;
    fetch(r);
    ASSERT_EQ(r.finished, QStringList{QStringLiteral("KOVAData.db")});
    // Exactly one entry is expected: the size is announced once per download, not with every
    // block.
    EXPECT_EQ(r.sizes, QList<qint64>{QFileInfo(served(QStringLiteral("KOVAData.db"))).size()});
    EXPECT_FLOAT_EQ(r.last, 1.0f);
    EXPECT_EQ(stagedHash(), servedHash());
    EXPECT_FALSE(QFileInfo::exists(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db"))));
}

TEST_F(DBHttpDownloadTest, CutOffDownloadResumesFromItsPart)
{
    Receiver first;
    // An ASSERT inside a helper only leaves the helper. This wrapper ends the test as well, so
    // nothing below runs without a part on disk.
    ASSERT_NO_FATAL_FAILURE(cutOffRun(first, 1000000));
    // A broken connection is not a bad file. The flag stays false and the part is kept for the
    // next run.
    EXPECT_FALSE(first.invalid);
    const qint64 part = QFileInfo(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db"))).size();
    EXPECT_GT(part, 0);

    Receiver second;
    fetch(second);
    ASSERT_EQ(second.finished.size(), 1) << logs->lines().join('\n').toStdString();
    // One 206 shows that the second run asked for a range. The equal hashes below show that the
    // two pieces were joined at the right byte.
    EXPECT_EQ(answered(206), 1);
    // The size shown is the whole file's, not the remainder's.
    EXPECT_EQ(second.sizes, QList<qint64>{QFileInfo(served(QStringLiteral("KOVAData.db"))).size()});
    EXPECT_EQ(stagedHash(), servedHash());
}

TEST_F(DBHttpDownloadTest, FileChangedOnTheServerBetweenRunsIsFetchedAgain)
{
    Receiver first;
    ASSERT_NO_FATAL_FAILURE(cutOffRun(first, 1000000));
    const QByteArray before = servedHash();
    server->state().setDish(QStringLiteral("100101"), 99.5, false, false, false, 0);
    ASSERT_TRUE(server->state().publishSnapshot(true, false));
    // Without this check the test could pass on an unchanged file and prove nothing.
    ASSERT_NE(servedHash(), before);

    Receiver second;
    fetch(second);
    ASSERT_EQ(second.finished.size(), 1) << logs->lines().join('\n').toStdString();
    // No partial answer was used, so old and new bytes cannot have been mixed in one file.
    EXPECT_EQ(answered(206), 0);
    EXPECT_EQ(stagedHash(), servedHash());
}

// The server answers the range, but for a file of another length than the part began with:
// the part is dropped and the file fetched again from the start.
TEST_F(DBHttpDownloadTest, RangeOfAnotherFileIsNotAppended)
{
    Receiver first;
    ASSERT_NO_FATAL_FAILURE(cutOffRun(first, 700000));
    // The part has a companion file that records which file it began with, including its full
    // length under "total".
    const QString origin = DBHttpDownload::tempPath(QStringLiteral("KOVAData.db")) + QStringLiteral(".origin");
    QByteArray meta = fileBytes(origin);
    ASSERT_FALSE(meta.isEmpty());
    const qint64 total = QFileInfo(served(QStringLiteral("KOVAData.db"))).size();
    // Moves the recorded length by 4096, so a served file of 1000000 bytes would be noted as
    // 1004096. The part itself is left alone.
    meta.replace("\"total\":" + QByteArray::number(total), "\"total\":" + QByteArray::number(total + 4096));
    QFile out(origin);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(meta);
    out.close();

    Receiver second;
    fetch(second);
    ASSERT_EQ(second.finished.size(), 1);
    // The exchange is a 200 that was cut off, a 206 whose length disagrees with the record, and a
    // 200 for the whole file. That makes one 206 and two 200.
    EXPECT_EQ(answered(206), 1);
    EXPECT_EQ(answered(200), 2);
    EXPECT_EQ(stagedHash(), servedHash());
}

TEST_F(DBHttpDownloadTest, RangeIgnoredByTheServerRewritesThePart)
{
    Receiver first;
    ASSERT_NO_FATAL_FAILURE(cutOffRun(first, 500000));
    server->faults().clear();
    // The whole file comes back although a range was asked for. Appending it to the 500000-byte
    // attempt would repeat the beginning, which the hash comparison would reveal.
    server->faults().http = possim::Faults::Http::IgnoreRange;
    Receiver second;
    fetch(second);
    ASSERT_EQ(second.finished.size(), 1);
    EXPECT_EQ(stagedHash(), servedHash());
}

TEST_F(DBHttpDownloadTest, PartOfUnknownOriginIsNotResumed)
{
    startServer();
    // No download has run yet in this test, so the folder for parts may not exist.
    QDir().mkpath(DBHttpDownload::tempFolder());
    QFile junk(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Filler without a companion origin record. Were it resumed, the staged file would begin with
    // 4096 x characters.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    Receiver r;
    fetch(r);
    ASSERT_EQ(r.finished.size(), 1);
    EXPECT_EQ(answered(206), 0);
    EXPECT_EQ(stagedHash(), servedHash());
}

// Files that arrive whole by their length but are not a database are refused and dropped.
TEST_F(DBHttpDownloadTest, FilesThatAreNoDatabaseAreRefused)
{
    // Hides the fixture's served() within this test. The simulator is pointed at this folder
    // instead of its usual one.
    QTemporaryDir served;
    const QByteArray real = fileBytes(kova::Paths::bundleFile(QStringLiteral("possim/KOVAData.db")));
    // Guarantees that the damaged range, bytes 40000 to 79999, lies inside the file.
    ASSERT_GT(real.size(), 100000);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray damaged = real;
    // Overwrites the middle and keeps the length and the first 40000 bytes, so neither a size
    // check nor a look at the file's start is enough to refuse it.
    for (int i = 40000; i < 80000; ++i)
        damaged[i] = char(i * 7);
    const QList<Case> cases = {
        {"html page", QByteArray("<html>") + QByteArray(20000, 'a') + "</html>"},
        {"front half of the file", real.left(real.size() / 2)},
        {"damaged pages", damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile out(served.filePath(QStringLiteral("KOVAData.db")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        // The previous simulator is destroyed before the next one starts, so two do not run side
        // by side on port 9000.
        server.reset();
        startServer(served.path());
        Receiver r;
        fetch(r);
        EXPECT_EQ(r.failed.size(), 1);
        // Sets this failure apart from a broken connection. The bytes arrived in full, so resuming
        // could not help, and the part must go too.
        EXPECT_TRUE(r.invalid);
        EXPECT_FALSE(QFileInfo::exists(DBHttpDownload::stagedPath(QStringLiteral("KOVAData.db"))));
        EXPECT_FALSE(QFileInfo::exists(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db"))));
    }
}

TEST_F(DBHttpDownloadTest, ErrorStatusWithABodyIsRefused)
{
    startServer();
    for (auto fault : {possim::Faults::Http::Http404, possim::Faults::Http::NotDatabase}) {
        server->faults().http = fault;
        // A new Receiver for each fault, since the lists of the last round would count as an end.
        Receiver r;
        fetch(r);
        EXPECT_EQ(r.failed.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(DBHttpDownload::stagedPath(QStringLiteral("KOVAData.db"))));
    }
}

TEST_F(DBHttpDownloadTest, StallEndsAfterTheTimeOut)
{
    startServer();
    server->faults().http = possim::Faults::Http::Stall;
    server->faults().cutOffAfter = 200000;
    Receiver r;
    start(r);
    // Waits for the response headers first, so the time-out is measured on a transfer that is
    // under way.
    ASSERT_TRUE(spinUntil([&] { return !r.sizes.isEmpty(); }));
    // Real time passes here while the manual clock stands still, so bytes sent before the stall
    // can arrive.
    spinBriefly(200);
    EXPECT_FALSE(r.ended());
    // Stops 100 ms short of the limit; the next step of 200 ms goes 100 ms past it.
    clock->advance(DBHttpDownload::TimeoutMs - 100);
    EXPECT_FALSE(r.ended());
    clock->advance(200);
    ASSERT_TRUE(spinUntil([&] { return r.ended(); }));
    EXPECT_EQ(r.failed.size(), 1);
    EXPECT_FALSE(r.invalid);
}

TEST_F(DBHttpDownloadTest, StoppedDownloadReportsNothingMore)
{
    startServer();
    // Slows the transfer, so there is time to stop it between the first progress report and the
    // end.
    server->faults().throttleBytesPerSecond = 200000;
    Receiver r;
    start(r);
    ASSERT_TRUE(spinUntil([&] { return r.progressReports > 0; }));
    loader.stopDownload();
    // Counted after the stop, so reports made before it do not matter.
    const int reports = r.progressReports;
    spinBriefly(300);
    EXPECT_EQ(r.progressReports, reports);
    EXPECT_FALSE(r.ended());
    // Stopping keeps the bytes received so far on disk.
    EXPECT_GT(QFileInfo(DBHttpDownload::tempPath(QStringLiteral("KOVAData.db"))).size(), 0);
}

} // namespace
