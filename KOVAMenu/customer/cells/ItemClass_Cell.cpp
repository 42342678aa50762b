/*
 * Builds one row of a class picker from a picture, a name button and a marker. The constructor
 * makes the three parts once, refreshView() gives them the data of a row, and layoutSubviews()
 * places them for the current size. The cell does not handle clicks itself: its owner connects the
 * button and can read the row from the "tag" property.
 */
#include "customer/cells/ItemClass_Cell.h"
#include "customer/styles/ClassPickerArt.h"
#include <QLabel>
#include <QPushButton>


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
    m_imgClass->setPixmap(ClassPickerArt::classPicture());
    m_btnClassName->setObjectName(QStringLiteral("btnClassName"));
    m_btnClassName->setFocusPolicy(Qt::NoFocus);
    m_btnClassName->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding-left: 6px; font-size: 19px; color: #3b2a20; background: transparent; border: none; }"
        "QPushButton:pressed { color: #d96a2b; background: rgba(217, 106, 43, 0.10); border-radius: 6px; }"));
    m_imgMore->setObjectName(QStringLiteral("imgMore"));
    m_imgMore->setScaledContents(true);
    m_imgMore->setPixmap(ClassPickerArt::morePicture());
    // Touches on the marker pass through to the widget beneath it.
    m_imgMore->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ItemClass_Cell::refreshView(const QString& className, int row)
{
    m_btnClassName->setText(className);
    // Must change together with the text, or a reused cell would name one class and carry the row
    // of another.
    m_btnClassName->setProperty("tag", row);
}

void ItemClass_Cell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_imgClass->setGeometry(14, (h - 36) / 2, 36, 36);
    // In a content area 300 wide the button gets 300 - 58 - 44 = 198 and ends at 256, 8 before the
    // marker at 264. The lower bound of 0 guards very narrow rows.
    m_btnClassName->setGeometry(58, 4, qMax(0, w - 58 - 44), h - 8);
    m_imgMore->setGeometry(w - 36, (h - 24) / 2, 24, 24);
}
