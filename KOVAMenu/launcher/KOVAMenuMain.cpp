#include "launcher/KOVAMenuMain.h"
#include "system/KOVAVersion.h"
#include "system/KOVASystem.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ui/login/Login.h"
#include "link/commands/BusinessRequest.h"
#include "link/transfer/WebClient.h"
#include "update/ZzDbUpDate.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "platform/XmlElement.h"
#include "ui_KOVAMenuMain.h"
#include <QFile>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QString kDataFile = QStringLiteral("KOVAData.db");
const QString kMenuFile = QStringLiteral("KOVAMenu.db");

// A reply attribute read as an integer: blanks skipped, a sign, the digits up to the first
// other character (none gives 0).
int leadingInt(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i).isDigit() && value < 1000000000; ++i)
        value = value * 10 + text.at(i).digitValue();
    return int(negative ? -value : value);
}

// Line icons of the button bar, drawn so that no picture files are needed.
QIcon barIcon(const QString& kind)
{
    QPixmap pm(80, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    QPen pen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (kind == QLatin1String("call")) {
        QPainterPath bell;
        bell.moveTo(9, 29);
        bell.cubicTo(12, 26, 11, 20, 12, 16);
        bell.cubicTo(13, 10, 17, 8, 20, 8);
        bell.cubicTo(23, 8, 27, 10, 28, 16);
        bell.cubicTo(29, 20, 28, 26, 31, 29);
        bell.closeSubpath();
        p.drawPath(bell);
        p.drawLine(QPointF(20, 5), QPointF(20, 8));
        p.drawArc(QRectF(16, 29, 8, 6), 180 * 16, 180 * 16);
    } else if (kind == QLatin1String("login")) {
        p.drawEllipse(QPointF(20, 14), 6.5, 6.5);
        QPainterPath body;
        body.moveTo(8, 34);
        body.cubicTo(8, 24, 14, 22, 20, 22);
        body.cubicTo(26, 22, 32, 24, 32, 34);
        p.drawPath(body);
    } else if (kind == QLatin1String("order")) {
        p.drawEllipse(QPointF(21, 21), 11, 11);
        p.drawEllipse(QPointF(21, 21), 6, 6);
        p.drawLine(QPointF(5, 7), QPointF(5, 34));
        p.drawLine(QPointF(3, 7), QPointF(3, 14));
        p.drawLine(QPointF(7, 7), QPointF(7, 14));
        p.drawLine(QPointF(36, 7), QPointF(36, 34));
    } else if (kind == QLatin1String("corp")) {
        p.drawRect(QRectF(9, 9, 15, 25));
        p.drawRect(QRectF(24, 17, 8, 17));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                p.drawPoint(QPointF(13.5 + c * 6, 14 + r * 6));
        p.drawLine(QPointF(5, 34), QPointF(35, 34));
    } else if (kind == QLatin1String("discount")) {
        QPainterPath tag;
        tag.moveTo(6, 8);
        tag.lineTo(20, 8);
        tag.lineTo(34, 22);
        tag.lineTo(22, 34);
        tag.lineTo(8, 20);
        tag.closeSubpath();
        p.drawPath(tag);
        p.drawEllipse(QPointF(13, 15), 2.2, 2.2);
        p.drawLine(QPointF(17, 26), QPointF(25, 18));
    } else if (kind == QLatin1String("myorder")) {
        p.drawRoundedRect(QRectF(9, 7, 22, 28), 3, 3);
        for (int i = 0; i < 3; ++i) {
            p.drawPoint(QPointF(14, 15 + i * 6.5));
            p.drawLine(QPointF(18, 15 + i * 6.5), QPointF(26, 15 + i * 6.5));
        }
    }
    return QIcon(pm);
}

// The backdrop when no corporation picture is there at all.
QPixmap drawnBackdrop(const QString& name)
{
    QPixmap pm(1024, 768);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 768);
    g.setColorAt(0.0, QColor(0x5a, 0x1e, 0x16));
    g.setColorAt(0.55, QColor(0x3a, 0x16, 0x10));
    g.setColorAt(1.0, QColor(0x1c, 0x0e, 0x0a));
    p.fillRect(pm.rect(), g);
    QRadialGradient glow(QPointF(512, 300), 420);
    glow.setColorAt(0.0, QColor(255, 200, 120, 70));
    glow.setColorAt(1.0, QColor(255, 200, 120, 0));
    p.fillRect(pm.rect(), glow);
    p.setPen(QPen(QColor(230, 190, 120, 150), 1.5));
    p.drawLine(QPointF(332, 372), QPointF(692, 372));
    QFont title = p.font();
    title.setPixelSize(64);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    // A long name is set smaller rather than cut at the edges.
    while (title.pixelSize() > 28 && QFontMetrics(title).horizontalAdvance(name) > 820)
        title.setPixelSize(title.pixelSize() - 2);
    p.setFont(title);
    p.setPen(QColor(0xf6, 0xe7, 0xc8));
    p.drawText(QRect(0, 220, 1024, 120), Qt::AlignCenter, name);
    QFont sub = p.font();
    sub.setPixelSize(22);
    sub.setBold(false);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(sub);
    p.setPen(QColor(0xe6, 0xc9, 0x94));
    p.drawText(QRect(0, 390, 1024, 40), Qt::AlignCenter, QStringLiteral("欢迎光临"));
    return pm;
}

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
        b.button->setIcon(barIcon(QLatin1String(b.icon)));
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
    if (sys->r_ServerIP().isEmpty() || sys->r_ServerPort().isEmpty())
        kova::runOnMain([this] { showRegView(); }, this);
    refreshDB();
}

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
    return drawnBackdrop(sys ? sys->corpName() : QString());
}

void KOVAMenuMain::refreshDB()
{
    kvSystem()->refreshDB();
    kvSystem()->checkDataVersion();
}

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
    m_regView = sheet;
    // The sheet may store a new address or port: the next command goes there.
    connect(sheet, &QObject::destroyed, this, [this] { renewFacade(); });
    popupView(sheet, true);
}

void KOVAMenuMain::placeSmallSheet(kova::ViewController* sheet) { Login::fitSheet(sheet); }

void KOVAMenuMain::presentFullScreen(const QString& name, int requestCode, bool reporting, bool animated, const QVariantMap& inputs)
{
    LauncherScreenRequest request;
    request.requestCode = requestCode;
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
    stopTimer();
    kvSystem()->w_ShowAddOrderMode(true);
    auto* login = new Login(LoginRequestCode, this);
    login->setDelegate(this);
    login->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(login, true);
    placeSmallSheet(login);
}

void KOVAMenuMain::btnAddOrderClicked()
{
    stopTimer();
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
    stopTimer();
    presentFullScreen(QStringLiteral("CorpInfo"), 0, false, false, {{QStringLiteral("pageType"), 0}});
}

void KOVAMenuMain::btnDiscountClicked()
{
    stopTimer();
    presentFullScreen(QStringLiteral("DiscountInfo"), 0, false, false, {{QStringLiteral("pageType"), 1}});
}

void KOVAMenuMain::btnCallClicked()
{
    stopTimer();
    LauncherScreenRequest request;
    request.opener = this;
    kova::ViewController* call = LauncherScreenFactory::make(QStringLiteral("Customer_Call"), request);
    if (!call)
        return;
    call->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(call, true);
    if (QWidget* container = call->presentationContainer()) {
        const QRect r = container->geometry();
        container->setGeometry(r.x() + 85, r.y() + 60, 370, 500);
    }
}

void KOVAMenuMain::btnMyOrderClicked()
{
    stopTimer();
    presentFullScreen(QStringLiteral("Server_Add_Order_Details"), 0, false, true, {{QStringLiteral("mode"), 2}});
}

// ---- login outcomes ---------------------------------------------------------------------

void KOVAMenuMain::ServerLoginSucess(Login* login)
{
    kvSystem()->setLoginMode(KOVASystem::LoginWaiter);
    stopTimer();
    if (login)
        login->dismissViewControllerAnimated(false);
    presentFullScreen(QStringLiteral("ServerMainViewController"), 0, false, true);
}

void KOVAMenuMain::DemoLoginSucess(Login* login)
{
    kvSystem()->setLoginMode(KOVASystem::LoginDemo);
    stopTimer();
    if (login)
        login->dismissViewControllerAnimated(false);
    presentFullScreen(QStringLiteral("ServerMainViewController"), 0, false, true);
}

void KOVAMenuMain::AdminLoginSucess(Login* login)
{
    stopTimer();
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
    // The settings may have stored a new address or port.
    renewFacade();
    activeTimer(ShortPollSeconds);
}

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
    if (m_timer && m_timer->isActive()) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

bool KOVAMenuMain::isPollArmed() const { return m_timer && m_timer->isActive(); }

qint64 KOVAMenuMain::pollRemainingMs() const { return isPollArmed() ? m_timer->remaining() : 0; }

void KOVAMenuMain::onTimerEnd()
{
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
    m_busType = BusDBState;
    facade()->getDBState();
}

void KOVAMenuMain::getLinkState()
{
    m_busType = BusLink;
    facade()->LinkService();
}

void KOVAMenuMain::sendReport()
{
    m_busType = m_pendingReport == QLatin1String("1") ? BusNotifySuccess : BusNotifyFailed;
    NotifyDBUpdateResultState(m_pendingReport);
}

void KOVAMenuMain::NotifyDBUpdateResultState(const QString& state)
{
    m_pendingReport = state;
    facade()->notify(kvSystem()->r_DBVersion(), QStringLiteral("1"), state);
}

void KOVAMenuMain::startDownLoadData(const QStringList& files)
{
    m_arrFiles = files;
    auto* download = new ZzDbUpDate();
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
    switch (m_busType) {
    case BusDBState: {
        stopTimer();
        if (!reply->Sucess()) {
            activeTimer(ShortPollSeconds);
            return;
        }
        const std::optional<kova::XmlElement> doc = kova::XmlElement::parse(reply->XML());
        if (!doc) {
            activeTimer(ShortPollSeconds);
            return;
        }
        if (doc->hasAttribute(QStringLiteral("DevCode")))
            kvSystem()->w_DevCode(doc->attribute(QStringLiteral("DevCode")));
        // A reply that does not say what changed has nothing to fetch.
        const int flag = doc->hasAttribute(QStringLiteral("UpdateFlg")) ? leadingInt(doc->attribute(QStringLiteral("UpdateFlg"))) : -1;
        switch (flag) {
        case -1:
            activeTimer(LongPollSeconds);
            refreshDB();
            break;
        case 0:
            m_arrFiles = QStringList{kDataFile};
            startDownLoadData(m_arrFiles);
            break;
        case 1:
            m_arrFiles = QStringList{kMenuFile};
            startDownLoadData(m_arrFiles);
            break;
        case 2:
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
            m_pendingReport.clear();
            activeTimer(LongPollSeconds);
        } else {
            // Sent again when the short delay is over, not at once: a server that keeps
            // refusing must not hold the launcher in a loop of progress dialogs.
            activeTimer(ShortPollSeconds);
        }
        return;
    case BusLink:
        if (reply->Sucess())
            customerAddorderDetails();
        else
            kova::AlertView::showMessage(QStringLiteral("提示"), reply->Msg(), QStringLiteral("确定"));
        return;
    default:
        return;
    }
}

void KOVAMenuMain::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    if (clickedButtonAtIndex != 0)
        return;
    switch (alertView->tag()) {
    case 15:
        m_busType = BusNotifySuccess;
        NotifyDBUpdateResultState(QStringLiteral("1"));
        break;
    case 16:
        m_busType = BusNotifyFailed;
        NotifyDBUpdateResultState(QStringLiteral("0"));
        break;
    case 18:
        activeTimer(600);
        break;
    default:
        getDBState();
        break;
    }
}

// ---- façade -------------------------------------------------------------------------------

void KOVAMenuMain::renewFacade() { setBusiness_Request(std::make_unique<BusinessRequest>(this)); }

BusinessRequest* KOVAMenuMain::facade()
{
    KOVASystem* sys = kvSystem();
    const QString url = WebClient::serviceUrl(sys->r_ServerIP(), sys->r_ServerPort());
    BusinessRequest* request = business_Request();
    if (!request || !request->webClient() || request->webClient()->url() != url) {
        renewFacade();
        request = business_Request();
    }
    return request;
}
