/*
 * Copies the pictures stored in the dish and menu databases into files below the cache folder,
 * then sets the picture columns to NULL and vacuums the databases. A detached thread takes dishes,
 * menu pages and library pictures in that order; the page step empties the folder the library step
 * then adds to. Each step counts its rows first and lowers its own written flag when a file or row
 * is missed, and that flag decides whether its columns are cleared. Progress and the end are
 * posted to the object's own thread, where it finally deletes itself.
 */
#include "link/transfer/ImageCaches.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SafeFileName.h"
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMetaObject>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

// Writes the bytes as a whole: into a temporary name beside the file, then renamed over it,
// so a reader never sees half a picture. False (and nothing left behind) on any failure.
bool writeWhole(const QString& path, const char* bytes, qsizetype size, QString* why)
{
    const QByteArray target = QFile::encodeName(path);
    // Lies in the same folder as the target, so that the rename stays within one file system and
    // replaces the file in one step.
    const QByteArray temp = target + ".tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qsizetype done = 0;
    while (done < size) {
        // write may take less than it was offered: if 4096 of 10000 bytes go out, the next turn
        // offers the remaining 5904.
        const ssize_t n = ::write(fd, bytes + done, size_t(size - done));
        if (n < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are offered
            // again.
            if (errno == EINTR)
                continue;
            *why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            ::unlink(temp.constData());
            return false;
        }
        done += n;
    }
    // close can be the first call to report a failed write, so its result is checked before the
    // old file is replaced.
    if (::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* why) { return writeWhole(path, bytes.constData(), bytes.size(), why); }

// A picture that did not reach its file: its picture column is kept, and the log says why.
void noteUnwritten(bool& written, const QString& relative, const QString& why)
{
    // Nothing raises the flag again, so one failure counts for the whole step. The page workers
    // share their flag and call this with the mutex held.
    written = false;
    kova::log(QStringLiteral("图片写入失败 %1: %2").arg(relative, why));
}

// The rows "select count(*) from <fromWhere>" counts; 0 when the query fails.
int countRows(DBHelper* helper, const QString& fromWhere)
{
    // The text goes into the SQL as it is, so pass only fixed text, never a value from outside.
    DBResultSet rs = helper->queryData(QStringLiteral("select count(*) from ") + fromWhere);
    return rs.next() ? rs.intValue(0) : 0;
}

// Redraws a stored page at the page size and encodes it as JPEG. Bytes that Qt cannot decode give
// a white page, so the page still gets a file.
QByteArray pageJpeg(const QByteArray& stored)
{
    QImage image = QImage::fromData(stored);
    QImage page;
    if (image.isNull()) {
        page = QImage(ImageCaches::PageWidth, ImageCaches::PageHeight, QImage::Format_RGB32);
        page.fill(Qt::white);
    } else {
        page = KOVASystem::scaleFromImage(image, QSizeF(ImageCaches::PageWidth, ImageCaches::PageHeight));
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(page);
    return out;
}

} // namespace

ImageCaches::ImageCaches(InitImageCachesDelegate* delegate, KOVASystem* system) : _delegate(delegate), kvSystem(system)
{
    // If there is no shared system either, the run ends at once through finish().
    if (!kvSystem)
        kvSystem = KOVASystem::shared();
    m_cacheDir = cacheFolder();
}

ImageCaches::~ImageCaches() { _delegate = nullptr; }

// ---- the cache layout -------------------------------------------------------------------

QString ImageCaches::safeFileName(const QString& value) { return kova::safeFileName(value); }

QString ImageCaches::cacheFolder() { return kova::Paths::caches(); }
// The reading side of what initItemImageCaches writes: folder, safeFileName and extension must
// stay the same in both places.
QString ImageCaches::smallImagePath(const QString& cCode)
{
    return cacheFolder() + QStringLiteral("/ItemImages/SmallImages/") + safeFileName(cCode) + QStringLiteral(".jpg");
}
QString ImageCaches::bigImagePath(const QString& cCode)
{
    return cacheFolder() + QStringLiteral("/ItemImages/BigImages/") + safeFileName(cCode) + QStringLiteral(".jpg");
}
QString ImageCaches::menuImagePath(const QString& cGuid)
{
    return cacheFolder() + QStringLiteral("/MenuImages/") + safeFileName(cGuid) + QStringLiteral(".jpg");
}
// Shares its folder with the menu pages; only the extension keeps a page and a library picture
// with the same cGuid apart.
QString ImageCaches::menuResPath(const QString& cGuid)
{
    return cacheFolder() + QStringLiteral("/MenuImages/") + safeFileName(cGuid) + QStringLiteral(".png");
}
// The demo pictures are read from the bundle; the run below neither writes nor deletes them.
QString ImageCaches::demoSmallImagePath(const QString& cCode)
{
    return kova::Paths::bundleFile(QStringLiteral("DemoData/KOVAData/SmallImages/") + safeFileName(cCode) + QStringLiteral(".jpg"));
}
QString ImageCaches::demoBigImagePath(const QString& cCode)
{
    return kova::Paths::bundleFile(QStringLiteral("DemoData/KOVAData/BigImages/") + safeFileName(cCode) + QStringLiteral(".jpg"));
}
QString ImageCaches::demoMenuImagePath(const QString& cGuid)
{
    return kova::Paths::bundleFile(QStringLiteral("DemoData/KOVAMenu/MenuImages/") + safeFileName(cGuid) + QStringLiteral(".jpg"));
}
QString ImageCaches::demoMenuResPath(const QString& cGuid)
{
    return kova::Paths::bundleFile(QStringLiteral("DemoData/KOVAMenu/MenuImages/") + safeFileName(cGuid) + QStringLiteral(".png"));
}

// ---- the run ----------------------------------------------------------------------------

void ImageCaches::initImageCaches()
{
    // Tests and sets in one step, so two calls cannot both start a thread. An object serves for
    // one run.
    if (m_started.exchange(true))
        return;
    // Nobody joins this thread, and it uses the object until finish() has posted its event, so the
    // object must not be deleted earlier.
    std::thread([this] { initImageCachesInBackground(); }).detach();
}

bool ImageCaches::tableExists(DBHelper* helper, const QString& table)
{
    // sqlite_master lists views and indexes too, hence the type. The name is compared
    // case-sensitively.
    DBResultSet rs = helper->queryData(QStringLiteral("select count(*) from sqlite_master where type=? and name=?"),
                                       {QStringLiteral("table"), table});
    return rs.next() && rs.intValue(0) > 0;
}

namespace {
// One builder at a time in the process: two at once would delete each other's folders and
// could clear picture columns of a file the other never extracted.
std::mutex& runLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

void ImageCaches::initImageCachesInBackground()
{
    m_started = true;
    // Held until the function returns, so the clearing and vacuuming below are covered as well as
    // the extraction.
    const std::lock_guard<std::mutex> oneAtATime(runLock());
    if (!kvSystem) {
        finish();
        return;
    }
    initItemImageCaches();
    initMenuImageCaches();
    initMenuRes();
    // No picture was found in either database, so both stay untouched and only the end is
    // reported.
    if (m_iMenuCount + m_iMenuResCount + m_iItemCount <= 0) {
        finish();
        return;
    }
    m_info = QStringLiteral("等待完成...");
    freshView();

    if (m_iMenuCount + m_iMenuResCount > 0) {
        DBHelper* menu = kvSystem->getMenuHelper();
        const bool pages = tableExists(menu, QStringLiteral("KMK_Page"));
        // A flag speaks for its whole table: if one of 200 pages could not be written, all 200
        // keep their bgPic and the next run extracts them again.
        bool cleared = false;
        // A picture whose file could not be written stays in the database for the next run.
        if (pages && m_pagesWritten) {
            menu->execSql(QStringLiteral("update KMK_Page set bgPic=NULL"));
            // bgPicComplete is touched only when the menu data reports version 2.
            if (kvSystem->checkMenuDataVersion() == 2)
                menu->execSql(QStringLiteral("update KMK_Page set bgPicComplete=NULL"));
            cleared = true;
        }
        if (m_resWritten && tableExists(menu, QStringLiteral("KMK_ImgLibrary"))) {
            menu->execSql(QStringLiteral("update KMK_ImgLibrary set ImgLibPic=NULL"));
            cleared = true;
        }
        // Setting a column to NULL only frees pages inside an SQLite file; vacuuming gives the
        // space back. It rewrites the whole file, so it runs once for both tables.
        if (cleared)
            menu->vacuum();
    }
    if (m_iItemCount > 0 && m_itemsWritten) {
        DBHelper* data = kvSystem->getDataHelper();
        if (tableExists(data, QStringLiteral("KVB_ItemPic"))) {
            // The pictures were read through ItemView, but the clearing has to go to the table
            // that holds them.
            data->execSql(QStringLiteral("update KVB_ItemPic set bPic1=NULL,bPic2=NULL"));
            data->vacuum();
        }
    }
    finish();
}

void ImageCaches::initItemImageCaches()
{
    DBHelper* data = kvSystem->getDataHelper();
    if (!tableExists(data, QStringLiteral("KVB_Item")))
        return;
    // A file without the dish view (an initial or damaged file) has no pictures to give.
    {
        // tableExists looks for tables only, so the view needs its own query. The braces end the
        // result set before the index is created.
        DBResultSet rs = data->queryData(QStringLiteral("select count(*) from sqlite_master where type=? and name=?"),
                                         {QStringLiteral("view"), QStringLiteral("ItemView")});
        if (!rs.next() || rs.intValue(0) <= 0)
            return;
    }
    // Without an index the view's join makes SQLite build a covering index of every
    // picture for each query; a plain index on the join column makes it a lookup.
    if (tableExists(data, QStringLiteral("KVB_ItemPic")))
        data->execUpdata(QStringLiteral("create index if not exists KVB_ItemPic_cItemID on KVB_ItemPic (cItemID)"));
    // One picture is enough for a row to count. The length of NULL is NULL, which fails the test
    // just as 0 does.
    const QString where = QStringLiteral(" where length(bSmallPic)>0 or length(bBigPic)>0");
    m_iCount = countRows(data, QStringLiteral("ItemView") + where);
    // m_iCount is reused by the later steps, so the dish count is kept apart for the decision at
    // the end of the run.
    m_iItemCount = m_iCount;
    // Leaves before the folder is emptied: after an earlier run has cleared the columns, the files
    // in the cache are the only copies left.
    if (m_iCount <= 0)
        return;
    const QString root = m_cacheDir + QStringLiteral("/ItemImages");
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/BigImages"));
    QDir().mkpath(root + QStringLiteral("/SmallImages"));
    m_iProgress = 0;
    DBResultSet rs = data->queryData(QStringLiteral("select cCode, bSmallPic, bBigPic from ItemView") + where);
    while (rs.next()) {
        // Counts rows read, whether or not their files could be written; failures show only in
        // m_itemsWritten.
        ++m_iProgress;
        const QString name = safeFileName(rs.stringValue(0)) + QStringLiteral(".jpg");
        QString why;
        {
            // The inner braces release the small picture before the big one is loaded. An empty
            // picture is passed over and does not count as a failure.
            const QByteArray small = rs.dataValue(1);
            if (!small.isEmpty() && !writeWhole(root + QStringLiteral("/SmallImages/") + name, small, &why))
                noteUnwritten(m_itemsWritten, QStringLiteral("SmallImages/") + name, why);
        }
        {
            const QByteArray big = rs.dataValue(2);
            if (!big.isEmpty() && !writeWhole(root + QStringLiteral("/BigImages/") + name, big, &why))
                noteUnwritten(m_itemsWritten, QStringLiteral("BigImages/") + name, why);
        }
        m_info = QStringLiteral("菜品档案处理中(%1/%2 )").arg(m_iProgress).arg(m_iCount);
        freshView();
    }
    // Rows the count saw but the read did not reach (a failing read) were not written.
    if (m_iProgress < m_iCount)
        m_itemsWritten = false;
}

void ImageCaches::initMenuImageCaches()
{
    DBHelper* menu = kvSystem->getMenuHelper();
    if (!tableExists(menu, QStringLiteral("KMK_Page")))
        return;
    const QString where = QStringLiteral(" where length(bgPic)>0");
    m_iCount = countRows(menu, QStringLiteral("KMK_Page") + where);
    m_iMenuCount = m_iCount;
    // As with the dishes, files from an earlier run must survive when the database has no pages
    // left to give.
    if (m_iCount <= 0)
        return;
    const QString root = m_cacheDir + QStringLiteral("/MenuImages");
    // Removes the library's .png files in this folder as well, so initMenuRes has to come after
    // this step.
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    m_iProgress = 0;
    // Decoding, redrawing and encoding a page is the costly part: a few workers do it while
    // this thread reads the rows in order. At most a few pages are held in memory at a time.
    struct Page {
        QString name;
        QByteArray picture;
    };
    // Guards the queue and reading, and while the workers run also m_iProgress, m_info and
    // m_pagesWritten.
    std::mutex mutex;
    // Serves both sides: workers wait for a page, the reader waits for room. notify_all is used
    // because waking a single thread could pick one that still cannot go on.
    std::condition_variable changed;
    std::deque<Page> queue;
    bool reading = true;
    const int workers = qBound(1, QThread::idealThreadCount(), 8);
    // Four workers allow 8 waiting pages; with one in each worker's hands and one held by the
    // reader, at most 13 are in memory.
    const size_t capacity = size_t(workers) * 2;
    std::vector<std::thread> pool;
    for (int i = 0; i < workers; ++i) {
        pool.emplace_back([&] {
            for (;;) {
                Page page;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    changed.wait(lock, [&] { return !queue.empty() || !reading; });
                    // Reached with an empty queue only once reading has ended, so pages queued
                    // before the end are still worked off.
                    if (queue.empty())
                        return;
                    page = std::move(queue.front());
                    queue.pop_front();
                }
                changed.notify_all();
                QString why;
                // Encoding and writing run without the lock; holding it here would make the
                // workers take turns.
                const bool written = writeWhole(root + QLatin1Char('/') + page.name, pageJpeg(page.picture), &why);
                // Taken again for the flag and the counters, and held through freshView, which
                // reads m_info and the progress.
                std::lock_guard<std::mutex> lock(mutex);
                if (!written)
                    noteUnwritten(m_pagesWritten, QStringLiteral("MenuImages/") + page.name, why);
                ++m_iProgress;
                m_info = QStringLiteral("菜谱档案处理中(%1/%2 )").arg(m_iProgress).arg(m_iCount);
                freshView();
            }
        });
    }
    // The reader keeps its own count, because m_iProgress belongs to the workers and lags behind.
    int read = 0;
    {
        DBResultSet rs = menu->queryData(QStringLiteral("select cGuid, bgPic from KMK_Page") + where);
        while (rs.next()) {
            Page page{safeFileName(rs.stringValue(0)) + QStringLiteral(".jpg"), rs.dataValue(1)};
            ++read;
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return queue.size() < capacity; });
            queue.push_back(std::move(page));
            lock.unlock();
            changed.notify_all();
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Changed under the lock: otherwise a worker could test the condition, miss the
        // notification that follows and sleep for ever, and the join below would never return.
        reading = false;
    }
    changed.notify_all();
    // The workers use this function's local variables by reference, so all must have ended before
    // it returns.
    for (std::thread& t : pool)
        t.join();
    // A read that broke off early leaves pages without files, so the column must not be cleared.
    if (read < m_iCount)
        m_pagesWritten = false;
}

void ImageCaches::initMenuRes()
{
    DBHelper* menu = kvSystem->getMenuHelper();
    if (!tableExists(menu, QStringLiteral("KMK_ImgLibrary")))
        return;
    const QString where = QStringLiteral(" where length(ImgLibPic)>0");
    m_iCount = countRows(menu, QStringLiteral("KMK_ImgLibrary") + where);
    m_iMenuResCount = m_iCount;
    if (m_iCount <= 0)
        return;
    // Not emptied: the page step did that when pages brought pictures.
    const QString root = m_cacheDir + QStringLiteral("/MenuImages");
    // The folder may not exist yet, since the page step returns before creating it when there are
    // no pages.
    QDir().mkpath(root);
    m_iProgress = 0;
    DBResultSet rs = menu->queryData(QStringLiteral("select cGuid, ImgLibPic from KMK_ImgLibrary") + where);
    while (rs.next()) {
        ++m_iProgress;
        const QString name = safeFileName(rs.stringValue(0)) + QStringLiteral(".png");
        QString why;
        // The stored bytes are written unchanged, unlike the pages, which are redrawn and encoded
        // anew.
        if (!writeWhole(root + QLatin1Char('/') + name, rs.dataValue(1), &why))
            noteUnwritten(m_resWritten, QStringLiteral("MenuImages/") + name, why);
        m_info = QStringLiteral("菜谱素材处理中(%1/%2 )").arg(m_iProgress).arg(m_iCount);
        freshView();
    }
    if (m_iProgress < m_iCount)
        m_resWritten = false;
}

// ---- reports ----------------------------------------------------------------------------

void ImageCaches::freshView()
{
    // Copied now, because the posted call runs later, when m_info may already hold the next text.
    const QString text = m_info;
    // The closing report reuses the last counters; with nothing counted it reads as done.
    const float fraction = m_iCount > 0 ? float(m_iProgress) / float(m_iCount) : 1.0f;
    // Queued to the object's own thread, so that the receiver is never called from the builder or
    // its workers. With 3 of 12 done it is told 0.25.
    QMetaObject::invokeMethod(
        this,
        [this, text, fraction] {
            if (_delegate)
                _delegate->ImageCaches(text, fraction);
        },
        Qt::QueuedConnection);
}

void ImageCaches::finish()
{
    // Qt delivers events posted to one object in order, so the end arrives after the progress
    // reports queued before it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            InitImageCachesDelegate* receiver = _delegate;
            // Cleared before the call, so the receiver hears nothing after the end.
            _delegate = nullptr;
            if (receiver)
                receiver->ImageCachesFinish();
            // Runs with or without a receiver. Deletion is deferred because this code is still
            // running in an event of the same object.
            deleteLater();
        },
        Qt::QueuedConnection);
}
