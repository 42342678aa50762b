/*
 * Sets up a table list row on a form of its own and fits that form to the row on each layout. The
 * caller fills the labels and the state button through the getters.
 */
#include "tables/cells/PointView_Cell.h"
#include "ui_PointView_Cell.h"
#include "platform/ImageButton.h"

PointView_Cell::PointView_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::PointView_Cell>())
{
    setSelectionStyle(SelectionStyleNone);
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
    ui->btnState->setTitleColor(Qt::white);
    // The state only shows; the row takes the tap.
    ui->btnState->setAttribute(Qt::WA_TransparentForMouseEvents);
}

PointView_Cell::~PointView_Cell() = default;

kova::ImageButton* PointView_Cell::btnState() const { return ui->btnState; }
QLabel* PointView_Cell::lblPointName() const { return ui->lblPointName; }
QLabel* PointView_Cell::lblAreaName() const { return ui->lblAreaName; }

void PointView_Cell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
    // The area label is placed first, since the name's width ends at its left edge. With a form
    // 320 wide, an area label 80 wide and the name at 60, the area starts at 230 and the name gets
    // 164.
    ui->lblAreaName->move(m_form->width() - ui->lblAreaName->width() - 10, 0);
    ui->lblPointName->resize(ui->lblAreaName->x() - ui->lblPointName->x() - 6, ui->lblPointName->height());
}
