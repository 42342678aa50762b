/*
 * Draws a class header and keeps its open state in the checked state of btnDisclosure. A tap flips
 * that state and then tells the delegate which section opened or closed.
 */
#include "ordering/cells/Server_AddOrder_BigClassCell.h"
#include "ordering/screens/OrderClassDelegate.h"
#include "platform/GestureRecognizer.h"
#include <QLabel>
#include <QPushButton>

Server_AddOrder_BigClassCell::Server_AddOrder_BigClassCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Server_AddOrder_BigClassCell"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#Server_AddOrder_BigClassCell { background: #8c2f24; border-bottom: 1px solid #6d231b; }"));
    resize(216, kHeight);
    lblBigClassName = new QLabel(this);
    lblBigClassName->setObjectName(QStringLiteral("lblBigClassName"));
    lblBigClassName->setGeometry(14, 0, 160, kHeight);
    lblBigClassName->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: bold;"));
    btnDisclosure = new QPushButton(this);
    btnDisclosure->setObjectName(QStringLiteral("btnDisclosure"));
    btnDisclosure->setCheckable(true);
    btnDisclosure->setGeometry(176, 7, 30, 30);
    btnDisclosure->setFocusPolicy(Qt::NoFocus);
    // Lets presses pass to the header, so a tap on the arrow takes the same path as one elsewhere
    // and the button does not flip itself as well.
    btnDisclosure->setAttribute(Qt::WA_TransparentForMouseEvents);
    btnDisclosure->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none; font-size: 16px; }"));
    btnDisclosure->setText(QStringLiteral("▶"));
    // The arrow follows the checked state, so code that calls setChecked() directly updates it
    // too, without a report to the delegate.
    connect(btnDisclosure, &QPushButton::toggled, this,
            [this](bool on) { btnDisclosure->setText(on ? QStringLiteral("▼") : QStringLiteral("▶")); });
    auto* tap = new kova::TapGestureRecognizer(this);
    connect(tap, &kova::GestureRecognizer::recognized, this, [this] { toggleAction(); });
}

void Server_AddOrder_BigClassCell::toggleAction()
{
    // Flips first, so the test below sees the new state: a closed header becomes checked and
    // reports bigClassOpened(section). The state changes even without a delegate.
    btnDisclosure->setChecked(!btnDisclosure->isChecked());
    if (!delegate)
        return;
    if (btnDisclosure->isChecked())
        delegate->bigClassOpened(section);
    else
        delegate->bigClassClosed(section);
}
