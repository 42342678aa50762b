#pragma once
#include <QString>

class DBHttpDownload;

// What a downloader tells its receiver, on the main thread. After stopDownload (or once
// the receiver is detached) nothing more is told.
class DBHttpDownloadDelegate {
public:
    virtual ~DBHttpDownloadDelegate() = default;
    // The reply head arrived: the file's whole size in bytes (0 when the server announced
    // none). The receiver may stop the downloader from here.
    virtual void requestReceivedResponseHeaders(DBHttpDownload* download, const QString& fileName, qint64 size)
    {
        (void)download;
        (void)fileName;
        (void)size;
    }
    // The fraction of the whole file that is here, 0 to 1.
    virtual void setProgress(DBHttpDownload* download, const QString& fileName, float progress)
    {
        (void)download;
        (void)fileName;
        (void)progress;
    }
    // The file arrived whole, passed its checks and waits in "DB/<name>".
    virtual void requestFinished(DBHttpDownload* download, const QString& fileName)
    {
        (void)download;
        (void)fileName;
    }
    // The download failed: the network (or a time-out), or a file that is not a whole
    // database (invalidFile; its staging files are gone already).
    virtual void requestFailed(DBHttpDownload* download, const QString& fileName, bool invalidFile)
    {
        (void)download;
        (void)fileName;
        (void)invalidFile;
    }
};
