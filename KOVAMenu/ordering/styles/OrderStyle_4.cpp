#include "ordering/styles/OrderStyle_4.h"

OrderStyle_4::OrderStyle_4(QObject* parent) : OrderStyle_Base(parent) {}

void OrderStyle_4::reloadData()
{
    OrderStyle_Base::reloadData();
    showItemBigImageView(0);
}

void OrderStyle_4::hideView()
{
    // The overlay is the whole style: it stays.
}
