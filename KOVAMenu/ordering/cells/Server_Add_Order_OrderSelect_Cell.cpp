/*
 * Builds a list row from its form and hands out the form's three labels for the owner to fill. The
 * order number kept beside them is plain data that the cell itself never draws.
 */
#include "ordering/cells/Server_Add_Order_OrderSelect_Cell.h"
#include "ui_Server_Add_Order_OrderSelect_Cell.h"

Server_Add_Order_OrderSelect_Cell::Server_Add_Order_OrderSelect_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_Add_Order_OrderSelect_Cell>())
{
    ui->setupUi(contentView());
}

Server_Add_Order_OrderSelect_Cell::~Server_Add_Order_OrderSelect_Cell() = default;

QLabel* Server_Add_Order_OrderSelect_Cell::lblRow() const { return ui->lblRow; }
QLabel* Server_Add_Order_OrderSelect_Cell::lblOrderNO() const { return ui->lblOrderNO; }
QLabel* Server_Add_Order_OrderSelect_Cell::lblPointName() const { return ui->lblPointName; }
