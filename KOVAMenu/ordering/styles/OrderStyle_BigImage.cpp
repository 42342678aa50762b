/*
 * Shows one dish of the filtered list as a full-size picture with a bar for ordering it.
 * refreshView counts the dishes and calls initItemPage, which reads the row at m_pageIndex, fills
 * name and picture and lets orderInfo set up the bar from the order lines. Swipes change the page
 * within the counted range, and a tap asks the delegate to close the overlay. Where clause, order
 * clause, page and order book come from outside and must be set before refreshView. The quantity
 * buttons work on the order line that orderInfo last read.
 */
#include "ordering/styles/OrderStyle_BigImage.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/BigImageDelegate.h"
#include "ordering/styles/OrderStyleDish.h"
#include "platform/AlertView.h"
#include "platform/GestureRecognizer.h"
#include "platform/Log.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

OrderStyle_BigImage::OrderStyle_BigImage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderStyle_BigImage"));
    kvSystem = KOVASystem::shared();
    setAutoFillBackground(true);
    // The fill is opaque because the overlay lies over other widgets that must not show through.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x22, 0x1e, 0x1a));
    setPalette(pal);

    m_imgView = new QLabel(this);
    m_imgView->setObjectName(QStringLiteral("imgView"));
    m_imgView->setAlignment(Qt::AlignCenter);
    m_imgTip = new QLabel(this);
    m_imgTip->setObjectName(QStringLiteral("imgTip"));
    m_imgTip->setAlignment(Qt::AlignCenter);
    m_imgTip->hide();

    m_viewBottom = new QWidget(this);
    m_viewBottom->setObjectName(QStringLiteral("viewBottom"));
    m_viewBottom->setStyleSheet(QStringLiteral("#viewBottom { background: rgba(0,0,0,160); }"));
    auto* bar = new QHBoxLayout(m_viewBottom);
    bar->setContentsMargins(16, 6, 16, 6);
    m_lblName = new QLabel(m_viewBottom);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setStyleSheet(QStringLiteral("color: white; font-size: 20px;"));
    bar->addWidget(m_lblName, 1);

    m_viewOrderInfo = new QWidget(m_viewBottom);
    m_viewOrderInfo->setObjectName(QStringLiteral("viewOrderInfo"));
    auto* info = new QHBoxLayout(m_viewOrderInfo);
    info->setContentsMargins(0, 0, 12, 0);
    const QString round = QStringLiteral("QPushButton { color: white; background: #8a6d3b; border-radius: 17px;"
                                         " font-size: 22px; min-width: 34px; min-height: 34px; }");
    m_btnDec = new QPushButton(QStringLiteral("−"), m_viewOrderInfo);
    m_btnDec->setObjectName(QStringLiteral("btnDecCount"));
    m_btnDec->setStyleSheet(round);
    m_lblCount = new QLabel(m_viewOrderInfo);
    m_lblCount->setObjectName(QStringLiteral("lblCount"));
    m_lblCount->setStyleSheet(QStringLiteral("color: white; font-size: 20px; min-width: 50px;"));
    m_lblCount->setAlignment(Qt::AlignCenter);
    m_btnInc = new QPushButton(QStringLiteral("+"), m_viewOrderInfo);
    m_btnInc->setObjectName(QStringLiteral("btnIncCount"));
    m_btnInc->setStyleSheet(round);
    info->addWidget(m_btnDec);
    info->addWidget(m_lblCount);
    info->addWidget(m_btnInc);
    // Hidden until orderInfo finds exactly one order line to change; the quantity buttons have no
    // meaning without it.
    m_viewOrderInfo->hide();
    bar->addWidget(m_viewOrderInfo);

    m_btnSelectItem = new QPushButton(QStringLiteral("点菜"), m_viewBottom);
    m_btnSelectItem->setObjectName(QStringLiteral("btnSelectItem"));
    m_btnSelectItem->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #c0392b; border-radius: 6px;"
                                                  " font-size: 18px; padding: 6px 18px; }"));
    bar->addWidget(m_btnSelectItem);

    connect(m_btnSelectItem, &QPushButton::clicked, this, [this] { btnSelectItem(); });
    connect(m_btnDec, &QPushButton::clicked, this, [this] { btnDecCount(); });
    connect(m_btnInc, &QPushButton::clicked, this, [this] { btnIncCount(); });

    // The tip takes taps too, so the overlay can also be left when no dish matches and the picture
    // is hidden.
    for (QLabel* target : {m_imgView, m_imgTip}) {
        auto* tap = new kova::TapGestureRecognizer(target);
        connect(tap, &kova::GestureRecognizer::recognized, this, [this] { hideBigImageView(); });
    }
    // One recognizer per direction, each passing its own direction on. They sit on the picture
    // only, so there is no paging while the tip is shown.
    for (int dir : {int(kova::SwipeGestureRecognizer::Right), int(kova::SwipeGestureRecognizer::Up),
                    int(kova::SwipeGestureRecognizer::Down), int(kova::SwipeGestureRecognizer::Left)}) {
        auto* swipe = new kova::SwipeGestureRecognizer(m_imgView);
        swipe->setDirection(dir);
        connect(swipe, &kova::GestureRecognizer::recognized, this, [this, dir] { handleSwipeFrom(dir); });
    }
}

QString OrderStyle_BigImage::viewName() const
{
    return ItemOrder::dishViewName(kvSystem);
}

void OrderStyle_BigImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QRect r = rect();
    m_imgView->setGeometry(r);
    m_imgTip->setGeometry(r);
    m_viewBottom->setGeometry(0, r.height() - 60, r.width(), 60);
    // The picture is scaled again from the unscaled m_picture, so repeated resizing does not wear
    // down its quality.
    showPicture();
}

void OrderStyle_BigImage::showPicture()
{
    // There is nothing to scale before the first dish is read or before the overlay has a size;
    // resizeEvent calls again once it has one.
    if (m_picture.isNull() || width() <= 0)
        return;
    // The picture keeps its proportions and fits inside the overlay: 1000 x 750 in an overlay of
    // 808 x 620 becomes 808 x 606, centred by the label.
    m_imgView->setPixmap(QPixmap::fromImage(m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void OrderStyle_BigImage::refreshView()
{
    // Without a data helper or a result the count stays 0, which blocks swipes in every direction
    // except back from a page above 0.
    m_pageCount = 0;
    if (DBHelper* db = kvSystem ? kvSystem->getDataHelper() : nullptr) {
        DBResultSet rs = db->queryData(QStringLiteral("SELECT Count(*) FROM %1 %2").arg(viewName(), m_cWhere));
        if (rs.next())
            m_pageCount = rs.intValue(0);
    }
    initItemPage();
}

// Reads the dish at m_pageIndex and does not touch the count, so paging and quantity changes call
// it directly instead of refreshView. A page without a row shows the tip in place of picture and
// bar.
void OrderStyle_BigImage::initItemPage()
{
    DBHelper* db = kvSystem ? kvSystem->getDataHelper() : nullptr;
    bool found = false;
    if (db) {
        DBResultSet rs = db->queryData(QStringLiteral("SELECT %1 FROM %2 %3 %4 LIMIT ?,1")
                                           .arg(OrderStyleDish::columns(), viewName(), m_cWhere, m_cOrderBy),
                                       {m_pageIndex});
        if (rs.next()) {
            const OrderStyleDish dish = OrderStyleDish::read(rs);
            found = true;
            // Has to be set before orderInfo, which looks up the order lines by this code.
            m_cCode = dish.cCode;
            m_cName = dish.cName;
            m_lblName->setText(QStringLiteral("%1-%2   ￥%3/%4")
                                   .arg(dish.cCode, dish.cName, QString::number(dish.mStdPr, 'f', 2), dish.cUnitName));
            m_picture = DishArt::bigPicture(kvSystem, dish.cCode, dish.iSelloutFlg == 1);
            showPicture();
            orderInfo();
        }
    }
    if (found) {
        m_viewBottom->show();
        m_imgView->show();
        m_imgTip->hide();
    } else {
        // The tip is drawn again only if its size no longer fits. While the overlay has no size
        // yet, 400 x 300 stands in.
        if (m_imgTip->pixmap().isNull() || m_imgTip->pixmap().size() != size())
            m_imgTip->setPixmap(DishArt::tipPicture(size().isEmpty() ? QSize(400, 300) : size()));
        m_imgTip->show();
        m_viewBottom->hide();
        m_imgView->hide();
    }
}

// Chooses between three states of the bar from the number of lines this dish has in the current
// order; lines with iSetMealFlg 2 are not counted. Without a data helper or an order book the bar
// stays as it was.
void OrderStyle_BigImage::orderInfo()
{
    DBHelper* db = kvSystem ? kvSystem->getDataHelper() : nullptr;
    if (!db || !m_itemOrder)
        return;
    const bool more = kvSystem->r_ItemMoreSelect();
    DBResultSet rs = db->queryData(QStringLiteral("SELECT Count(*) FROM KVB_SOLDItem WHERE cOrderNO=? AND cCode=? AND iSetMealFlg<>2"),
                                   {m_itemOrder->OrderNO(), m_cCode});
    if (!rs.next())
        return;
    const int count = rs.intValue(0);
    rs.close();
    if (count == 0) {
        m_btnSelectItem->setText(QStringLiteral("点菜"));
        // No line yet: the button offers to order, and there is no quantity to change.
        m_viewOrderInfo->hide();
    } else if (count == 1 && !more) {
        // One line, and the system does not allow the same dish several times: the button offers
        // to cancel, and the quantity buttons act on that single line.
        m_btnSelectItem->setText(QStringLiteral("取消点菜"));
        m_viewOrderInfo->show();
        DBResultSet line = db->queryData(QStringLiteral("SELECT cSOLDID,mQty,msQty FROM KVB_SOLDItem WHERE cCode=? AND cOrderNO=? AND iSetMealFlg<>2"),
                                         {m_cCode, m_itemOrder->OrderNO()});
        if (line.next()) {
            // The line's id and both quantities are kept for btnDecCount and btnIncCount, which
            // pass them to changeItemCount.
            m_iSOLDID = int(line.doubleValue(0));
            m_itemCount = line.doubleValue(1);
            m_itemZS = line.doubleValue(2);
            m_lblCount->setText(line.stringValue(1));
        }
    } else {
        // Reached with two or more lines, or with one line when r_ItemMoreSelect is on. No single
        // line is meant then, so the quantity buttons are hidden.
        m_btnSelectItem->setText(QStringLiteral("再点一份"));
        m_viewOrderInfo->hide();
    }
}

void OrderStyle_BigImage::btnSelectItem()
{
    // Where the picture is in the window (the flight starts there).
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    kova::log(QStringLiteral("%1>>%2").arg(double(origin.x()), 0, 'f', 6).arg(double(origin.y()), 0, 'f', 6));
    // The same message goes out whichever title the button carries; whether it orders or cancels
    // is up to the receiver.
    if (m_delegate)
        m_delegate->itemSelected(m_cCode, QRect(origin, size()), m_imgView->pixmap());
}

void OrderStyle_BigImage::btnDecCount()
{
    // Lowering never stores zero or less. A quantity of 1 or 0.5 leads to the question below,
    // while 1.5 goes down to 0.5 without asking.
    if (m_itemCount - 1 <= 0) {
        // The answer may come after the overlay is gone or shows another dish, so the overlay is
        // held by a guarded pointer and the code is copied now.
        QPointer<OrderStyle_BigImage> self(this);
        const QString code = m_cCode;
        kova::AlertView::ask(QStringLiteral("提示"), QStringLiteral("确定要取消菜品  %1  吗?").arg(m_cName),
                             QStringLiteral("确定"), {QStringLiteral("取消")},
                             [self, code](kova::AlertView*, int index) {
                                 // Index 0 goes ahead with the cancelling, which is sent as a pick
                                 // of the code alone, without rectangle or picture. The line is
                                 // not changed here.
                                 if (self && index == 0 && self->m_delegate)
                                     self->m_delegate->itemSelected(code);
                             });
        return;
    }
    if (m_itemOrder)
        m_itemOrder->changeItemCount(m_iSOLDID, m_itemCount - 1, m_itemZS);
    // Reads the line back, so the label and m_itemCount show what is stored. A further tap then
    // starts from that value.
    initItemPage();
    if (m_delegate)
        m_delegate->itemCountChanged();
}

// Relies on orderInfo having read the line: the button is visible only in the state that fills
// m_iSOLDID and the quantities. There is no upper limit here.
void OrderStyle_BigImage::btnIncCount()
{
    if (m_itemOrder)
        m_itemOrder->changeItemCount(m_iSOLDID, m_itemCount + 1, m_itemZS);
    initItemPage();
    if (m_delegate)
        m_delegate->itemCountChanged();
}

void OrderStyle_BigImage::hideBigImageView()
{
    // The delegate decides what closing means; OrderStyle_4 answers with nothing and the overlay
    // stays.
    if (m_delegate)
        m_delegate->hideView();
}

void OrderStyle_BigImage::handleSwipeFrom(int direction)
{
    using S = kova::SwipeGestureRecognizer;
    // Left and up go forward, right and down go back; the pairs differ only in the transition and
    // its time. The preset values serve the swipe to the right.
    int page = m_pageIndex;
    kova::TransitionType type = kova::TransitionType::PushFromLeft;
    int ms = 1000;
    if (direction == S::Right && m_pageIndex > 0) {
        page = m_pageIndex - 1;
    } else if (direction == S::Left && m_pageIndex < m_pageCount - 1) {
        // The limit is the count from the last refreshView. With 3 dishes, page 1 can move on to
        // 2, and page 2 fails the test 2 < 2. With no dishes the test is 0 < -1, so an empty list
        // does not move either.
        page = m_pageIndex + 1;
        type = kova::TransitionType::PushFromRight;
    } else if (direction == S::Up && m_pageIndex < m_pageCount - 1) {
        page = m_pageIndex + 1;
        type = kova::TransitionType::PageCurl;
        ms = 500;
    } else if (direction == S::Down && m_pageIndex > 0) {
        page = m_pageIndex - 1;
        type = kova::TransitionType::PageUnCurl;
        ms = 500;
    } else {
        // At either end of the list the swipe is ignored: no transition runs and the delegate
        // hears nothing.
        return;
    }
    // Stored before the transition, because the step handed to it reads the row at m_pageIndex.
    m_pageIndex = page;
    kova::transitionView(m_imgView, type, ms, [this] { initItemPage(); });
    if (m_delegate)
        m_delegate->indexChanged(m_pageIndex);
}
