#pragma once
#include "link/transfer/DBHttpDownload.h"
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class KOVASystem;
class ImageCaches;
class InitImageCachesDelegate;

// The steps both database update screens (DB_Update, ZzDbUpDate) take: fetch the listed
// files one after another from the server, move them to the replacement paths, swap them in
// and rebuild the picture cache. The screens keep their own presentation and their endings.
class DBFileUpdater {
public:
    DBFileUpdater();
    ~DBFileUpdater();

    // The files still to fetch, first one next.
    const QStringList& files() const { return m_files; }
    void setFiles(const QStringList& files) { m_files = files; }
    void clearFiles() { m_files.clear(); }
    void appendFile(const QString& name) { m_files.append(name); }

    DBHttpDownload* downloader() const { return m_download.get(); }
    // The address of the file fetched last.
    QString url() const { return m_url; }

    void makeDownloader();
    // Stops a running download; the staging files stay for a resume.
    void stop();
    // Nothing reaches the receivers any more: downloader and picture cache.
    void detach();

    // Starts the next listed file at the system's server, told to the receiver; false when
    // the list is done.
    bool fetchNext(KOVASystem* system, DBHttpDownloadDelegate* receiver);

    // Keeps the announced size in megabytes of kilo * kilo bytes for progressText. False when
    // the file is under 10 kilo bytes: no database is that small.
    static bool recordHead(const QString& fileName, qint64 size, double kilo);
    // "菜品档案下载中[…MB]  …%" or the pictures' twin, for the file the last head named.
    static QString progressText(float progress);
    // A fraction 0 to 1 as a progress bar value of 0 to 1000.
    static int progressValue(float progress);

    static QString tooSmallText(const QString& fileName);
    static QString failedText(const QString& fileName, bool invalidFile);
    static QString swapFailedText();

    // Moves the complete downloads to the system's replacement paths; false when one failed.
    static bool moveStaged(KOVASystem* system);
    // Swaps the replacement files in, both or neither (moved: both were staged); on failure
    // the replacement files are deleted. KOVASystem::lastUpdateSwapped tells whether a live
    // file changed all the same.
    static bool swapIn(KOVASystem* system, bool moved);
    // Drops every partial and complete download.
    static void removeStaging();

    // Starts the picture cache's rebuild, reporting to the receiver.
    void rebuildPictures(InitImageCachesDelegate* receiver, KOVASystem* system);
    // A rebuild has ended (its builder deletes itself right after).
    void picturesDone();

private:
    QStringList m_files;
    std::unique_ptr<DBHttpDownload> m_download;
    QString m_url;
    QList<QPointer<::ImageCaches>> m_imageCaches; // every builder started, until gone
};
