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
    connect(ui->btnOpenTable, &QPushButton::clicked, this, [this] { btnOpenTableClick(); });
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    connect(ui->btnTableSelector, &QPushButton::clicked, this, [this] { btnTableSelectorClicked(ui->btnTableSelector); });
    connect(ui->btnSelectCustomer, &QPushButton::clicked, this, [this] { btnSelectCustomer(); });
    for (QLineEdit* field : {static_cast<QLineEdit*>(ui->edtTableCode), static_cast<QLineEdit*>(ui->edtPersonCount),
                             static_cast<QLineEdit*>(ui->edtServCode), static_cast<QLineEdit*>(ui->edtMarketerCode)})
        kova::TextField::setDelegate(field, this);
    ui->edtPersonCount->setInputMethodHints(Qt::ImhDigitsOnly);
    // The member field shows the chosen member's id; it is filled by the search only.
    ui->edtCustomer->setReadOnly(true);
}

QLineEdit* Server_Open_Table::edtTableCode() const { return ui->edtTableCode; }
QLineEdit* Server_Open_Table::edtPersonCount() const { return ui->edtPersonCount; }
QLineEdit* Server_Open_Table::edtServCode() const { return ui->edtServCode; }
QLineEdit* Server_Open_Table::edtMarketerCode() const { return ui->edtMarketerCode; }
QLineEdit* Server_Open_Table::edtCustomer() const { return ui->edtCustomer; }
QPushButton* Server_Open_Table::btnTableSelector() const { return ui->btnTableSelector; }

QList<QLineEdit*> Server_Open_Table::chain() const
{
    return {ui->edtTableCode, ui->edtPersonCount, ui->edtServCode, ui->edtMarketerCode};
}

QString Server_Open_Table::tableCodeText() const { return ui->edtTableCode->text(); }
QString Server_Open_Table::shownTableName() const { return getRightInfo(ui->edtTableCode); }
void Server_Open_Table::showTableName(const QString& name) { setRightInfo(ui->edtTableCode, name); }

void Server_Open_Table::viewDidLoad()
{
    OpenTableDialog::viewDidLoad();
    m_customerID.clear();
    KOVASystem* sys = kvSystem();
    if (!sys)
        return;
    ui->edtServCode->setText(sys->userCode());
    if (!m_pointCode.isEmpty()) {
        ui->edtTableCode->setText(m_pointCode);
        setShownTable(m_pointCode, m_pointName);
    } else {
        ui->edtTableCode->setText(sys->r_PointCode());
        setShownTable(sys->r_PointCode(), sys->r_PointName());
    }
}

void Server_Open_Table::SelectTable(const QString& code, const QString& cPointName)
{
    ui->edtTableCode->setText(code);
    setShownTable(code, cPointName);
}

void Server_Open_Table::btnSelectCustomer()
{
    kova::TextField::resignFirstResponder(ui->edtCustomer);
    if (QWidget* focus = view()->focusWidget())
        focus->clearFocus();
    auto* search = new Server_Choice_Customer();
    search->setDelegate(this);
    search->setModalPresentationStyle(kova::ViewController::FormSheet);
    presentViewController(search, true);
    TableSheets::offset(search, 20, 100, Server_Choice_Customer::SheetSize.width(), Server_Choice_Customer::SheetSize.height());
}

void Server_Open_Table::selectedOneCustomer(const QString& customerID)
{
    m_customerID = customerID;
    ui->edtCustomer->setText(customerID);
}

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
    const QString customer = m_customerID;
    const QString guests = ui->edtPersonCount->text();
    request([=](BusinessRequest& r) { r.OpenTable(table, waiter, marketer, customer, guests); },
            [this](BusinessRequest& r) { showAnswer(r); });
}

void Server_Open_Table::btnReturnClick() { popupViewClose(); }
