#pragma once
#include <QWidget>
#include <functional>

namespace kova {

// FlipFromLeft / FlipFromRight turn the view over around its vertical axis, its left (right)
// edge coming towards the viewer, the old content on the front and the new one on the back.
enum class TransitionType { Fade, PushFromLeft, PushFromRight, PushFromTop, PushFromBottom, PageCurl, PageUnCurl, FlipFromLeft, FlipFromRight };

// Animates a change of a view's content: change() runs at once, and a picture of the old
// state gives way to the new one (slides, fades, or curls up / down like a page). Under a
// ManualClock or without animation the change simply shows and done() runs at once.
void transitionView(QWidget* view, TransitionType type, int durationMs, const std::function<void()>& change,
                    std::function<void()> done = {}, bool animated = true);
// Told of every transition asked for (type, duration), before it runs; tests observe
// transitions this way because under a ManualClock they end at once. Empty: nobody.
void setTransitionObserver(std::function<void(QWidget* view, TransitionType type, int durationMs)> observer);

// A small page indicator: one dot per page, the current one lit. A tap on the left or right
// half moves one page back or forward and fires valueChanged().
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);
    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int n);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesSingle; }
    void setHidesForSinglePage(bool on);
    QSize sizeHint() const override { return QSize(qMax(1, m_pages) * 16 + 8, 20); }

signals:
    void valueChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refreshVisibility();
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesSingle = false;
};

} // namespace kova
