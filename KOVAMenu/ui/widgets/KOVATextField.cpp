/*
 * Draws a line edit as a white rounded field with an orange border, a right-aligned label inside
 * it and a blue glow while it has focus. awakeFromNib does the setup once and sets m_setUp;
 * without that flag painting is the plain QLineEdit's and no glow starts. Focus events switch the
 * glow on and off, and resizing repositions the label.
 */
#include "ui/widgets/KOVATextField.h"
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kOrange(255, 128, 0);
const QColor kGlow(30, 110, 255);
}

KOVATextField::KOVATextField(QWidget* parent) : QLineEdit(parent) { awakeFromNib(); }

// Does not run awakeFromNib, so the custom look needs a separate call to it.
KOVATextField::KOVATextField(const QRect& frame, QWidget* parent) : QLineEdit(parent) { setGeometry(frame); }

KOVATextField::~KOVATextField() = default;

void KOVATextField::awakeFromNib()
{
    if (m_setUp)
        return;
    m_setUp = true;
    // The frame is painted here; the glow draws outside the field (nothing clips it).
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The white rounded field is painted here; the line edit's own square panel stays clear.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
    setAttribute(Qt::WA_TranslucentBackground);
    // rect() starts at 0, so inner.left() is just the inset. It is read once here; a later change
    // of _cornerRadio does not move the text.
    const QRect inner = textRectForBounds(rect());
    setTextMargins(inner.left(), 0, 0, 0);

    m_rightInfo = new QLabel(this);
    m_rightInfo->setObjectName(QStringLiteral("rightInfo"));
    m_rightInfo->setProperty("tag", RightInfoTag);
    QFont f(QStringLiteral("Helvetica"));
    f.setPixelSize(14);
    m_rightInfo->setFont(f);
    QPalette lp = m_rightInfo->palette();
    lp.setColor(QPalette::WindowText, QColor(85, 85, 85));
    m_rightInfo->setPalette(lp);
    m_rightInfo->setAttribute(Qt::WA_TranslucentBackground);
    m_rightInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rightInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeRightInfo();
}

QRect KOVATextField::textRectForBounds(const QRect& bounds) const
{
    // Twice the corner radius: a radius of 8 turns bounds of x 0, width 200 into x 16, width 184.
    const int inset = qRound(_cornerRadio * 2);
    return QRect(bounds.x() + inset, bounds.y(), bounds.width() - inset, bounds.height());
}

void KOVATextField::placeRightInfo()
{
    // Keeps 25 pixels free on the right; a narrower field gives width 0, not a negative one.
    if (m_rightInfo)
        m_rightInfo->setGeometry(0, 0, qMax(0, width() - 25), height());
}

void KOVATextField::beginEditing()
{
    if (!m_setUp)
        return;
    auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
    // An existing shadow is reused; any other effect is deleted by setGraphicsEffect as it is
    // replaced.
    if (!glow) {
        glow = new QGraphicsDropShadowEffect(this);
        setGraphicsEffect(glow);
    }
    glow->setOffset(0, 0);
    glow->setBlurRadius(_lightSize * 2);
    glow->setColor(kGlow);
    glow->setEnabled(true);
    update();
}

void KOVATextField::endEditing()
{
    if (auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect()))
        glow->setEnabled(false);
    update();
}

bool KOVATextField::isGlowing() const
{
    auto* glow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
    return glow && glow->isEnabled();
}

void KOVATextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    beginEditing();
}

void KOVATextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    endEditing();
}

void KOVATextField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeRightInfo();
}

void KOVATextField::paintEvent(QPaintEvent* event)
{
    if (!m_setUp) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The pen is centred on the path, so insetting by half its width keeps the whole stroke inside
    // the widget.
    const qreal half = _borderWidth / 2.0;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), _cornerRadio, _cornerRadio);
    {
        // This painter must close before the base class opens its own on the same widget; the
        // border comes last, over the text.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(frame, Qt::white);
    }
    QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOrange, _borderWidth));
    p.drawPath(frame);
}
