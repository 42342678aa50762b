/*
 * Builds a pick-list row from its form and lets mouse events pass through the tick button to the
 * row. Texts and the checked state are set from outside through the accessors.
 */
#include "ordering/cells/TickRowCell.h"
#include "ui_TickRowCell.h"

TickRowCell::TickRowCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::TickRowCell>())
{
    ui->setupUi(contentView());
    // The whole row is the tap target.
    ui->btnSelect->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TickRowCell::~TickRowCell() = default;

QLabel* TickRowCell::lblName() const { return ui->lblName; }
QLabel* TickRowCell::lblPrice() const { return ui->lblPrice; }
QPushButton* TickRowCell::btnSelect() const { return ui->btnSelect; }
