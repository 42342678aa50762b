#pragma once
#include "platform/ScrollView.h"
#include <QWidget>

class MenuView;
class PagesViewDataSource;

// Any number of pages swiped sideways with three recycled page views (previous, current,
// next). A one-page swipe rotates them so that only the newly exposed neighbour loads a
// picture; the data source lays its controls over the views once the pages come to rest.
class PagesView : public QWidget, public kova::ScrollViewDelegate {
    Q_OBJECT
public:
    PagesView(const QRect& frame, PagesViewDataSource* dataSource, QWidget* parent = nullptr);

    int pageCount() const { return m_pageCount; }
    void setPageCount(int count) { m_pageCount = count; }
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int index) { m_pageIndex = index; }
    bool bReloadView() const { return m_bReloadView; }

    kova::ScrollView* pageScrollView() const { return m_scroll; }
    MenuView* prevMenuView() const { return m_prev; }
    MenuView* currentMenuView() const { return m_current; }
    MenuView* nextMenuView() const { return m_next; }

    // Everything again at index 0 with the current count; arms the one-shot guard.
    void reloadView();
    void reloadViewWithParameters(int count, int index);
    // Jumps to the index (never animated, whatever the flag says).
    void selectPage(int index, bool animated);
    void nextView();
    void prevView();
    void reloadEventView() { loadEventView(); }
    // Places the three views around the index (does not touch pageIndex).
    void loadView(int index);
    void jumpToView(bool animated);
    void loadEventView();

    void scrollViewDidScroll(kova::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(kova::ScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(kova::ScrollView* scrollView) override;
    // An animated scroll ends where it was sent: follow it there and come to rest.
    void scrollViewDidEndScrollingAnimation(kova::ScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void queueEventView();

    PagesViewDataSource* m_dataSource; // not owned
    kova::ScrollView* m_scroll;
    int m_pageCount = 0;
    int m_pageIndex = 0;
    MenuView* m_prev;
    MenuView* m_current;
    MenuView* m_next;
    bool m_bReloadView = false;
    bool m_eventViewQueued = false;
};
