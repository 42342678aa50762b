/*
 * Lays out one text row of the dish list at fixed positions and turns its two buttons into
 * delegate calls. Whoever fills the row must also set cItemCode, index and delegate, since a tap
 * reads them at the moment it happens. The checked state is for display and is left to the code
 * that fills the row.
 */
#include "ordering/cells/OrderStyle_1_Cell.h"
#include "ordering/cells/DishCellParts.h"
#include "ordering/styles/OrderStyleDelegate.h"
#include <QLabel>
#include <QPushButton>

const QString& OrderStyle_1_Cell::reuseIdentifier()
{
    static const QString id = QStringLiteral("OrderStyle_1_CellIdebtifier");
    return id;
}

OrderStyle_1_Cell::OrderStyle_1_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    QWidget* c = contentView();
    lblRow = DishCellParts::label(c, "lblRow", QRect(8, 0, 52, kHeight), QStringLiteral("color:#8a7b69; font-size:15px;"), Qt::AlignCenter);
    lblCode = DishCellParts::label(c, "lblCode", QRect(66, 0, 110, kHeight), QStringLiteral("color:#5a4a3a; font-size:16px;"));
    lblName = DishCellParts::label(c, "lblName", QRect(186, 0, 300, kHeight), QStringLiteral("color:#2b211a; font-size:18px;"));
    // Hidden and with an empty rectangle, so text put in this label takes no room in the row.
    lblUnit = DishCellParts::label(c, "lblUnit", QRect(0, 0, 0, 0), QString());
    lblUnit->hide();
    lblPrice = DishCellParts::label(c, "lblPrice", QRect(496, 0, 150, kHeight), QStringLiteral("color:#b03a2e; font-size:17px;"));
    imgMealSetFlg = DishCellParts::label(c, "imgMealSetFlg", QRect(650, 13, 30, 30), QString(), Qt::AlignCenter);
    btnItemCheck = new QPushButton(c);
    btnItemCheck->setObjectName(QStringLiteral("btnItemCheck"));
    btnItemCheck->setCheckable(true);
    btnItemCheck->setGeometry(690, 9, 38, 38);
    btnItemCheck->setFocusPolicy(Qt::NoFocus);
    btnItemCheck->setStyleSheet(QStringLiteral(
        "QPushButton { border: 2px solid #b8a98f; border-radius: 19px; background: white; color: white; font-size: 20px; }"
        "QPushButton:checked { border-color: #c0392b; background: #c0392b; }"));
    btnItemCheck->setText(QStringLiteral("✓"));
    btnItemMax = new QPushButton(QStringLiteral("大图"), c);
    btnItemMax->setObjectName(QStringLiteral("btnItemMaxView"));
    btnItemMax->setGeometry(738, 11, 56, 34);
    btnItemMax->setFocusPolicy(Qt::NoFocus);
    btnItemMax->setStyleSheet(QStringLiteral("QPushButton { color:#6b5a45; background:#efe6d6; border:1px solid #d3c4ad;"
                                             " border-radius:6px; font-size:14px; }"));
    // The check shows the order book's state; a tap only reports the dish.
    connect(btnItemCheck, &QPushButton::clicked, this, [this](bool) {
        // A checkable button has already flipped itself when clicked arrives, so this flips it
        // back: a tap turns unchecked into checked, this line makes it unchecked again, and then
        // the dish is reported. setChecked() emits toggled but not clicked, so the handler does
        // not run a second time.
        btnItemCheck->setChecked(!btnItemCheck->isChecked());
        btnItemChecked();
    });
    connect(btnItemMax, &QPushButton::clicked, this, [this] { btnItemMaxView(); });
}

void OrderStyle_1_Cell::btnItemMaxView()
{
    if (delegate)
        delegate->showItemBigImageView(index);
}

void OrderStyle_1_Cell::btnItemChecked()
{
    // The code goes out as its own QString, so refilling the row during the call cannot change
    // what the delegate received.
    if (delegate)
        delegate->itemSelected(QString(cItemCode));
}
