/*
 * Makes the form widget that derived cells fill, and refits it to the content view once the base
 * class has laid that out.
 */
#include "tables/cells/BillLineCell.h"

BillLineCell::BillLineCell(const QString& reuseIdentifier, QWidget* parent) : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_form = new QWidget(contentView());
}

void BillLineCell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
}
