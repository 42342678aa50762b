#pragma once
// Display style tests: a style laid out as the add-dishes screen lays it out.
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder_Class.h"
#include "ordering/styles/OrderStyle_Base.h"
#include <QWidget>

namespace kova::test {

// Shows the style right of the class panel (when there is one, for the screenshots) on host,
// on the menu rows of `where` and that order, and loads it; nothing is settled here.
template <class Screen>
void showAsOnAddDishes(QWidget* host, OrderStyle_Base* style, Server_AddOrder_Class* panel, Screen* screen, const QString& where, ItemOrder* order)
{
    host->setObjectName(QStringLiteral("host"));
    host->setAttribute(Qt::WA_StyledBackground, true);
    host->setStyleSheet(QStringLiteral("#host { background: #efe6d6; }"));
    if (panel) {
        panel->setDelegate(screen);
        panel->view()->setParent(host);
        panel->view()->setGeometry(0, 88, 216, 680);
        panel->view()->show();
    }
    style->setDelegate(screen);
    QWidget* v = style->view();
    v->setParent(host);
    v->setGeometry(216, 88, 808, 680);
    v->show();
    style->setCWhere(where);
    style->setItemOrder(order);
    style->reloadData();
}

} // namespace kova::test
