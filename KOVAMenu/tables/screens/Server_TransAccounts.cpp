#include "tables/screens/Server_TransAccounts.h"
#include "ui_Server_TransAccounts.h"
#include "link/commands/BusinessRequest.h"
#include "platform/TextField.h"

Server_TransAccounts::Server_TransAccounts(QObject* parent) : TableCommandDialog(parent), ui(std::make_unique<Ui::Server_TransAccounts>()) {}

Server_TransAccounts::Server_TransAccounts(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : TableCommandDialog(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_TransAccounts>())
{
}

Server_TransAccounts::~Server_TransAccounts() = default;

void Server_TransAccounts::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    wire(ui->btnReturn, ui->btnOk, {ui->btnTableSelector, ui->btnDestTableSelector});
}

QLineEdit* Server_TransAccounts::edtTableCode() const { return ui->edtTableCode; }
QLineEdit* Server_TransAccounts::secondField() const { return ui->edtDestPointCode; }
QLineEdit* Server_TransAccounts::edtDestPointCode() const { return ui->edtDestPointCode; }
QPushButton* Server_TransAccounts::btnTableSelector() const { return ui->btnTableSelector; }
QPushButton* Server_TransAccounts::btnDestTableSelector() const { return ui->btnDestTableSelector; }
QPushButton* Server_TransAccounts::btnOk() const { return ui->btnOk; }

QString Server_TransAccounts::checkFields()
{
    if (ui->edtTableCode->text().isEmpty())
        return QStringLiteral("原台号不能为空！");
    if (ui->edtDestPointCode->text().isEmpty())
        return QStringLiteral("目标台号不能为空");
    return QString();
}

void Server_TransAccounts::send(BusinessRequest& request, const QString& table, const QString& second)
{
    request.TransAccounts(table, second);
}
