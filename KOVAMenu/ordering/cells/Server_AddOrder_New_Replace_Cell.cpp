/*
 * Builds a replacement row from its generated form and exposes the labels for the caller to fill.
 */
#include "ordering/cells/Server_AddOrder_New_Replace_Cell.h"
#include "ui_Server_AddOrder_New_Replace_Cell.h"

Server_AddOrder_New_Replace_Cell::Server_AddOrder_New_Replace_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_AddOrder_New_Replace_Cell>())
{
    ui->setupUi(contentView());
    // The mark starts hidden, so a row shows none until a caller asks for it.
    ui->imgFlag->hide();
}

Server_AddOrder_New_Replace_Cell::~Server_AddOrder_New_Replace_Cell() = default;

QLabel* Server_AddOrder_New_Replace_Cell::lblName() const { return ui->lblName; }
QLabel* Server_AddOrder_New_Replace_Cell::lblPrice() const { return ui->lblPrice; }
QLabel* Server_AddOrder_New_Replace_Cell::lblOptionAddPro() const { return ui->lblOptionAddPro; }
QLabel* Server_AddOrder_New_Replace_Cell::lblCount() const { return ui->lblCount; }
QLabel* Server_AddOrder_New_Replace_Cell::imgFlag() const { return ui->imgFlag; }
// Returns the same label as imgFlag(), so showing or hiding either one affects both.
QWidget* Server_AddOrder_New_Replace_Cell::markView() const { return ui->imgFlag; }
