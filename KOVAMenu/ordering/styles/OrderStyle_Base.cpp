/*
 * Carries the sort bar, the switch between list and big-picture overlay, and the forwarding of
 * picks to the delegate. A tap on a sort button goes through sortBy, which sets the tags and the
 * order clause, moves the highlight and calls the virtual reloadData. The where clause, order
 * clause and order book are copied into the overlay on each reload or refresh, so the setters
 * alone change nothing on screen. Widgets are made in loadView and the overlay in viewDidLoad,
 * which is why methods that touch them call view() first.
 */
#include "ordering/styles/OrderStyle_Base.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "ordering/styles/OrderStyle_BigImage.h"
#include "platform/Animation.h"
#include "platform/TableView.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {
const char* kTag = "tag";
const QString kSortButtonStyle = QStringLiteral(
    "QPushButton { color: #3b2f25; background: transparent; border: none; font-size: 16px; text-align: center; }"
    "QPushButton:pressed { color: #8a1c1c; }");
}

OrderStyle_Base::OrderStyle_Base(QObject* parent) : BaseViewController(parent) {}

OrderStyle_Base::~OrderStyle_Base() = default;

int OrderStyle_Base::tagOf(const QPushButton* button)
{
    // A missing button or a button without the property reads as 0, which is SortNone.
    return button ? button->property(kTag).toInt() : 0;
}

bool OrderStyle_Base::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

void OrderStyle_Base::loadView()
{
    auto* root = new QWidget;
    // metaObject() is virtual, so the root carries the name of the actual style class. The style
    // sheet selects by that name, which keeps the background off the child widgets.
    root->setObjectName(metaObject()->className());
    root->setAttribute(Qt::WA_StyledBackground, true);
    root->setStyleSheet(QStringLiteral("#%1 { background: #f6f1e8; }").arg(metaObject()->className()));
    root->resize(808, 620);

    m_viewOrderBy = new QWidget(root);
    m_viewOrderBy->setObjectName(QStringLiteral("viewOrderBy"));
    m_viewOrderBy->setAttribute(Qt::WA_StyledBackground, true);
    m_viewOrderBy->setStyleSheet(QStringLiteral("#viewOrderBy { background: #e9dfcf; border-bottom: 1px solid #d3c4ad; }"));
    m_viewMask = new QWidget(m_viewOrderBy);
    m_viewMask->setObjectName(QStringLiteral("viewMask"));
    m_viewMask->setAttribute(Qt::WA_StyledBackground, true);
    // Corner radius 5, clipped.
    m_viewMask->setStyleSheet(QStringLiteral("#viewMask { background: #fffaf0; border: 1px solid #c9b48f; border-radius: 5px; }"));
    auto makeButton = [this](const char* name, const QString& title) {
        auto* b = new QPushButton(title, m_viewOrderBy);
        b->setObjectName(QString::fromLatin1(name));
        b->setStyleSheet(kSortButtonStyle);
        b->setProperty(kTag, 0);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_btnCode = makeButton("btnCode", QStringLiteral("编码"));
    m_btnName = makeButton("btnName", QStringLiteral("名称"));
    m_btnPrice = makeButton("btnPrice", QStringLiteral("单价"));
    connect(m_btnCode, &QPushButton::clicked, this, [this] { btnCodeClicked(); });
    connect(m_btnName, &QPushButton::clicked, this, [this] { btnNameClicked(); });
    connect(m_btnPrice, &QPushButton::clicked, this, [this] { btnPriceClicked(); });

    m_viewNormal = new QWidget(root);
    m_viewNormal->setObjectName(QStringLiteral("viewNormal"));
    // The root is a plain widget, so its size changes are caught by a filter that calls
    // layoutStyle.
    root->installEventFilter(this);
    setView(root);
}

void OrderStyle_Base::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QWidget* root = view();
    // A child of the root, so it covers the sort bar as well as the list and is destroyed with
    // them. It stays hidden until showBigImage.
    m_bigImageView = new OrderStyle_BigImage(root);
    m_bigImageView->setDelegate(this);
    m_bigImageView->setGeometry(0, 0, root->width(), root->height());
    m_bigImageView->raise();
    m_bigImageView->hide();
    // Decided once per view load; countDishes and the derived styles build their queries on this
    // name.
    m_viewName = ItemOrder::dishViewName(kvSystem());
    layoutStyle();
}

bool OrderStyle_Base::eventFilter(QObject* watched, QEvent* event)
{
    // Only the root's own events count. Show is included because a resize of a hidden widget is
    // delivered late, just before it is shown.
    if (isViewLoaded() && watched == view() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        layoutStyle();
    return BaseViewController::eventFilter(watched, event);
}

void OrderStyle_Base::layoutStyle()
{
    QWidget* root = view();
    const int w = root->width(), h = root->height();
    const int barH = 44;
    m_viewOrderBy->setGeometry(0, 0, w, barH);
    const QList<int> widths = sortButtonWidths();
    int x = sortButtonsX();
    QPushButton* buttons[] = {m_btnCode, m_btnName, m_btnPrice};
    for (int i = 0; i < 3; ++i) {
        // Each button starts 6 after the end of the one before. With the default start of 10 and
        // widths of 120 they sit at 10, 136 and 262. A width list that is too short falls back to
        // 120.
        buttons[i]->setGeometry(x, 4, widths.value(i, 120), barH - 8);
        x += widths.value(i, 120) + 6;
    }
    // The highlight follows the new button positions at once, without animation.
    placeMask(m_maskValue);
    m_viewNormal->setGeometry(0, barH, w, h - barH);
    // The list, the tip and the overlay are optional at this point: styles that never call
    // makeList have no list or tip, and the overlay comes only in viewDidLoad.
    if (m_tableViewDetail)
        m_tableViewDetail->setGeometry(m_viewNormal->rect());
    if (m_imgTip) {
        const QSize tip(360, 200);
        m_imgTip->setGeometry((w - tip.width()) / 2, (h - barH - tip.height()) / 3, tip.width(), tip.height());
        if (m_imgTip->pixmap().size() != tip)
            m_imgTip->setPixmap(DishArt::tipPicture(tip));
    }
    if (m_bigImageView)
        m_bigImageView->setGeometry(0, 0, w, h);
}

// Needs viewNormal, so loadView must have run. The widgets get their place at the next
// layoutStyle, and the tip stays hidden until a style shows it.
void OrderStyle_Base::makeList()
{
    m_tableViewDetail = new kova::TableView(m_viewNormal);
    m_tableViewDetail->setObjectName(QStringLiteral("tableViewDetail"));
    m_tableViewDetail->setBackgroundColor(QColor(0xf6, 0xf1, 0xe8));
    m_imgTip = new QLabel(m_viewNormal);
    m_imgTip->setObjectName(QStringLiteral("imgTip"));
    m_imgTip->hide();
}

int OrderStyle_Base::countDishes(const QString& format)
{
    int count = 0;
    if (DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        // The format has the dish view as %1 and the where clause as %2. Both are filled in one
        // pass, so a percent mark in the where clause, as in a LIKE pattern, is left alone.
        DBResultSet rs = db->queryData(format.arg(m_viewName, m_cWhere));
        if (rs.next())
            count = rs.intValue(0);
    }
    return count;
}

bool OrderStyle_Base::isOverlayShown() const
{
    // isHidden is the overlay's own flag, so the answer does not depend on whether the parent
    // screen is visible.
    return m_bigImageView && !m_bigImageView->isHidden();
}

void OrderStyle_Base::didReceiveMemoryWarning()
{
    BaseViewController::didReceiveMemoryWarning();
    // Takes the same path as a tap on the code button, so it also flips the direction if the list
    // is already sorted by code. The button is null until the view is loaded.
    if (m_btnCode)
        m_btnCode->click();
}

void OrderStyle_Base::reloadData()
{
    // The overlay exists only once the view is loaded, and it is used below without a test.
    view();
    m_bigImageView->setItemOrder(m_itemOrder);
    m_bigImageView->setCWhere(m_cWhere);
    m_bigImageView->setCOrderBy(m_cOrderByFilter);
    // A new filter or order makes the old page number meaningless, so the overlay starts again at
    // the first dish.
    m_bigImageView->setPageIndex(0);
    m_bigImageView->refreshView();
}

void OrderStyle_Base::refreshData()
{
    view();
    m_bigImageView->setItemOrder(m_itemOrder);
    m_bigImageView->setCWhere(m_cWhere);
    m_bigImageView->setCOrderBy(m_cOrderByFilter);
    // Unlike reloadData, this leaves the overlay's page alone: the list is the same and only the
    // order book has changed.
    m_bigImageView->refreshView();
}


void OrderStyle_Base::showItemBigImageView(int index)
{
    m_pageIndex = index;
    showBigImage();
}

void OrderStyle_Base::showBigImage()
{
    view();
    kova::transitionView(view(), kova::TransitionType::PushFromRight, 500, [this] {
        // The swap of list and overlay is handed to the transition as one step.
        m_bigImageView->show();
        m_bigImageView->raise();
        m_viewNormal->hide();
        m_viewOrderBy->hide();
        // The page must be set before refreshView, which reads the dish at that page.
        m_bigImageView->setPageIndex(m_pageIndex);
        m_bigImageView->refreshView();
    });
}

void OrderStyle_Base::hideView()
{
    view();
    kova::transitionView(view(), kova::TransitionType::PushFromLeft, 500, [this] {
        m_viewNormal->show();
        m_viewOrderBy->show();
        m_bigImageView->hide();
    });
}

void OrderStyle_Base::indexChanged(int pageIndex)
{
    // The base does not follow the overlay's paging, so m_pageIndex stays at the dish the overlay
    // was opened on.
    Q_UNUSED(pageIndex);
}

void OrderStyle_Base::itemSelected(const QString& code)
{
    if (m_delegate)
        m_delegate->itemSelected(code);
}

void OrderStyle_Base::itemSelected(const QString& code, const QRect& frame, const QPixmap& image)
{
    if (m_delegate)
        m_delegate->itemSelected(code, frame, image);
}

void OrderStyle_Base::itemSelected(const QString& code, int row, const QRect& rect, const QPixmap& image)
{
    Q_UNUSED(row);
    // Rows report their rectangle with the scrolling taken out, so the current scrolling is
    // applied before it goes on.
    if (m_delegate)
        m_delegate->itemSelected(code, scrolledRect(rect), image);
}

void OrderStyle_Base::itemCountChanged()
{
    if (m_delegate)
        m_delegate->itemCountChanged();
}

void OrderStyle_Base::itemCountChanged(const QString& code, double newCount)
{
    if (m_delegate)
        m_delegate->itemCountChanged(code, newCount);
}

void OrderStyle_Base::itemUnSelected(const QString& code)
{
    if (m_delegate)
        m_delegate->itemSelected(code);
}

void OrderStyle_Base::zoomImage(int index, int row, const QRect& rect, const QString& itemCode)
{
    if (m_delegate)
        m_delegate->zoomImage(index, row, scrolledRect(rect), itemCode);
}

QRect OrderStyle_Base::unscrolledRect(const QWidget* widget)
{
    if (!widget)
        return QRect();
    QRect r(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    // Only the nearest enclosing scroll view counts. A picture at window y 300 in a list scrolled
    // by 200 is reported as 500; scrolledRect turns that back into 300, or into 250 if the list
    // has moved on to 250. Only vertical scrolling is handled.
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* scroll = qobject_cast<const kova::ScrollView*>(p)) {
            r.translate(0, scroll->contentOffset().y());
            break;
        }
    }
    return r;
}

QRect OrderStyle_Base::scrolledRect(const QRect& rect) const
{
    // A style without a list has nothing to scroll, and the rectangle stays as it is.
    const int offset = m_tableViewDetail ? m_tableViewDetail->contentOffset().y() : 0;
    return rect.translated(0, -offset);
}

void OrderStyle_Base::sortBy(QPushButton* button, const QString& ascending, const QString& descending, int value)
{
    view();
    const int t = tagOf(button);
    // The first tap on a button sorts ascending, the second descending, the third ascending again.
    // Tapping another button resets this one to SortNone, so its next tap starts with ascending.
    button->setProperty(kTag, t == SortAscending ? SortDescending : SortAscending);
    m_cOrderByFilter = t == SortAscending ? descending : ascending;
    for (QPushButton* other : {m_btnCode, m_btnName, m_btnPrice})
        if (other != button)
            other->setProperty(kTag, SortNone);
    // Tags and order clause are already set here, since the button titles are built from the tags
    // and the reload runs with the clause.
    refreshBtnState(value);
    reloadData();
}

void OrderStyle_Base::btnCodeClicked()
{
    sortBy(m_btnCode, QStringLiteral(" ORDER BY cCode "), QStringLiteral(" ORDER BY cCode  Desc "), 1);
}

void OrderStyle_Base::btnNameClicked()
{
    sortBy(m_btnName, QStringLiteral(" ORDER BY cKeyWD  "), QStringLiteral(" ORDER BY cKeyWD Desc "), 2);
}

void OrderStyle_Base::btnPriceClicked()
{
    sortBy(m_btnPrice, QStringLiteral(" ORDER BY mStdPr "), QStringLiteral(" ORDER BY mStdPr Desc "), 3);
}

void OrderStyle_Base::refreshBtnState(int value)
{
    if (value < 1 || value > 3)
        return;
    // Stored before the animation starts, so a layout pass meanwhile puts the highlight on the new
    // button.
    m_maskValue = value;
    QPushButton* target = value == 1 ? m_btnCode : value == 2 ? m_btnName : m_btnPrice;
    const QRect from = m_viewMask->geometry();
    const QRect to = target->geometry();
    // The animation may still run when the view is gone; the guarded pointer turns its remaining
    // steps into nothing.
    QPointer<QWidget> mask(m_viewMask);
    kova::animate(m_viewMask, 300, true, [mask, from, to](qreal t) {
        // Only x and width glide, while y and height take the target's values at once. From x 10
        // to 136, the halfway step is 10 + 63 = 73.
        if (mask)
            mask->setGeometry(QRect(from.x() + int((to.x() - from.x()) * t), to.y(),
                                    from.width() + int((to.width() - from.width()) * t), to.height()));
    });
}

void OrderStyle_Base::placeMask(int value)
{
    QPushButton* target = value == 2 ? m_btnName : value == 3 ? m_btnPrice : m_btnCode;
    m_viewMask->setGeometry(target->geometry());
    // The highlight shares its parent with the buttons and has to lie beneath them, or it would
    // cover their titles.
    m_viewMask->lower();
}

void OrderStyle_Base::titleButtons(int codeSpaces, int nameSpaces, int priceSpaces)
{
    auto title = [](QPushButton* b, const QString& label, int spaces) {
        // Blanks and arrow appear only on the button that sorts; with 8 blanks an ascending code
        // button reads as its label, 8 blanks and ▲.
        const int t = tagOf(b);
        if (t == SortAscending)
            b->setText(label + QString(spaces, QLatin1Char(' ')) + QStringLiteral("▲"));
        else if (t == SortDescending)
            b->setText(label + QString(spaces, QLatin1Char(' ')) + QStringLiteral("▼"));
        else
            b->setText(label);
    };
    title(m_btnCode, QStringLiteral("编码"), codeSpaces);
    title(m_btnName, QStringLiteral("名称"), nameSpaces);
    title(m_btnPrice, QStringLiteral("单价"), priceSpaces);
}
