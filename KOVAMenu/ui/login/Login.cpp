/*
 * Runs the login sheet and decides which of three outcomes its delegate hears about. With a user
 * code and a password, login() sends the command and netWorkTransOnSuccess later stores the user
 * details and reports the server login, or shows the server's message on refusal. With an empty
 * user code nothing is sent: isAdminCode checks the password against the keychain entry and the
 * delegate is told at once of administrator or demo mode. That entry is written by setAdminCode,
 * and both go through digest(), so the two must keep to one format.
 */
#include "ui/login/Login.h"
#include "system/KOVASystem.h"
#include "ui/login/LoginDelegate.h"
#include "link/commands/BusinessRequest.h"
#include "platform/AlertView.h"
#include "platform/KeyChain.h"
#include "platform/Log.h"
#include "platform/TextField.h"
#include "link/commands/Business_Login.h"
#include "ui_Login.h"
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

const QString kKeyChainService = QStringLiteral("KOVAService");
const QString kAdminAccount = QStringLiteral("AdminCode");
const QString kDefaultAdminCode = QStringLiteral("/417");

// The salt bytes come first, then the code in UTF-8. Changing the order, encoding or hash would
// make codes already stored in the keychain stop matching.
QByteArray digest(const QByteArray& salt, const QString& code)
{
    return QCryptographicHash::hash(salt + code.toUtf8(), QCryptographicHash::Sha256);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Each differing byte leaves bits set in diff, and later equal bytes cannot clear them: "ab"
    // against "ac" gives 0x62 ^ 0x63 = 1, so the result is false.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

Login::Login(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Login>()) {}

Login::Login(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Login>())
{
}

Login::~Login() = default;

void Login::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnLogin, &QPushButton::clicked, this, [this] { btnLonginClicked(); });
    connect(ui->btnBack, &QPushButton::clicked, this, [this] {
        btnBackClicked();
        CloseView();
    });
}

QPushButton* Login::btnBack() const { return ui->btnBack; }
QPushButton* Login::btnLogin() const { return ui->btnLogin; }
QLineEdit* Login::edtUserCode() const { return ui->edtUserCode; }
QLineEdit* Login::edtPWD() const { return ui->edtPWD; }
QLabel* Login::devID() const { return ui->devID; }
QLabel* Login::lblTitle() const { return ui->lblTitle; }

bool Login::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

void Login::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    kova::TextField::setDelegate(ui->edtUserCode, this);
    kova::TextField::setDelegate(ui->edtPWD, this);
    // The password is the last field filled: its return key logs in.
    kova::TextField::setReturnKeyType(ui->edtUserCode, kova::TextField::ReturnKeyNext);
    kova::TextField::setReturnKeyType(ui->edtPWD, kova::TextField::ReturnKeyDone);

    const QString id = kvSystem() ? kvSystem()->DevID() : QString();
    kova::log(QStringLiteral("设备ID的长度为:%1").arg(id.size()));
    ui->devID->setText(QStringLiteral("本机设备ID:%1").arg(maskedDeviceID(id)));
}

void Login::viewDidUnload()
{
    BaseViewController::viewDidUnload();
}

QString Login::maskedDeviceID(const QString& devID)
{
    return QStringLiteral("%1*********************************%2").arg(devID.left(4), devID.right(4));
}

void Login::fitSheet(kova::ViewController* sheet)
{
    QWidget* container = sheet ? sheet->presentationContainer() : nullptr;
    if (!container)
        return;
    const QRect r = container->geometry();
    // The offsets are added to the current position, so a second call would move the sheet again:
    // from x 100 to 140, then to 180.
    container->setGeometry(r.x() + 40, r.y() + 170, SheetWidth, SheetHeight);
    if (sheet->isViewLoaded())
        sheet->view()->setGeometry(0, 0, SheetWidth, SheetHeight);
}

void Login::btnLonginClicked() { login(); }

bool Login::textFieldShouldReturn(QLineEdit* textField)
{
    // The key type set in viewDidLoad tells the fields apart: Done is the password field, while
    // Next moves on to it.
    if (kova::TextField::returnKeyType(textField) == kova::TextField::ReturnKeyDone)
        login();
    else
        kova::TextField::becomeFirstResponder(ui->edtPWD);
    return true;
}

void Login::login()
{
    const QString userCode = ui->edtUserCode->text();
    const QString password = ui->edtPWD->text();
    // A user code without a password gets only the alert; the administrator and demo branch is
    // reached only with an empty user code.
    if (!userCode.isEmpty()) {
        if (!password.isEmpty()) {
            business_Request()->Login(userCode, password);
        } else {
            auto* alert = new kova::AlertView(QStringLiteral("登陆失败"), QStringLiteral("请输入有效密码!"), nullptr,
                                              QStringLiteral("取消"), {QStringLiteral("好的")});
            alert->show();
        }
        return;
    }
    // No user code: nothing goes to the server.
    if (!m_delegate)
        return;
    if (isAdminCode(password))
        m_delegate->AdminLoginSucess(this);
    else
        m_delegate->DemoLoginSucess(this);
}

// The base version is not called, so a handler given to request() would not run on this screen.
void Login::netWorkTransOnSuccess()
{
    BusinessRequest* request = business_Request();
    if (!request)
        return;
    if (!request->Sucess()) {
        showNotice(request->Msg());
        return;
    }
    // A successful reply is a document (its Result was read from it).
    if (KOVASystem* sys = kvSystem()) {
        // Stored before the delegate is told, so that it finds the new user in the system object.
        const QString xml = request->XML();
        sys->setUserName(Business_Login::ReplyUserName(xml));
        sys->setUserCode(Business_Login::ReplyUserCode(xml));
        // A reply without a device code leaves the stored one unchanged.
        if (const std::optional<QString> code = Business_Login::ReplyDevCode(xml))
            sys->w_DevCode(*code);
    }
    if (m_delegate)
        m_delegate->ServerLoginSucess(this);
}

// ---- administrator code ---------------------------------------------------------------

bool Login::isAdminCode(const QString& password)
{
    const QString stored = kova::KeyChain::password(kKeyChainService, kAdminAccount);
    // A valid entry has three parts, sha256$salt$digest, with salt and digest in hex, which never
    // contains the separator.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() == 3 && parts.at(0) == QLatin1String("sha256")) {
        const QByteArray salt = QByteArray::fromHex(parts.at(1).toLatin1());
        const QByteArray expected = QByteArray::fromHex(parts.at(2).toLatin1());
        return sameBytes(digest(salt, password), expected);
    }
    if (!stored.isEmpty()) {
        // A damaged entry opens nothing rather than falling back to the known default.
        kova::log(QStringLiteral("administrator code entry unreadable"));
        return false;
    }
    return sameBytes(password.toUtf8(), kDefaultAdminCode.toUtf8());
}

bool Login::setAdminCode(const QString& code)
{
    if (code.isEmpty())
        return false;
    // 16 random bytes, filled as four 32-bit words; in hex the entry holds 32 characters of salt
    // and 64 of digest.
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QString entry = QStringLiteral("sha256$%1$%2")
                              .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digest(salt, code).toHex()));
    return kova::KeyChain::setPassword(kKeyChainService, kAdminAccount, entry);
}

void Login::resetAdminCode() { kova::KeyChain::removePassword(kKeyChainService, kAdminAccount); }
