#pragma once
#include "link/transfer/DBHttpDownloadDelegate.h"
#include "platform/HttpClient.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

// Fetches one database file at a time from the server into the staging folders of the
// documents folder: the bytes go to "temp/<name>.temp" (kept when stopped, so that the next
// download of the same file resumes it) and, once the file is whole and is a database, it is
// moved to "DB/<name>". A resume goes on only while the server still has the file the part
// came from (same total length and validator); otherwise the file is fetched again.
class DBHttpDownload : public QObject {
    Q_OBJECT
public:
    static constexpr int TimeoutMs = 10000;

    explicit DBHttpDownload(QObject* parent = nullptr);
    ~DBHttpDownload() override;

    // One downloader made on first use (nothing in the terminal needs it).
    static DBHttpDownload* shareInstance();

    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }

    // Starts one download of url() for the file name, reporting to the receiver (not owned).
    // A download already running is cancelled first.
    void download(const QString& fileName, DBHttpDownloadDelegate* withDelegate);
    // Cancels every download; cancelled downloads report nothing more. Staging files stay.
    void stopDownload();
    void cancelAllOperations() { stopDownload(); }
    // Cancels the downloads carrying this tag (none of the terminal's do).
    void pauseDownloadWithTag(int tag);
    // Forgets the receiver: nothing more is told to it.
    void detachDelegate() { m_delegate = nullptr; }
    bool isDownloading() const { return m_call != nullptr || m_checking; }
    QString fileName() const { return m_fileName; }

    // Staging paths under the documents folder.
    static QString stagingFolder();   // Documents/DB
    static QString tempFolder();      // Documents/temp
    static QString stagedPath(const QString& fileName);   // DB/<name>
    static QString tempPath(const QString& fileName);     // temp/<name>.temp
    // Moves every complete download waiting in "DB" ("KOVAData.db", then "KOVAMenu.db") to
    // its replacement path, where KOVASystem::UpdateDB swaps it in. False when one could
    // not be moved (the rest are still moved).
    static bool moveStagedFiles(const QString& dataReplacement, const QString& menuReplacement);
    // Deletes the folders "temp" and "DB" with every partial and complete download.
    static void removeStagingFolders();
    // Whether the file is a whole SQLite database (header and quick check).
    static bool isDatabaseFile(const QString& path, QString* why = nullptr);

private:
    void begin(bool resume);
    bool onHead(const kova::HttpResponse& head);
    void onDone(const kova::HttpResponse& reply);
    void onChecked(quint64 run, bool ok, const QString& why);
    void fail(bool invalidFile, const QString& why);
    void clearTemp();

    QString m_url;
    QString m_fileName;
    DBHttpDownloadDelegate* m_delegate = nullptr; // not owned
    QPointer<kova::HttpCall> m_call;
    quint64 m_run = 0;          // bumped by every start and stop; late results of old runs drop
    bool m_checking = false;
    bool m_restarted = false;   // a stale part was dropped once in this run
    qint64 m_offset = 0;        // bytes of the part this request continues
    qint64 m_total = -1;        // the whole file's size as the reply announced it
    int m_status = 0;
    int m_tag = 0;
};
