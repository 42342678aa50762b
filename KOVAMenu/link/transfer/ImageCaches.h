#pragma once
#include "link/transfer/InitImageCachesDelegate.h"
#include <QObject>
#include <QString>
#include <atomic>

class KOVASystem;
class DBHelper;

// Writes the pictures the databases still hold into the cache folder, on a background
// thread, then empties the picture columns whose pictures all reached their files and
// compacts the files. Progress and end are reported on the main thread.
//
//   auto* caches = new ImageCaches(this);   // owns itself from here on
//   caches->initImageCaches();              // returns at once
//
// The builder deletes itself after its end report. A receiver that goes away first calls
// setDelegate(nullptr) (keep a QPointer<ImageCaches> for that); no report reaches it then.
class ImageCaches : public QObject {
    Q_OBJECT
public:
    // The system object is the application delegate's unless one is given.
    explicit ImageCaches(InitImageCachesDelegate* delegate, KOVASystem* system = nullptr);
    ~ImageCaches() override;

    InitImageCachesDelegate* delegate() const { return _delegate; }
    // Main thread only; nullptr detaches the receiver.
    void setDelegate(InitImageCachesDelegate* delegate) { _delegate = delegate; }

    // Starts the run on a new background thread and returns at once. One run per builder.
    void initImageCaches();
    // The whole run (the background thread's body; tests may call it directly).
    void initImageCachesInBackground();
    void initItemImageCaches();
    void initMenuImageCaches();
    void initMenuRes();
    // Queue one progress report / the end report to the main thread.
    void freshView();
    void finish();

    QString info() const { return m_info; }
    int iCount() const { return m_iCount; }
    int iProgress() const { return m_iProgress; }
    int iMenuCount() const { return m_iMenuCount; }
    int iMenuResCount() const { return m_iMenuResCount; }
    int iItemCount() const { return m_iItemCount; }
    QString cacheDir() const { return m_cacheDir; }

    // ---- The cache layout, one definition for writers and readers --------------------
    // A value from a database (dish code, page or picture id) as a file name: injective,
    // unchanged for anything a name can hold (see kova::safeFileName, which the demo tool
    // writes its pictures with).
    static QString safeFileName(const QString& value);
    // The cache folder (the application's caches directory).
    static QString cacheFolder();
    // cache + "ItemImages/SmallImages/" + name + ".jpg", and the big twin.
    static QString smallImagePath(const QString& cCode);
    static QString bigImagePath(const QString& cCode);
    // cache + "MenuImages/" + name + ".jpg" (page background) / ".png" (library picture).
    static QString menuImagePath(const QString& cGuid);
    static QString menuResPath(const QString& cGuid);
    // The demo pictures shipped in the bundle, named the same way.
    static QString demoSmallImagePath(const QString& cCode);
    static QString demoBigImagePath(const QString& cCode);
    static QString demoMenuImagePath(const QString& cGuid);
    static QString demoMenuResPath(const QString& cGuid);

    // Page backgrounds are redrawn to this size.
    static constexpr int PageWidth = 1024;
    static constexpr int PageHeight = 748;

private:
    bool tableExists(DBHelper* helper, const QString& table);

    InitImageCachesDelegate* _delegate = nullptr; // not owned; main thread only
    KOVASystem* kvSystem = nullptr;               // not owned
    QString m_info;
    int m_iCount = 0;
    int m_iProgress = 0;
    int m_iMenuCount = 0;
    int m_iMenuResCount = 0;
    int m_iItemCount = 0;
    QString m_cacheDir;
    // Whether every picture of the step reached its file (cleared columns depend on it).
    bool m_itemsWritten = true;
    bool m_pagesWritten = true;
    bool m_resWritten = true;
    std::atomic<bool> m_started{false};
};
