#pragma once
#include <QHash>
#include <QImage>
#include <QPolygonF>
#include <QSet>
#include <QWidget>

namespace kova {

class CoverFlowView;

// Supplies the covers. The view asks for the picture of a cover once, when the cover comes
// near the selection; the answer may come at once or on any later turn through setImage().
class CoverFlowDataSource {
public:
    virtual ~CoverFlowDataSource() = default;
    virtual int numberOfCovers(CoverFlowView* view) = 0;
    virtual void requestImage(CoverFlowView* view, int index) = 0;
    // Shown on a cover until its picture arrives.
    virtual QImage defaultImage(CoverFlowView* view) { Q_UNUSED(view); return QImage(); }
};

// Told what the user did. Changes made in code (setSelectedIndex) are not reported.
class CoverFlowDelegate {
public:
    virtual ~CoverFlowDelegate() = default;
    virtual void selectionDidChange(CoverFlowView* view, int index) { Q_UNUSED(view); Q_UNUSED(index); }
    // A single tap on the centred cover (a tap on a side cover brings it to the centre).
    virtual void coverTapped(CoverFlowView* view, int index) { Q_UNUSED(view); Q_UNUSED(index); }
};

// A horizontal carousel of pictures: the selected cover faces the viewer in the middle, its
// neighbours stand turned and smaller on both sides, each with a faded reflection below.
// Dragging or swiping moves through the covers (settling on the nearest), as do the wheel
// and the arrow, Home, End and page keys; Return or Space taps the centred cover. Movement
// runs on the platform clock (it settles at once under a manual clock).
//
// Only covers near the selection hold a picture; those that move far away drop theirs and
// are asked for again when they come back. Neither data source nor delegate is owned.
class CoverFlowView : public QWidget {
    Q_OBJECT
public:
    explicit CoverFlowView(QWidget* parent = nullptr);
    ~CoverFlowView() override;

    CoverFlowDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(CoverFlowDataSource* source) { m_dataSource = source; }
    CoverFlowDelegate* delegate() const { return m_delegate; }
    void setDelegate(CoverFlowDelegate* delegate) { m_delegate = delegate; }

    // Asks for the count again and forgets every picture; the selection stays where it was
    // when the list is still long enough, else moves to the last cover.
    void reloadData() { reloadData(m_selected); }
    // The same, selecting `selectedIndex` (kept within the list).
    void reloadData(int selectedIndex);
    int numberOfCovers() const { return m_count; }

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index, bool animated = true);

    // The picture of cover `index`; ignored for a position the view does not hold.
    void setImage(int index, const QImage& image);
    bool hasImage(int index) const { return m_images.contains(index); }
    QImage imageAt(int index) const { return m_images.value(index); }

    // Size of the centred cover at full scale (the covers shrink to fit a low view).
    QSize coverSize() const { return m_coverSize; }
    void setCoverSize(const QSize& size);
    // Covers drawn on each side of the selection.
    int sideCovers() const { return m_sideCovers; }
    void setSideCovers(int n);

    // Where cover `index` is drawn (bounding box in the view); empty when it is not drawn.
    QRect coverRect(int index) const;
    // How far a finger drags to move by one cover, in pixels.
    qreal dragDistancePerCover() const { return spacing(); }
    // The scroll position in covers (equals the selection when at rest).
    qreal position() const { return m_position; }
    bool isMoving() const { return m_animating || m_dragging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement {
        int index = -1;
        QTransform transform; // cover space (centred on 0,0, cover size) to view
        qreal distance = 0;   // |index - position|
        QPolygonF outline;
    };
    QList<Placement> placements() const;
    qreal scale() const;
    qreal spacing() const;
    int coverAt(const QPoint& p) const;
    void moveTo(int index, bool animated, bool report);
    void setPosition(qreal position);
    void requestNearbyImages();
    QImage pictureFor(int index) const;
    QImage reflectionOf(const QImage& picture) const;
    QImage silhouetteOf(const QImage& picture) const;

    CoverFlowDataSource* m_dataSource = nullptr;
    CoverFlowDelegate* m_delegate = nullptr;
    int m_count = 0;
    int m_selected = 0;
    qreal m_position = 0;
    QSize m_coverSize{400, 300};
    int m_sideCovers = 4;

    QHash<int, QImage> m_images;
    mutable QHash<int, QImage> m_reflections;
    QSet<int> m_requested;
    mutable QImage m_default;
    mutable QHash<int, QImage> m_silhouettes;
    mutable QImage m_defaultReflection;
    mutable QImage m_defaultSilhouette;
    mutable bool m_defaultLoaded = false;

    // Dragging.
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPoint;
    qreal m_pressPosition = 0;
    QPoint m_lastPoint;
    qint64 m_lastTime = 0;
    qreal m_velocity = 0; // covers per millisecond
    int m_wheelRemainder = 0;

    bool m_animating = false;
    int m_animation = 0; // generation: a newer movement ends older ones
};

} // namespace kova
