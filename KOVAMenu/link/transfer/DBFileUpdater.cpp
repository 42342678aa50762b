/*
 * Works through a queue of database files: fetchNext starts each download, recordHead stores the
 * size that progressText shows, then moveStaged and swapIn install the results. rebuildPictures
 * starts image cache builders, which detach can later cut off. The last file name and its size
 * pass from recordHead to progressText through the user defaults. makeDownloader must run before
 * fetchNext, which relies on a downloader being there.
 */
#include "link/transfer/DBFileUpdater.h"
#include "system/ServerEndpoints.h"
#include "system/KOVASystem.h"
#include "link/transfer/ImageCaches.h"
#include "platform/UserDefaults.h"
#include <QFile>

namespace {

// Names the file recorded last, which leads progressText to the matching length entry.
const QString kFileNameKey = QStringLiteral("fileName");

QString lengthKey(const QString& fileName) { return fileName + QStringLiteral("_Length"); }

} // namespace

DBFileUpdater::DBFileUpdater() = default;
DBFileUpdater::~DBFileUpdater() = default;

// An earlier downloader is destroyed by this assignment.
void DBFileUpdater::makeDownloader() { m_download = std::make_unique<DBHttpDownload>(); }

// Leaves the delegate attached, unlike detach, and does nothing before makeDownloader.
void DBFileUpdater::stop()
{
    if (m_download)
        m_download->stopDownload();
}

void DBFileUpdater::detach()
{
    if (m_download) {
        // The receiver is cut off before the stop, so that stopping does not report to it.
        m_download->detachDelegate();
        m_download->stopDownload();
    }
    for (const QPointer<::ImageCaches>& caches : std::as_const(m_imageCaches))
        if (caches)
            caches->setDelegate(nullptr);
}

// False means the queue is empty; true means only that a download was started.
bool DBFileUpdater::fetchNext(KOVASystem* system, DBHttpDownloadDelegate* receiver)
{
    if (m_files.isEmpty())
        return false;
    const QString name = m_files.first();
    m_url = ServerEndpoints::databaseFile(system->r_ServerIP(), name).toString();
    m_download->setUrl(m_url);
    m_download->download(name, receiver);
    m_files.removeFirst();
    return true;
}

// With kilo at 1024, a size of 5242880 is stored as 5.0 and returns true; 10239 falls just short
// of the limit of 10 and returns false.
bool DBFileUpdater::recordHead(const QString& fileName, qint64 size, double kilo)
{
    kova::UserDefaults& defaults = kova::UserDefaults::standard();
    defaults.setValue(lengthKey(fileName), float(double(size) / (kilo * kilo)));
    defaults.setValue(kFileNameKey, fileName);
    defaults.synchronize();
    return double(size) / kilo >= 10;
}

QString DBFileUpdater::progressText(float progress)
{
    const kova::UserDefaults& defaults = kova::UserDefaults::standard();
    const QString stored = defaults.stringForKey(kFileNameKey);
    const QString size = QString::asprintf("%1.2f", defaults.value(lengthKey(stored)).toDouble()) + QStringLiteral("MB");
    const QString pattern = stored == QLatin1String("KOVAData.db") ? QStringLiteral("菜品档案下载中[%1]  %2%")
                                                                  : QStringLiteral("菜品图片下载中[%1]  %2%");
    // Both arguments go in at once and the last percent sign stays literal: 0.42 with 5.0 stored
    // shows "5.00MB" and "42%".
    return pattern.arg(size, QString::asprintf("%.0f", double(progress) * 100.0));
}

// Adding a half rounds to the nearest step: 0.4567 gives 457. An overshoot such as 1.2 is held at
// 1000.
int DBFileUpdater::progressValue(float progress) { return qBound(0, int(progress * 1000.0f + 0.5f), 1000); }

QString DBFileUpdater::tooSmallText(const QString& fileName)
{
    return QStringLiteral("下载档案%1失败,文件大小为0KB.").arg(fileName);
}

// The file name appears only in the invalid-file text.
QString DBFileUpdater::failedText(const QString& fileName, bool invalidFile)
{
    return invalidFile ? QStringLiteral("下载档案%1失败,文件不完整或不是有效的数据库文件.").arg(fileName)
                       : QStringLiteral("下载档案失败,请检查网络连接状态。");
}

QString DBFileUpdater::swapFailedText() { return QStringLiteral("档案更新失败,数据库文件无法替换."); }

bool DBFileUpdater::moveStaged(KOVASystem* system)
{
    // Staged as the system object's replacement files: UpdateDB swaps each in atomically
    // with its connection closed, instead of deleting a file that is still open.
    return DBHttpDownload::moveStagedFiles(system->DataDB_Update(), system->MenuDB_Update());
}

bool DBFileUpdater::swapIn(KOVASystem* system, bool moved)
{
    // Both staged or neither goes in: a half-staged run only reopens the old files.
    if (!moved) {
        QFile::remove(system->DataDB_Update());
        QFile::remove(system->MenuDB_Update());
    }
    // UpdateDB stands first so that it runs even when moved is false; with the operands exchanged,
    // the old files would not be reopened.
    const bool swapped = system->UpdateDB() && moved;
    if (!swapped) {
        // After a failure no staged file is left for a later UpdateDB to pick up.
        QFile::remove(system->DataDB_Update());
        QFile::remove(system->MenuDB_Update());
    }
    return swapped;
}

void DBFileUpdater::removeStaging() { DBHttpDownload::removeStagingFolders(); }

void DBFileUpdater::rebuildPictures(InitImageCachesDelegate* receiver, KOVASystem* system)
{
    auto* caches = new ::ImageCaches(receiver, system);
    // Only a QPointer is kept, so this class does not own the builder. It is listed before its
    // work starts, so that detach can already reach it.
    m_imageCaches.append(caches);
    caches->initImageCaches();
}

void DBFileUpdater::picturesDone()
{
    // Only the builders already gone are forgotten: one still running stays detachable.
    m_imageCaches.removeIf([](const QPointer<::ImageCaches>& caches) { return caches.isNull(); });
}
