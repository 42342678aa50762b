/*
 * Builds a row of the type panel from a highlight label and a button of the same size. The button
 * is created second and has a transparent background, so it stays on top and the highlight shows
 * through once imgBg is made visible. The type number is kept on the button itself, as its "tag"
 * property.
 */
#include "ordering/cells/Server_AddOrder_Type_Cell.h"
#include <QLabel>
#include <QPushButton>

const QString& Server_AddOrder_Type_Cell::reuseIdentifier()
{
    static const QString id = QStringLiteral("AddOrder_Type_CellIdentifier");
    return id;
}

Server_AddOrder_Type_Cell::Server_AddOrder_Type_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyleNone);
    setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    QWidget* c = contentView();
    imgBg = new QLabel(c);
    imgBg->setObjectName(QStringLiteral("imgBg"));
    imgBg->setGeometry(6, 5, 197, kHeight - 10);
    imgBg->setStyleSheet(QStringLiteral("background: #c0392b; border-radius: 8px;"));
    imgBg->hide();
    btnType = new QPushButton(c);
    btnType->setObjectName(QStringLiteral("btnType"));
    btnType->setGeometry(6, 5, 197, kHeight - 10);
    btnType->setFocusPolicy(Qt::NoFocus);
    btnType->setStyleSheet(QStringLiteral("QPushButton { color: #3b2f25; background: transparent; border: 1px solid #d8c8ae;"
                                          " border-radius: 8px; font-size: 18px; }"));
}

int Server_AddOrder_Type_Cell::typeTag() const
{
    // A button that has no tag yet gives 0, because a missing property converts to 0.
    return btnType->property("tag").toInt();
}

void Server_AddOrder_Type_Cell::setTypeTag(int tag)
{
    btnType->setProperty("tag", tag);
}
