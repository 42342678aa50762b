#pragma once
#include "update/DBDownloadScreen.h"
#include "update/ZzDbUpDateDelegate.h"
#include "platform/AlertView.h"
#include <QPointer>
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
class ZzDbUpDate : public DBDownloadScreen, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int FailureAlertTag = 11;

    explicit ZzDbUpDate(QObject* parent = nullptr);
    ~ZzDbUpDate() override;

    ZzDbUpDateDelegate* zzDelegate() const { return m_zzDelegate; }
    void setZzDelegate(ZzDbUpDateDelegate* delegate) { m_zzDelegate = delegate; }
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
    void startDownLoad() override;
    void freshProcess() override;
    void moveItems() override;
    void finishedAll() override;
    void downloadFailed(const QString& message) override;
    void showErrorMsg(const QString& message);

    // Downloader answers.
    void requestReceivedResponseHeaders(DBHttpDownload* download, const QString& fileName, qint64 size) override;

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
    bool m_downLoadState = false;
    bool m_failed = false;
    bool m_closed = false;
    QString m_failAfterRebuild; // the failure told once the rebuild has ended
    QPointer<kova::AlertView> m_errorAlert;
};
