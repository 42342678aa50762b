#pragma once
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QVector>
#include <QWidget>

class AddOrderAnimationDelegate;
class QLabel;
namespace kova {
class Timer;
}

// The flying picture of a dish just added: it leaves the touched rectangle, slides across to
// x 100 at its own height, drops to (100, 700) and shrinks to a fifth, in 0.6 s eased in and
// out, at an even pace along the curve. Runs on the platform clock (a manual clock in tests
// moves it), so several can fly at once. At the end the view removes itself (deleted later)
// and tells its delegate.
//
//   auto* flight = new AddOrderAnimationView(screenView);   // covers screenView
//   flight->setDelegate(this);
//   flight->startAnimation(frame, picture);
class AddOrderAnimationView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 600;
    static constexpr qreal kEndScale = 0.2;
    static const QPointF kEnd;   // (100, 700)

    explicit AddOrderAnimationView(QWidget* parent);
    ~AddOrderAnimationView() override;

    AddOrderAnimationDelegate* delegate() const { return m_delegate; }
    void setDelegate(AddOrderAnimationDelegate* d) { m_delegate = d; }
    QLabel* img() const { return m_img; }

    // Frames the picture on rect (parent coordinates) and starts the flight.
    void startAnimation(const QRect& rect, const QPixmap& image);
    bool isFlying() const { return m_flying; }
    // Where the picture's centre is and its scale now.
    QPointF currentPosition() const;
    qreal currentScale() const;

    // The curve from origin: cubic with both control points at (100, origin.y) to kEnd.
    static QPointF curvePoint(const QPointF& origin, qreal u);
    // The point at `fraction` (0..1) of the curve's length.
    static QPointF pacedPoint(const QPointF& origin, qreal fraction);
    // The ease-in-ease-out timing curve (control points 0.42, 0 / 0.58, 1).
    static qreal easeInOut(qreal t);

private:
    void step();
    void finish();
    qreal progressNow() const;

    AddOrderAnimationDelegate* m_delegate = nullptr;
    QLabel* m_img;
    kova::Timer* m_timer;
    QPixmap m_image;
    QSize m_size;
    QPointF m_origin;
    QPointF m_position;
    qreal m_scale = 1.0;
    qint64 m_startMs = 0;
    bool m_flying = false;
};
