#include "ordering/cells/AddOrder_Request_Cell.h"
#include "ui_AddOrder_Request_Cell.h"

AddOrder_Request_Cell::AddOrder_Request_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::AddOrder_Request_Cell>())
{
    ui->setupUi(contentView());
    // The whole row is the tap target.
    ui->btnSelect->setAttribute(Qt::WA_TransparentForMouseEvents);
}

AddOrder_Request_Cell::~AddOrder_Request_Cell() = default;

QLabel* AddOrder_Request_Cell::lblName() const { return ui->lblName; }
QLabel* AddOrder_Request_Cell::lblPrice() const { return ui->lblPrice; }
QPushButton* AddOrder_Request_Cell::btnSelect() const { return ui->btnSelect; }
