/*
 * Fetches a given list of database files without waiting for the user, installs them and reports
 * the outcome to m_zzDelegate. viewDidLoad starts the loop, so m_arrFiles must be filled before
 * the view loads; requestFinished calls startDownLoad again until the list is empty. Then the
 * files are moved and swapped, the picture cache runs, and ImageCachesFinish closes the screen and
 * reports success. A failure shows an alert, and answering it reports the failure. m_closed, set
 * by detachAll, keeps late calls from ending the screen twice.
 */
#include "link/ZzDbUpDate.h"
#include "core/KOVASystem.h"
#include "link/ImageCaches.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "ui_ZzDbUpDate.h"
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kFileNameKey = QStringLiteral("fileName");

QString lengthKey(const QString& fileName) { return fileName + QStringLiteral("_Length"); }

} // namespace

ZzDbUpDate::ZzDbUpDate(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::ZzDbUpDate>()) {}

// The downloader, the picture cache and the alert may outlast a direct deletion, so they are cut
// off here as well.
ZzDbUpDate::~ZzDbUpDate() { detachAll(); }

void ZzDbUpDate::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { btnReturnClicked(); });
}

QLabel* ZzDbUpDate::lblName() const { return ui->lblName; }
QLabel* ZzDbUpDate::lblSize() const { return ui->lblSize; }
QLabel* ZzDbUpDate::lblProgress() const { return ui->lblProgress; }
QProgressBar* ZzDbUpDate::progressview() const { return ui->progressview; }

bool ZzDbUpDate::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationLandscapeLeft || orientation == kova::InterfaceOrientationLandscapeRight;
}

void ZzDbUpDate::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Here the flag means that the whole list has been fetched, and complete() picks its way of
    // closing by it.
    m_downLoadState = false;
    m_httpDownload = std::make_unique<DBHttpDownload>();
    m_tipInfo.clear();
    m_httpDownload->cancelAllOperations();
    startDownLoad();
}

void ZzDbUpDate::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Being covered or hidden cancels the transfers, but only a real dismissal marks the screen
    // closed.
    if (m_httpDownload)
        m_httpDownload->cancelAllOperations();
    if (isBeingDismissed())
        detachAll();
}

void ZzDbUpDate::viewDidUnload()
{
    detachAll();
    BaseViewController::viewDidUnload();
}

// Nothing may reach this screen once it is going: downloader, picture cache, failure alert.
void ZzDbUpDate::detachAll()
{
    // Set first, so that startDownLoad, downloadFailed and complete already return early while the
    // downloader is being stopped.
    m_closed = true;
    if (m_httpDownload) {
        m_httpDownload->detachDelegate();
        m_httpDownload->stopDownload();
    }
    if (m_imageCaches)
        m_imageCaches->setDelegate(nullptr);
    if (m_errorAlert)
        m_errorAlert->setDelegate(nullptr);
}

// ---- actions ----------------------------------------------------------------------------

void ZzDbUpDate::btnReturnClicked() { complete(); }

void ZzDbUpDate::btnFileSelect(QObject* sender)
{
    if (auto* button = qobject_cast<QAbstractButton*>(sender))
        button->setChecked(!button->isChecked());
}

void ZzDbUpDate::complete()
{
    if (m_closed)
        return;
    // Once the list has run empty the screen closes through popupViewClose(), before that by a
    // plain dismissal.
    const bool fetched = m_downLoadState;
    detachAll();
    if (fetched)
        popupViewClose();
    else
        dismissViewControllerAnimated(true);
}

// ---- the fetch loop ---------------------------------------------------------------------

void ZzDbUpDate::startDownLoad()
{
    // A finished file may still lead here after the screen was closed; no further transfer may
    // start then.
    if (m_closed)
        return;
    if (m_arrFiles.isEmpty()) {
        m_downLoadState = true;
        downloadFinishedAll();
        return;
    }
    // Copied, because the entry is removed from the list below while the name is still in use.
    const QString name = m_arrFiles.first();
    m_url = QStringLiteral("http://%1:9000/db/%2").arg(kvSystem()->r_ServerIP(), name);
    m_httpDownload->setUrl(m_url);
    m_httpDownload->download(name, this);
    m_arrFiles.removeFirst();
}

void ZzDbUpDate::requestReceivedResponseHeaders(DBHttpDownload* download, const QString& fileName, qint64 size)
{
    Q_UNUSED(download);
    // Sizes count in decimal units here: 25400000 bytes give 25.4.
    const double megabytes = double(size) / 1000000.0;
    kova::UserDefaults& defaults = kova::UserDefaults::standard();
    defaults.setValue(lengthKey(fileName), float(megabytes));
    defaults.setValue(kFileNameKey, fileName);
    defaults.synchronize();
    ui->lblName->setText(QStringLiteral("下载文件名称:%1").arg(fileName));
    // Above one million bytes the size is shown in M, otherwise in KB: 25400000 reads "25M", while
    // exactly 1000000 is not above 1 and reads "1000KB".
    ui->lblSize->setText(megabytes > 1 ? QString::asprintf("下载文件大小:%.0fM", megabytes)
                                       : QString::asprintf("下载文件大小:%.0fKB", double(size) / 1000.0));
    // Anything under 10000 bytes is refused as a failed file: 9999 / 1000 is 9.999 and fails,
    // 10000 passes.
    if (double(size) / 1000.0 < 10) {
        m_httpDownload->stopDownload();
        downloadFailed(QStringLiteral("下载档案%1失败,文件大小为0KB.").arg(fileName));
    }
}

void ZzDbUpDate::setProgress(DBHttpDownload* download, const QString& fileName, float progress)
{
    Q_UNUSED(download);
    Q_UNUSED(fileName);
    const kova::UserDefaults& defaults = kova::UserDefaults::standard();
    // requestReceivedResponseHeaders stored this name and size, so it has to run before progress
    // is shown. A name other than KOVAData.db gets the pictures text.
    const QString stored = defaults.stringForKey(kFileNameKey);
    const QString size = QString::asprintf("%1.2f", defaults.value(lengthKey(stored)).toDouble()) + QStringLiteral("MB");
    const QString pattern = stored == QLatin1String("KOVAData.db") ? QStringLiteral("菜品档案下载中[%1]  %2%")
                                                                  : QStringLiteral("菜品图片下载中[%1]  %2%");
    downloading(pattern.arg(size, QString::asprintf("%.0f", double(progress) * 100.0)), progress);
}

void ZzDbUpDate::downloading(const QString& text, float Process)
{
    m_tipInfo = text;
    m_iProcess = Process;
    freshProcess();
}

void ZzDbUpDate::freshProcess()
{
    // Thousandths, rounded by the added half and held within 0 and 1000: 0.5 sets 500, and 1.2
    // still sets 1000.
    ui->progressview->setValue(qBound(0, int(m_iProcess * 1000.0f + 0.5f), 1000));
    ui->lblProgress->setText(m_tipInfo);
}

void ZzDbUpDate::requestFinished(DBHttpDownload* download, const QString& fileName)
{
    Q_UNUSED(download);
    Q_UNUSED(fileName);
    startDownLoad();
}

void ZzDbUpDate::requestFailed(DBHttpDownload* download, const QString& fileName, bool invalidFile)
{
    Q_UNUSED(download);
    downloadFailed(invalidFile ? QStringLiteral("下载档案%1失败,文件不完整或不是有效的数据库文件.").arg(fileName)
                               : QStringLiteral("下载档案失败,请检查网络连接状态。"));
}

// ---- the end ----------------------------------------------------------------------------

void ZzDbUpDate::downloadFinishedAll()
{
    // This order matters: moveItems records a failed move in m_failed, which finishedAll reads.
    moveItems();
    finishedAll();
}

void ZzDbUpDate::moveItems()
{
    // Staged as the system object's replacement files: UpdateDB swaps each in atomically
    // with its connection closed, instead of deleting a file that is still open.
    if (!DBHttpDownload::moveStagedFiles(kvSystem()->DataDB_Update(), kvSystem()->MenuDB_Update()))
        m_failed = true;
}

void ZzDbUpDate::finishedAll()
{
    m_iProcess = 1.0f;
    freshProcess();
    // UpdateDB is evaluated first and so runs even when the move failed; either failure leads into
    // the branch below.
    const bool swapped = kvSystem()->UpdateDB() && !m_failed;
    if (!swapped) {
        // Both replacements are removed so that a later swap finds none left over from this run.
        QFile::remove(kvSystem()->DataDB_Update());
        QFile::remove(kvSystem()->MenuDB_Update());
        downloadFailed(QStringLiteral("档案更新失败,数据库文件无法替换."));
        return;
    }
    // The global qualifier picks the class, as the member function of the same name hides it here.
    m_imageCaches = new ::ImageCaches(this, kvSystem());
    m_imageCaches->initImageCaches();
}

void ZzDbUpDate::ImageCaches(const QString& text, float Progress)
{
    ui->progressview->setValue(qBound(0, int(Progress * 1000.0f + 0.5f), 1000));
    ui->lblProgress->setText(text);
}

void ZzDbUpDate::ImageCachesFinish()
{
    // Cleared before the closed check, so that no later detachAll reaches for a cache that has
    // finished.
    m_imageCaches = nullptr;
    if (m_closed)
        return;
    ui->lblProgress->setText(QStringLiteral("下载完成。"));
    // The receiver is kept in a local because the screen is closed before the report is made;
    // after popupViewClose no member is read.
    ZzDbUpDateDelegate* receiver = m_zzDelegate;
    detachAll();
    popupViewClose(true);
    if (receiver)
        receiver->downLoadSuccess();
}

// ---- failure ----------------------------------------------------------------------------

void ZzDbUpDate::downloadFailed(const QString& message)
{
    // A closed screen must not raise an alert, since nobody would be left to answer it.
    if (m_closed)
        return;
    m_failed = true;
    if (m_httpDownload)
        m_httpDownload->stopDownload();
    // Files fetched earlier in the same run are dropped too, so a list is installed as a whole or
    // not at all from staging.
    removeAllFiles();
    showErrorMsg(message);
}

void ZzDbUpDate::removeAllFiles() { DBHttpDownload::removeStagingFolders(); }

void ZzDbUpDate::showErrorMsg(const QString& message)
{
    // This object is the alert's delegate: the failure is reported only when alertView gets the
    // answer, not when the alert appears.
    auto* alert = new kova::AlertView(QStringLiteral("下载失败"), message, this, QStringLiteral("确定"), {});
    alert->setTag(FailureAlertTag);
    // Remembered so that detachAll can cut the alert off if the screen goes first.
    m_errorAlert = alert;
    alert->show();
}

void ZzDbUpDate::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    // Only the failure alert counts, and only while the screen is open, so the failure is reported
    // at most once.
    if (alertView->tag() != FailureAlertTag || m_closed)
        return;
    // Read before the screen is detached; unlike on success, the receiver is told before the
    // screen closes.
    ZzDbUpDateDelegate* receiver = m_zzDelegate;
    detachAll();
    if (receiver)
        receiver->downLoadFailed();
    popupViewClose(true);
}
