/*
 * Lets the user fetch the database files ticked on the screen, swaps them in and then runs the
 * picture cache. btnUpdateDBClicked fills m_arrFiles, startDownLoad takes one name from it, and
 * requestFinished calls startDownLoad again until the list is empty. The files are then moved and
 * swapped, and ImageCachesFinish ends the run. m_downLoadState is true while no run is under way,
 * and complete() closes the screen only then. Failures meet in downloadFailed, which makes the
 * screen ready for another try.
 */
#include "link/DB_Update.h"
#include "core/KOVASystem.h"
#include "link/ImageCaches.h"
#include "platform/AlertView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "ui_DB_Update.h"
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kFileNameKey = QStringLiteral("fileName");
const QString kDataFile = QStringLiteral("KOVAData.db");
const QString kMenuFile = QStringLiteral("KOVAMenu.db");

// For "KOVAData.db" the key is "KOVAData.db_Length"; the header handler stores the size there and
// setProgress reads it back.
QString lengthKey(const QString& fileName) { return fileName + QStringLiteral("_Length"); }

} // namespace

DB_Update::DB_Update(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::DB_Update>()) {}

DB_Update::DB_Update(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::DB_Update>())
{
}

// The downloader and the picture cache report to this object, so both must let go of it before it
// is destroyed.
DB_Update::~DB_Update() { detachAll(); }

void DB_Update::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    // The file buttons toggle themselves when tapped.
    // btnUpdateDB shows whether an update runs; its tap must not flip that on its own.
    connect(ui->btnUpdateDB, &QPushButton::clicked, this, [this](bool checked) {
        // The click has already flipped the button, so it is flipped back before the action reads
        // it. Idle is unchecked: the tap makes it checked, this line unchecks it, and
        // btnUpdateDBClicked then sees no run and starts one.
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

bool DB_Update::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationLandscapeLeft || orientation == kova::InterfaceOrientationLandscapeRight;
}

void DB_Update::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("档案更新"));
    navigationItem()->setTitle(QStringLiteral("档案更新"));
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Done);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { complete(); });
    navigationItem()->setRightBarButtonItem(done);
    m_httpDownload = std::make_unique<DBHttpDownload>();
    // Nothing runs yet, so the screen may be closed at once.
    m_downLoadState = true;
}

void DB_Update::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // Transfers are cancelled whenever the screen goes out of sight, but the delegates are cut
    // only when it closes for good. m_closing covers a close begun in complete(), which may
    // dismiss the navigation controller instead of this screen.
    if (m_httpDownload)
        m_httpDownload->cancelAllOperations();
    if (isBeingDismissed() || m_closing)
        detachAll();
}

void DB_Update::viewDidUnload()
{
    detachAll();
    BaseViewController::viewDidUnload();
}

void DB_Update::detachAll()
{
    // The delegate is detached before the stop, so nothing the stop sets off comes back here. The
    // pointer is null until viewDidLoad has run, and the destructor can get here earlier.
    if (m_httpDownload) {
        m_httpDownload->detachDelegate();
        m_httpDownload->stopDownload();
    }
    if (m_imageCaches)
        m_imageCaches->setDelegate(nullptr);
}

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
        kova::AlertView::showMessage(QStringLiteral("提示"), QStringLiteral("当前为演示模式,不能更新档案!"), QStringLiteral("确定"));
        return;
    }
    // A checked button means a run is under way, so this tap stops it. Names still waiting in
    // m_arrFiles stay there until the next start clears them.
    if (ui->btnUpdateDB->isChecked()) {
        ui->btnUpdateDB->setChecked(false);
        m_httpDownload->stopDownload();
        ui->btnReturn->setEnabled(true);
        setIdle();
        return;
    }
    m_arrFiles.clear();
    ui->btnUpdateDB->setChecked(true);
    if (ui->btnData->isChecked())
        m_arrFiles.append(kDataFile);
    if (ui->btnMenu->isChecked())
        m_arrFiles.append(kMenuFile);
    startDownLoad();
}

void DB_Update::btnStopClicked()
{
    if (m_httpDownload)
        m_httpDownload->stopDownload();
    ui->btnReturn->setEnabled(true);
    setIdle();
}

void DB_Update::btnReturnClicked() { complete(); }

void DB_Update::complete()
{
    // The bar's done button is not disabled during a run as btnReturn is, so the refusal has to
    // sit here. m_closing makes a second tap do nothing.
    if (!m_downLoadState || m_closing)
        return;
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
    // Stays false over all files of the run, until setIdle() is called on finish, stop or failure.
    m_downLoadState = false;
    ui->btnReturn->setEnabled(false);
    // Reached when the last file is done, and also at once when neither file was ticked; both go
    // on to the finishing steps.
    if (m_arrFiles.isEmpty()) {
        downloadFinishedAll();
        return;
    }
    // The name is a copy, so it outlives its removal below. With both files ticked, the first call
    // takes KOVAData.db and leaves KOVAMenu.db, the second takes that one, and the third finds the
    // list empty and finishes.
    const QString name = m_arrFiles.first();
    m_url = QStringLiteral("http://%1:9000/db/%2").arg(kvSystem()->r_ServerIP(), name);
    m_httpDownload->setUrl(m_url);
    m_httpDownload->download(name, this);
    m_arrFiles.removeFirst();
}

void DB_Update::requestReceivedResponseHeaders(DBHttpDownload* download, const QString& fileName, qint64 size)
{
    Q_UNUSED(download);
    kova::UserDefaults& defaults = kova::UserDefaults::standard();
    // Bytes become units of 1048576: a size of 5242880 is stored as 5.0 and shown as "5.00MB".
    defaults.setValue(lengthKey(fileName), float(double(size) / 1048576.0));
    defaults.setValue(kFileNameKey, fileName);
    defaults.synchronize();
    // A size under 10240 bytes counts as a failed file, zero included: 10239 / 1024 is just below
    // 10 and is refused, 10240 gives exactly 10 and passes.
    if (double(size) / 1024.0 < 10) {
        m_httpDownload->stopDownload();
        downloadFailed(QStringLiteral("下载档案%1失败,文件大小为0KB.").arg(fileName));
    }
}

void DB_Update::setProgress(DBHttpDownload* download, const QString& fileName, float progress)
{
    Q_UNUSED(download);
    Q_UNUSED(fileName);
    const kova::UserDefaults& defaults = kova::UserDefaults::standard();
    // The name comes from the stored defaults, not from the argument, so the headers must have
    // arrived before the first progress call for the text to fit the file.
    const QString stored = defaults.stringForKey(kFileNameKey);
    const QString size = QString::asprintf("%1.2f", defaults.value(lengthKey(stored)).toDouble()) + QStringLiteral("MB");
    const QString pattern = stored == kDataFile ? QStringLiteral("菜品档案下载中[%1]  %2%") : QStringLiteral("菜品图片下载中[%1]  %2%");
    // Both markers are filled in one call, so text put in for the first is not searched for the
    // second; the last percent sign stays as text. A progress of 0.42 reads "42%".
    downloading(pattern.arg(size, QString::asprintf("%.0f", double(progress) * 100.0)), progress);
}

void DB_Update::requestFinished(DBHttpDownload* download, const QString& fileName)
{
    Q_UNUSED(download);
    Q_UNUSED(fileName);
    startDownLoad();
}

void DB_Update::requestFailed(DBHttpDownload* download, const QString& fileName, bool invalidFile)
{
    Q_UNUSED(download);
    downloadFailed(invalidFile ? QStringLiteral("下载档案%1失败,文件不完整或不是有效的数据库文件.").arg(fileName)
                               : QStringLiteral("下载档案失败,请检查网络连接状态。"));
}

// ---- DownloadDelegate -------------------------------------------------------------------

QString DB_Update::dbfilename(int fileType)
{
    // Only 1 and 2 name a file; for another type the empty result makes downloadFinisheFile return
    // without touching the disk.
    if (fileType == 1)
        return kvSystem()->DataDB_Tmp();
    if (fileType == 2)
        return kvSystem()->MenuDB_Tmp();
    return QString();
}

void DB_Update::downloading(const QString& text, float Process)
{
    m_tipInfo = text;
    m_iProcess = Process;
    freshProcess();
}

void DB_Update::freshProcess()
{
    // The fraction is scaled to thousandths and rounded by adding a half: 0.4237 becomes 424. The
    // bounds hold values outside 0 to 1 at the ends of the bar.
    ui->progerssView->setValue(qBound(0, int(m_iProcess * 1000.0f + 0.5f), 1000));
    ui->lblDownloadInfo->setText(m_tipInfo);
    ui->downloadInfoView->setVisible(true);
}

void DB_Update::downloadFinisheFile(int fileType)
{
    const QString part = dbfilename(fileType);
    const QString replacement = fileType == 1 ? kvSystem()->DataDB_Update() : fileType == 2 ? kvSystem()->MenuDB_Update() : QString();
    if (part.isEmpty() || replacement.isEmpty())
        return;
    // QFile::rename does not overwrite an existing file, so an older replacement has to go first.
    QFile::remove(replacement);
    QFile::rename(part, replacement);
}

void DB_Update::downloadFinishedAll()
{
    // The move comes first because finishedAll reads the m_moveFailed it sets.
    moveItems();
    finishedAll();
}

void DB_Update::moveItems()
{
    // Staged as the replacement files; UpdateDB swaps them in with their connections closed.
    m_moveFailed = !DBHttpDownload::moveStagedFiles(kvSystem()->DataDB_Update(), kvSystem()->MenuDB_Update());
}

void DB_Update::finishedAll()
{
    // Going back is blocked during the swap and the picture cache; the failure branch below and
    // ImageCachesFinish each show the button again.
    navigationItem()->setHidesBackButton(true);
    m_iProcess = 1.0f;
    freshProcess();
    // UpdateDB stands first in the condition, so it is called even after a failed move; the run
    // counts as a success only if both worked.
    const bool swapped = kvSystem()->UpdateDB() && !m_moveFailed;
    if (!swapped) {
        navigationItem()->setHidesBackButton(false);
        // Replacement files left behind are deleted, so that a later swap does not pick them up.
        QFile::remove(kvSystem()->DataDB_Update());
        QFile::remove(kvSystem()->MenuDB_Update());
        downloadFailed(QStringLiteral("档案更新失败,数据库文件无法替换."));
        return;
    }
    // The leading colons are needed: inside this class the plain name means the member function
    // ImageCaches.
    m_imageCaches = new ::ImageCaches(this, kvSystem());
    m_imageCaches->initImageCaches();
}

void DB_Update::ImageCaches(const QString& text, float Progress)
{
    ui->progerssView->setValue(qBound(0, int(Progress * 1000.0f + 0.5f), 1000));
    ui->lblDownloadInfo->setText(text);
}

void DB_Update::ImageCachesFinish()
{
    // The cache has finished, so the pointer is dropped and detachAll no longer touches it.
    m_imageCaches = nullptr;
    navigationItem()->setHidesBackButton(false);
    setIdle();
    ui->lblDownloadInfo->setText(QStringLiteral("完成。"));
    kova::AlertView::showMessage(QStringLiteral("提示"), QStringLiteral("下载完成."), QStringLiteral("确定"));
    ui->btnReturn->setEnabled(true);
    ui->btnUpdateDB->setChecked(false);
}

void DB_Update::downloadFailed(const QString& message)
{
    // Puts the controls back and marks the screen idle, without which complete() would refuse to
    // close it. The staging folders go too, so no part of a failed run stays there.
    ui->btnUpdateDB->setChecked(false);
    ui->btnReturn->setEnabled(true);
    setIdle();
    if (m_httpDownload)
        m_httpDownload->stopDownload();
    removeAllFiles();
    showErrorMsg(message);
}

void DB_Update::removeAllFiles() { DBHttpDownload::removeStagingFolders(); }

void DB_Update::showErrorMsg(const QString& message)
{
    kova::AlertView::showMessage(QStringLiteral("下载失败"), message, QStringLiteral("确定"));
}
