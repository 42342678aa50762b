#pragma once
#include <QHash>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace kova {

class ScrollView;

// Optional notices of a scroll view.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* scrollView) { Q_UNUSED(scrollView); }
    virtual void scrollViewWillBeginDragging(ScrollView* scrollView) { Q_UNUSED(scrollView); }
    virtual void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) { Q_UNUSED(scrollView); Q_UNUSED(willDecelerate); }
    virtual void scrollViewDidEndDecelerating(ScrollView* scrollView) { Q_UNUSED(scrollView); }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView* scrollView) { Q_UNUSED(scrollView); }
    // The subview that zooms (nullptr: no zooming).
    virtual QWidget* viewForZoomingInScrollView(ScrollView* scrollView) { Q_UNUSED(scrollView); return nullptr; }
    virtual void scrollViewDidZoom(ScrollView* scrollView) { Q_UNUSED(scrollView); }
};

// A view onto a larger content area. Subviews are placed in content coordinates (which may
// be negative, e.g. a header above the content) and move with the content offset. Dragging
// with the mouse (or touch) scrolls, past the edges with a rubber band when bounces is on;
// a drag that started on a button cancels its click. Tests drive drags with beginDrag(),
// dragBy() and endDrag().
class ScrollView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    ScrollViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }

    QSize contentSize() const { return m_contentSize; }
    void setContentSize(const QSize& size);
    QPoint contentOffset() const { return m_offset; }
    // Moves the content (not clamped, as the platform does); animated follows the clock.
    void setContentOffset(const QPoint& offset, bool animated = false);
    QMargins contentInset() const { return m_inset; }
    void setContentInset(const QMargins& inset);
    void scrollRectToVisible(const QRect& rect, bool animated);
    // The offsets reachable without rubber band.
    QPoint minimumContentOffset() const;
    QPoint maximumContentOffset() const;

    bool bounces() const { return m_bounces; }
    void setBounces(bool on) { m_bounces = on; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool on) { m_scrollEnabled = on; }
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool on) { m_paging = on; }
    bool isDragging() const { return m_dragging; }
    // Lets a short content be pulled vertically (lists do this).
    bool alwaysBounceVertical() const { return m_alwaysBounceV; }
    void setAlwaysBounceVertical(bool on) { m_alwaysBounceV = on; }
    bool showsVerticalScrollIndicator() const { return m_vIndicator; }
    void setShowsVerticalScrollIndicator(bool on) { m_vIndicator = on; }
    bool showsHorizontalScrollIndicator() const { return m_hIndicator; }
    void setShowsHorizontalScrollIndicator(bool on) { m_hIndicator = on; }

    // Zooming scales the delegate's zooming view (its frame, from the size it had at scale 1)
    // and the content size; Ctrl + wheel zooms too.
    qreal zoomScale() const { return m_zoom; }
    void setZoomScale(qreal scale, bool animated = false);
    qreal minimumZoomScale() const { return m_minZoom; }
    void setMinimumZoomScale(qreal s) { m_minZoom = s; }
    qreal maximumZoomScale() const { return m_maxZoom; }
    void setMaximumZoomScale(qreal s) { m_maxZoom = s; }
    // The page shown when paging (by the content offset and the view's width).
    int currentPage() const { return width() > 0 ? (m_offset.x() + width() / 2) / width() : 0; }

    // Content subviews (owned by the viewport).
    void addSubview(QWidget* view, const QRect& frameInContent);
    void setSubviewFrame(QWidget* view, const QRect& frameInContent);
    QRect subviewFrame(QWidget* view) const;
    void removeSubview(QWidget* view);
    QList<QWidget*> subviews() const;
    QWidget* viewport() const { return m_viewport; }
    // The visible part of the content, in content coordinates.
    QRect visibleContentRect() const;
    // Converts a point of the viewport to content coordinates and back.
    QPoint toContent(const QPoint& viewportPoint) const { return viewportPoint + m_offset; }

    // Drags as a finger would: delta is the finger's movement (down pulls the content down).
    void beginDrag();
    void dragBy(const QPoint& delta);
    void endDrag();

signals:
    void didScroll();

protected:
    // Stops placing a subview but keeps it, hidden, as a child of the viewport (a pooled row:
    // no reparenting, which would restyle it on every reuse).
    void keepHiddenSubview(QWidget* view);
    // Called whenever the offset or the size changes (subclasses lay out lazily built rows).
    virtual void layoutContent() {}
    // A tap (press and release without a drag) on the content at a point in content
    // coordinates; target is the widget pressed.
    virtual void contentTapped(const QPoint& contentPoint, QWidget* target) { Q_UNUSED(contentPoint); Q_UNUSED(target); }
    // A mostly sideways drag over content that cannot scroll sideways (dx < 0: to the left).
    virtual void contentSwiped(const QPoint& contentPoint, int dx) { Q_UNUSED(contentPoint); Q_UNUSED(dx); }
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void forgetSubview(QObject* object);

private:
    void watch(QObject* object);
    void applyOffset(const QPoint& offset);
    QPoint clamped(const QPoint& offset) const;
    void settle();

    ScrollViewDelegate* m_delegate = nullptr;
    QWidget* m_viewport;
    QHash<QWidget*, QRect> m_frames;
    QSize m_contentSize;
    QPoint m_offset;
    QMargins m_inset;
    bool m_bounces = true;
    bool m_scrollEnabled = true;
    bool m_paging = false;
    bool m_vIndicator = true;
    bool m_hIndicator = true;
    bool m_dragging = false;
    bool m_alwaysBounceV = false;
    bool m_pressed = false;
    QPoint m_pressGlobal;
    QPoint m_lastGlobal;
    QPoint m_pressContent;
    QPoint m_dragStartOffset;
    QPoint m_dragTotal;
    QPointer<QWidget> m_pressTarget;
    int m_animationId = 0;
    qreal m_zoom = 1.0;
    qreal m_minZoom = 1.0;
    qreal m_maxZoom = 1.0;
    QRect m_zoomBase;          // frame of the zooming view at scale 1
    QSize m_contentBase;       // content size at scale 1
};

} // namespace kova
