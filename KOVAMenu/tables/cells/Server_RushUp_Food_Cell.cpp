#include "tables/cells/Server_RushUp_Food_Cell.h"
#include "ui_Server_RushUp_Food_Cell.h"

Server_RushUp_Food_Cell::Server_RushUp_Food_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_RushUp_Food_Cell>())
{
    setSelectionStyle(SelectionStyleNone);
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
}

Server_RushUp_Food_Cell::~Server_RushUp_Food_Cell() = default;

QLabel* Server_RushUp_Food_Cell::lblName() const { return ui->lblName; }
QLabel* Server_RushUp_Food_Cell::lblUnitName() const { return ui->lblUnitName; }
QLabel* Server_RushUp_Food_Cell::lblPrice() const { return ui->lblPrice; }
QLabel* Server_RushUp_Food_Cell::lblCount() const { return ui->lblCount; }
QLabel* Server_RushUp_Food_Cell::lblCSQty() const { return ui->lblCSQty; }
QLabel* Server_RushUp_Food_Cell::lblAlMoney() const { return ui->lblAlMoney; }
QLabel* Server_RushUp_Food_Cell::lblProfMode() const { return ui->lblProfMode; }
QPushButton* Server_RushUp_Food_Cell::btnSelected() const { return ui->btnSelected; }

void Server_RushUp_Food_Cell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
}
