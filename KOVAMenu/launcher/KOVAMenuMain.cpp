/*
 * Runs the launcher screen: its button bar, its background and a repeating question to the server
 * about new data files. A timer leads to the state question; the answer either arms the timer
 * again or opens a download, whose outcome is reported to the server before the next question. One
 * pair of callbacks receives the replies to all these requests, so m_busType has to name the
 * request that is out. Each bar button stops the poll before it does anything else, and the return
 * paths arm it again.
 */
#include "launcher/KOVAMenuMain.h"
#include "system/KOVAVersion.h"
#include "system/KOVASystem.h"
#include "ui/art/LauncherArt.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ui/login/Login.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_DbState.h"
#include "link/transfer/WebClient.h"
#include "update/ZzDbUpDate.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "ui_KOVAMenuMain.h"
#include <QFile>

namespace {

// The files the poll can have downloaded; the update flag in the server's reply picks one or both.
const QString kDataFile = QStringLiteral("KOVAData.db");
const QString kMenuFile = QStringLiteral("KOVAMenu.db");

} // namespace

KOVAMenuMain::KOVAMenuMain(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::KOVAMenuMain>())
{
    setObjectName(QStringLiteral("KOVAMenuMain"));
}

KOVAMenuMain::~KOVAMenuMain()
{
    // The poll timer is a child and goes with the screen; nothing may fire into it now.
    if (m_timer)
        m_timer->stop();
    // The first-settings sheet goes with the screen too (after this body): its end must not
    // reach a launcher that is no longer one.
    disconnect(m_regViewClosed);
}

void KOVAMenuMain::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    const struct {
        QToolButton* button;
        const char* icon;
        void (KOVAMenuMain::*action)();
    } buttons[] = {
        {ui->btnCorpInfo, "corp", &KOVAMenuMain::btnCorpClicked},
        {ui->btnDiscountInfo, "discount", &KOVAMenuMain::btnDiscountClicked},
        {ui->btnCall, "call", &KOVAMenuMain::btnCallClicked},
        {ui->btnAddOrder, "order", &KOVAMenuMain::btnAddOrderClicked},
        {ui->btnMyOrder, "myorder", &KOVAMenuMain::btnMyOrderClicked},
        {ui->btnLogin, "login", &KOVAMenuMain::btnLoginClicked},
    };
    for (const auto& b : buttons) {
        b.button->setIcon(LauncherArt::barIcon(QLatin1String(b.icon)));
        // Copied out of the table because the lambda lives on after this function, while the table
        // and the loop variable do not.
        const auto action = b.action;
        connect(b.button, &QToolButton::clicked, this, [this, action] { (this->*action)(); });
    }
}

QToolButton* KOVAMenuMain::btnCall() const { return ui->btnCall; }
QToolButton* KOVAMenuMain::btnLogin() const { return ui->btnLogin; }
QToolButton* KOVAMenuMain::btnAddOrder() const { return ui->btnAddOrder; }
QToolButton* KOVAMenuMain::btnCorpInfo() const { return ui->btnCorpInfo; }
QToolButton* KOVAMenuMain::btnDiscountInfo() const { return ui->btnDiscountInfo; }
QToolButton* KOVAMenuMain::btnMyOrder() const { return ui->btnMyOrder; }
QWidget* KOVAMenuMain::bgView() const { return ui->bgView; }
QLabel* KOVAMenuMain::bgImage() const { return ui->bgImage; }
QLabel* KOVAMenuMain::lblVersion() const { return ui->lblVersion; }
QLabel* KOVAMenuMain::lblDevCode() const { return ui->lblDevCode; }
QLabel* KOVAMenuMain::lblDemo() const { return ui->lblDemo; }

bool KOVAMenuMain::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return isLandscape(orientation);
}

void KOVAMenuMain::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_arrFiles.clear();
    refreshView();
    ui->lblVersion->setText(QStringLiteral("V%1").arg(kova::appVersion()));
    ui->lblDemo->setVisible(kvSystem()->r_OpenDemo());
}

void KOVAMenuMain::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Appearing arms the poll in waiter mode only. In the other modes it is left to the return
    // callbacks, such as controllerReturn.
    if (kvSystem() && kvSystem()->LoginMode() == KOVASystem::LoginWaiter)
        activeTimer(ShortPollSeconds);
}

// ---- view -------------------------------------------------------------------------------

void KOVAMenuMain::refreshView()
{
    KOVASystem* sys = kvSystem();
    ui->lblDevCode->setText(sys->r_DevCode());
    layoutButtons();
    ui->bgImage->setPixmap(corporationPicture(sys->docPath()));
    // One missing value is enough to ask for the first settings. viewDidLoad also comes through
    // here, so the sheet goes through runOnMain instead of being presented from inside the
    // loading.
    if (sys->r_ServerIP().isEmpty() || sys->r_ServerPort().isEmpty())
        kova::runOnMain([this] { showRegView(); }, this);
    refreshDB();
}

// Places the buttons from left to right, leaving no gap for a hidden one. With discount info but
// no corporation info, c is 0 and d and l are one BarStep: discount stands at 0, call at 1, order
// at 2, my order at 3 and login at 4 steps. The bar widens by the same l. Its x starts from 654,
// which is 1024 less 370, so it stays centred only while BarBaseWidth is 370.
void KOVAMenuMain::layoutButtons()
{
    KOVASystem* sys = kvSystem();
    const bool corp = sys->haveCorpInfo();
    const bool discount = sys->haveDiscountInfo();
    const int c = corp ? BarStep : 0;
    const int d = discount ? BarStep : 0;
    const int l = c + d;
    const auto place = [](QWidget* w, int x) { w->move(x, w->y()); };
    ui->btnCorpInfo->setVisible(corp);
    place(ui->btnCorpInfo, 0);
    ui->btnDiscountInfo->setVisible(discount);
    place(ui->btnDiscountInfo, c);
    place(ui->btnCall, l);
    place(ui->btnAddOrder, l + BarStep);
    place(ui->btnMyOrder, l + 2 * BarStep);
    ui->btnLogin->setVisible(true);
    place(ui->btnLogin, l + 3 * BarStep);
    // Centred on the 1024-point screen.
    ui->bgView->setGeometry((654 - l) / 2, ui->bgView->y(), l + BarBaseWidth, ui->bgView->height());
}

// Takes the first candidate that exists and also decodes, so a damaged picture in the documents
// folder falls through to the bundled ones. When none can be used, a backdrop is drawn with the
// corporation's name, or with an empty one when there is no system object.
QPixmap KOVAMenuMain::corporationPicture(const QString& documentsFolder)
{
    const QStringList candidates = {documentsFolder + QStringLiteral("/CorpInfo.jpg"),
                                    kova::Paths::bundleFile(QStringLiteral("CorpInfo.jpg")),
                                    kova::Paths::bundleFile(QStringLiteral("images/CorpInfo.jpg"))};
    for (const QString& path : candidates) {
        if (!QFile::exists(path))
            continue;
        QPixmap pm(path);
        if (!pm.isNull())
            return pm;
    }
    KOVASystem* sys = KOVASystem::shared();
    return LauncherArt::backdrop(sys ? sys->corpName() : QString());
}

void KOVAMenuMain::refreshDB()
{
    kvSystem()->refreshDB();
    kvSystem()->checkDataVersion();
}

// A sheet that is already being dismissed does not count as open, so a new one may follow it.
void KOVAMenuMain::showRegView()
{
    // One first-settings sheet at a time, however often the view is refreshed meanwhile.
    if (m_regView && !m_regView->isBeingDismissed())
        return;
    LauncherScreenRequest request;
    request.opener = this;
    kova::ViewController* sheet = LauncherScreenFactory::make(QStringLiteral("SettingMain"), request);
    if (!sheet)
        return;
    sheet->setModalPresentationStyle(kova::ViewController::FormSheet);
    // Remembered for the check at the top. The connection made next waits for the sheet's
    // destruction, not its dismissal, and is kept so that the destructor can cut it.
    m_regView = sheet;
    // The sheet may store a new address or port: the next command goes there.
    m_regViewClosed = connect(sheet, &QObject::destroyed, this, [this] {
        ui->lblDevCode->setText(kvSystem()->r_DevCode());
        renewFacade();
    });
    popupView(sheet, true);
}

void KOVAMenuMain::placeSmallSheet(kova::ViewController* sheet) { Login::fitSheet(sheet); }

void KOVAMenuMain::presentFullScreen(const QString& name, int requestCode, bool reporting, bool animated, const QVariantMap& inputs)
{
    LauncherScreenRequest request;
    request.requestCode = requestCode;
    // A reporting screen gets the launcher as its return delegate, which is the way into
    // controllerReturn. The others get null and have to bring the poll back by another path.
    request.controllerReturnDelegate = reporting ? static_cast<ControllerReturnDelegate*>(this) : nullptr;
    request.opener = this;
    request.inputs = inputs;
    kova::ViewController* vc = LauncherScreenFactory::make(name, request);
    if (!vc)
        return;
    vc->setModalPresentationStyle(kova::ViewController::FullScreen);
    popupView(vc, animated);
}

// ---- buttons ----------------------------------------------------------------------------

void KOVAMenuMain::btnLoginClicked()
{
    stopPoll();
    kvSystem()->w_ShowAddOrderMode(true);
    auto* login = new Login(LoginRequestCode, this);
    // The launcher is the delegate, so the outcome arrives in ServerLoginSucess, DemoLoginSucess
    // or AdminLoginSucess.
    login->setDelegate(this);
    login->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(login, true);
    placeSmallSheet(login);
}

void KOVAMenuMain::btnAddOrderClicked()
{
    stopPoll();
    // The demo opens the menu without asking the server. Otherwise the link is checked first, and
    // customerAddorderDetails runs from the BusLink branch of the reply handler.
    if (kvSystem()->r_OpenDemo()) {
        kvSystem()->setLoginMode(KOVASystem::LoginDemo);
        customerAddorderDetails();
        return;
    }
    kvSystem()->w_ShowAddOrderMode(false);
    getLinkState();
}

void KOVAMenuMain::customerAddorderDetails()
{
    KOVASystem* sys = kvSystem();
    // The mode is stored before the menu opens, so that the menu reads the new one.
    switch (sys->checkOrderStyle()) {
    case 1:
        sys->w_ShowAddOrderMode(false);
        presentFullScreen(QStringLiteral("Customer_Main"), GuestRequestCode, true, false);
        break;
    case 2:
        sys->w_ShowAddOrderMode(false);
        break;
    case 3:
        sys->w_ShowAddOrderMode(false);
        presentFullScreen(QStringLiteral("Customer_Template_Auto"), GuestRequestCode, true, false);
        break;
    case 4:
        sys->w_ShowAddOrderMode(false);
        presentFullScreen(QStringLiteral("Customer_SystemStyle"), GuestRequestCode, true, false);
        break;
    // Unlike the other styles this one stores true, and it opens the ordering screen with mode 2.
    case 5:
        sys->w_ShowAddOrderMode(true);
        presentFullScreen(QStringLiteral("Server_AddOrder"), GuestRequestCode, true, false, {{QStringLiteral("mode"), 2}});
        break;
    default:
        break;
    }
}

void KOVAMenuMain::btnCorpClicked()
{
    stopPoll();
    presentFullScreen(QStringLiteral("CorpInfo"), 0, false, false, {{QStringLiteral("pageType"), 0}});
}

void KOVAMenuMain::btnDiscountClicked()
{
    stopPoll();
    presentFullScreen(QStringLiteral("DiscountInfo"), 0, false, false, {{QStringLiteral("pageType"), 1}});
}

void KOVAMenuMain::btnCallClicked()
{
    stopPoll();
    LauncherScreenRequest request;
    request.opener = this;
    kova::ViewController* call = LauncherScreenFactory::make(QStringLiteral("Customer_Call"), request);
    if (!call)
        return;
    call->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(call, true);
    // The container is there only once the sheet has been presented, so it is moved afterwards.
    // The shift is relative and the size fixed: a container at (200, 100) goes to (285, 160) and
    // becomes 370 by 500.
    if (QWidget* container = call->presentationContainer()) {
        const QRect r = container->geometry();
        container->setGeometry(r.x() + 85, r.y() + 60, 370, 500);
    }
}

void KOVAMenuMain::btnMyOrderClicked()
{
    stopPoll();
    presentFullScreen(QStringLiteral("Server_Add_Order_Details"), 0, false, true, {{QStringLiteral("mode"), 2}});
}

// ---- login outcomes ---------------------------------------------------------------------

void KOVAMenuMain::ServerLoginSucess(Login* login)
{
    kvSystem()->setLoginMode(KOVASystem::LoginWaiter);
    stopPoll();
    // Null is accepted: there is then no sheet to take down before the next screen is presented.
    if (login)
        login->dismissViewControllerAnimated(false);
    presentFullScreen(QStringLiteral("ServerMainViewController"), 0, false, true);
}

void KOVAMenuMain::DemoLoginSucess(Login* login)
{
    kvSystem()->setLoginMode(KOVASystem::LoginDemo);
    stopPoll();
    if (login)
        login->dismissViewControllerAnimated(false);
    presentFullScreen(QStringLiteral("ServerMainViewController"), 0, false, true);
}

void KOVAMenuMain::AdminLoginSucess(Login* login)
{
    stopPoll();
    kvSystem()->setLoginMode(KOVASystem::LoginAdmin);
    if (login)
        login->dismissViewControllerAnimated(false);
    LauncherScreenRequest request;
    request.opener = this;
    kova::ViewController* settings = LauncherScreenFactory::make(QStringLiteral("SystemSettingViewController"), request);
    if (!settings)
        return;
    settings->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(settings, true);
}

void KOVAMenuMain::rootDelegateMethods()
{
    ui->lblDemo->setVisible(kvSystem()->r_OpenDemo());
    ui->lblDevCode->setText(kvSystem()->r_DevCode());
    // The settings may have stored a new address or port.
    renewFacade();
    // renewFacade may just have armed the timer itself; arming it again replaces that one, so a
    // single timer is left.
    activeTimer(ShortPollSeconds);
}

// Whichever screen returns and whatever it reports, the reaction is the same: the long delay
// starts and the view is built anew, since settings, bar or picture may have changed.
void KOVAMenuMain::controllerReturn(int requestCode, int ResultCode, const QVariantMap& Data)
{
    Q_UNUSED(requestCode);
    Q_UNUSED(ResultCode);
    Q_UNUSED(Data);
    activeTimer(LongPollSeconds);
    refreshView();
}

// ---- poll ---------------------------------------------------------------------------------

void KOVAMenuMain::activeTimer(int seconds)
{
    // Keeps at most one timer counting: a running one is stopped and cleared here, while one that
    // has fired is no longer active, stays in m_timer and is removed by the next step.
    stopTimer();
    if (m_timer) // a timer that fired: replaced now
        m_timer->deleteLater();
    auto* timer = new kova::Timer(this);
    connect(timer, &kova::Timer::timeout, this, [this] { onTimerEnd(); });
    timer->start(seconds * 1000, false);
    m_timer = timer;
}

void KOVAMenuMain::stopTimer()
{
    // An inactive timer is left where it is; activeTimer disposes of it.
    if (m_timer && m_timer->isActive()) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

// Drops a state question but not a report: the report tells the server how a download ended, and
// its answer may still arm the timer.
void KOVAMenuMain::stopPoll()
{
    stopTimer();
    // Its "CXGX" still out (or its retry dialog up) is dropped with the old façade: a late
    // answer must neither arm the poll nor open the download sheet over another screen.
    if (m_busType == BusDBState && pollExchangeInFlight()) {
        // Cleared before the swap, so that a callback set off by the old façade's end matches no
        // case in the reply handlers.
        m_busType = BusNone;
        setBusiness_Request(std::make_unique<BusinessRequest>(this));
    }
}

// Both tests are needed: m_busType keeps its value after the reply has come, and a busy web client
// may be carrying the link check, which is no part of the poll.
bool KOVAMenuMain::pollExchangeInFlight() const
{
    if (m_busType != BusDBState && m_busType != BusNotifySuccess && m_busType != BusNotifyFailed)
        return false;
    const BusinessRequest* request = business_Request();
    return request && request->webClient() && request->webClient()->isBusy();
}

bool KOVAMenuMain::isPollArmed() const { return m_timer && m_timer->isActive(); }

qint64 KOVAMenuMain::pollRemainingMs() const { return isPollArmed() ? m_timer->remaining() : 0; }

void KOVAMenuMain::onTimerEnd()
{
    // stopTimer clears the pointer, so a timeout that still gets through after it is ignored.
    if (!m_timer)
        return;
    // A report the server refused goes again before anything else is asked.
    if (!m_pendingReport.isEmpty()) {
        stopTimer();
        sendReport();
        return;
    }
    getDBState();
}

void KOVAMenuMain::getDBState()
{
    stopTimer();
    if (kvSystem()->r_ServerIP().isEmpty()) {
        // No server yet (first settings still open): asking nobody would only end in the
        // web client's retry dialog. Asked again later.
        activeTimer(ShortPollSeconds);
        return;
    }
    // Fetched before m_busType changes: facade() may renew the façade, and renewFacade judges the
    // exchange it cuts off by the old value.
    BusinessRequest* request = facade();
    m_busType = BusDBState;
    request->getDBState();
}

void KOVAMenuMain::getLinkState()
{
    // The old m_busType has to stand until the façade is fetched, as in getDBState. A state
    // question cut off here is then still recognised.
    BusinessRequest* request = facade();
    m_busType = BusLink;
    request->LinkService();
}

void KOVAMenuMain::sendReport()
{
    // The kind of request follows from the stored state: "1" is a success, any other text a
    // failure.
    m_busType = m_pendingReport == QLatin1String("1") ? BusNotifySuccess : BusNotifyFailed;
    NotifyDBUpdateResultState(m_pendingReport);
}

void KOVAMenuMain::NotifyDBUpdateResultState(const QString& state)
{
    // Kept until the server accepts the report. While it is not empty, onTimerEnd sends it again
    // instead of asking for the state.
    m_pendingReport = state;
    facade()->notify(kvSystem()->r_DBVersion(), QStringLiteral("1"), state);
}

void KOVAMenuMain::startDownLoadData(const QStringList& files)
{
    m_arrFiles = files;
    auto* download = new ZzDbUpDate();
    // The sheet answers through downLoadSuccess or downLoadFailed. No poll timer runs meanwhile
    // when a state reply started the download, as that branch stops it first.
    download->setZzDelegate(this);
    download->setArrFiles(files);
    download->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(download, true);
    placeSmallSheet(download);
}

void KOVAMenuMain::downLoadSuccess()
{
    m_busType = BusNotifySuccess;
    NotifyDBUpdateResultState(QStringLiteral("1"));
}

void KOVAMenuMain::downLoadFailed()
{
    m_busType = BusNotifyFailed;
    NotifyDBUpdateResultState(QStringLiteral("0"));
}

// ---- replies ------------------------------------------------------------------------------

void KOVAMenuMain::netWorkTransOnSuccess()
{
    BusinessRequest* reply = business_Request();
    if (!reply)
        return;
    // Being here means that the exchange was completed, not that the server agreed; Sucess() tells
    // that. The meaning of the reply comes from m_busType.
    switch (m_busType) {
    case BusDBState: {
        stopTimer();
        if (!reply->Sucess()) {
            activeTimer(ShortPollSeconds);
            return;
        }
        // A successful reply is a document (its Result was read from it).
        if (const std::optional<QString> devCode = Business_DbState::ReplyDevCode(reply->XML())) {
            kvSystem()->w_DevCode(*devCode);
            ui->lblDevCode->setText(kvSystem()->r_DevCode());
        }
        switch (Business_DbState::UpdateFlg(reply->XML())) {
        case Business_DbState::NothingToFetch:
            activeTimer(LongPollSeconds);
            refreshDB();
            break;
        // The three download cases arm no timer; the poll goes on once the report is answered. For
        // BothFiles: two files are fetched, downLoadSuccess reports "1", the accepted report
        // clears m_pendingReport, and the long delay starts.
        case Business_DbState::DataFile:
            m_arrFiles = QStringList{kDataFile};
            startDownLoadData(m_arrFiles);
            break;
        case Business_DbState::MenuFile:
            m_arrFiles = QStringList{kMenuFile};
            startDownLoadData(m_arrFiles);
            break;
        case Business_DbState::BothFiles:
            m_arrFiles = QStringList{kDataFile, kMenuFile};
            startDownLoadData(m_arrFiles);
            break;
        default:
            break; // the poll ends here
        }
        return;
    }
    case BusNotifySuccess:
    case BusNotifyFailed:
        if (reply->Sucess()) {
            // Cleared on acceptance only, so the next timeout asks for the state again.
            m_pendingReport.clear();
            activeTimer(LongPollSeconds);
        } else {
            // Sent again when the short delay is over, not at once: a server that keeps
            // refusing must not hold the launcher in a loop of progress dialogs.
            activeTimer(ShortPollSeconds);
        }
        return;
    // Neither outcome arms the timer: an agreed link opens the guest menu, a refused one shows the
    // server's message.
    case BusLink:
        if (reply->Sucess())
            customerAddorderDetails();
        else
            showNotice(reply->Msg());
        return;
    default:
        return;
    }
}

void KOVAMenuMain::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    // Button 0 is the one that acts; any other closes the alert without a request or a timer.
    if (clickedButtonAtIndex != 0)
        return;
    switch (alertView->tag()) {
    case ReportSuccessAlertTag:
        m_busType = BusNotifySuccess;
        NotifyDBUpdateResultState(QStringLiteral("1"));
        break;
    case ReportFailureAlertTag:
        m_busType = BusNotifyFailed;
        NotifyDBUpdateResultState(QStringLiteral("0"));
        break;
    case PollLaterAlertTag:
        // In seconds: the next question comes after ten minutes.
        activeTimer(600);
        break;
    // An alert with any other tag asks the server at once.
    default:
        getDBState();
        break;
    }
}

// ---- façade -------------------------------------------------------------------------------

void KOVAMenuMain::renewFacade()
{
    // The old façade cancels its exchange; a poll or report cut off so is asked again as
    // after a refused one.
    const bool cutOff = pollExchangeInFlight();
    // Whether something was cut off had to be read before this swap, since afterwards
    // business_Request() is the new façade. At the next timeout a stored report goes first,
    // otherwise the state question.
    setBusiness_Request(std::make_unique<BusinessRequest>(this));
    if (cutOff)
        activeTimer(ShortPollSeconds);
}

// A failed link check arms nothing. After a failed report m_pendingReport is still set, so the
// short delay ends in sending it again.
void KOVAMenuMain::netWorkTransOnFailure()
{
    // The waiter gave up on the exchange in the retry dialog.
    if (m_busType == BusDBState || m_busType == BusNotifySuccess || m_busType == BusNotifyFailed)
        activeTimer(ShortPollSeconds);
}

BusinessRequest* KOVAMenuMain::facade()
{
    KOVASystem* sys = kvSystem();
    const QString url = WebClient::serviceUrl(sys->r_ServerIP(), sys->r_ServerPort());
    // The whole URL is compared, so a changed port alone gives a new façade. With the same address
    // the existing one is reused and its exchange is not cut off.
    BusinessRequest* request = business_Request();
    if (!request || !request->webClient() || request->webClient()->url() != url) {
        renewFacade();
        request = business_Request();
    }
    return request;
}
