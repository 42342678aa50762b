/*
 * Binds one generated form to the shared two-table dialog. setupLayout builds the widgets and
 * passes them to the base, which on OK calls checkFields and, if that returns no message, may call
 * send with the two field texts.
 */
#include "tables/screens/Server_TransAccounts.h"
#include "ui_Server_TransAccounts.h"
#include "link/commands/BusinessRequest.h"
#include "platform/TextField.h"

Server_TransAccounts::Server_TransAccounts(QObject* parent) : TwoTableDialog(parent), ui(std::make_unique<Ui::Server_TransAccounts>()) {}

Server_TransAccounts::Server_TransAccounts(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : TwoTableDialog(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_TransAccounts>())
{
}

// Defined here, where Ui::Server_TransAccounts is complete, because unique_ptr cannot delete a
// type that is only declared.
Server_TransAccounts::~Server_TransAccounts() = default;

void Server_TransAccounts::setupLayout(QWidget* view)
{
    // Has to come before wireForm, which copies the widget pointers that setupUi creates.
    ui->setupUi(view);
    wireForm(*ui);
}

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
