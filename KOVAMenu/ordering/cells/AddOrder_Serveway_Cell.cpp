/*
 * Lays the serve-way form into the cell's content view and exposes its label and button to the
 * list that fills the row.
 */
#include "ordering/cells/AddOrder_Serveway_Cell.h"
#include "ui_AddOrder_Serveway_Cell.h"

AddOrder_Serveway_Cell::AddOrder_Serveway_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::AddOrder_Serveway_Cell>())
{
    ui->setupUi(contentView());
    // The whole row is the tap target.
    ui->btnSelect->setAttribute(Qt::WA_TransparentForMouseEvents);
}

AddOrder_Serveway_Cell::~AddOrder_Serveway_Cell() = default;

QLabel* AddOrder_Serveway_Cell::lblName() const { return ui->lblName; }
QPushButton* AddOrder_Serveway_Cell::btnSelect() const { return ui->btnSelect; }
