/*
 * Builds one tile of the text grid, places its labels from the tile's current size and reports a
 * tap to the delegate. The row that owns the tile fills the labels and calls setOrdered(), which
 * switches between two style sheets. There is no picture to load, so storing the dish code is all
 * a refresh needs.
 */
#include "ordering/cells/OrderStyle_6_Cell_View.h"
#include "ordering/styles/OrderStyleDish.h"
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/GestureRecognizer.h"
#include "system/KOVASystem.h"
#include <QLabel>

namespace {
// Both sheets select the tile by object name, which keeps the border and background off its
// labels; the name must match the one set in the constructor. The ordered tint's alpha of 77 is
// 0.3 x 255 = 76.5, rounded up.
const QString kPlain = QStringLiteral("#OrderStyle_6_Cell_View { background: white; border: 1px solid #e0d5c3; border-radius: 8px; }");
// 209, 73, 78 at alpha 0.3
const QString kOrdered = QStringLiteral("#OrderStyle_6_Cell_View { background: rgba(209,73,78,77); border: 1px solid #d1494e;"
                                        " border-radius: 8px; }");
}

OrderStyle_6_Cell_View::OrderStyle_6_Cell_View(QWidget* parent) : QWidget(parent), kvSystem(KOVASystem::shared())
{
    setObjectName(QStringLiteral("OrderStyle_6_Cell_View"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(kPlain);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setWordWrap(true);
    lblName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblName->setStyleSheet(QStringLiteral("color:#2b211a; font-size:17px; font-weight:bold; background:transparent;"));
    lblPrice = new QLabel(this);
    lblPrice->setObjectName(QStringLiteral("lblPrice"));
    lblPrice->setStyleSheet(QStringLiteral("color:#b03a2e; font-size:15px; background:transparent;"));
    flagImage = new QLabel(this);
    flagImage->setObjectName(QStringLiteral("flagImage"));
    lblLimit = new QLabel(this);
    lblLimit->setObjectName(QStringLiteral("lblLimit"));
    lblLimit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblLimit->setStyleSheet(QStringLiteral("color:#b81d5a; font-size:13px; background:transparent;"));
    // The badge is created before lblAddCount, which shares its rectangle, so the number is drawn
    // over it.
    myImageCount = new QLabel(this);
    myImageCount->setObjectName(QStringLiteral("myImageCount"));
    myImageCount->setPixmap(DishArt::countBadge());
    myImageCount->setStyleSheet(QStringLiteral("border-radius: 10px; background: transparent;"));
    lblAddCount = new QLabel(this);
    lblAddCount->setObjectName(QStringLiteral("lblAddCount"));
    lblAddCount->setAlignment(Qt::AlignCenter);
    lblAddCount->setStyleSheet(QStringLiteral("color:white; font-size:15px; font-weight:bold; background:transparent;"));
    myImageCount->hide();
    lblAddCount->hide();
    auto* tap = new kova::TapGestureRecognizer(this);
    connect(tap, &kova::GestureRecognizer::recognized, this, [this] { selectItem(); });
    resize(155, 100);
}

// At 155 x 100 the badge and its number sit at (119, 64), 32 x 32. The price and limit labels are
// w - 48 = 107 wide from x 8, so they end at 115, clear of the badge.
void OrderStyle_6_Cell_View::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    lblName->setGeometry(8, 6, w - 44, 48);
    flagImage->setGeometry(w - 34, 4, 30, 30);
    myImageCount->setGeometry(w - 36, h - 36, 32, 32);
    lblAddCount->setGeometry(w - 36, h - 36, 32, 32);
    lblPrice->setGeometry(8, h - 40, w - 48, 20);
    lblLimit->setGeometry(8, h - 21, w - 48, 18);
}

void OrderStyle_6_Cell_View::setOrdered(bool ordered)
{
    // Skips setting the style sheet again when nothing changes, as Qt would restyle the tile each
    // time. m_ordered starts false, matching the plain sheet set in the constructor, so change the
    // two together.
    if (ordered == m_ordered)
        return;
    m_ordered = ordered;
    setStyleSheet(ordered ? kOrdered : kPlain);
}

void OrderStyle_6_Cell_View::selectItem()
{
    viewFrame = OrderStyle_Base::unscrolledRect(this);
    // The pixmap sent is the count badge, since the tile has no dish picture. It is set in the
    // constructor, so it goes out even while the badge is hidden.
    if (delegate)
        delegate->itemSelected(QStringLiteral("%1").arg(cItemCode), row, viewFrame, myImageCount->pixmap());
}
