#pragma once
#include "update/DBDownloadScreen.h"
#include "link/transfer/DownloadDelegate.h"
#include "update/UPDateDelegate.h"
#include <memory>

namespace Ui {
class DB_Update;
}
class QAbstractButton;
class QLabel;
class QProgressBar;

// The manual database update screen "档案更新": the user picks the data file, the menu file
// or both (btnData, btnMenu) and starts or stops the update (btnUpdateDB). Refuses in demo
// mode. Closes only while idle, telling updataDelegate (downLoadMethods).
//
// From the settings navigation:  auto* u = new DB_Update(); u->setUpdataDelegate(this); push.
// From a waiter main screen:     auto* u = new DB_Update(requestCode, this); form sheet.
class DB_Update : public DBDownloadScreen, public DownloadDelegate {
    Q_OBJECT
public:
    explicit DB_Update(QObject* parent = nullptr);
    DB_Update(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~DB_Update() override;

    UPDateDelegate* updataDelegate() const { return m_updataDelegate; }
    void setUpdataDelegate(UPDateDelegate* delegate) { m_updataDelegate = delegate; }
    // True while idle (no update running).
    bool downLoadState() const { return m_downLoadState; }

    QAbstractButton* btnData() const;
    QAbstractButton* btnMenu() const;
    QAbstractButton* btnUpdateDB() const;
    QAbstractButton* btnReturn() const;
    QWidget* downloadInfoView() const;
    QLabel* lblDownloadInfo() const;
    QProgressBar* progerssView() const;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // Actions.
    void btnFileSelect(QObject* sender);
    void btnUpdateDBClicked();
    void btnStopClicked();
    void btnReturnClicked();
    void complete();

    // Flow.
    void startDownLoad() override;
    void freshProcess() override;
    void moveItems() override;
    void finishedAll() override;
    void showErrorMsg(const QString& message);

    // DownloadDelegate (the progress and the end as on the automatic screen).
    QString dbfilename(int fileType) override;
    void downloading(const QString& text, float Process) override;
    void downloadFinisheFile(int fileType) override;
    void downloadFinishedAll() override;
    void downloadFailed(const QString& message) override;

    // Downloader answers.
    void requestReceivedResponseHeaders(DBHttpDownload* download, const QString& fileName, qint64 size) override;

    // Picture cache answers.
    void ImageCaches(const QString& text, float Progress) override;
    void ImageCachesFinish() override;

protected:
    void setupLayout(QWidget* view) override;

private:
    void setIdle();
    void detachAll();

    std::unique_ptr<Ui::DB_Update> ui;
    UPDateDelegate* m_updataDelegate = nullptr; // not owned
    bool m_downLoadState = true;
    bool m_closing = false;
    bool m_moveFailed = false;
    bool m_rebuilding = false; // the picture cache is being rebuilt
    QString m_failAfterRebuild;  // the failure told once the rebuild has ended
};
