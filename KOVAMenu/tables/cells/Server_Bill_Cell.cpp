/*
 * Sets up the bill row's form on the base class's form widget, then lends its column labels to the
 * base; the three further labels are read straight from the form.
 */
#include "tables/cells/Server_Bill_Cell.h"
#include "ui_Server_Bill_Cell.h"

Server_Bill_Cell::Server_Bill_Cell(const QString& reuseIdentifier, QWidget* parent)
    : BillColumnsCell(reuseIdentifier, parent), ui(std::make_unique<Ui::Server_Bill_Cell>())
{
    ui->setupUi(form());
    // Has to follow setupUi(), which creates the labels whose pointers are copied here.
    takeColumns(*ui);
}

Server_Bill_Cell::~Server_Bill_Cell() = default;

QLabel* Server_Bill_Cell::lblServInfo() const { return ui->lblServInfo; }
QLabel* Server_Bill_Cell::lblServWay() const { return ui->lblServWay; }
QLabel* Server_Bill_Cell::lblRequestText() const { return ui->lblRequestText; }
