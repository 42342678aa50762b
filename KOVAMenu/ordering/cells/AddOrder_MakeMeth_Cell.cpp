#include "ordering/cells/AddOrder_MakeMeth_Cell.h"
#include "ui_AddOrder_MakeMeth_Cell.h"

AddOrder_MakeMeth_Cell::AddOrder_MakeMeth_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::AddOrder_MakeMeth_Cell>())
{
    ui->setupUi(contentView());
    // The whole row is the tap target.
    ui->btnSelect->setAttribute(Qt::WA_TransparentForMouseEvents);
}

AddOrder_MakeMeth_Cell::~AddOrder_MakeMeth_Cell() = default;

QLabel* AddOrder_MakeMeth_Cell::lblName() const { return ui->lblName; }
QLabel* AddOrder_MakeMeth_Cell::lblPrice() const { return ui->lblPrice; }
QPushButton* AddOrder_MakeMeth_Cell::btnSelect() const { return ui->btnSelect; }
