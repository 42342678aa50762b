/*
 * Builds its row in code, without a form: a round checkable button as the tick and a label beside
 * it. The owner fills both through the accessors, and layoutSubviews() places them by the content
 * view's current size.
 */
#include "ordering/cells/Server_NewTempItem_SmallClass_Cell.h"
#include <QLabel>
#include <QPushButton>

Server_NewTempItem_SmallClass_Cell::Server_NewTempItem_SmallClass_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_btnSelect = new QPushButton(contentView());
    m_btnSelect->setObjectName(QStringLiteral("btnSelect"));
    m_btnSelect->setCheckable(true);
    m_btnSelect->setFocusPolicy(Qt::NoFocus);
    // Only a mark: the row takes the tap.
    m_btnSelect->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_btnSelect->setStyleSheet(QStringLiteral(
        "QPushButton { border: 2px solid #c9b8a8; border-radius: 12px; background: #ffffff; color: #ffffff; font-size: 15px; }"
        "QPushButton:checked { border-color: #c0392b; background: #c0392b; }"));
    // The mark is there from the start: white on white hides it until the checked style turns the
    // background red.
    m_btnSelect->setText(QStringLiteral("✓"));
    m_lblName = new QLabel(contentView());
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setStyleSheet(QStringLiteral("color: #333333; font-size: 17px;"));
}

void Server_NewTempItem_SmallClass_Cell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    const QRect r = contentView()->rect();
    // In the 48 high row the tick's top is (48 - 24) / 2 = 12. Its side of 24 is twice the style's
    // border radius, which makes it a circle.
    m_btnSelect->setGeometry(16, (r.height() - 24) / 2, 24, 24);
    m_lblName->setGeometry(54, 0, r.width() - 64, r.height());
}
