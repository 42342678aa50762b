/*
 * Draws a row that is either plain or chosen. The dot's visibility is the only record of that
 * state: setChosen() writes it together with the shade and the bold name, and isChosen() reads it
 * back.
 */
#include "ordering/cells/Server_MyOrder_Class_Cell.h"
#include "ui_Server_MyOrder_Class_Cell.h"

namespace {
const QColor kPlain(0xfb, 0xf6, 0xee);
const QColor kChosen(0xf3, 0xdc, 0xc0);
}

Server_MyOrder_Class_Cell::Server_MyOrder_Class_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_MyOrder_Class_Cell>())
{
    ui->setupUi(contentView());
    setSelectionStyle(SelectionStyleNone);
    setChosen(false);
}

Server_MyOrder_Class_Cell::~Server_MyOrder_Class_Cell() = default;

QLabel* Server_MyOrder_Class_Cell::lblName() const { return ui->lblName; }
QLabel* Server_MyOrder_Class_Cell::lblInfo() const { return ui->lblInfo; }
QLabel* Server_MyOrder_Class_Cell::imgDot() const { return ui->imgDot; }

void Server_MyOrder_Class_Cell::setChosen(bool chosen)
{
    ui->imgDot->setVisible(chosen);
    setBackgroundColor(chosen ? kChosen : kPlain);
    QFont font = ui->lblName->font();
    font.setBold(chosen);
    ui->lblName->setFont(font);
}

// isHidden() reports only the explicit hide; isVisible() would also be false while a parent is not
// on screen.
bool Server_MyOrder_Class_Cell::isChosen() const { return !ui->imgDot->isHidden(); }

void Server_MyOrder_Class_Cell::setInfo(const QString& text)
{
    ui->lblInfo->setText(text);
    QRect name = ui->lblName->geometry();
    name.moveTop(text.isEmpty() ? (RowHeight - name.height()) / 2 : 6);
    ui->lblName->setGeometry(name);
    QRect dot = ui->imgDot->geometry();
    // QRect::center() rounds down for even heights, hence the + 1. A name 20 high at top 22 has
    // center y 31, so a dot 10 high goes to 31 - 5 + 1 = 27 and both share the middle at 32.
    dot.moveTop(name.center().y() - dot.height() / 2 + 1);
    ui->imgDot->setGeometry(dot);
}
