/*
 * Reads one dish's picture from SQLite, scales it to cover size and hands it to the style that
 * asked. The constructor copies paths, mode and view name into members, so that main() can do the
 * query and the decoding from those copies alone. deliver() then crosses to the main thread, where
 * the style pointer and the generation number decide whether the cover is still wanted.
 */
#include "ordering/styles/CoverImageOperation.h"
#include "link/transfer/ImageCaches.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyle_5.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui/art/UIRoundedRectImage.h"
#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>
#include <QVariantList>
#include <sqlite3.h>

CoverImageOperation::CoverImageOperation(int index, OrderStyle_5* viewController, const QString& cItemID, KOVASystem* system)
    : m_index(index), m_viewController(viewController), m_cItemID(cItemID)
{
    // The pool deletes the operation after run(), so a caller must not use its pointer once it has
    // been started.
    setAutoDelete(true);
    KOVASystem* sys = system ? system : KOVASystem::shared();
    // Remembered now and compared in deliver(); a reload that changes the style's number in
    // between makes this cover stale.
    if (viewController)
        m_generation = viewController->coverGeneration();
    if (sys) {
        if (DBHelper* data = sys->getDataHelper())
            m_databasePath = data->path();
        m_demo = sys->LoginMode() == KOVASystem::LoginDemo;
    }
    m_viewName = ItemOrder::dishViewName(sys);
}

CoverImageOperation::~CoverImageOperation() = default;

QThreadPool* CoverImageOperation::queue()
{
    // Its own pool, not the global one: the application waits for the global pool when it
    // ends, and an operation may be waiting for the main thread then.
    static QThreadPool pool;
    // A static initialised by a lambda runs its body once, even if several threads call queue()
    // first at the same time.
    static const bool configured = [] {
        pool.setMaxThreadCount(2);
        pool.setExpiryTimeout(5000);
        return true;
    }();
    Q_UNUSED(configured);
    return &pool;
}

// Each source is tried only while the image is still null, so stored data that cannot be decoded
// falls through to the file just as an empty column does.
QImage CoverImageOperation::dishPicture(const QByteArray& bBigPic, const QString& cCode, bool demo, const QString& defaultName)
{
    QImage image;
    if (!bBigPic.isEmpty())
        image.loadFromData(bBigPic);
    if (image.isNull() && !cCode.isEmpty()) {
        // The picture cache empties the column once the file is written.
        const QString path = demo ? ImageCaches::demoBigImagePath(cCode) : ImageCaches::bigImagePath(cCode);
        if (QFile::exists(path))
            image.load(path);
    }
    if (image.isNull())
        image.load(kova::Paths::bundleFile(QStringLiteral("images/%1.png").arg(defaultName)));
    // A plain 640x480 picture stands in when even the bundle file fails to load, so the caller has
    // a non-null image to scale.
    if (image.isNull()) {
        image = QImage(640, 480, QImage::Format_RGB32);
        image.fill(QColor(0xd8, 0xd2, 0xc8));
    }
    return image;
}

void CoverImageOperation::main()
{
    sqlite3* db = nullptr;
    QByteArray data;
    QString cCode;
    bool found = false;
    // Read-only: the file is the terminal's; a missing file is not created.
    if (!m_databasePath.isEmpty()
        && sqlite3_open_v2(QFile::encodeName(m_databasePath).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        // A view name cannot be a bound parameter and goes into the text; the dish id is bound.
        const QByteArray sql = QStringLiteral("SELECT cItemID,cCode,bBigPic FROM %1 WHERE cItemID=?").arg(m_viewName).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            const QByteArray id = m_cItemID.toUtf8();
            sqlite3_bind_text(stmt, 1, id.constData(), id.size(), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                found = true;
                // The text is fetched before its byte count, so that the count belongs to the
                // UTF-8 form just produced.
                if (const auto* text = sqlite3_column_text(stmt, 1))
                    cCode = QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 1));
                if (const void* blob = sqlite3_column_blob(stmt, 2))
                    data = QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(stmt, 2));
            }
        } else {
            kova::log(QStringLiteral("CoverImageOperation: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
        }
        // Finalizing must come before closing, as sqlite3_close() refuses while a statement is
        // open. Both calls accept null, which covers a failed prepare and an empty path.
        sqlite3_finalize(stmt);
    } else {
        kova::log(QStringLiteral("CoverImageOperation: cannot open %1").arg(m_databasePath));
    }
    sqlite3_close(db);
    // Without a row nothing is delivered, while a row without a picture still gets the default
    // one.
    if (!found)
        return;
    const QImage picture = dishPicture(data, cCode, m_demo, QStringLiteral("item_def_big"));
    deliver(UIRoundedRectImage::createRoundedRectImage(picture, QSize(CoverWidth, CoverHeight)));
}

void CoverImageOperation::deliver(const QImage& cover)
{
    // Runs on the main thread; the operation is alive meanwhile (its thread waits).
    auto hand = [this, cover] {
        OrderStyle_5* style = m_viewController.data();
        if (!style || style->coverGeneration() != m_generation)
            return;
        style->imageDidLoad(QVariantList{QVariant::fromValue(cover), m_index});
    };
    // A blocking queued call from the main thread to itself would deadlock, so there the cover is
    // handed over directly.
    if (kova::isMainThread()) {
        hand();
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Should the application go first, the pending call is dropped and this thread released.
    QMetaObject::invokeMethod(app, hand, Qt::BlockingQueuedConnection);
}
