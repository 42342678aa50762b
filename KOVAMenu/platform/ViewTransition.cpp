/*
 * Animates a change of content with two pictures: one grabbed before the change and one after,
 * played on an overlay child laid over the view. The real widgets are therefore in their final
 * state from the first frame, and only the overlay moves. transitionView() tells the observer,
 * then either applies the change at once or hands animate() a progress callback for the overlay
 * and a finish callback that removes it. The page indicator below is independent of this; its
 * setters clamp the page and repaint, and only a tap emits its signal.
 */
#include "platform/ViewTransition.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <QtMath>

namespace kova {
namespace {

class TransitionOverlay : public QWidget {
public:
    TransitionOverlay(QWidget* parent, TransitionType type, QPixmap before, QPixmap after)
        : QWidget(parent), m_type(type), m_before(std::move(before)), m_after(std::move(after))
    {
        // Clicks during the run go to the view's own, already changed widgets instead of stopping
        // at the overlay.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
    }
    void setProgress(qreal t)
    {
        m_t = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int w = width(), h = height();
        const qreal t = m_t;
        switch (m_type) {
        case TransitionType::PushFromRight:
            // Both pictures move by the same amount, so their edges meet: with w = 400 and t =
            // 0.25 the old one starts at -100 and ends at 300, where the new one starts.
            p.drawPixmap(int(-w * t), 0, m_before);
            p.drawPixmap(int(w * (1 - t)), 0, m_after);
            break;
        case TransitionType::PushFromLeft:
            p.drawPixmap(int(w * t), 0, m_before);
            p.drawPixmap(int(-w * (1 - t)), 0, m_after);
            break;
        case TransitionType::PushFromBottom:
            p.drawPixmap(0, int(-h * t), m_before);
            p.drawPixmap(0, int(h * (1 - t)), m_after);
            break;
        case TransitionType::PushFromTop:
            p.drawPixmap(0, int(h * t), m_before);
            p.drawPixmap(0, int(-h * (1 - t)), m_after);
            break;
        case TransitionType::PageCurl: {
            // The old page lifts away from the bottom edge, showing the new one.
            p.drawPixmap(0, 0, m_after);
            // Height of the old page still lying flat. The source rectangle is scaled to the
            // picture's own pixels, which outnumber widget units on a high-density display: h =
            // 200, a picture 400 high and t = 0.25 keep 150 units, cut from 300 pixels. qMax()
            // avoids dividing by a zero height.
            const int keep = int(h * (1 - t));
            p.drawPixmap(QRect(0, 0, w, keep), m_before, QRect(0, 0, m_before.width(), keep * m_before.height() / qMax(1, h)));
            p.fillRect(QRect(0, keep - 6, w, 6), QColor(0, 0, 0, 60));
            break;
        }
        case TransitionType::PageUnCurl: {
            // The new page comes down over the old one.
            p.drawPixmap(0, 0, m_before);
            // The shadow is drawn just below the covered part, so at t = 1 it lies outside the
            // widget and disappears.
            const int cover = int(h * t);
            p.drawPixmap(QRect(0, 0, w, cover), m_after, QRect(0, 0, m_after.width(), cover * m_after.height() / qMax(1, h)));
            p.fillRect(QRect(0, cover, w, 6), QColor(0, 0, 0, 60));
            break;
        }
        case TransitionType::FlipFromLeft:
        case TransitionType::FlipFromRight: {
            // First half: the old face turns away; second half: the new face turns in.
            const bool front = t < 0.5;
            const qreal sign = m_type == TransitionType::FlipFromLeft ? 1.0 : -1.0;
            // The second half runs from -90 back to 0 degrees instead of on to 180, so the new
            // face is not mirrored: t = 0.25 gives 45, t = 0.75 gives -45 and t = 1 gives 0 (signs
            // swapped for FlipFromRight).
            const qreal angle = sign * (front ? 180.0 * t : 180.0 * t - 180.0);
            p.fillRect(rect(), palette().window());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            QTransform turn;
            // Points pass through these steps last to first: the centre moves to the origin, the
            // turn happens there, then the centre moves back. Without the two shifts the face
            // would swing around its left edge.
            turn.translate(w / 2.0, h / 2.0);
            turn.rotate(angle, Qt::YAxis);
            turn.translate(-w / 2.0, -h / 2.0);
            p.setTransform(turn);
            p.drawPixmap(0, 0, front ? m_before : m_after);
            // Darker as the face turns edge-on.
            p.fillRect(QRect(0, 0, w, h), QColor(0, 0, 0, int(120 * qAbs(qSin(qDegreesToRadians(angle))))));
            break;
        }
        // Fade: the new picture stays fully opaque beneath and only the old one thins out, so the
        // background does not shine through halfway.
        default:
            p.drawPixmap(0, 0, m_after);
            p.setOpacity(1 - t);
            p.drawPixmap(0, 0, m_before);
            break;
        }
    }

private:
    TransitionType m_type;
    QPixmap m_before;
    QPixmap m_after;
    qreal m_t = 0;
};

std::function<void(QWidget*, TransitionType, int)>& transitionObserver()
{
    static std::function<void(QWidget*, TransitionType, int)> observer;
    return observer;
}

} // namespace

void setTransitionObserver(std::function<void(QWidget* view, TransitionType type, int durationMs)> observer)
{
    transitionObserver() = std::move(observer);
}

void transitionView(QWidget* view, TransitionType type, int durationMs, const std::function<void()>& change,
                    std::function<void()> done, bool animated)
{
    // Comes before the checks below, so the observer also hears of changes that are not animated,
    // and may be handed a null view.
    if (transitionObserver())
        transitionObserver()(view, type, durationMs);
    // On this path both callbacks have finished before the function returns; on the animated one
    // only change() has.
    if (!view || !animated || durationMs <= 0 || Clock::manual() || !view->isVisible()) {
        if (change)
            change();
        if (done)
            done();
        return;
    }
    // Must come before change(), or both pictures would show the new state.
    QPixmap before = view->grab();
    if (change)
        change();
    QPixmap after = view->grab();
    auto* overlay = new TransitionOverlay(view, type, before, after);
    overlay->show();
    overlay->raise();
    // The overlay is a child of the view and dies with it, so both callbacks check before touching
    // it. done() stands outside that check and does not depend on the overlay.
    QPointer<TransitionOverlay> guard(overlay);
    animate(overlay, durationMs, true,
            [guard](qreal t) {
                if (guard)
                    guard->setProgress(t);
            },
            [guard, done = std::move(done)] {
                if (guard)
                    guard->deleteLater();
                if (done)
                    done();
            });
}

PageControl::PageControl(QWidget* parent) : QWidget(parent) {}

void PageControl::setNumberOfPages(int n)
{
    m_pages = qMax(0, n);
    // Fewer pages pull the current one back: page 4 with 3 pages left becomes 2. The inner qMax()
    // keeps the upper bound at 0 when there are no pages.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    refreshVisibility();
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool on)
{
    m_hidesSingle = on;
    refreshVisibility();
}

void PageControl::refreshVisibility()
{
    if (m_hidesSingle)
        setVisible(m_pages > 1);
}

void PageControl::paintEvent(QPaintEvent*)
{
    if (m_pages <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int step = 16;
    // Centre of the first dot, with the row centred: width 100 and 3 pages give 26 + 8 = 34, so
    // the dots sit at 34, 50 and 66.
    const int x0 = (width() - m_pages * step) / 2 + step / 2;
    for (int i = 0; i < m_pages; ++i) {
        p.setBrush(i == m_current ? QColor(255, 255, 255) : QColor(255, 255, 255, 90));
        p.drawEllipse(QPoint(x0 + i * step, height() / 2), 4, 4);
    }
}

void PageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const int page = event->position().x() < width() / 2 ? m_current - 1 : m_current + 1;
    if (page < 0 || page >= m_pages)
        return;
    // Stored before the signal, so a slot that asks currentPage() gets the new page. Taps beyond
    // either end have already returned without a signal.
    m_current = page;
    update();
    emit valueChanged(page);
}

} // namespace kova
