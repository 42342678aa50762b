/*
 * Shows a dish list as a horizontal strip of pictures, using three page widgets that move along
 * it. initView() reads the list and the start index first, then viewDidLoad() makes the pages and
 * layoutStrip() sizes and positions the strip. Scrolling to another page changes m_iItemIndex,
 * swaps the roles of the three pages and runs refreshView(), which places and fills them. That
 * index ties together the strip offset, the pages and the name label.
 */
#include "ordering/screens/ItemBigPic.h"
#include "platform/PageRing.h"
#include "ui_ItemBigPic.h"
#include "ordering/models/ItemOrder.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QEvent>
#include <QLabel>

ItemBigPic::ItemBigPic(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::ItemBigPic>()) {}

ItemBigPic::ItemBigPic(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::ItemBigPic>())
{
}

ItemBigPic::~ItemBigPic() = default;

kova::ScrollView* ItemBigPic::scrollView() const { return ui->_scrollView; }
QLabel* ItemBigPic::lblName() const { return ui->lblName; }

void ItemBigPic::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    ui->_scrollView->setPagingEnabled(true);
    ui->_scrollView->setBounces(false);
    ui->_scrollView->setShowsHorizontalScrollIndicator(false);
    ui->_scrollView->setShowsVerticalScrollIndicator(false);
    // Layout is redone by hand in eventFilter() whenever the root view changes size.
    view->installEventFilter(this);
}

void ItemBigPic::initView(int index)
{
    m_iItemIndex = index;
    m_arrayItemCodes.clear();
    KOVASystem* sys = kvSystem() ? kvSystem() : KOVASystem::shared();
    DBHelper* db = sys ? sys->getDataHelper() : nullptr;
    if (db) {
        // m_cWhere and m_cOrderBy go in as complete SQL clauses, keywords included, so they must
        // be set before this call. One arg() call fills all three places, so a "%1" inside a LIKE
        // pattern is not replaced in its turn.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT cItemID, cCode, cName, cUnitName, mStdPr FROM %1 %2 %3")
                                           .arg(ItemOrder::dishViewName(sys), m_cWhere, m_cOrderBy));
        while (rs.next())
            m_arrayItemCodes.append({{QStringLiteral("Code"), rs.stringValue(QStringLiteral("cCode"))},
                                     {QStringLiteral("Name"), rs.stringValue(QStringLiteral("cName"))},
                                     {QStringLiteral("UnitName"), rs.stringValue(QStringLiteral("cUnitName"))},
                                     {QStringLiteral("Price"), rs.stringValue(QStringLiteral("mStdPr"))}});
    }
    // The start index is fitted to this count: with 5 dishes, 7 becomes 4 and -2 becomes 0.
    // Without a database the list is empty and the index is 0.
    m_iItemCount = int(m_arrayItemCodes.size());
    // The opener shows the same list; should it have changed under it, stay inside what is here.
    if (m_iItemCount > 0)
        m_iItemIndex = qBound(0, m_iItemIndex, m_iItemCount - 1);
    else
        m_iItemIndex = 0;
}

void ItemBigPic::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    const QRect frame(QPoint(0, 0), ui->_scrollView->size());
    m_prevItemView = new ItemView(frame);
    m_currentItemView = new ItemView(frame);
    m_nextItemView = new ItemView(frame);
    for (ItemView* page : {m_prevItemView, m_currentItemView, m_nextItemView}) {
        page->setItemViewDelegate(this);
        ui->_scrollView->addSubview(page, frame);
    }
    // Set once the pages exist, since a scroll made by layoutStrip() may already be reported and
    // the handler works on them.
    ui->_scrollView->setDelegate(this);
    layoutStrip();
}

void ItemBigPic::layoutStrip()
{
    const int w = ui->_scrollView->width();
    const int h = ui->_scrollView->height();
    ui->_scrollView->setContentSize(QSize(w * m_iItemCount, h));
    // The offset is worked out from the index, so at a width of 1024 dish 3 starts at 3072. After
    // a resize the old offset would no longer fall on a page boundary.
    ui->_scrollView->scrollRectToVisible(QRect(w * m_iItemIndex, 0, w, h), false);
    refreshView();
}

bool ItemBigPic::eventFilter(QObject* watched, QEvent* event)
{
    // A resize can come before viewDidLoad() has made the pages; there is nothing to lay out then.
    if (watched == view() && event->type() == QEvent::Resize && m_currentItemView) {
        QWidget* root = view();
        ui->_scrollView->setGeometry(root->rect());
        ui->lblName->setGeometry(0, root->height() - 60, root->width(), 60);
        ui->lblName->raise();
        layoutStrip();
    }
    return BaseViewController::eventFilter(watched, event);
}

void ItemBigPic::showDish(ItemView* page, int k)
{
    if (k >= 0 && k < m_iItemCount)
        page->initView(m_arrayItemCodes.at(k).value(QStringLiteral("Code")));
}

void ItemBigPic::refreshView()
{
    if (!m_currentItemView)
        return;
    const int w = ui->_scrollView->width();
    const int h = ui->_scrollView->height();
    const int i = m_iItemIndex;
    for (ItemView* page : {m_prevItemView, m_currentItemView, m_nextItemView})
        page->show();
    // At index 0 this frame lies left of the strip, at -w; the page is hidden further down.
    ui->_scrollView->setSubviewFrame(m_prevItemView, QRect(w * (i - 1), 0, w, h));
    ui->_scrollView->setSubviewFrame(m_currentItemView, QRect(w * i, 0, w, h));
    ui->_scrollView->setSubviewFrame(m_nextItemView, QRect(w * (i + 1), 0, w, h));
    if (m_iItemCount <= 0) {
        // Nothing to show: the opener never asks so, but a list emptied under it may.
        for (ItemView* page : {m_prevItemView, m_currentItemView, m_nextItemView})
            page->hide();
        ui->lblName->setText(QString());
        return;
    }
    // A page that already holds the dish's code only resets its zoom, so calling refreshView()
    // again after a resize reads no picture twice.
    showDish(m_currentItemView, i);
    if (i > 0)
        showDish(m_prevItemView, i - 1);
    else
        m_prevItemView->hide();
    // Past the last dish there is no neighbour, so the page is hidden rather than left showing an
    // earlier dish.
    if (i < m_iItemCount - 1)
        showDish(m_nextItemView, i + 1);
    else
        m_nextItemView->hide();
    const QMap<QString, QString>& dish = m_arrayItemCodes.at(i);
    ui->lblName->setText(QStringLiteral("%1   ￥%2/%3")
                             .arg(dish.value(QStringLiteral("Name")), dish.value(QStringLiteral("Price")),
                                  dish.value(QStringLiteral("UnitName"))));
}

void ItemBigPic::scrollViewDidScroll(kova::ScrollView* scrollView)
{
    if (scrollView != ui->_scrollView)
        return;
    const int w = scrollView->width();
    if (w <= 0)
        return;
    const int e = kova::pageAtOffset(scrollView->contentOffset().x(), w);
    // Scroll reports that stay on the same page end here, so pages are rearranged only when the
    // index really changes.
    if (e == m_iItemIndex || e < 0 || e >= m_iItemCount)
        return;
    // Needs both the old and the new index, so m_iItemIndex is updated afterwards. Going from dish
    // 4 to 5, the pages of 4 and 5 keep their pictures and the one that held 3 is reused for 6.
    kova::rotatePages(m_iItemIndex, e, m_prevItemView, m_currentItemView, m_nextItemView);
    m_iItemIndex = e;
    refreshView();
    // itemZoomed() may have switched the strip's scrolling off for the page just left. The new
    // current page is at zoom 1, so drags must turn pages again.
    ui->_scrollView->setScrollEnabled(true);
}

void ItemBigPic::itemZoomed(ItemView* page)
{
    // A zoomed picture takes the drags (to move about in it); at 1.0 they turn pages again.
    if (page == m_currentItemView)
        ui->_scrollView->setScrollEnabled(page->zoomScale() <= 1.0);
}

void ItemBigPic::itemSelected()
{
    if (m_closing)
        return;
    // Without this flag a second tap before the screen is gone would call popupViewClose() again.
    m_closing = true;
    popupViewClose(true);
}
