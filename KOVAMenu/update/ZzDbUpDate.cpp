/*
 * Runs an unattended download from viewDidLoad to the delegate's callback. startDownLoad asks
 * m_steps for the next file until none is left; finishedAll then swaps the files in and starts the
 * picture rebuild, and ImageCachesFinish closes the screen. moveItems has to come before
 * finishedAll, because it leaves its result in m_failed, which decides how the swap is called.
 * Failures meet in downloadFailed, whose alert closes the screen once answered. detachAll sets
 * m_closed, which keeps late answers from restarting or ending the run a second time.
 */
#include "update/ZzDbUpDate.h"
#include "system/KOVASystem.h"
#include "platform/Log.h"
#include "ui_ZzDbUpDate.h"
#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

ZzDbUpDate::ZzDbUpDate(QObject* parent) : DBDownloadScreen(parent), ui(std::make_unique<Ui::ZzDbUpDate>()) {}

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

bool ZzDbUpDate::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

void ZzDbUpDate::viewDidLoad()
{
    DBDownloadScreen::viewDidLoad();
    m_downLoadState = false;
    // The downloader must exist and the flag be cleared before startDownLoad: if fetchNext returns
    // false at once, the finishing steps begin inside this call.
    m_steps.makeDownloader();
    m_tipInfo.clear();
    m_steps.stop();
    startDownLoad();
}

void ZzDbUpDate::viewWillDisappear(bool animated)
{
    DBDownloadScreen::viewWillDisappear(animated);
    m_steps.stop();
    // Any disappearance stops the fetch, but only a real dismissal cuts the callbacks.
    if (isBeingDismissed())
        detachAll();
}

void ZzDbUpDate::viewDidUnload()
{
    detachAll();
    DBDownloadScreen::viewDidUnload();
}

// Nothing may reach this screen once it is going: downloader, picture cache, failure alert.
void ZzDbUpDate::detachAll()
{
    // Nothing in this class clears the flag again, so a screen that has been detached cannot be
    // reused for another download.
    m_closed = true;
    m_steps.detach();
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
    // Leaving before the last fetch has ended is a plain dismissal; afterwards the popup is closed
    // instead. Neither branch calls m_zzDelegate itself.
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
    if (m_closed)
        return;
    if (!m_steps.fetchNext(kvSystem(), this)) {
        m_downLoadState = true;
        downloadFinishedAll();
    }
}

void ZzDbUpDate::requestReceivedResponseHeaders(DBHttpDownload* download, const QString& fileName, qint64 size)
{
    Q_UNUSED(download);
    const bool sizable = DBFileUpdater::recordHead(fileName, size, 1000.0);
    // Decimal units: 2,600,000 bytes show as "3M" and 850,000 as "850KB". Exactly 1,000,000 is not
    // above 1, so it shows as "1000KB".
    const double megabytes = double(size) / 1000000.0;
    ui->lblName->setText(QStringLiteral("下载文件名称:%1").arg(fileName));
    ui->lblSize->setText(megabytes > 1 ? QString::asprintf("下载文件大小:%.0fM", megabytes)
                                       : QString::asprintf("下载文件大小:%.0fKB", double(size) / 1000.0));
    // The labels are filled first, so the rejected file's name and size stay visible behind the
    // alert. The stop is made here too because downloadFailed returns early on a closed screen.
    if (!sizable) {
        m_steps.stop();
        downloadFailed(DBFileUpdater::tooSmallText(fileName));
    }
}

void ZzDbUpDate::freshProcess()
{
    ui->progressview->setValue(DBFileUpdater::progressValue(m_iProcess));
    ui->lblProgress->setText(m_tipInfo);
}

// ---- the end ----------------------------------------------------------------------------

void ZzDbUpDate::moveItems()
{
    // A failed move is only noted; finishedAll still runs and passes it to swapIn as false.
    if (!DBFileUpdater::moveStaged(kvSystem()))
        m_failed = true;
}

void ZzDbUpDate::finishedAll()
{
    m_iProcess = 1.0f;
    freshProcess();
    if (!DBFileUpdater::swapIn(kvSystem(), !m_failed)) {
        if (kvSystem()->lastUpdateSwapped()) {
            // A file that could not be put back is live: its pictures first, then the failure.
            m_failAfterRebuild = DBFileUpdater::swapFailedText();
            m_steps.rebuildPictures(this, kvSystem());
            return;
        }
        // Nothing was swapped, so the pictures need no rebuild and the failure can be told at
        // once.
        downloadFailed(DBFileUpdater::swapFailedText());
        return;
    }
    m_steps.rebuildPictures(this, kvSystem());
}

void ZzDbUpDate::ImageCaches(const QString& text, float Progress)
{
    ui->progressview->setValue(DBFileUpdater::progressValue(Progress));
    ui->lblProgress->setText(text);
}

void ZzDbUpDate::ImageCachesFinish()
{
    // Comes before the m_closed test so that the rebuild step is ended even if the screen has gone
    // meanwhile.
    m_steps.picturesDone();
    if (m_closed)
        return;
    if (!m_failAfterRebuild.isEmpty()) {
        // The exchange empties the stored text as it is read, so a later finish would not report
        // the same failure again.
        downloadFailed(std::exchange(m_failAfterRebuild, QString()));
        return;
    }
    ui->lblProgress->setText(QStringLiteral("下载完成。"));
    // Copied to a local so that no member is read after popupViewClose.
    ZzDbUpDateDelegate* receiver = m_zzDelegate;
    detachAll();
    popupViewClose(true);
    if (receiver)
        receiver->downLoadSuccess();
}

// ---- failure ----------------------------------------------------------------------------

void ZzDbUpDate::downloadFailed(const QString& message)
{
    if (m_closed)
        return;
    m_failed = true;
    // The fetch is stopped before the files are removed, so that it does not go on writing to
    // them. The screen itself stays open until the alert is answered.
    m_steps.stop();
    removeAllFiles();
    showErrorMsg(message);
}

void ZzDbUpDate::showErrorMsg(const QString& message)
{
    auto* alert = new kova::AlertView(QStringLiteral("下载失败"), message, this, QStringLiteral("确定"), {});
    alert->setTag(FailureAlertTag);
    m_errorAlert = alert;
    alert->show();
}

void ZzDbUpDate::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    if (alertView->tag() != FailureAlertTag || m_closed)
        return;
    // Here the receiver is told before the popup closes, the reverse of ImageCachesFinish, so the
    // screen must still exist when downLoadFailed() returns.
    ZzDbUpDateDelegate* receiver = m_zzDelegate;
    detachAll();
    if (receiver)
        receiver->downLoadFailed();
    popupViewClose(true);
}
