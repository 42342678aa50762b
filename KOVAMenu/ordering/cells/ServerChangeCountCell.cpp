/*
 * Builds a row from its generated form and gives callers access to the widgets they fill.
 */
#include "ordering/cells/ServerChangeCountCell.h"
#include "ui_ServerChangeCountCell.h"

ServerChangeCountCell::ServerChangeCountCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::ServerChangeCountCell>())
{
    ui->setupUi(contentView());
    // The whole row is the tap target.
    ui->btnSelect->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Defined here, where the form class is complete; the header just declares it, and unique_ptr
// needs the full type to delete it.
ServerChangeCountCell::~ServerChangeCountCell() = default;

QLabel* ServerChangeCountCell::lblName() const { return ui->lblName; }
QLabel* ServerChangeCountCell::lblPrice() const { return ui->lblPrice; }
QPushButton* ServerChangeCountCell::btnSelect() const { return ui->btnSelect; }
