/*
 * Moves sideways through a data source's pages with three MenuViews placed around the current
 * index in a scroll view. A jump stores the index, places and loads the views, moves the scroll
 * offset and then asks for the overlays. A swipe arrives through the scroll callbacks instead,
 * which rotate the views as the page changes and leave the overlays to one queued call when motion
 * ends. The page count must be right before views are placed, since it decides whether the next
 * neighbour shows.
 */
#include "customer/panes/PagesView.h"
#include "platform/PageRing.h"
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesViewDataSource.h"
#include "platform/MainThread.h"
#include <QResizeEvent>

PagesView::PagesView(const QRect& frame, PagesViewDataSource* dataSource, QWidget* parent)
    : QWidget(parent), m_dataSource(dataSource), m_scroll(new kova::ScrollView(this))
{
    setObjectName(QStringLiteral("pageView"));
    setGeometry(frame);
    m_scroll->setObjectName(QStringLiteral("pageScrollView"));
    m_scroll->setGeometry(0, 0, frame.width(), frame.height());
    m_scroll->setPagingEnabled(true);
    m_scroll->setShowsHorizontalScrollIndicator(false);
    m_scroll->setShowsVerticalScrollIndicator(false);
    m_scroll->setBounces(true);
    m_scroll->setDelegate(this);
    const QRect page(0, 0, frame.width(), frame.height());
    m_current = new MenuView();
    m_prev = new MenuView();
    m_next = new MenuView();
    m_current->setObjectName(QStringLiteral("menuView"));
    m_prev->setObjectName(QStringLiteral("menuView"));
    m_next->setObjectName(QStringLiteral("menuView"));
    for (MenuView* v : {m_current, m_prev, m_next})
        m_scroll->addSubview(v, page);
}

void PagesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
}

void PagesView::loadView(int i)
{
    const int w = m_scroll->width();
    const int h = m_scroll->height();
    // With a width of 1000 and i = 3 the views sit at x = 2000, 3000 and 4000.
    m_scroll->setSubviewFrame(m_prev, QRect(w * (i - 1), 0, w, h));
    m_scroll->setSubviewFrame(m_current, QRect(w * i, 0, w, h));
    m_scroll->setSubviewFrame(m_next, QRect(w * (i + 1), 0, w, h));
    m_prev->setVisible(i != 0);
    m_next->setVisible(i != m_pageCount - 1);
    m_current->show();
    // An empty id, as the source gives beyond either end, is ignored by MenuView, so that view
    // keeps its former id. A view that already holds the right id does not load again.
    m_prev->reloadView(m_dataSource->pageIDAtIndex(i - 1));
    m_current->reloadView(m_dataSource->pageIDAtIndex(i));
    m_next->reloadView(m_dataSource->pageIDAtIndex(i + 1));
    m_dataSource->pageIndexChanged(i);
}

void PagesView::jumpToView(bool animated)
{
    const int w = m_scroll->width();
    m_scroll->setContentOffset(QPoint(w * m_pageIndex, 0), animated);
}

void PagesView::loadEventView()
{
    m_dataSource->setupEventView(m_current);
    m_dataSource->setupEventView(m_prev);
    m_dataSource->setupEventView(m_next);
}

void PagesView::queueEventView()
{
    // After the current event: the pages have settled by then.
    if (m_eventViewQueued)
        return; // the end of a drag and the end of its settling: one rebuild
    m_eventViewQueued = true;
    kova::runOnMain([this] {
        // Cleared before the rebuild, so a request raised while it runs can queue another.
        m_eventViewQueued = false;
        loadEventView();
    }, this);
}

void PagesView::reloadView()
{
    m_bReloadView = true;
    m_scroll->setContentSize(QSize(m_scroll->width() * m_pageCount, m_scroll->height()));
    m_pageIndex = 0;
    loadView(0);
    jumpToView(false);
    reloadEventView();
}

void PagesView::reloadViewWithParameters(int count, int index)
{
    m_pageCount = count;
    m_scroll->setContentSize(QSize(m_scroll->width() * count, m_scroll->height()));
    // Stored before loadView because the data source may read pageIndex() inside pageIndexChanged,
    // and before the jump so that a scroll report for the new offset finds the index already
    // current.
    m_pageIndex = index;
    loadView(index);
    jumpToView(false);
    reloadEventView();
}

void PagesView::selectPage(int index, bool)
{
    m_pageIndex = index;
    loadView(index);
    jumpToView(false);
    reloadEventView();
}

void PagesView::nextView()
{
    if (m_pageIndex + 1 >= m_pageCount)
        return;
    ++m_pageIndex;
    loadView(m_pageIndex);
    jumpToView(false);
    loadEventView();
}

void PagesView::prevView()
{
    if (m_pageIndex <= 0)
        return;
    --m_pageIndex;
    loadView(m_pageIndex);
    jumpToView(false);
    loadEventView();
}

void PagesView::scrollViewDidScroll(kova::ScrollView* scrollView)
{
    const int w = scrollView->width();
    if (w <= 0)
        return;
    const int index = kova::pageAtOffset(scrollView->contentOffset().x(), w);
    if (index == m_pageIndex || index < 0 || index >= m_pageCount)
        return;
    // The first report of a different page after reloadView only disarms the guard; index and
    // views stay as they are until the next report.
    if (m_bReloadView) {
        m_bReloadView = false;
        return;
    }
    // Rotation comes before loadView: going from page 3 to 4, the view already holding page 4
    // becomes the current one and keeps its picture.
    kova::rotatePages(m_pageIndex, index, m_prev, m_current, m_next);
    m_pageIndex = index;
    loadView(index);
}

void PagesView::scrollViewDidEndDragging(kova::ScrollView*, bool willDecelerate)
{
    if (!willDecelerate)
        queueEventView();
}

void PagesView::scrollViewDidEndDecelerating(kova::ScrollView*) { queueEventView(); }

void PagesView::scrollViewDidEndScrollingAnimation(kova::ScrollView* scrollView)
{
    scrollViewDidScroll(scrollView);
    queueEventView();
}
