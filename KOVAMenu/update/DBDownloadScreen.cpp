/*
 * Links the downloader's answers into a loop: a finished file calls startDownLoad again, progress
 * goes to the display, and a failure reaches the subclass as ready text. At the end moveItems runs
 * before finishedAll, which relies on its outcome.
 */
#include "update/DBDownloadScreen.h"

void DBDownloadScreen::downloading(const QString& text, float Process)
{
    // Stored before freshProcess, which takes no arguments.
    m_tipInfo = text;
    m_iProcess = Process;
    freshProcess();
}

void DBDownloadScreen::downloadFinishedAll()
{
    moveItems();
    finishedAll();
}

void DBDownloadScreen::removeAllFiles() { DBFileUpdater::removeStaging(); }

void DBDownloadScreen::setProgress(DBHttpDownload* download, const QString& fileName, float progress)
{
    Q_UNUSED(download);
    Q_UNUSED(fileName);
    downloading(DBFileUpdater::progressText(progress), progress);
}

void DBDownloadScreen::requestFinished(DBHttpDownload* download, const QString& fileName)
{
    Q_UNUSED(download);
    Q_UNUSED(fileName);
    startDownLoad();
}

void DBDownloadScreen::requestFailed(DBHttpDownload* download, const QString& fileName, bool invalidFile)
{
    Q_UNUSED(download);
    downloadFailed(DBFileUpdater::failedText(fileName, invalidFile));
}
