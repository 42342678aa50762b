/*
 * Supplies the people-count form to the general table dialog: its fields and buttons, the check of
 * the input and the request to send. The table code is the first field and the people count the
 * second, which is how the count reaches send.
 */
#include "tables/screens/Server_Change_PeopQty.h"
#include "system/NumberText.h"
#include "ui_Server_Change_PeopQty.h"
#include "link/commands/BusinessRequest.h"
#include "platform/TextField.h"

Server_Change_PeopQty::Server_Change_PeopQty(QObject* parent) : TableCommandDialog(parent), ui(std::make_unique<Ui::Server_Change_PeopQty>()) {}

Server_Change_PeopQty::Server_Change_PeopQty(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : TableCommandDialog(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_Change_PeopQty>())
{
}

Server_Change_PeopQty::~Server_Change_PeopQty() = default;

void Server_Change_PeopQty::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    wire(ui->btnReturn, ui->btnOk, {ui->btnTableSelector});
    // The hint only asks an input method for digits and does not restrict the text, so checkFields
    // still has to test the number.
    ui->edtPeopQty->setInputMethodHints(Qt::ImhDigitsOnly);
}

QLineEdit* Server_Change_PeopQty::edtTableCode() const { return ui->edtTableCode; }
QLineEdit* Server_Change_PeopQty::secondField() const { return ui->edtPeopQty; }
QLineEdit* Server_Change_PeopQty::edtPeopQty() const { return ui->edtPeopQty; }
QPushButton* Server_Change_PeopQty::btnTableSelector() const { return ui->btnTableSelector; }
QPushButton* Server_Change_PeopQty::btnOk() const { return ui->btnOk; }

// Gives the message for the first failing test, or an empty string when all pass. A count of "0"
// gets past the emptiness test and is stopped by the last one.
QString Server_Change_PeopQty::checkFields()
{
    if (ui->edtTableCode->text().isEmpty())
        return QStringLiteral("餐台号不能为空!");
    if (ui->edtPeopQty->text().isEmpty())
        return QStringLiteral("人数不能为空!");
    if (kova::leadingInt(ui->edtPeopQty->text()) <= 0)
        return QStringLiteral("人数必须大于0!");
    return QString();
}

void Server_Change_PeopQty::send(BusinessRequest& request, const QString& table, const QString& second)
{
    request.ChangePropQty(table, second);
}
