/*
 * Supplies the form, the input check and the request for moving one table to another; the rest of
 * the dialog comes from TwoTableDialog. The source is the first field and the destination the
 * second, in the check as well as in send.
 */
#include "tables/screens/Server_Change_Table.h"
#include "ui_Server_Change_Table.h"
#include "link/commands/BusinessRequest.h"
#include "platform/TextField.h"

Server_Change_Table::Server_Change_Table(QObject* parent) : TwoTableDialog(parent), ui(std::make_unique<Ui::Server_Change_Table>()) {}

Server_Change_Table::Server_Change_Table(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : TwoTableDialog(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_Change_Table>())
{
}

Server_Change_Table::~Server_Change_Table() = default;

void Server_Change_Table::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    wireForm(*ui);
}

QString Server_Change_Table::checkFields()
{
    // Done on the destination leaves its keyboard first.
    kova::TextField::resignFirstResponder(ui->edtDestPointCode);
    const QString source = ui->edtTableCode->text();
    const QString dest = ui->edtDestPointCode->text();
    if (source.isEmpty())
        return QStringLiteral("原台号不能为空！");
    if (dest.isEmpty())
        return QStringLiteral("目标台号不能为空!");
    // Runs after both emptiness tests, so two empty fields are reported as a missing source and
    // not as equal tables. The comparison is by exact text: "12" and "12" are refused, "12" and
    // "012" are not.
    if (dest == source)
        return QStringLiteral("目标台号不能和原台号相同为空!");
    return QString();
}

void Server_Change_Table::send(BusinessRequest& request, const QString& table, const QString& second)
{
    request.ChangeTable(table, second);
}
