/*
 * Draws a push button from a picture and a title colour looked up by control state. The setters
 * fill maps keyed by state and ask for a repaint; paintEvent works out the current state, picks
 * the picture and colour, and draws the title last. Scaled copies are kept between paints, so only
 * a new picture or a new size costs a rescale.
 */
#include "platform/ImageButton.h"
#include <QFontMetrics>
#include <QPainter>

namespace kova {

ImageButton::ImageButton(QWidget* parent) : QPushButton(parent) { setFocusPolicy(Qt::NoFocus); }

ImageButton::ImageButton(const QString& title, QWidget* parent) : ImageButton(parent) { setText(title); }

void ImageButton::setBackgroundImage(const QPixmap& image, ControlState state)
{
    // cacheKey() identifies the pixmap's content, so setting the same picture again causes no
    // repaint.
    if (m_images.contains(state) && m_images.value(state).cacheKey() == image.cacheKey())
        return;
    m_images.insert(state, image);
    update();
}

void ImageButton::setTitleColor(const QColor& color, ControlState state)
{
    m_colors.insert(state, color);
    update();
}

void ImageButton::setSelected(bool selected)
{
    // setChecked() has no effect on a button that is not checkable, so this must come first.
    setCheckable(true);
    setChecked(selected);
    update();
}

ImageButton::ControlState ImageButton::currentState() const
{
    // Being pressed wins over being checked, so a selected button still shows its highlight.
    if (isDown())
        return Highlighted;
    if (isCheckable() && isChecked())
        return Selected;
    return Normal;
}

void ImageButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const ControlState state = currentState();
    // A state without an entry shares the normal picture and its scaled copy. A null pixmap stored
    // for a state counts as an entry, so that state draws no picture.
    const int key = m_images.contains(state) ? state : Normal;
    const QPixmap image = m_images.value(key);
    if (!image.isNull()) {
        // Scaled once per picture and size: a grid of tiles repaints often.
        const QSize size = rect().size() * devicePixelRatioF();
        Scaled& cached = m_scaled[key];
        // Sizes are in device pixels: a 100x40 button at ratio 2 needs a 200x80 pixmap, which the
        // ratio set below maps back to 100x40.
        if (cached.source.cacheKey() != image.cacheKey() || cached.pixmap.size() != size) {
            cached.source = image;
            cached.pixmap = image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            cached.pixmap.setDevicePixelRatio(devicePixelRatioF());
        }
        p.drawPixmap(rect().topLeft(), cached.pixmap);
    }
    QColor color = m_colors.contains(state) ? m_colors.value(state) : m_colors.value(Normal);
    if (!color.isValid())
        color = palette().color(QPalette::ButtonText);
    if (!isEnabled())
        color.setAlphaF(0.5);
    p.setPen(color);
    p.setFont(font());
    const QRect textRect = rect().adjusted(4, 0, -4, 0);
    const QFontMetrics fm(font());
    p.drawText(textRect, Qt::AlignCenter, fm.elidedText(text(), Qt::ElideRight, textRect.width()));
}

} // namespace kova
