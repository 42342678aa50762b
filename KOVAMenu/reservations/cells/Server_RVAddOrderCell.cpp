/*
 * A dish row that shows either an add button or a counter with a delete button, depending on the
 * dish's count in the reservation. initView() sets that state, so the dish id and the reservation
 * must be in place before it is called. Additions and new counts go to the delegate, while
 * deletions are made directly in the reservation and followed by refreshInfo(). Counting down from
 * one opens a question, whose answer comes back through alertView().
 */
#include "reservations/cells/Server_RVAddOrderCell.h"
#include "reservations/cells/RVAddOrderCellDelegate.h"
#include "reservations/models/ItemOrderOnline.h"
#include "ui_Server_RVAddOrderCell.h"
#include "ordering/styles/OrderStyleDish.h"
#include "platform/ViewTransition.h"
#include "system/NumberText.h"
#include <QHash>
#include <QLabel>
#include <QPushButton>

namespace {
const QString TextGrey = QStringLiteral("color: #4a4a4a;");
const QString TextRed = QStringLiteral("color: #d0021b;");
}

Server_RVAddOrderCell::Server_RVAddOrderCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_RVAddOrderCell>())
{
    setSelectionStyle(SelectionStyleNone);
    // The generated form lives in a widget of its own inside the content view; layoutSubviews()
    // keeps the two the same size.
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
    ui->btnOrder->setDown(false);
    connect(ui->btnAddOrderFirst, &QPushButton::clicked, this, &Server_RVAddOrderCell::btnAddOrderFirstClicked);
    connect(ui->btnOrder, &QPushButton::clicked, this, &Server_RVAddOrderCell::btnDeleteOrder);
    connect(ui->btnDec, &QPushButton::clicked, this, &Server_RVAddOrderCell::btnDecClicked);
    connect(ui->btnInc, &QPushButton::clicked, this, &Server_RVAddOrderCell::btnIncClicked);
    setSoldOutLook(false);
}

Server_RVAddOrderCell::~Server_RVAddOrderCell()
{
    // A confirmation still open must not call back into a row that is gone.
    for (kova::AlertView* alert : kova::AlertView::visibleAlerts())
        if (alert->delegate() == this)
            alert->setDelegate(nullptr);
}

QLabel* Server_RVAddOrderCell::lblCode() const { return ui->lblCode; }
QLabel* Server_RVAddOrderCell::lblName() const { return ui->lblName; }
QLabel* Server_RVAddOrderCell::lblPrice() const { return ui->lblPrice; }
QLabel* Server_RVAddOrderCell::imgFlg() const { return ui->imgFlg; }
QLabel* Server_RVAddOrderCell::lblCount() const { return ui->lblCount; }
QPushButton* Server_RVAddOrderCell::btnAddOrderFirst() const { return ui->btnAddOrderFirst; }
QPushButton* Server_RVAddOrderCell::btnOrder() const { return ui->btnOrder; }
QPushButton* Server_RVAddOrderCell::btnDec() const { return ui->btnDec; }
QPushButton* Server_RVAddOrderCell::btnInc() const { return ui->btnInc; }
QWidget* Server_RVAddOrderCell::view() const { return ui->view; }

QPixmap Server_RVAddOrderCell::flagPicture(const QString& fileName)
{
    // The marks of the dish tiles, by the file names the rows name them with.
    static const QHash<QString, QString> marks = {
        {QStringLiteral("new.png"), QStringLiteral("新")},       {QStringLiteral("recommend.png"), QStringLiteral("推")},
        {QStringLiteral("stopItem.png"), QStringLiteral("停")},  {QStringLiteral("salelimit_flg.png"), QStringLiteral("限")},
        {QStringLiteral("promotion.png"), QStringLiteral("促")}, {QStringLiteral("temporary.png"), QStringLiteral("临")},
        {QStringLiteral("time.png"), QStringLiteral("时")},      {QStringLiteral("package.png"), QStringLiteral("套")},
        {QStringLiteral("soldout.png"), QStringLiteral("沽")},
    };
    const auto it = marks.constFind(fileName);
    // An unknown file name gives a null picture, so setFlag() then clears the mark.
    return it == marks.constEnd() ? QPixmap() : DishArt::flagPicture(QStringLiteral("ItemFlg/") + *it);
}

void Server_RVAddOrderCell::setFlag(const QString& fileName)
{
    m_flagName = fileName;
    ui->imgFlg->setPixmap(flagPicture(fileName));
}

void Server_RVAddOrderCell::setSoldOutLook(bool soldOut)
{
    m_soldOut = soldOut;
    for (QLabel* label : {ui->lblCode, ui->lblName, ui->lblPrice})
        label->setStyleSheet(soldOut ? TextRed : TextGrey);
}

// Without a reservation attached each dish counts as 0, so the row offers the add button.
double Server_RVAddOrderCell::itemCount() const { return m_itemOrderOnline ? m_itemOrderOnline->getItemCount(cItemID) : 0; }

// Read from the label and not from the reservation, so plus and minus continue from the number the
// user sees.
int Server_RVAddOrderCell::shownCount() const { return kova::leadingInt(ui->lblCount->text()); }

void Server_RVAddOrderCell::initView()
{
    const double c = itemCount();
    if (c > 0) {
        ui->view->setVisible(true);
        // Prints the count without decimals: 3.0 is shown as "3".
        ui->lblCount->setText(QString::asprintf("%.f", c));
        ui->btnOrder->setVisible(true);
        ui->btnAddOrderFirst->setVisible(false);
    } else {
        ui->lblCount->setText(QStringLiteral("0"));
        ui->view->setVisible(false);
        ui->btnAddOrderFirst->setVisible(true);
        ui->btnOrder->setVisible(false);
    }
}

void Server_RVAddOrderCell::refreshLabel() { ui->lblCount->setText(QString::asprintf("%.f", itemCount())); }

void Server_RVAddOrderCell::btnAddOrderFirstClicked()
{
    ui->btnOrder->setVisible(true);
    ui->btnAddOrderFirst->setVisible(false);
    // A copy, because the delegate receives a reference and may give the row another dish while it
    // handles the call.
    const QString itemID = cItemID;
    if (m_delegate)
        m_delegate->addOrder(itemID);
    // Comes after the delegate's call, so the label shows the count that the call left in the
    // reservation.
    refreshLabel();
}

void Server_RVAddOrderCell::btnAddOrder()
{
    const QString itemID = cItemID;
    // Decided before the change, which then either removes the dish or asks the delegate to add
    // it.
    const bool inReservation = m_itemOrderOnline && m_itemOrderOnline->existsItemByItemID(itemID);
    kova::transitionView(ui->view, kova::TransitionType::FlipFromRight, FlipMs, [this, itemID, inReservation] {
        if (inReservation) {
            m_itemOrderOnline->deleteItemByCode(itemID);
            if (m_delegate)
                m_delegate->refreshInfo();
            ui->view->setVisible(false);
        } else {
            ui->btnAddOrderFirst->setVisible(true);
            ui->btnOrder->setVisible(false);
            ui->btnOrder->setText(QStringLiteral("删除"));
            if (m_delegate)
                m_delegate->addOrder(itemID);
        }
    });
    // transitionView() runs the change before it returns, even when it animates, so this already
    // reads the new count.
    refreshLabel();
}

// Deletes without asking. The delete button calls it directly, and alertView() calls it once the
// user has confirmed.
void Server_RVAddOrderCell::btnDeleteOrder()
{
    const QString itemID = cItemID;
    kova::transitionView(ui->view, kova::TransitionType::FlipFromRight, DeleteFlipMs, [this] {
        ui->btnAddOrderFirst->setVisible(true);
        ui->btnOrder->setVisible(false);
        ui->view->setVisible(false);
    });
    if (m_itemOrderOnline)
        m_itemOrderOnline->deleteItemByCode(itemID);
    // Sent after the deletion, so a header that recounts no longer includes the dish.
    if (m_delegate)
        m_delegate->refreshInfo();
}

void Server_RVAddOrderCell::btnIncClicked()
{
    const int n = shownCount() + 1;
    ui->lblCount->setText(QString::asprintf("%d", n));
    // Passes the new total and not the step: a row showing 2 sends 3.
    if (m_delegate)
        m_delegate->changeCount(cItemID, n);
}

void Server_RVAddOrderCell::btnDecClicked()
{
    int n = shownCount();
    // From 3 the row goes to 2 and reports it. At 1 the number stays, so the dish remains in the
    // reservation until the question is confirmed; the delegate is still sent the unchanged 1.
    if (n > 1) {
        --n;
    } else {
        // Remembered because the row can be given another dish while the question is open.
        m_askedItemID = cItemID;
        auto* alert = new kova::AlertView(QStringLiteral("提示"), QStringLiteral("确定要删除菜品[%1]吗?").arg(ui->lblName->text()), this,
                                          QString(), {QStringLiteral("确定"), QStringLiteral("取消")});
        alert->show();
    }
    ui->lblCount->setText(QString::asprintf("%d", n));
    if (m_delegate)
        m_delegate->changeCount(cItemID, n);
}

void Server_RVAddOrderCell::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(alertView);
    // The dish the question named, even if the row shows another one by now.
    if (clickedButtonAtIndex != 0 || m_askedItemID.isEmpty())
        return;
    // If the row still shows the dish, its buttons must change too. If it has moved on, say from
    // dish A to dish B, only A leaves the reservation and B's buttons stay as they are.
    if (m_askedItemID == cItemID) {
        btnDeleteOrder();
    } else if (m_itemOrderOnline) {
        m_itemOrderOnline->deleteItemByCode(m_askedItemID);
        if (m_delegate)
            m_delegate->refreshInfo();
    }
}

void Server_RVAddOrderCell::layoutSubviews()
{
    // The base class goes first, so that the form takes the content view's updated size.
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
}
