/*
 * Shows the designed pages of one type in a paging view, counting them and finding their ids in
 * KMK_Page. The layout must be attached before viewDidLoad, which builds the paging view inside
 * the background view and loads the count. The paging view then serves as the source for the title
 * and for moves from the page list.
 */
#include "customer/screens/InfoPages.h"
#include "customer/panes/PagesView.h"
#include "customer/screens/PageIndexSelector.h"
#include "system/KOVASystem.h"
#include <QAbstractButton>
#include <QWidget>

InfoPages::InfoPages(QObject* parent) : BaseViewController(parent) {}

InfoPages::~InfoPages() = default;

bool InfoPages::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

void InfoPages::attachLayout(QWidget* bgView, QAbstractButton* pageIndex, QAbstractButton* left, QAbstractButton* right,
                             QAbstractButton* close)
{
    // Kept for viewDidLoad, which takes the paging view's size and parent from it.
    m_bgView = bgView;
    m_btnPageIndex = pageIndex;
    connect(left, &QAbstractButton::clicked, this, [this] { btnLeftClicked(); });
    connect(right, &QAbstractButton::clicked, this, [this] { btnRightClicked(); });
    connect(pageIndex, &QAbstractButton::clicked, this, [this] { btnPageIndexClicked(); });
    connect(close, &QAbstractButton::clicked, this, [this] { CloseView(); });
}

void InfoPages::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_pageView = new PagesView(QRect(0, 0, m_bgView->width(), m_bgView->height()), this, m_bgView);
    m_pageView->show();
    initPages();
}

void InfoPages::initPages()
{
    int count = 0;
    if (kvSystem()) {
        DBResultSet rs = kvSystem()->getMenuHelper()->queryData(QStringLiteral("SELECT Count(*) FROM KMK_Page WHERE iType = ?"),
                                                                {m_pageType});
        // Without a system or a result row the count is 0, and the view is reloaded with no pages.
        count = rs.next() ? rs.intValue(0) : 0;
    }
    m_pageView->setPageCount(count);
    m_pageView->reloadView();
}

QString InfoPages::pageIDAtIndex(int index)
{
    if (!kvSystem())
        return QString();
    // The index serves as the row offset, so index 2 skips two rows. A negative index is read as
    // 0, and an index past the end gives an empty id.
    DBResultSet rs = kvSystem()->getMenuHelper()->queryData(
        QStringLiteral("SELECT cGuid FROM KMK_Page WHERE iType = ? LIMIT 1 OFFSET ?"), {m_pageType, qMax(index, 0)});
    return rs.next() ? rs.stringValue(0) : QString();
}

void InfoPages::pageIndexChanged(int index)
{
    Q_UNUSED(index);
    if (m_btnPageIndex && m_pageView)
        m_btnPageIndex->setText(pageTitle(m_pageView->pageIndex() + 1, m_pageView->pageCount()));
}

void InfoPages::btnPageIndexClicked()
{
    PageIndexSelector::present(this, m_pageView->pageCount(), m_btnPageIndex);
}

void InfoPages::PageAtIndex(int index, kova::PopoverController* container)
{
    Q_UNUSED(container);
    // The page list is closed first, if it is open, and then the page is selected.
    if (currentPopover) {
        currentPopover->dismissPopoverAnimated(true);
        handleDismissedPopoverController(currentPopover.get());
    }
    m_pageView->selectPage(index, true);
}
