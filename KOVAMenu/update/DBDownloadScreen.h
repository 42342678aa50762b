#pragma once
#include "ui/base/BaseViewController.h"
#include "link/transfer/DBFileUpdater.h"
#include "link/transfer/InitImageCachesDelegate.h"
#include <QStringList>

// What the manual and the automatic database update screens share: the files to fetch and
// their steps, the progress text and value, the downloader's answers turned into the next
// fetch, the progress shown or the failure, and moving the files in once all have arrived.
class DBDownloadScreen : public BaseViewController, public DBHttpDownloadDelegate, public InitImageCachesDelegate {
    Q_OBJECT
public:
    using BaseViewController::BaseViewController;

    const QStringList& arrFiles() const { return m_steps.files(); }
    void setArrFiles(const QStringList& files) { m_steps.setFiles(files); }
    DBHttpDownload* httpDownload() const { return m_steps.downloader(); }
    QString url() const { return m_steps.url(); }
    QString tipInfo() const { return m_tipInfo; }
    float iProcess() const { return m_iProcess; }

    // Fetches the next file, or ends once all are in.
    virtual void startDownLoad() = 0;
    virtual void downloading(const QString& text, float Process);
    // Shows tipInfo and iProcess.
    virtual void freshProcess() = 0;
    virtual void downloadFinishedAll();
    virtual void moveItems() = 0;
    virtual void finishedAll() = 0;
    virtual void downloadFailed(const QString& message) = 0;
    void removeAllFiles();

    // Downloader answers.
    void setProgress(DBHttpDownload* download, const QString& fileName, float progress) override;
    void requestFinished(DBHttpDownload* download, const QString& fileName) override;
    void requestFailed(DBHttpDownload* download, const QString& fileName, bool invalidFile) override;

protected:
    DBFileUpdater m_steps;
    QString m_tipInfo;
    float m_iProcess = 0;
};
