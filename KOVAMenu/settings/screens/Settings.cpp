/*
 * Fills a form from the stored settings, lets the user edit and test it, and writes it back on
 * request. viewDidLoad copies the values from the KOVASystem object into the widgets, and
 * btnOKClicked copies them back once the three text fields are filled. btnTestClicked works on the
 * typed text alone and waits for the server's answer, so the form can go away while it runs.
 * Saving and returning end in the same dismissal.
 */
#include "settings/screens/Settings.h"
#include "system/ServerEndpoints.h"
#include "system/KOVASystem.h"
#include "ui/art/SettingsArt.h"
#include "link/soap/KOVAService.h"
#include "link/soap/KOVAServiceBinding.h"
#include "link/soap/KOVAService_KOVAService___TestConnect.h"
#include "platform/Controls.h"
#include "ui_Settings.h"
#include <QUrl>


Settings::Settings(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Settings>()) { init(); }

Settings::Settings(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Settings>())
{
    init();
}

// Defined here, where ui_Settings.h has made the form type complete, as unique_ptr needs it to
// delete the form.
Settings::~Settings() = default;

void Settings::init() { setObjectName(QStringLiteral("Settings")); }

void Settings::setupLayout(QWidget* view)
{
    // setupUi creates the widgets that the accessors below hand out, so those may be used only
    // after the layout has been built.
    ui->setupUi(view);
    ui->btnOK->setStyleSheet(SettingsArt::buttonStyle(QColor(58, 109, 194)));
    ui->btnTest->setStyleSheet(SettingsArt::buttonStyle(QColor(232, 120, 30)));
    ui->btnRerurn->setStyleSheet(SettingsArt::buttonStyle(QColor(110, 118, 130)));
    connect(ui->btnTest, &QPushButton::clicked, this, [this] { btnTestClicked(); });
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
    connect(ui->btnRerurn, &QPushButton::clicked, this, [this] { btnReturnClicked(); });
}

QLineEdit* Settings::edtServerIP() const { return ui->edtServerIP; }
QLineEdit* Settings::edtServerPort() const { return ui->edtServerPort; }
QLineEdit* Settings::edtDevCode() const { return ui->edtDevCode; }
kova::Switch* Settings::swiAutoPoint() const { return ui->swiAutoPoint; }
kova::Switch* Settings::swiRefreshPointState() const { return ui->swiRefreshPointState; }
kova::Switch* Settings::swiShowTitleBar() const { return ui->swiShowTitleBar; }
kova::Switch* Settings::swiShowPointCode() const { return ui->swiShowPointCode; }
QPushButton* Settings::btnOK() const { return ui->btnOK; }
QPushButton* Settings::btnRerurn() const { return ui->btnRerurn; }
QPushButton* Settings::btnTest() const { return ui->btnTest; }

void Settings::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    KOVASystem* sys = kvSystem();
    // Without a system object the form keeps the values its layout gave it.
    if (!sys)
        return;
    ui->edtServerIP->setText(sys->r_ServerIP());
    ui->edtServerPort->setText(sys->r_ServerPort());
    ui->edtDevCode->setText(sys->r_DevCode());
    ui->swiAutoPoint->setOn(sys->r_AutuPointCode());
    ui->swiRefreshPointState->setOn(sys->r_AutuRefreshPoint());
    ui->swiShowTitleBar->setOn(sys->r_ShowTitleBar());
    ui->swiShowPointCode->setOn(sys->r_ShowPointCode());
}

bool Settings::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return isLandscape(orientation);
}

void Settings::btnTestClicked()
{
    // One test at a time: the wait below keeps the buttons live.
    if (m_testing)
        return;
    // Set before the call and cleared after it, so that a second click arriving during the wait
    // returns at the check above.
    m_testing = true;
    // The address as it will be stored (leading zeros read as decimal), not as typed.
    const QString typed = ui->edtServerIP->text();
    // An empty result means the text is not an address in the accepted form; the typed text is
    // then tried as it stands and named in the notice.
    const QString canonical = ServerEndpoints::canonicalAddress(typed);
    const QString ip = canonical.isEmpty() ? typed : canonical;
    const QString port = ui->edtServerPort->text();
    std::shared_ptr<KOVAServiceBinding> binding = KOVAService::KOVAServiceBinding();
    binding->setAddress(QUrl(ServerEndpoints::soapAddress(ip, port)));
    // The wait may end after this form is gone. The guarded pointer is null in that case, and no
    // member, m_testing included, may be touched any more.
    QPointer<Settings> self(this);
    const std::shared_ptr<KOVAServiceBindingResponse> response =
        binding->TestConnectUsingParameters(std::make_shared<KOVAService_KOVAService___TestConnect>());
    if (!self)
        return;
    m_testing = false;
    // Any answer without an error counts: the reply's result is not looked at.
    if (!response || response->error())
        showNotice(QStringLiteral("连接服务器失败! IP:%1,端口:%2").arg(ip, port));
    else
        showNotice(QStringLiteral("连接服务器成功!"));
}

void Settings::btnOKClicked()
{
    const QString ip = ui->edtServerIP->text();
    const QString port = ui->edtServerPort->text();
    const QString devCode = ui->edtDevCode->text();
    // The checks stop at the first empty field, in the order address, port, device code, and leave
    // the form open with nothing stored.
    if (ip.isEmpty()) {
        showNotice(QStringLiteral("接收服务IP地址不能为空!"));
        return;
    }
    if (port.isEmpty()) {
        showNotice(QStringLiteral("接收服务端口号不能为空!"));
        return;
    }
    if (devCode.isEmpty()) {
        showNotice(QStringLiteral("设备编号不能为空!"));
        return;
    }
    KOVASystem* sys = kvSystem();
    if (sys) {
        sys->w_ServerIP(ip);
        sys->w_ServerPort(port);
        sys->w_DevCode(devCode);
        sys->w_AutuPointCode(ui->swiAutoPoint->isOn());
        sys->w_AutuRefreshPoint(ui->swiRefreshPointState->isOn());
        sys->w_ShowTitleBar(ui->swiShowTitleBar->isOn());
        sys->w_ShowPointCode(ui->swiShowPointCode->isOn());
    }
    dismissViewControllerAnimated(true);
}

void Settings::btnReturnClicked() { dismissViewControllerAnimated(true); }
