#pragma once
#include "ui/base/BaseViewController.h"
#include "link/transfer/DBFileUpdater.h"
#include "link/transfer/InitImageCachesDelegate.h"
#include "update/ZzDbUpDateDelegate.h"
#include "platform/AlertView.h"
#include <QPointer>
#include <QStringList>
#include <memory>

namespace Ui {
class ZzDbUpDate;
}
class QLabel;
class QProgressBar;

// The automatic download screen the launcher opens when the server reports changed files:
// fetches arrFiles one after another as soon as its view loads, moves them into place when
// all have arrived, reopens the databases, rebuilds the picture cache, closes itself and
// tells zzDelegate the outcome (downLoadSuccess / downLoadFailed).
//
//   auto* zz = new ZzDbUpDate();
//   zz->setZzDelegate(this);
//   zz->setArrFiles({"KOVAData.db", "KOVAMenu.db"});
//   popupView(zz, true);
class ZzDbUpDate : public BaseViewController,
                   public DBHttpDownloadDelegate,
                   public InitImageCachesDelegate,
                   public kova::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int FailureAlertTag = 11;

    explicit ZzDbUpDate(QObject* parent = nullptr);
    ~ZzDbUpDate() override;

    ZzDbUpDateDelegate* zzDelegate() const { return m_zzDelegate; }
    void setZzDelegate(ZzDbUpDateDelegate* delegate) { m_zzDelegate = delegate; }
    const QStringList& arrFiles() const { return m_steps.files(); }
    void setArrFiles(const QStringList& files) { m_steps.setFiles(files); }
    DBHttpDownload* httpDownload() const { return m_steps.downloader(); }
    QString url() const { return m_steps.url(); }
    QString tipInfo() const { return m_tipInfo; }
    float iProcess() const { return m_iProcess; }
    bool downLoadState() const { return m_downLoadState; }

    QLabel* lblName() const;
    QLabel* lblSize() const;
    QLabel* lblProgress() const;
    QProgressBar* progressview() const;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // Actions.
    void btnReturnClicked();
    void btnFileSelect(QObject* sender);
    void complete();

    // Flow.
    void startDownLoad();
    void downloading(const QString& text, float Process);
    void freshProcess();
    void downloadFinishedAll();
    void moveItems();
    void finishedAll();
    void downloadFailed(const QString& message);
    void removeAllFiles();
    void showErrorMsg(const QString& message);

    // Downloader answers.
    void requestReceivedResponseHeaders(DBHttpDownload* download, const QString& fileName, qint64 size) override;
    void setProgress(DBHttpDownload* download, const QString& fileName, float progress) override;
    void requestFinished(DBHttpDownload* download, const QString& fileName) override;
    void requestFailed(DBHttpDownload* download, const QString& fileName, bool invalidFile) override;

    // Picture cache answers.
    void ImageCaches(const QString& text, float Progress) override;
    void ImageCachesFinish() override;

    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    void detachAll();

    std::unique_ptr<Ui::ZzDbUpDate> ui;
    ZzDbUpDateDelegate* m_zzDelegate = nullptr; // not owned
    DBFileUpdater m_steps;
    QString m_tipInfo;
    float m_iProcess = 0;
    bool m_downLoadState = false;
    bool m_failed = false;
    bool m_closed = false;
    QString m_failAfterRebuild; // the failure told once the rebuild has ended
    QPointer<kova::AlertView> m_errorAlert;
};
