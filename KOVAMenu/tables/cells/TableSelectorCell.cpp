/*
 * Builds a table picker row and arranges it by hand: once the form fills the content view, the
 * area name goes to the right edge and the table text gets the width left over.
 */
#include "tables/cells/TableSelectorCell.h"
#include "ui_TableSelectorCell.h"
#include "platform/ImageButton.h"

TableSelectorCell::TableSelectorCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::TableSelectorCell>())
{
    setSelectionStyle(SelectionStyleNone);
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
    ui->btnState->setTitleColor(Qt::white);
    // The state button only shows; the row takes the tap.
    ui->btnState->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TableSelectorCell::~TableSelectorCell() = default;

kova::ImageButton* TableSelectorCell::btnState() const { return ui->btnState; }
QLabel* TableSelectorCell::textLabel() const { return ui->textLabel; }
QLabel* TableSelectorCell::lblAreaName() const { return ui->lblAreaName; }

void TableSelectorCell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
    // Leaves 8 pixels at the right edge: in a form 400 wide, an area label 100 wide starts at 292.
    ui->lblAreaName->move(m_form->width() - ui->lblAreaName->width() - 8, 0);
    // Reads the area label's new x, so it must follow the move; a text starting at 90 then becomes
    // 202 wide and ends where the area begins.
    ui->textLabel->resize(ui->lblAreaName->x() - ui->textLabel->x(), ui->textLabel->height());
}
