#pragma once
#include "ui/base/BaseViewController.h"
#include "ui/login/LoginDelegate.h"
#include "settings/screens/rootDelegate.h"
#include "update/ZzDbUpDateDelegate.h"
#include "platform/AlertView.h"
#include <QPointer>
#include <QStringList>
#include <memory>

namespace Ui {
class KOVAMenuMain;
}
namespace kova {
class Timer;
}
class QLabel;
class QToolButton;
class QWidget;

// The launcher: the button bar over the corporation picture, presented once over the start
// screen and never closed. It routes to the guest menu, the guest pages, the login sheet
// and, after a login, the waiter main screen or the settings; while it is on top it polls
// the server for new database files ("CXGX"), has them fetched and reports ("GXZT").
class KOVAMenuMain : public BaseViewController,
                     public LoginDelegate,
                     public ControllerReturnDelegate,
                     public ZzDbUpDateDelegate,
                     public rootDelegate,
                     public kova::AlertViewDelegate {
    Q_OBJECT
public:
    // Which launcher command waits for its reply.
    enum BusType { BusNone = 0, BusDBState = 10, BusNotifySuccess = 11, BusNotifyFailed = 12, BusLink = 13 };
    // Tags of the alerts the launcher answers: report the update as done or failed, ask again
    // in ten minutes (any other tag polls at once).
    static constexpr int ReportSuccessAlertTag = 15;
    static constexpr int ReportFailureAlertTag = 16;
    static constexpr int PollLaterAlertTag = 18;
    static constexpr int LoginRequestCode = 19;
    static constexpr int GuestRequestCode = 0;
    // Poll delays in seconds: after coming on screen in waiter mode, after the settings, after
    // a failed poll or report (15); after a screen reported back or a poll or report went well (20).
    static constexpr int ShortPollSeconds = 15;
    static constexpr int LongPollSeconds = 20;
    static constexpr int BarStep = 95;
    static constexpr int BarBaseWidth = 370;

    explicit KOVAMenuMain(QObject* parent = nullptr);
    ~KOVAMenuMain() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // Button actions.
    void btnLoginClicked();
    void btnAddOrderClicked();
    void btnCorpClicked();
    void btnDiscountClicked();
    void btnCallClicked();
    void btnMyOrderClicked();

    // Login sheet outcomes.
    void ServerLoginSucess(Login* login) override;
    void DemoLoginSucess(Login* login) override;
    void AdminLoginSucess(Login* login) override;
    // A screen opened with a request code closed.
    void controllerReturn(int requestCode, int ResultCode, const QVariantMap& Data) override;
    // The download screen's outcome.
    void downLoadSuccess() override;
    void downLoadFailed() override;
    // The settings closed.
    void rootDelegateMethods() override;
    void netWorkTransOnSuccess() override;
    // A poll or report given up in the retry dialog is asked again after the short delay.
    void netWorkTransOnFailure() override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    void refreshView();
    void refreshDB();
    void showRegView();
    void customerAddorderDetails();
    void activeTimer(int seconds);
    void stopTimer();
    void onTimerEnd();
    void getDBState();
    void getLinkState();
    void NotifyDBUpdateResultState(const QString& state);
    void startDownLoadData(const QStringList& files);

    // State, for the screens and tests.
    int Bus_Type() const { return m_busType; }
    QStringList arrFiles() const { return m_arrFiles; }
    // The poll timer: armed while it runs.
    bool isPollArmed() const;
    // Milliseconds until the armed poll fires (0 when none is armed).
    qint64 pollRemainingMs() const;
    // The report ("1" / "0") still to be accepted by the server; empty when none.
    QString pendingReport() const { return m_pendingReport; }

    QToolButton* btnCall() const;
    QToolButton* btnLogin() const;
    QToolButton* btnAddOrder() const;
    QToolButton* btnCorpInfo() const;
    QToolButton* btnDiscountInfo() const;
    QToolButton* btnMyOrder() const;
    QWidget* bgView() const;
    QLabel* bgImage() const;
    QLabel* lblVersion() const;
    QLabel* lblDevCode() const;
    QLabel* lblDemo() const;

    // The picture behind the bar: the stored corporation picture, else the shipped one,
    // else a plain backdrop drawn here.
    static QPixmap corporationPicture(const QString& documentsFolder);
    // Sizes a form sheet's container as the launcher's sheets are sized (login, download).
    static void placeSmallSheet(kova::ViewController* sheet);

protected:
    void setupLayout(QWidget* view) override;

private:
    // The façade, made anew when the stored address or port no longer is the one it was
    // made with (the settings may have changed them).
    BusinessRequest* facade();
    void renewFacade();
    // Stops the timer and drops a "CXGX" still under way (buttons, login outcomes).
    void stopPoll();
    // A poll or report of the launcher waits for its exchange.
    bool pollExchangeInFlight() const;
    void layoutButtons();
    void presentFullScreen(const QString& name, int requestCode, bool reporting, bool animated, const QVariantMap& inputs = {});
    void sendReport();

    std::unique_ptr<Ui::KOVAMenuMain> ui;
    QPointer<kova::Timer> m_timer;
    QStringList m_arrFiles;
    int m_busType = BusNone;
    QString m_pendingReport;
    QPointer<kova::ViewController> m_regView;
    QMetaObject::Connection m_regViewClosed;
};
