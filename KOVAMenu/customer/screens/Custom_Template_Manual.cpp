/*
 * Supplies a plain dark 1024 x 768 view with no controls on it and accepts every orientation.
 */
#include "customer/screens/Custom_Template_Manual.h"
#include <QWidget>

bool Custom_Template_Manual::shouldAutorotateToInterfaceOrientation(int) const { return true; }

void Custom_Template_Manual::loadView()
{
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("Custom_Template_Manual"));
    view->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background off child widgets.
    view->setStyleSheet(QStringLiteral("#Custom_Template_Manual { background: #1c1410; }"));
    view->resize(1024, 768);
    setView(view);
}
