#include "customer/cells/ItemClass_Cell.h"
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
// A small bowl with steam: the class picture of every row.
QPixmap classPicture()
{
    static QPixmap pm;
    if (!pm.isNull())
        return pm;
    pm = QPixmap(56, 56);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0x6a, 0x2b));
    p.drawEllipse(QRectF(4, 4, 48, 48));
    QPainterPath bowl;
    bowl.moveTo(14, 28);
    bowl.lineTo(42, 28);
    bowl.arcTo(QRectF(14, 14, 28, 28), 0, -180);
    p.setBrush(QColor(0xfb, 0xef, 0xd9));
    p.drawPath(bowl);
    p.setPen(QPen(QColor(0xfb, 0xef, 0xd9), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int x : {22, 28, 34}) {
        QPainterPath steam;
        steam.moveTo(x, 24);
        steam.cubicTo(x - 3, 20, x + 3, 17, x, 12);
        p.drawPath(steam);
    }
    return pm;
}

QPixmap morePicture()
{
    static QPixmap pm;
    if (!pm.isNull())
        return pm;
    pm = QPixmap(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb0, 0x9a, 0x86), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(12, 8), QPointF(21, 16), QPointF(12, 24)}));
    return pm;
}
} // namespace

const QString& ItemClass_Cell::reuseIdentifier()
{
    static const QString id = QStringLiteral("ItemClass_CellIdent");
    return id;
}

ItemClass_Cell::ItemClass_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent),
      m_imgClass(new QLabel(contentView())),
      m_btnClassName(new QPushButton(contentView())),
      m_imgMore(new QLabel(contentView()))
{
    setSelectionStyle(SelectionStyleNone);
    m_imgClass->setObjectName(QStringLiteral("imgClass"));
    m_imgClass->setScaledContents(true);
    m_imgClass->setPixmap(classPicture());
    m_btnClassName->setObjectName(QStringLiteral("btnClassName"));
    m_btnClassName->setFocusPolicy(Qt::NoFocus);
    m_btnClassName->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding-left: 6px; font-size: 19px; color: #3b2a20; background: transparent; border: none; }"
        "QPushButton:pressed { color: #d96a2b; background: rgba(217, 106, 43, 0.10); border-radius: 6px; }"));
    m_imgMore->setObjectName(QStringLiteral("imgMore"));
    m_imgMore->setScaledContents(true);
    m_imgMore->setPixmap(morePicture());
    m_imgMore->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ItemClass_Cell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_imgClass->setGeometry(14, (h - 36) / 2, 36, 36);
    m_btnClassName->setGeometry(58, 4, qMax(0, w - 58 - 44), h - 8);
    m_imgMore->setGeometry(w - 36, (h - 24) / 2, 24, 24);
}
