#pragma once
#include <QString>

// Steps of a database download (file type 1 data, 2 menu).
class DownloadDelegate {
public:
    virtual ~DownloadDelegate() = default;
    // The part-download path of the file type.
    virtual QString dbfilename(int fileType)
    {
        (void)fileType;
        return QString();
    }
    virtual void downloading(const QString& text, float Process)
    {
        (void)text;
        (void)Process;
    }
    // The part download of the file type is whole: it becomes the waiting replacement file.
    virtual void downloadFinisheFile(int fileType) { (void)fileType; }
    virtual void downloadFinishedAll() {}
    virtual void downloadFailed(const QString& message) { (void)message; }
};
