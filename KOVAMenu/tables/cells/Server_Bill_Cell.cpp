#include "tables/cells/Server_Bill_Cell.h"
#include "ui_Server_Bill_Cell.h"

Server_Bill_Cell::Server_Bill_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_Bill_Cell>())
{
    setSelectionStyle(SelectionStyleNone);
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
}

Server_Bill_Cell::~Server_Bill_Cell() = default;

QLabel* Server_Bill_Cell::lblName() const { return ui->lblName; }
QLabel* Server_Bill_Cell::lblUnitName() const { return ui->lblUnitName; }
QLabel* Server_Bill_Cell::lblPrice() const { return ui->lblPrice; }
QLabel* Server_Bill_Cell::lblCount() const { return ui->lblCount; }
QLabel* Server_Bill_Cell::lblCSQty() const { return ui->lblCSQty; }
QLabel* Server_Bill_Cell::lblAlMoney() const { return ui->lblAlMoney; }
QLabel* Server_Bill_Cell::lblProfMode() const { return ui->lblProfMode; }
QLabel* Server_Bill_Cell::lblServInfo() const { return ui->lblServInfo; }
QLabel* Server_Bill_Cell::lblServWay() const { return ui->lblServWay; }
QLabel* Server_Bill_Cell::lblRequestText() const { return ui->lblRequestText; }

void Server_Bill_Cell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
}
