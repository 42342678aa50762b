/*
 * Shows one reusable row whose texts are written from outside through the label accessors. The
 * picture takes two steps: loadItemImage() queues a call, and loadItemImageInThead() then draws
 * the dish code the row holds at that moment. The settings button passes the row's line id on to
 * the delegate.
 */
#include "ordering/cells/Server_MyOrder_Cell.h"
#include "ordering/cells/MyOrderCellDelegate.h"
#include "ordering/styles/OrderStyleDish.h"
#include "platform/Clock.h"
#include "system/KOVASystem.h"
#include "ui_Server_MyOrder_Cell.h"

Server_MyOrder_Cell::Server_MyOrder_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_MyOrder_Cell>()),
      m_kvSystem(KOVASystem::shared())
{
    ui->setupUi(contentView());
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyleNone);
    connect(ui->btnSetting, &QPushButton::clicked, this, [this] { btnSettingClicked(); });
}

Server_MyOrder_Cell::~Server_MyOrder_Cell() = default;

QLabel* Server_MyOrder_Cell::lblRow() const { return ui->lblRow; }
QLabel* Server_MyOrder_Cell::imgItem() const { return ui->imgItem; }
QLabel* Server_MyOrder_Cell::lblName() const { return ui->lblName; }
QLabel* Server_MyOrder_Cell::lblPrice() const { return ui->lblPrice; }
QLabel* Server_MyOrder_Cell::lblCount() const { return ui->lblCount; }
QLabel* Server_MyOrder_Cell::lblInfo() const { return ui->lblInfo; }
QPushButton* Server_MyOrder_Cell::btnSetting() const { return ui->btnSetting; }

// setCCode() only stores the code, so this has to follow it for the picture to change.
void Server_MyOrder_Cell::loadItemImage()
{
    // A reused cell may show another line by the time this runs: it then draws that line's dish.
    kova::callLater(0, this, [this] { loadItemImageInThead(); });
}

void Server_MyOrder_Cell::loadItemImageInThead()
{
    ui->imgItem->setPixmap(DishArt::smallTile(m_kvSystem, m_cCode, false, ui->imgItem->size(), PictureRadius));
    ui->imgItem->setProperty("pictureCode", m_cCode);
}

void Server_MyOrder_Cell::setInfo(const QString& text)
{
    ui->lblInfo->setText(text);
    ui->lblInfo->setVisible(!text.isEmpty());
    QRect name = ui->lblName->geometry();
    // With details the name's top goes to 14. Without them it is centred: a name 24 high in the 96
    // high row goes to (96 - 24) / 2 = 36.
    name.moveTop(text.isEmpty() ? (RowHeight - name.height()) / 2 : 14);
    ui->lblName->setGeometry(name);
}

void Server_MyOrder_Cell::btnSettingClicked()
{
    // The delegate is optional; without one a tap does nothing.
    if (m_delegate)
        m_delegate->itemSetting(m_iSOLDID);
}

// The list has no delete; the line is removed in the order details list.
void Server_MyOrder_Cell::btnDeleteClicked() {}
