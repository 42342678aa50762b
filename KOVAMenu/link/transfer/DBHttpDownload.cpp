/*
 * Fetches one file over HTTP into a temporary part file, continues a part left by an earlier stop,
 * and hands the file over only after its length and its SQLite content have been checked. A
 * download passes through begin, onHead, onDone and onChecked in that order, and fail is the other
 * way out. The callbacks carry the value m_run had at their start and do nothing once it has moved
 * on. A small JSON record beside the part keeps the total size and validators of the reply it came
 * from, and a resume depends on it.
 */
#include "link/transfer/DBHttpDownload.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <sqlite3.h>

namespace {

// What a partial file came from, kept beside it: without it a part cannot be resumed safely.
struct PartOrigin {
    qint64 total = -1;
    QByteArray etag;
    QByteArray lastModified;
    // A total alone says nothing about the content, so one validator is needed as well. A reply
    // without a length is recorded with total -1 and cannot be resumed.
    bool valid() const { return total > 0 && (!etag.isEmpty() || !lastModified.isEmpty()); }
};

QString originPath(const QString& fileName) { return DBHttpDownload::tempPath(fileName) + QStringLiteral(".origin"); }

// A missing record, or one that does not parse, comes back with total -1 and no validators, which
// valid() rejects.
PartOrigin readOrigin(const QString& fileName)
{
    PartOrigin o;
    QFile f(originPath(fileName));
    if (!f.open(QIODevice::ReadOnly))
        return o;
    const QJsonObject j = QJsonDocument::fromJson(f.readAll()).object();
    o.total = qint64(j.value(QStringLiteral("total")).toDouble(-1));
    o.etag = j.value(QStringLiteral("etag")).toString().toLatin1();
    o.lastModified = j.value(QStringLiteral("lastModified")).toString().toLatin1();
    return o;
}

void writeOrigin(const QString& fileName, const PartOrigin& o)
{
    QJsonObject j;
    // JSON numbers are doubles, which hold whole byte counts exactly up to 2^53.
    j.insert(QStringLiteral("total"), double(o.total));
    j.insert(QStringLiteral("etag"), QString::fromLatin1(o.etag));
    j.insert(QStringLiteral("lastModified"), QString::fromLatin1(o.lastModified));
    QFile f(originPath(fileName));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QJsonDocument(j).toJson(QJsonDocument::Compact));
}

PartOrigin originOf(const kova::HttpResponse& head, qint64 total)
{
    PartOrigin o;
    o.total = total;
    o.etag = head.headers.value("etag");
    o.lastModified = head.headers.value("last-modified");
    return o;
}

// "bytes first-last/total" of a 206 reply.
bool parseContentRange(const QByteArray& value, qint64* first, qint64* total)
{
    QByteArray v = value.trimmed();
    if (!v.startsWith("bytes "))
        return false;
    v = v.mid(6);
    const int dash = v.indexOf('-');
    const int slash = v.indexOf('/');
    if (dash <= 0 || slash <= dash)
        return false;
    bool ok1 = false, ok2 = false;
    *first = v.left(dash).toLongLong(&ok1);
    *total = v.mid(slash + 1).toLongLong(&ok2);
    return ok1 && ok2;
}

// Gives -1 for a missing, malformed or negative length; onDone then refuses the file, as it could
// not tell whether it is whole.
qint64 contentLength(const kova::HttpResponse& head)
{
    bool ok = false;
    const qint64 n = head.headers.value("content-length").trimmed().toLongLong(&ok);
    return ok && n >= 0 ? n : -1;
}

} // namespace

DBHttpDownload::DBHttpDownload(QObject* parent) : QObject(parent) {}

DBHttpDownload::~DBHttpDownload()
{
    m_delegate = nullptr;
    stopDownload();
}

DBHttpDownload* DBHttpDownload::shareInstance()
{
    // The QPointer turns null when the application object deletes its child, so no dangling
    // pointer is handed out.
    static QPointer<DBHttpDownload> shared;
    if (!shared)
        shared = new DBHttpDownload(qApp);
    return shared;
}

QString DBHttpDownload::stagingFolder() { return kova::Paths::documents() + QStringLiteral("/DB"); }
QString DBHttpDownload::tempFolder() { return kova::Paths::documents() + QStringLiteral("/temp"); }
QString DBHttpDownload::stagedPath(const QString& fileName) { return stagingFolder() + QLatin1Char('/') + fileName; }
QString DBHttpDownload::tempPath(const QString& fileName) { return tempFolder() + QLatin1Char('/') + fileName + QStringLiteral(".temp"); }

void DBHttpDownload::download(const QString& fileName, DBHttpDownloadDelegate* withDelegate)
{
    // Must come before the name and the receiver change, so that the old call is cancelled while
    // the state still describes it.
    stopDownload();
    m_fileName = fileName;
    m_delegate = withDelegate;
    // Reset here and not in begin, because onDone calls begin again for its single fresh fetch.
    m_restarted = false;
    QDir().mkpath(stagingFolder());
    QDir().mkpath(tempFolder());
    begin(true);
}

void DBHttpDownload::begin(bool resume)
{
    ++m_run;
    m_status = 0;
    m_total = -1;
    m_offset = 0;
    const QString temp = tempPath(m_fileName);
    kova::HttpRequest request;
    request.url = QUrl(m_url);
    request.timeoutMs = TimeoutMs;
    const qint64 have = QFileInfo(temp).size();
    const PartOrigin origin = readOrigin(m_fileName);
    // With a total of 1000, a part of 400 bytes resumes at 400. A part of 1000 or more has nothing
    // left to ask for and starts over, and a missing part has size 0 and does the same.
    if (resume && have > 0 && origin.valid() && have < origin.total) {
        // Continue only from the same bytes: a changed file answers 200 with all of it.
        m_offset = have;
        request.headers.append({"If-Range", origin.etag.isEmpty() ? origin.lastModified : origin.etag});
    } else {
        // A part of unknown origin cannot be trusted.
        resume = false;
        clearTemp();
    }
    const quint64 run = m_run;
    // A head that belongs to an older run is refused with false, as onHead does for a reply it
    // cannot use.
    request.onHead = [this, run](const kova::HttpResponse& head) { return run == m_run ? onHead(head) : false; };
    m_call = kova::HttpClient::download(request, temp, resume, this, [this, run](const kova::HttpResponse& reply) {
        if (run == m_run)
            onDone(reply);
    });
    const QString name = m_fileName;
    connect(m_call, &kova::HttpCall::progress, this, [this, run, name](qint64 received, qint64 total) {
        if (run != m_run || !m_delegate || total <= 0)
            return;
        m_delegate->setProgress(this, name, float(double(received) / double(total)));
    });
}

bool DBHttpDownload::onHead(const kova::HttpResponse& head)
{
    // Decides from the head whether the body may go into the part file. A 206 must start at
    // m_offset and agree with the record in total and validator: a part of 400 out of 1000 accepts
    // "bytes 400-999/1000" but not "bytes 400-1199/1200".
    m_status = head.status;
    if (head.status == 206) {
        qint64 first = -1, total = -1;
        const PartOrigin was = readOrigin(m_fileName);
        const PartOrigin now = originOf(head, 0);
        const bool sameFile = parseContentRange(head.headers.value("content-range"), &first, &total) && first == m_offset
                              && total == was.total
                              && (was.etag.isEmpty() ? now.lastModified == was.lastModified : now.etag == was.etag);
        if (!sameFile) {
            // No HTTP status is negative, so onDone can tell this case from a server error.
            m_status = -1; // dropped, fetched again from the start in onDone
            return false;
        }
        m_total = total;
    } else if (head.status == 200) {
        m_offset = 0;
        m_total = contentLength(head);
        // Recorded before the body is complete, so that a stop halfway leaves a part that can be
        // resumed.
        writeOrigin(m_fileName, originOf(head, m_total));
    } else {
        return true; // an error status: the file is left alone and the end reports it
    }
    if (m_delegate)
        m_delegate->requestReceivedResponseHeaders(this, m_fileName, qMax<qint64>(0, m_total));
    return true;
}

void DBHttpDownload::onDone(const kova::HttpResponse& reply)
{
    m_call = nullptr;
    // 416 and 412 say that the requested range or condition no longer fits. They mean a changed
    // file only when a part was being continued; at offset 0 they are ordinary errors.
    if (m_status == -1 || ((m_status == 416 || m_status == 412) && m_offset > 0)) {
        // One fresh fetch per download: a file that keeps changing on the server would otherwise
        // loop here for ever.
        if (!m_restarted) {
            m_restarted = true;
            kova::log(QStringLiteral("%1: the server's file changed, fetching it again").arg(m_fileName));
            clearTemp();
            begin(false);
            return;
        }
        fail(true, QStringLiteral("the server's file changed again"));
        return;
    }
    if (!reply.ok()) {
        // A broken connection says nothing against the bytes already here, so the part is kept for
        // the next download.
        fail(false, reply.errorString);
        return;
    }
    if (m_status != 200 && m_status != 206) {
        fail(true, QStringLiteral("HTTP status %1").arg(m_status));
        return;
    }
    const QString temp = tempPath(m_fileName);
    const qint64 size = QFileInfo(temp).size();
    // The size is that of the joined file: 400 bytes kept plus 600 received must make 1000.
    if (m_total <= 0 || size != m_total) {
        fail(true, QStringLiteral("%1 of %2 bytes").arg(size).arg(m_total));
        return;
    }
    // The quick check reads the whole file: off the main thread.
    m_checking = true;
    // m_call is already null, so m_checking alone keeps isDownloading() true. The background work
    // uses only the path; self is tested back on the main thread, since the object may be gone by
    // then.
    const quint64 run = m_run;
    QPointer<DBHttpDownload> self(this);
    kova::runInBackground([self, run, temp] {
        QString why;
        const bool ok = isDatabaseFile(temp, &why);
        kova::runOnMain([self, run, ok, why] {
            if (self)
                self->onChecked(run, ok, why);
        });
    });
}

void DBHttpDownload::onChecked(quint64 run, bool ok, const QString& why)
{
    // A stop or a new download during the check makes its result stale, and the part stays where
    // it is.
    if (run != m_run)
        return;
    m_checking = false;
    if (!ok) {
        fail(true, why);
        return;
    }
    const QString staged = stagedPath(m_fileName);
    // QFile::rename does not overwrite, so an earlier download of the same name has to go first.
    QFile::remove(staged);
    if (!QFile::rename(tempPath(m_fileName), staged)) {
        fail(true, QStringLiteral("cannot move the file to %1").arg(staged));
        return;
    }
    QFile::remove(originPath(m_fileName));
    // Closes the run before the receiver is told, as fail does too.
    ++m_run;
    if (m_delegate)
        m_delegate->requestFinished(this, m_fileName);
}

void DBHttpDownload::fail(bool invalidFile, const QString& why)
{
    kova::log(QStringLiteral("下载失败 %1: %2").arg(m_fileName, why));
    m_checking = false;
    ++m_run;
    // A file that is not what the server published must not be resumed either.
    if (invalidFile)
        clearTemp();
    if (m_delegate)
        m_delegate->requestFailed(this, m_fileName, invalidFile);
}

void DBHttpDownload::clearTemp()
{
    QFile::remove(tempPath(m_fileName));
    QFile::remove(originPath(m_fileName));
}

void DBHttpDownload::stopDownload()
{
    // The number is raised and m_call cleared before cancel(), so whatever the call still reports
    // while being cancelled counts as stale.
    ++m_run;
    m_checking = false;
    if (m_call) {
        kova::HttpCall* call = m_call;
        m_call = nullptr;
        call->cancel();
    }
}

void DBHttpDownload::pauseDownloadWithTag(int tag)
{
    // Tag 0 stands for untagged, so passing 0 cancels nothing.
    if (m_tag != 0 && tag == m_tag) {
        m_delegate = nullptr;
        stopDownload();
    }
}

bool DBHttpDownload::moveStagedFiles(const QString& dataReplacement, const QString& menuReplacement)
{
    bool all = true;
    const QList<QPair<QString, QString>> files = {{QStringLiteral("KOVAData.db"), dataReplacement},
                                                  {QStringLiteral("KOVAMenu.db"), menuReplacement}};
    for (const auto& [name, replacement] : files) {
        const QString staged = stagedPath(name);
        // A file that was not downloaded is no failure; an update may bring only one of the two.
        if (!QFileInfo::exists(staged))
            continue;
        QFile::remove(replacement);
        if (!QFile::rename(staged, replacement)) {
            kova::log(QStringLiteral("移动文件失败 %1 -> %2").arg(staged, replacement));
            all = false;
        }
    }
    return all;
}

void DBHttpDownload::removeStagingFolders()
{
    QDir(tempFolder()).removeRecursively();
    QDir(stagingFolder()).removeRecursively();
}

bool DBHttpDownload::isDatabaseFile(const QString& path, QString* why)
{
    auto no = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return no(QStringLiteral("cannot read the file"));
    // The length of 16 is given because the header's closing zero byte belongs to the comparison.
    static const QByteArray magic("SQLite format 3\0", 16);
    if (f.read(16) != magic)
        return no(QStringLiteral("not an SQLite database"));
    f.close();
    sqlite3* db = nullptr;
    // Encoding keeps characters such as '?' and '#' part of the path. With immutable=1 SQLite
    // takes no locks and looks for no journal beside the file.
    const QByteArray uri = "file:" + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded).toUtf8() + "?immutable=1";
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and it must be closed; closing
        // null does nothing.
        sqlite3_close(db);
        return no(QStringLiteral("cannot open the database"));
    }
    sqlite3_stmt* stmt = nullptr;
    QString result;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK) {
        // A sound database gives the single row "ok". Otherwise the first row already names a
        // problem, so the rest are not read.
        if (sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        else
            result = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        result = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // The statement has to go first, because sqlite3_close refuses a connection that still has
    // one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (result != QLatin1String("ok"))
        return no(QStringLiteral("quick check: %1").arg(result));
    return true;
}
