#include "platform/ImageButton.h"
#include <QPainter>

namespace kova {

ImageButton::ImageButton(QWidget* parent) : QPushButton(parent) { setFocusPolicy(Qt::NoFocus); }

ImageButton::ImageButton(const QString& title, QWidget* parent) : ImageButton(parent) { setText(title); }

void ImageButton::setBackgroundImage(const QPixmap& image, ControlState state)
{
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
    setCheckable(true);
    setChecked(selected);
    update();
}

ImageButton::ControlState ImageButton::currentState() const
{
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
    const QPixmap image = m_images.contains(state) ? m_images.value(state) : m_images.value(Normal);
    if (!image.isNull())
        p.drawPixmap(rect(), image);
    QColor color = m_colors.contains(state) ? m_colors.value(state) : m_colors.value(Normal);
    if (!color.isValid())
        color = palette().color(QPalette::ButtonText);
    if (!isEnabled())
        color.setAlphaF(0.5);
    p.setPen(color);
    p.setFont(font());
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace kova
