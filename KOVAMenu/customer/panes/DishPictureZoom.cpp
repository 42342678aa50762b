/*
 * Moves a dish picture between the touched area and the whole page by resizing the overlay, the
 * scroll view in it and the picture together. show() remembers the touched frame and grows from
 * it, and hide() shrinks back to it. Zooming out to the smallest scale also leads to hide(), by
 * way of scrollViewDidZoom() and didEndZooming(). Frames are kept in page coordinates, so both
 * directions add the page's position before placing the overlay.
 */
#include "customer/panes/DishPictureZoom.h"
#include "link/transfer/ImageCaches.h"
#include "platform/Animation.h"
#include "system/KOVASystem.h"
#include <QFile>
#include <QLabel>
#include <QtMath>

namespace {
constexpr int kGrowMs = 5000;
constexpr int kShrinkMs = 1000;

// Blends position and size separately. A quarter of the way through the time, easeInOut() gives
// 0.125, so a width growing from 200 to 1024 stands at 200 + 824 * 0.125 = 303.
QRect lerp(const QRect& a, const QRect& b, qreal t)
{
    auto mix = [t](int x, int y) { return int(qRound(x + (y - x) * t)); };
    return QRect(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height()));
}

// Ease in and out over 0..1.
qreal easeInOut(qreal t) { return t < 0.5 ? 2 * t * t : 1 - qPow(-2 * t + 2, 2) / 2; }
} // namespace

DishPictureZoom::DishPictureZoom(QWidget* overlay, kova::ScrollView* scrollView, QLabel* picture, QWidget* page, QObject* parent)
    : QObject(parent), m_overlay(overlay), m_scrollView(scrollView), m_picture(picture), m_page(page)
{
    m_scrollView->setDelegate(this);
    m_scrollView->setMinimumZoomScale(MinimumScale);
    m_scrollView->setMaximumZoomScale(3.0);
    m_scrollView->addSubview(m_picture, QRect(0, 0, PageWidth, PageHeight));
    m_scrollView->setContentSize(QSize(PageWidth, PageHeight));
}

QString DishPictureZoom::picturePath(KOVASystem* system, const QString& cCode)
{
    if (cCode.isEmpty())
        return QString();
    // Without a system object the ordinary image cache is used.
    const bool demo = system && system->LoginMode() == KOVASystem::LoginDemo;
    const QString big = demo ? ImageCaches::demoBigImagePath(cCode) : ImageCaches::bigImagePath(cCode);
    if (QFile::exists(big))
        return big;
    const QString small = demo ? ImageCaches::demoSmallImagePath(cCode) : ImageCaches::smallImagePath(cCode);
    return QFile::exists(small) ? small : QString();
}

bool DishPictureZoom::isShown() const { return m_overlay && m_overlay->isVisible(); }

// Gives all three views one size and makes the content as large as the scroll view, so at scale 1
// there is nothing to scroll.
void DishPictureZoom::place(const QRect& r)
{
    m_overlay->setGeometry(r);
    m_scrollView->setGeometry(0, 0, r.width(), r.height());
    m_scrollView->setSubviewFrame(m_picture, QRect(0, 0, r.width(), r.height()));
    m_scrollView->setContentSize(r.size());
}

void DishPictureZoom::show(const QString& path, const QRect& frame)
{
    // The overlay is hidden only when the shrinking ends, so a call during either animation is
    // ignored as well.
    if (isShown() || path.isEmpty())
        return;
    m_picture->setPixmap(QPixmap(path));
    m_scrollView->setZoomScale(1.0);
    m_itemFrame = frame;
    const QPoint origin = m_page ? m_page->pos() : QPoint();
    const QRect from = frame.translated(origin);
    const QRect to = QRect(0, 0, PageWidth, PageHeight).translated(origin);
    // Set before the overlay appears, so that it does not flash up in the geometry of its last
    // use.
    place(from);
    emit shown();
    m_overlay->show();
    m_overlay->raise();
    kova::animate(m_overlay, kGrowMs, true, [this, from, to](qreal t) { place(lerp(from, to, easeInOut(t))); });
}

void DishPictureZoom::hide()
{
    if (!isShown())
        return;
    // Drops the user's zoom first, so the picture's size follows the shrinking frame alone.
    m_scrollView->setZoomScale(1.0);
    // Takes the present geometry rather than the full page, so a hide during the growth starts
    // from the size reached by then.
    const QRect from = m_overlay->geometry();
    const QRect to = m_itemFrame.translated(m_page ? m_page->pos() : QPoint());
    kova::animate(
        m_overlay, kShrinkMs, true,
        [this, from, to](qreal t) {
            const QRect r = lerp(from, to, easeInOut(t));
            m_overlay->setGeometry(r);
            m_scrollView->setGeometry(0, 0, r.width(), r.height());
            m_scrollView->setSubviewFrame(m_picture, QRect(0, 0, r.width(), r.height()));
        },
        [this] {
            m_overlay->hide();
            emit hidden();
        });
}

QWidget* DishPictureZoom::viewForZoomingInScrollView(kova::ScrollView*) { return m_picture; }

void DishPictureZoom::scrollViewDidZoom(kova::ScrollView* scrollView)
{
    // Keeps the picture centred while it is smaller than the view.
    const QSize bounds = scrollView->size();
    const QSize content = scrollView->contentSize();
    // With a view 1024 wide and content 820 wide, dx is 102 and the picture's centre lands at 410
    // + 102 = 512, the middle of the view. Content larger than the view gives 0, and the centre is
    // then that of the content.
    const int dx = qMax(0, (bounds.width() - content.width()) / 2);
    const int dy = qMax(0, (bounds.height() - content.height()) / 2);
    QRect f = scrollView->subviewFrame(m_picture);
    f.moveCenter(QPoint(content.width() / 2 + dx, content.height() / 2 + dy));
    scrollView->setSubviewFrame(m_picture, f);
    // The wheel's zoom has no end of its own: reaching the smallest scale ends it.
    if (float(scrollView->zoomScale()) == float(scrollView->minimumZoomScale()))
        didEndZooming(scrollView->zoomScale());
}

void DishPictureZoom::didEndZooming(double scale)
{
    // Compared as float, so that tiny rounding differences in the double scale do not keep the
    // picture open.
    if (float(scale) == float(MinimumScale))
        hide();
}
