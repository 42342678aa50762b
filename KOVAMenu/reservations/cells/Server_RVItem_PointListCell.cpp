/*
 * Lays out one reservation of the list from a generated form and hands out its labels, leaving
 * texts and pictures to the caller. The cell has no state of its own, so on reuse the caller must
 * set or clear every label, or the former reservation shows through.
 */
#include "reservations/cells/Server_RVItem_PointListCell.h"
#include "ui_Server_RVItem_PointListCell.h"

Server_RVItem_PointListCell::Server_RVItem_PointListCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_RVItem_PointListCell>())
{
    setSelectionStyle(SelectionStyleNone);
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
}

Server_RVItem_PointListCell::~Server_RVItem_PointListCell() = default;

QLabel* Server_RVItem_PointListCell::lblPoint() const { return ui->lblPoint; }
QLabel* Server_RVItem_PointListCell::lblNo() const { return ui->lblNo; }
QLabel* Server_RVItem_PointListCell::lblPeoNum() const { return ui->lblPeoNum; }
QLabel* Server_RVItem_PointListCell::lblPhone() const { return ui->lblPhone; }
QLabel* Server_RVItem_PointListCell::lblTime() const { return ui->lblTime; }
QLabel* Server_RVItem_PointListCell::lblName() const { return ui->lblName; }
QLabel* Server_RVItem_PointListCell::imageLogo() const { return ui->imageLogo; }
QLabel* Server_RVItem_PointListCell::imageFlag() const { return ui->imageFlag; }

void Server_RVItem_PointListCell::layoutSubviews()
{
    // The base class lays out first, so that the form then takes the size contentView has
    // afterwards.
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
}
