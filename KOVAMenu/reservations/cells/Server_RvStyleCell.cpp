/*
 * Builds a channel row from its generated form, which hangs under contentView and is stretched to
 * it at each layout; the caller fills caption and icon through the accessors.
 */
#include "reservations/cells/Server_RvStyleCell.h"
#include "ui_Server_RvStyleCell.h"

Server_RvStyleCell::Server_RvStyleCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_RvStyleCell>())
{
    setSelectionStyle(SelectionStyleNone);
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
}

// Defaulted here because the Ui class is complete only in this file.
Server_RvStyleCell::~Server_RvStyleCell() = default;

QLabel* Server_RvStyleCell::lblName() const { return ui->lblName; }
QLabel* Server_RvStyleCell::imageLogo() const { return ui->imageLogo; }

void Server_RvStyleCell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
}
