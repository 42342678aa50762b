/*
 * Sets up a cancel row's form and hands out its labels and buttons. No click is connected here, so
 * the code that uses the cell connects the buttons and updates the amounts.
 */
#include "tables/cells/Server_Cancel_Order_Cell.h"
#include "ui_Server_Cancel_Order_Cell.h"

Server_Cancel_Order_Cell::Server_Cancel_Order_Cell(const QString& reuseIdentifier, QWidget* parent)
    : BillLineCell(reuseIdentifier, parent), ui(std::make_unique<Ui::Server_Cancel_Order_Cell>())
{
    ui->setupUi(form());
}

// Defined here, where the form class is complete, as unique_ptr needs that to delete it.
Server_Cancel_Order_Cell::~Server_Cancel_Order_Cell() = default;

// The widgets behind these getters belong to the form, so the pointers are valid only as long as
// the cell lives.
QLabel* Server_Cancel_Order_Cell::lblName() const { return ui->lblName; }
QLabel* Server_Cancel_Order_Cell::lblItemCount() const { return ui->lblItemCount; }
QLabel* Server_Cancel_Order_Cell::lblItemCSQty() const { return ui->lblItemCSQty; }
QPushButton* Server_Cancel_Order_Cell::btnChangeCount() const { return ui->btnChangeCount; }
QPushButton* Server_Cancel_Order_Cell::btnChangeCSQty() const { return ui->btnChangeCSQty; }
QPushButton* Server_Cancel_Order_Cell::btndecCount() const { return ui->btndecCount; }
QPushButton* Server_Cancel_Order_Cell::btnincCount() const { return ui->btnincCount; }
QPushButton* Server_Cancel_Order_Cell::btndecCSQty() const { return ui->btndecCSQty; }
QPushButton* Server_Cancel_Order_Cell::btnincCSQty() const { return ui->btnincCSQty; }
QPushButton* Server_Cancel_Order_Cell::btnSelected() const { return ui->btnSelected; }
