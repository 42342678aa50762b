/*
 * Supplies the parts of the shared submit dialog that are particular to an ItemOrder: the form,
 * the table shown at the start, the document to send and the setup of the open-table dialog. The
 * main distinction is whether the order already has a table. With ItemOrder::TempPointCode, or
 * with no order, the table comes from the system and the selector stays available; otherwise the
 * order's own table is used.
 */
#include "ordering/screens/Server_Add_Order_Submit.h"
#include "ui_Server_Add_Order_Submit.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/models/OrderDocument.h"
#include "system/KOVASystem.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/TableSheets.h"
#include "ui/widgets/UITextField_RightInfo.h"

Server_Add_Order_Submit::Server_Add_Order_Submit(QObject* parent)
    : OrderSubmitDialogFor(parent), ui(std::make_unique<Ui::Server_Add_Order_Submit>())
{
}

Server_Add_Order_Submit::Server_Add_Order_Submit(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : OrderSubmitDialogFor(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_Add_Order_Submit>())
{
}

Server_Add_Order_Submit::~Server_Add_Order_Submit() = default;

void Server_Add_Order_Submit::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    // Binding has to follow setupUi(), which is what creates the widgets.
    bindForm(*ui);
}

void Server_Add_Order_Submit::loadOrder()
{
    KOVASystem* sys = kvSystem();
    // The null test comes first and guards the PointCode() call. Both cases start from the
    // system's current table, or from empty text when there is no system object.
    if (!m_itemOrder || m_itemOrder->PointCode() == QLatin1String(ItemOrder::TempPointCode)) {
        ui->edtTableCode->setText(sys ? sys->r_PointCode() : QString());
        setRightInfo(ui->edtTableCode, sys ? sys->r_PointName() : QString());
    } else {
        // The order already belongs to a table, so the button for choosing another is hidden.
        ui->btnSelectPoint->hide();
        ui->edtTableCode->setText(m_itemOrder->PointCode());
        setRightInfo(ui->edtTableCode, m_itemOrder->PointName());
    }
}

QString Server_Add_Order_Submit::buildOrderDocument()
{
    KOVASystem* sys = kvSystem();
    DBHelper* db = sys ? sys->getDataHelper() : nullptr;
    const QString number = orderNO();
    // Stored first because header.remarkContent reads it back through fullremark() below.
    setFullremark(OrderDocument::wholeOrderRemark(db, number));
    OrderDocument::Header header;
    header.isPresent = ui->btnIsPresent->isChecked();
    // Taken from the field and not from the order, so the document carries the table code visible
    // in the dialog.
    header.pointCode = ui->edtTableCode->text();
    header.userCode = sys ? sys->userCode() : QString();
    header.authNO = ui->edtAutnNo->text();
    header.remarkContent = fullremark();
    // The order number goes out as the index too, the same number that selects the remark and the
    // lines.
    header.pdaIndex = number;
    return OrderDocument::build(sys, header, OrderDocument::linesOfOrder(db, number));
}

void Server_Add_Order_Submit::presetTableDialog(Server_Open_Table& dialog)
{
    if (m_itemOrder && m_itemOrder->PointCode() != QLatin1String(ItemOrder::TempPointCode)) {
        // pointCode() and pointName() are assigned to, so they hand out references into the
        // dialog.
        dialog.pointCode() = m_itemOrder->PointCode();
        dialog.pointName() = m_itemOrder->PointName();
    } else {
        // With no table on the order, only the code from the field is passed on; the dialog's name
        // is left as it is.
        dialog.pointCode() = ui->edtTableCode->text();
    }
}

void Server_Add_Order_Submit::placeTableDialog(Server_Open_Table* dialog)
{
    TableSheets::centre(dialog, Server_Open_Table::SheetSize.width(), Server_Open_Table::SheetSize.height());
}
