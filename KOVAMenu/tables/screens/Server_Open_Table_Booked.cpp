/*
 * Opens a table that was reserved beforehand, using the form handling of OpenTableDialog. It
 * differs from Server_Open_Table in having no member and no preset: the table offered at first is
 * the system's current one. The table's name is shown in a label of its own, which the base dialog
 * reaches through shownTableName() and showTableName().
 */
#include "tables/screens/Server_Open_Table_Booked.h"
#include "ui_Server_Open_Table_Booked.h"
#include "link/commands/BusinessRequest.h"
#include "system/KOVASystem.h"

Server_Open_Table_Booked::Server_Open_Table_Booked(QObject* parent)
    : OpenTableDialog(parent), ui(std::make_unique<Ui::Server_Open_Table_Booked>())
{
}

Server_Open_Table_Booked::Server_Open_Table_Booked(int requestCode, ControllerReturnDelegate* controllerReturnDelegate,
                                                   QObject* parent)
    : OpenTableDialog(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_Open_Table_Booked>())
{
}

Server_Open_Table_Booked::~Server_Open_Table_Booked() = default;

void Server_Open_Table_Booked::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    wireForm(*ui);
    // Leaving without sending: the base screen's close.
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { CloseView(); });
}

QLabel* Server_Open_Table_Booked::lblTableName() const { return ui->lblTableName; }

// The label is the only store of the name, so reading it back returns exactly what was last shown.
QString Server_Open_Table_Booked::shownTableName() const { return ui->lblTableName->text(); }
void Server_Open_Table_Booked::showTableName(const QString& name) { ui->lblTableName->setText(name); }

// Without a system the fields stay as the layout made them.
void Server_Open_Table_Booked::viewDidLoad()
{
    OpenTableDialog::viewDidLoad();
    KOVASystem* sys = kvSystem();
    if (!sys)
        return;
    ui->edtTableCode->setText(sys->r_PointCode());
    setShownTable(sys->r_PointCode(), sys->r_PointName());
    ui->edtServCode->setText(sys->userCode());
}

// Only table and guests are required; waiter and marketer codes may go out empty. Missing input is
// reported before the demo refusal.
void Server_Open_Table_Booked::sendRequest()
{
    const QString table = ui->edtTableCode->text();
    const QString guests = ui->edtPersonCount->text();
    const QString waiter = ui->edtServCode->text();
    const QString marketer = ui->edtMarketerCode->text();
    if (table.isEmpty()) {
        showNotice(QStringLiteral("台号不能为空"));
        return;
    }
    if (guests.isEmpty()) {
        showNotice(QStringLiteral("人数不能为空"));
        return;
    }
    if (refusedInDemo())
        return;
    // The field texts are captured by value, so edits made after sending do not alter the request.
    request([=](BusinessRequest& r) { r.OpenTableBooked(table, waiter, marketer, guests); },
            [this](BusinessRequest& r) { showAnswer(r); });
}
