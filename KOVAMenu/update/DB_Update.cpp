/*
 * Runs an update from the choice of files to the closing of the screen. A tap on the update button
 * lists the checked files and starts a loop in which each finished download enters startDownLoad
 * again; when fetchNext returns false, the files are moved, swapped in and the pictures rebuilt.
 * Three flags decide which taps count: closing needs the idle state and happens once, and stopping
 * is ignored during the rebuild. Success, failure and a stop each lead back to idle.
 */
#include "update/DB_Update.h"
#include "system/KOVASystem.h"
#include "platform/AlertView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "ui_DB_Update.h"
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <utility>

namespace {

const QString kDataFile = QStringLiteral("KOVAData.db");
const QString kMenuFile = QStringLiteral("KOVAMenu.db");

} // namespace

DB_Update::DB_Update(QObject* parent) : DBDownloadScreen(parent), ui(std::make_unique<Ui::DB_Update>()) {}

DB_Update::DB_Update(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : DBDownloadScreen(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::DB_Update>())
{
}

DB_Update::~DB_Update() { detachAll(); }

void DB_Update::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    // The file buttons toggle themselves when tapped.
    // btnUpdateDB shows whether an update runs; its tap must not flip that on its own.
    connect(ui->btnUpdateDB, &QPushButton::clicked, this, [this](bool checked) {
        // Qt has already flipped the button when clicked arrives, so this restores the value
        // btnUpdateDBClicked is about to read. setChecked emits toggled but not clicked, so the
        // handler does not call itself.
        ui->btnUpdateDB->setChecked(!checked);
        btnUpdateDBClicked();
    });
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { btnReturnClicked(); });
}

QAbstractButton* DB_Update::btnData() const { return ui->btnData; }
QAbstractButton* DB_Update::btnMenu() const { return ui->btnMenu; }
QAbstractButton* DB_Update::btnUpdateDB() const { return ui->btnUpdateDB; }
QAbstractButton* DB_Update::btnReturn() const { return ui->btnReturn; }
QWidget* DB_Update::downloadInfoView() const { return ui->downloadInfoView; }
QLabel* DB_Update::lblDownloadInfo() const { return ui->lblDownloadInfo; }
QProgressBar* DB_Update::progerssView() const { return ui->progerssView; }

bool DB_Update::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

void DB_Update::viewDidLoad()
{
    DBDownloadScreen::viewDidLoad();
    setTitle(QStringLiteral("档案更新"));
    navigationItem()->setTitle(QStringLiteral("档案更新"));
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Done);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { complete(); });
    navigationItem()->setRightBarButtonItem(done);
    m_steps.makeDownloader();
    m_downLoadState = true;
}

void DB_Update::viewWillDisappear(bool animated)
{
    DBDownloadScreen::viewWillDisappear(animated);
    m_steps.stop();
    // Any disappearance stops the fetch, but the steps are detached here just when the screen is
    // going for good.
    if (isBeingDismissed() || m_closing)
        detachAll();
}

void DB_Update::viewDidUnload()
{
    detachAll();
    DBDownloadScreen::viewDidUnload();
}

// Can run several times for one screen, from complete, viewWillDisappear, viewDidUnload and the
// destructor, so detaching has to accept repeats.
void DB_Update::detachAll() { m_steps.detach(); }

void DB_Update::setIdle()
{
    m_downLoadState = true;
}

// ---- actions ----------------------------------------------------------------------------

void DB_Update::btnFileSelect(QObject* sender)
{
    if (auto* button = qobject_cast<QAbstractButton*>(sender))
        button->setChecked(!button->isChecked());
}

void DB_Update::btnUpdateDBClicked()
{
    if (kvSystem()->LoginMode() == KOVASystem::LoginDemo) {
        showNotice(QStringLiteral("当前为演示模式,不能更新档案!"));
        return;
    }
    // The new files are in place: the picture rebuild runs to its end, which makes the
    // screen idle; a stop meanwhile waits for it.
    if (m_rebuilding)
        return;
    // Checked means a run is under way, so this tap is a stop.
    if (ui->btnUpdateDB->isChecked()) {
        ui->btnUpdateDB->setChecked(false);
        m_steps.stop();
        ui->btnReturn->setEnabled(true);
        setIdle();
        return;
    }
    // Drops the choice of an earlier run; otherwise its files would be listed again beside the new
    // ones.
    m_steps.clearFiles();
    ui->btnUpdateDB->setChecked(true);
    if (ui->btnData->isChecked())
        m_steps.appendFile(kDataFile);
    if (ui->btnMenu->isChecked())
        m_steps.appendFile(kMenuFile);
    startDownLoad();
}

void DB_Update::btnStopClicked()
{
    if (m_rebuilding)
        return;
    m_steps.stop();
    ui->btnReturn->setEnabled(true);
    setIdle();
}

void DB_Update::btnReturnClicked() { complete(); }

void DB_Update::complete()
{
    // The Done item and the return button both end up here. A tap during a run does nothing, and
    // neither does a second tap while the dismissal is still animating.
    if (!m_downLoadState || m_closing)
        return;
    // Set before the dismissal because viewWillDisappear reads it to decide whether to detach.
    m_closing = true;
    detachAll();
    if (m_updataDelegate)
        m_updataDelegate->downLoadMethods();
    // The modal presentation this screen belongs to: its own form sheet, or the whole
    // settings navigation it was pushed on.
    if (kova::NavigationController* nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

// ---- the fetch loop ---------------------------------------------------------------------

void DB_Update::startDownLoad()
{
    // With both files chosen this method is entered three times: by the tap and after each
    // finished file. The third time fetchNext has nothing left and returns false, which ends the
    // loop.
    m_downLoadState = false;
    ui->btnReturn->setEnabled(false);
    if (!m_steps.fetchNext(kvSystem(), this))
        downloadFinishedAll();
}

void DB_Update::requestReceivedResponseHeaders(DBHttpDownload* download, const QString& fileName, qint64 size)
{
    Q_UNUSED(download);
    // A refused size ends the whole run, not just this file: downloadFailed clears the staging as
    // well.
    if (!DBFileUpdater::recordHead(fileName, size, 1024.0)) {
        m_steps.stop();
        downloadFailed(DBFileUpdater::tooSmallText(fileName));
    }
}

// ---- DownloadDelegate -------------------------------------------------------------------

QString DB_Update::dbfilename(int fileType)
{
    if (fileType == 1)
        return kvSystem()->DataDB_Tmp();
    if (fileType == 2)
        return kvSystem()->MenuDB_Tmp();
    // An unknown type gives an empty path, which makes downloadFinisheFile return before it
    // touches a file.
    return QString();
}

void DB_Update::downloading(const QString& text, float Process) { DBDownloadScreen::downloading(text, Process); }

void DB_Update::freshProcess()
{
    ui->progerssView->setValue(DBFileUpdater::progressValue(m_iProcess));
    ui->lblDownloadInfo->setText(m_tipInfo);
    ui->downloadInfoView->setVisible(true);
}

void DB_Update::downloadFinisheFile(int fileType)
{
    const QString part = dbfilename(fileType);
    const QString replacement = fileType == 1 ? kvSystem()->DataDB_Update() : fileType == 2 ? kvSystem()->MenuDB_Update() : QString();
    if (part.isEmpty() || replacement.isEmpty())
        return;
    // QFile::rename does not overwrite an existing file, so the old replacement has to go first.
    QFile::remove(replacement);
    QFile::rename(part, replacement);
}

void DB_Update::downloadFinishedAll() { DBDownloadScreen::downloadFinishedAll(); }

void DB_Update::moveItems()
{
    // Kept in a member because moveItems returns nothing; finishedAll hands the outcome to swapIn.
    m_moveFailed = !DBFileUpdater::moveStaged(kvSystem());
}

void DB_Update::finishedAll()
{
    // The back button stays hidden through the swap and, on success, through the rebuild until
    // ImageCachesFinish.
    navigationItem()->setHidesBackButton(true);
    m_iProcess = 1.0f;
    freshProcess();
    if (!DBFileUpdater::swapIn(kvSystem(), !m_moveFailed)) {
        navigationItem()->setHidesBackButton(false);
        if (kvSystem()->lastUpdateSwapped()) {
            // A file that could not be put back is live: its pictures are rebuilt, then the
            // failure is told.
            m_failAfterRebuild = DBFileUpdater::swapFailedText();
            m_rebuilding = true;
            m_steps.rebuildPictures(this, kvSystem());
            return;
        }
        downloadFailed(DBFileUpdater::swapFailedText());
        return;
    }
    // Set before the call, so that an ImageCachesFinish arriving during it would still leave the
    // flag cleared.
    m_rebuilding = true;
    m_steps.rebuildPictures(this, kvSystem());
}

void DB_Update::ImageCaches(const QString& text, float Progress)
{
    // Written straight to the widgets; m_iProcess and m_tipInfo keep the values of the download.
    ui->progerssView->setValue(DBFileUpdater::progressValue(Progress));
    ui->lblDownloadInfo->setText(text);
}

void DB_Update::ImageCachesFinish()
{
    m_rebuilding = false;
    m_steps.picturesDone();
    if (!m_failAfterRebuild.isEmpty()) {
        // The exchange empties the stored message as it is handed over, so a later successful
        // rebuild does not report this failure again. The back button was already restored in
        // finishedAll on this path.
        downloadFailed(std::exchange(m_failAfterRebuild, QString()));
        return;
    }
    navigationItem()->setHidesBackButton(false);
    setIdle();
    ui->lblDownloadInfo->setText(QStringLiteral("完成。"));
    showNotice(QStringLiteral("下载完成."));
    ui->btnReturn->setEnabled(true);
    ui->btnUpdateDB->setChecked(false);
}

// The common end of a failed run. The buttons and the idle state are restored before the message
// is shown, so the user can retry or close afterwards.
void DB_Update::downloadFailed(const QString& message)
{
    ui->btnUpdateDB->setChecked(false);
    ui->btnReturn->setEnabled(true);
    setIdle();
    // Stopped before the staged files are removed, so that no fetch is still running on them.
    m_steps.stop();
    removeAllFiles();
    showErrorMsg(message);
}

void DB_Update::showErrorMsg(const QString& message)
{
    kova::AlertView::showMessage(QStringLiteral("下载失败"), message, QStringLiteral("确定"));
}
