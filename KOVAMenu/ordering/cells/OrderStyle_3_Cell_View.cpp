/*
 * Builds one tile of the picture grid, places its parts from the tile's current size and reports
 * gestures to the delegate. refreshView() stores the code and queues the picture load, which reads
 * the sold-out flag and limit when it runs. Both picture gestures refresh viewFrame before
 * reporting, so the delegate gets the tile's present position.
 */
#include "ordering/cells/OrderStyle_3_Cell_View.h"
#include "ordering/cells/DishCellParts.h"
#include "ordering/styles/OrderStyleDish.h"
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/MainThread.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

OrderStyle_3_Cell_View::OrderStyle_3_Cell_View(QWidget* parent) : QWidget(parent), m_kvSystem(KOVASystem::shared())
{
    setObjectName(QStringLiteral("OrderStyle_3_Cell_View"));
    // A plain QWidget subclass does not paint its style sheet background or border without this
    // attribute. The sheet selects by object name, so the name set above must match it and the
    // child widgets do not inherit the border.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#OrderStyle_3_Cell_View { background: white; border: 1px solid #e0d5c3; border-radius: 10px; }"));
    // Created first so that the flag, tick, limit label and big-picture button, made later, stack
    // on top of the picture they overlap.
    imgItem = new QLabel(this);
    imgItem->setObjectName(QStringLiteral("imgItem"));
    btnItemName = new QPushButton(this);
    btnItemName->setObjectName(QStringLiteral("btnItemName"));
    btnItemName->setFocusPolicy(Qt::NoFocus);
    btnItemName->setStyleSheet(QStringLiteral("QPushButton { color:#2b211a; background:transparent; border:none; }"));
    imgFlg = new QLabel(this);
    imgFlg->setObjectName(QStringLiteral("imgFlg"));
    imgSelected = new QLabel(QStringLiteral("✓"), this);
    imgSelected->setObjectName(QStringLiteral("imgSelected"));
    imgSelected->setAlignment(Qt::AlignCenter);
    imgSelected->setStyleSheet(QStringLiteral("background:#c0392b; color:white; border-radius:15px; font-size:19px; font-weight:bold;"));
    imgSelected->hide();
    lblLimit = new QLabel(this);
    lblLimit->setObjectName(QStringLiteral("lblLimit"));
    lblLimit->setStyleSheet(QStringLiteral("color:white; background:rgba(176,30,60,200); border-radius:4px; padding:1px 6px;"
                                           " font-size:13px;"));
    btnItemMax = new QPushButton(QStringLiteral("⤢"), this);
    btnItemMax->setObjectName(QStringLiteral("btnItemMaxView"));
    btnItemMax->setFocusPolicy(Qt::NoFocus);
    btnItemMax->setStyleSheet(QStringLiteral("QPushButton { color:white; background:rgba(0,0,0,110); border:none;"
                                             " border-radius:15px; font-size:17px; }"));
    connect(btnItemMax, &QPushButton::clicked, this, [this] { btnItemMaxView(); });
    DishCellParts::watchPicture(imgItem, this, [this] { selectItem(); }, [this] { showItemPic(); });
    resize(195, 146);
}

// Works from the tile's width and height, so other tile sizes keep the same margins. At 195 x 146
// the picture is 187 x 106 at (4, 4), ending at y 110, and the name starts below it at y 111. The
// big-picture button lands at (157, 72), inside the picture's lower right corner.
void OrderStyle_3_Cell_View::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    imgItem->setGeometry(4, 4, w - 8, h - 40);
    btnItemName->setGeometry(2, h - 35, w - 4, 33);
    imgFlg->setGeometry(8, 8, 30, 30);
    imgSelected->setGeometry(w - 38, 8, 30, 30);
    lblLimit->setGeometry(8, h - 64, 80, 22);
    btnItemMax->setGeometry(w - 38, h - 74, 30, 30);
}

void OrderStyle_3_Cell_View::refreshView(const QString& code)
{
    cItemCode = code;
    kova::runOnMain([this] { refreshViewInThead(); }, this);
}

void OrderStyle_3_Cell_View::refreshViewInThead()
{
    // A limit of exactly 0 is drawn like a sold-out dish; the default of -1 is not. The picture is
    // made for the label's size at this moment.
    imgItem->setPixmap(DishArt::smallTile(m_kvSystem, cItemCode, bSelloutFlg || iLimit == 0, imgItem->size(), 10));
}

void OrderStyle_3_Cell_View::btnItemMaxView()
{
    if (delegate)
        delegate->showItemBigImageView(index);
}

void OrderStyle_3_Cell_View::selectItem()
{
    // viewFrame covers the whole tile, not just the picture, and is updated even when no delegate
    // is set.
    viewFrame = OrderStyle_Base::unscrolledRect(this);
    if (delegate)
        delegate->itemSelected(QString(cItemCode), row, viewFrame, imgItem->pixmap());
}

void OrderStyle_3_Cell_View::showItemPic()
{
    viewFrame = OrderStyle_Base::unscrolledRect(this);
    if (delegate)
        delegate->zoomImage(index, row, viewFrame, QString(cItemCode));
}
