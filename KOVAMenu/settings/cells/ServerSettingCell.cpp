/*
 * Lets the user edit the server address and keeps the stored port in step with what that server
 * reports. An edit is stored at once and, if it forms a valid address, starts a request whose
 * answer arrives in checkFinished. A port taken from the answer is stored and shown through
 * reloadKeepingFocus, so the user can go on typing. m_pending holds the addresses still unanswered
 * and decides when the activity indicator stops.
 */
#include "settings/cells/ServerSettingCell.h"
#include "system/ServerEndpoints.h"
#include "system/KOVASystem.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/OpenUrl.h"
#include "platform/XmlElement.h"
#include "ui_ServerSettingCell.h"

namespace {
const QString kAddressCharacters = QStringLiteral("0123456789.");
} // namespace

ServerSettingCell::ServerSettingCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::ServerSettingCell>())
{
    ui->setupUi(contentView());
    ui->acConnectioning->setActivityIndicatorViewStyle(kova::ActivityIndicatorView::Gray);
    ui->acConnectioning->setHidesWhenStopped(true);
    ui->acConnectioning->stopAnimating();
    kova::TextField::setDelegate(ui->texIP, this);
    kova::TextField::setReturnKeyType(ui->texIP, kova::TextField::ReturnKeyDone);
    // textEdited fires for the user's edits but not for setText, so refreshView can fill the field
    // without storing the address again or starting a request.
    connect(ui->texIP, &QLineEdit::textEdited, this, [this] { TextFieldChangeing(); });
    connect(ui->btnWebTest, &QPushButton::clicked, this, [this] { btnTestConnInWeb(); });
    m_kvSystem = KOVASystem::shared();
    // Needs m_kvSystem set first, since httpRequest returns at once without it. This checks the
    // stored address as soon as the cell is made.
    httpRequest();
}

ServerSettingCell::~ServerSettingCell() = default;

QLineEdit* ServerSettingCell::texIP() const { return ui->texIP; }
QLabel* ServerSettingCell::lblPort() const { return ui->lblPort; }
kova::ActivityIndicatorView* ServerSettingCell::acConnectioning() const { return ui->acConnectioning; }
QPushButton* ServerSettingCell::btnWebTest() const { return ui->btnWebTest; }

void ServerSettingCell::refreshView()
{
    if (!m_kvSystem)
        return;
    ui->texIP->setText(m_kvSystem->r_ServerIP());
    ui->lblPort->setText(QStringLiteral(":%1").arg(m_kvSystem->r_ServerPort()));
}

// Checks characters, not form: "10.0." passes, "10.0.0.x" is refused, and a deletion passes
// because its replacement is empty. Whether the text is an address is decided later by
// isServerAddress.
bool ServerSettingCell::shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString)
{
    Q_UNUSED(textField);
    Q_UNUSED(location);
    Q_UNUSED(length);
    // One foreign character refuses the whole change, typed or pasted.
    for (const QChar c : replacementString)
        if (!kAddressCharacters.contains(c))
            return false;
    return true;
}

bool ServerSettingCell::textFieldShouldReturn(QLineEdit* textField)
{
    kova::TextField::resignFirstResponder(textField);
    return true;
}

// Stores the text even while it is incomplete; httpRequest then reads it back from the settings
// and sends nothing until it is a valid address.
void ServerSettingCell::TextFieldChangeing()
{
    if (!m_kvSystem)
        return;
    m_kvSystem->w_ServerIP(ui->texIP->text());
    httpRequest();
}

bool ServerSettingCell::isServerAddress(const QString& text)
{
    return !ServerEndpoints::canonicalAddress(text).isEmpty();
}

void ServerSettingCell::httpRequest()
{
    if (!m_kvSystem)
        return;
    const QString address = m_kvSystem->r_ServerIP();
    if (!isServerAddress(address))
        return;
    // Requests may overlap, as one can start with each edit, so every address sent is noted here
    // until its answer comes.
    m_pending.append(address);
    ui->acConnectioning->show();
    ui->acConnectioning->startAnimating();
    const QUrl url = ServerEndpoints::serverInfo(address);
    // The address is captured by value, so checkFinished can compare what was asked with what is
    // stored by then.
    kova::HttpClient::get(url, this,
                          [this, address](const kova::HttpResponse& r) { checkFinished(address, r.status, r.body, r.ok()); },
                          CheckTimeoutMs);
}

void ServerSettingCell::checkFinished(const QString& address, int status, const QByteArray& body, bool ok)
{
    // Runs before any early return, so failed requests count as answered too. Only one entry goes:
    // with A, B, A pending, an answer for A leaves two and the indicator keeps running.
    m_pending.removeOne(address);
    if (m_pending.isEmpty()) {
        ui->acConnectioning->stopAnimating();
        ui->acConnectioning->hide();
    }
    if (!ok || status != 200 || !m_kvSystem)
        return;
    // An answer for an address the field no longer holds says nothing about the stored one.
    if (m_kvSystem->r_ServerIP() != address)
        return;
    const std::optional<kova::XmlElement> info = kova::XmlElement::parse(body);
    if (!info) {
        kova::log(QStringLiteral("server information of %1 is no XML document; port kept").arg(address));
        return;
    }
    // No attribute leaves no stored port (it then reads as the default).
    const auto port = ServerEndpoints::portToStore(*info, ServerEndpoints::MissingPort::Clear, address);
    // Without a value the stored port stays as it is and the table isn't reloaded.
    if (!port)
        return;
    m_kvSystem->w_ServerPort(*port);
    reloadKeepingFocus();
}

void ServerSettingCell::reloadKeepingFocus()
{
    // Both are read before the focus is cleared and the reload sets the text anew, as either can
    // lose the caret position.
    const bool editing = ui->texIP->hasFocus();
    const int caret = ui->texIP->cursorPosition();
    // Let go of the focus first: hiding a focused field during the reload would pass the
    // focus on to the next field, and that one moves the table.
    if (editing)
        ui->texIP->clearFocus();
    // Without a table only this cell is refilled, which is enough to show the new port.
    if (m_tableView)
        m_tableView->reloadData();
    else
        refreshView();
    // The focus returns only if the user had it before and the reload hasn't left the field
    // hidden.
    if (editing && !ui->texIP->isHidden()) {
        ui->texIP->setFocus();
        ui->texIP->setCursorPosition(caret);
    }
}

void ServerSettingCell::btnTestConnInWeb()
{
    if (!m_kvSystem)
        return;
    // A failure of the system's browser is not reported.
    kova::openUrl(QUrl(ServerEndpoints::homePage(m_kvSystem->r_ServerIP(), m_kvSystem->r_ServerPort())));
}
