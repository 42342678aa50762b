/*
 * Lays out one picture row of the dish list and loads its small picture apart from the texts.
 * refreshView() records the dish code and queues refreshViewInThead(), which draws from the
 * members as they stand when it runs. Gestures on the picture and the big-picture button end in
 * delegate calls, which do nothing while no delegate is set.
 */
#include "ordering/cells/OrderStyle_2_Cell.h"
#include "ordering/cells/DishCellParts.h"
#include "ordering/styles/OrderStyleDelegate.h"
#include "ordering/styles/OrderStyleDish.h"
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/MainThread.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

const QString& OrderStyle_2_Cell::reuseIdentifier()
{
    static const QString id = QStringLiteral("OrderStyle_2_CellIdentifier");
    return id;
}

OrderStyle_2_Cell::OrderStyle_2_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), m_kvSystem(KOVASystem::shared())
{
    setSelectionStyle(SelectionStyleNone);
    QWidget* c = contentView();
    lblRow = DishCellParts::label(c, "lblRow", QRect(6, 0, 40, kHeight), QStringLiteral("color:#8a7b69; font-size:15px;"), Qt::AlignCenter);
    imgItem = DishCellParts::label(c, "imgItem", QRect(50, 10, 160, 120), QString(), Qt::AlignCenter);
    imgSelected = DishCellParts::label(c, "imgSelected", QRect(178, 14, 28, 28), QStringLiteral("background:#c0392b; color:white; border-radius:14px;"
                                                                              " font-size:18px; font-weight:bold;"), Qt::AlignCenter);
    imgSelected->setText(QStringLiteral("✓"));
    imgSelected->hide();
    lblCode = DishCellParts::label(c, "lblCode", QRect(226, 12, 90, 28), QStringLiteral("color:#7a6a58; font-size:15px;"));
    lblName = DishCellParts::label(c, "lblName", QRect(316, 12, 330, 28), QStringLiteral("color:#2b211a; font-size:19px; font-weight:bold;"));
    imgMealSetFlg = DishCellParts::label(c, "imgMealSetFlg", QRect(650, 11, 30, 30), QString(), Qt::AlignCenter);
    lblPrice = DishCellParts::label(c, "lblPrice", QRect(226, 98, 200, 30), QStringLiteral("color:#b03a2e; font-size:18px;"));
    txtDesp = DishCellParts::label(c, "txtDesp", QRect(226, 42, 500, 54), QStringLiteral("color:#6b5d4f; font-size:14px;"),
                    Qt::AlignTop | Qt::AlignLeft);
    txtDesp->setWordWrap(true);
    txtDesp->setTextInteractionFlags(Qt::NoTextInteraction);
    btnItemMax = new QPushButton(QStringLiteral("大图"), c);
    btnItemMax->setObjectName(QStringLiteral("btnItemMaxView"));
    btnItemMax->setGeometry(730, 94, 60, 34);
    btnItemMax->setFocusPolicy(Qt::NoFocus);
    btnItemMax->setStyleSheet(QStringLiteral("QPushButton { color:#6b5a45; background:#efe6d6; border:1px solid #d3c4ad;"
                                             " border-radius:6px; font-size:14px; }"));
    connect(btnItemMax, &QPushButton::clicked, this, [this] { btnItemMaxView(); });
    DishCellParts::watchPicture(imgItem, this, [this] { selectItem(); }, [this] { showItemPic(); });
}

// Sends the picture's rectangle and pixmap along with the code, all read at the time of the call,
// so the delegate gets whatever the label holds then.
void OrderStyle_2_Cell::selectItem()
{
    if (delegate)
        delegate->itemSelected(QString(cItemCode), index, OrderStyle_Base::unscrolledRect(imgItem), imgItem->pixmap());
}

// The row holds a single dish, so index fills both number arguments; a grid tile passes its index
// and its row there.
void OrderStyle_2_Cell::showItemPic()
{
    if (delegate)
        delegate->zoomImage(index, index, OrderStyle_Base::unscrolledRect(imgItem), QString(cItemCode));
}

void OrderStyle_2_Cell::btnItemMaxView()
{
    if (delegate)
        delegate->showItemBigImageView(index);
}

void OrderStyle_2_Cell::refreshView(const QString& code)
{
    // A reused row that is given the same code keeps its picture. A new row starts with an empty
    // code, so passing an empty one loads nothing.
    if (cItemCode == code)
        return;
    cItemCode = code;
    // The queued call reads the members late: codes A and then B set in one turn queue two loads,
    // and both draw B. Set bSelloutFlg and iLimitCount before the load runs.
    kova::runOnMain([this] { refreshViewInThead(); }, this);
}

void OrderStyle_2_Cell::refreshViewInThead()
{
    ++m_pictureLoads;
    // The flag is true when the dish is sold out or its limit is exactly 0; the default limit of
    // -1 does not count.
    imgItem->setPixmap(DishArt::smallTile(m_kvSystem, cItemCode, bSelloutFlg || iLimitCount == 0, imgItem->size(), 8));
}
