/*
 * Fills, checks and sends the form that opens a table. On loading, the waiter code and a table are
 * prefilled, the table coming from the preset if there is one and otherwise from the system's
 * current table. The member is picked in a separate search sheet, which hands the id back through
 * selectedOneCustomer(). sendRequest() validates the fields and passes the server's reply to
 * showAnswer() of the base dialog.
 */
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/Server_Choice_Customer.h"
#include "tables/screens/TableSheets.h"
#include "ui_Server_Open_Table.h"
#include "link/commands/BusinessRequest.h"
#include "platform/TextField.h"
#include "system/KOVASystem.h"
#include "ui/widgets/UITextField_RightInfo.h"

Server_Open_Table::Server_Open_Table(QObject* parent) : OpenTableDialog(parent), ui(std::make_unique<Ui::Server_Open_Table>()) {}

Server_Open_Table::Server_Open_Table(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : OpenTableDialog(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_Open_Table>())
{
}

Server_Open_Table::~Server_Open_Table() = default;

void Server_Open_Table::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    wireForm(*ui);
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    connect(ui->btnSelectCustomer, &QPushButton::clicked, this, [this] { btnSelectCustomer(); });
    // The member field shows the chosen member's id; it is filled by the search only.
    ui->edtCustomer->setReadOnly(true);
}

QLineEdit* Server_Open_Table::edtCustomer() const { return ui->edtCustomer; }

QString Server_Open_Table::shownTableName() const { return getRightInfo(ui->edtTableCode); }
void Server_Open_Table::showTableName(const QString& name) { setRightInfo(ui->edtTableCode, name); }

// The preset has to be in place before the view loads, as it is read only here. Without a system
// nothing is prefilled.
void Server_Open_Table::viewDidLoad()
{
    OpenTableDialog::viewDidLoad();
    m_customerID.clear();
    KOVASystem* sys = kvSystem();
    if (!sys)
        return;
    ui->edtServCode->setText(sys->userCode());
    // The code alone decides; a preset name without a code is ignored.
    if (!m_pointCode.isEmpty()) {
        ui->edtTableCode->setText(m_pointCode);
        setShownTable(m_pointCode, m_pointName);
    } else {
        ui->edtTableCode->setText(sys->r_PointCode());
        setShownTable(sys->r_PointCode(), sys->r_PointName());
    }
}

void Server_Open_Table::btnSelectCustomer()
{
    // Takes the focus out of the form before the search sheet covers it.
    kova::TextField::resignFirstResponder(ui->edtCustomer);
    if (QWidget* focus = view()->focusWidget())
        focus->clearFocus();
    auto* search = new Server_Choice_Customer();
    search->setDelegate(this);
    search->setModalPresentationStyle(kova::ViewController::FormSheet);
    presentViewController(search, true);
    // Placed after presenting, in the same order as Server_Main::present() uses.
    TableSheets::offset(search, 20, 100, Server_Choice_Customer::SheetSize.width(), Server_Choice_Customer::SheetSize.height());
}

void Server_Open_Table::selectedOneCustomer(const QString& customerID)
{
    // Kept apart from the field because sendRequest() sends this copy; both must change together.
    m_customerID = customerID;
    ui->edtCustomer->setText(customerID);
}

// Checks run in order and the first failure ends the attempt with one notice. The demo check comes
// last, so a demo user still sees the notices about missing input.
void Server_Open_Table::sendRequest()
{
    if (ui->edtTableCode->text().isEmpty()) {
        showNotice(QStringLiteral("请选择餐台"));
        return;
    }
    if (ui->edtPersonCount->text().isEmpty()) {
        showNotice(QStringLiteral("人数不能为空"));
        return;
    }
    if (refusedInDemo())
        return;
    const QString table = ui->edtTableCode->text();
    const QString waiter = ui->edtServCode->text();
    const QString marketer = ui->edtMarketerCode->text();
    // Empty when no member was chosen, which does not stop the request.
    const QString customer = m_customerID;
    const QString guests = ui->edtPersonCount->text();
    request([=](BusinessRequest& r) { r.OpenTable(table, waiter, marketer, customer, guests); },
            [this](BusinessRequest& r) { showAnswer(r); });
}

void Server_Open_Table::btnReturnClick() { popupViewClose(); }
