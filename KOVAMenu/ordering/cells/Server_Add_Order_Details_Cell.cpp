/*
 * Turns the controls of an order line into calls on the OrderDetailDelegate. The captions of
 * btnCount and btnZS are the working values: btnClicked reads both, changes one and reports the
 * pair under the line's id. Whoever fills the cell sets the flag, which decides the controls
 * shown, and the remark, which decides where the name sits. Deleting goes through a question first
 * and is reported by group number, not by line id.
 */
#include "ordering/cells/Server_Add_Order_Details_Cell.h"
#include "ordering/screens/OrderDetailDelegate.h"
#include "platform/AlertView.h"
#include "ui_Server_Add_Order_Details_Cell.h"
#include <QPointer>

namespace {
const char* kCountBG = "QPushButton{background:#fff6df;border:1px solid #c9a44c;border-radius:6px;color:#3b2a20;font-size:17px;font-weight:bold;}"
                       "QPushButton:pressed{background:#ffe7a8;}";
const char* kCountFlat = "QPushButton{background:transparent;border:none;color:#6b5640;font-size:16px;}";
}

Server_Add_Order_Details_Cell::Server_Add_Order_Details_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_Add_Order_Details_Cell>())
{
    ui->setupUi(contentView());
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyleNone);
    // The position in this list is the tag that btnClicked switches on, so the order has to match
    // its cases: 0 and 1 lower and raise btnCount, 2 and 3 do the same for btnZS.
    const QList<QPushButton*> steps{ui->btnDec, ui->btnInc, ui->btnDecZS, ui->btnIncZS};
    for (int tag = 0; tag < steps.size(); ++tag)
        connect(steps[tag], &QPushButton::clicked, this, [this, tag] { btnClicked(tag); });
    connect(ui->btnCount, &QPushButton::clicked, this, [this] { btnChangeItemCont(); });
    connect(ui->btnDel, &QPushButton::clicked, this, [this] { btnDeleteClicked(); });
    connect(ui->btnSet, &QPushButton::clicked, this, [this] { btnSettingClicked(); });
    connect(ui->btnDet, &QPushButton::clicked, this, [this] { btnDetailClicked(); });
    ui->imgSetMeal->hide();
}

Server_Add_Order_Details_Cell::~Server_Add_Order_Details_Cell() = default;

QLabel* Server_Add_Order_Details_Cell::lblNo() const { return ui->lblNo; }
QLabel* Server_Add_Order_Details_Cell::lblItemName() const { return ui->lblItemName; }
QLabel* Server_Add_Order_Details_Cell::lblRemark() const { return ui->lblRemark; }
QPushButton* Server_Add_Order_Details_Cell::btnCount() const { return ui->btnCount; }
QPushButton* Server_Add_Order_Details_Cell::btnInc() const { return ui->btnInc; }
QPushButton* Server_Add_Order_Details_Cell::btnDec() const { return ui->btnDec; }
QPushButton* Server_Add_Order_Details_Cell::btnZS() const { return ui->btnZS; }
QPushButton* Server_Add_Order_Details_Cell::btnIncZS() const { return ui->btnIncZS; }
QPushButton* Server_Add_Order_Details_Cell::btnDecZS() const { return ui->btnDecZS; }
QPushButton* Server_Add_Order_Details_Cell::btnItemPrice() const { return ui->btnItemPrice; }
QPushButton* Server_Add_Order_Details_Cell::btnDel() const { return ui->btnDel; }
QPushButton* Server_Add_Order_Details_Cell::btnDet() const { return ui->btnDet; }
QPushButton* Server_Add_Order_Details_Cell::btnSet() const { return ui->btnSet; }
QLabel* Server_Add_Order_Details_Cell::imgSetMeal() const { return ui->imgSetMeal; }

// Flag 2 makes a bare line: no step, delete or settings buttons, no number, and a flat count that
// cannot be tapped. Only flag 0 shows the ZS controls; a flag of 1 keeps the count buttons without
// them. Both states are set each time, because a reused cell may have held another kind of line.
void Server_Add_Order_Details_Cell::setISetMealFlg(int flag)
{
    m_iSetMealFlg = flag;
    const bool line = flag == 2;
    QFont font = ui->lblItemName->font();
    font.setPixelSize(line ? 17 : 19);
    font.setBold(!line);
    ui->lblItemName->setFont(font);
    ui->btnInc->setVisible(!line);
    ui->btnDec->setVisible(!line);
    ui->btnDel->setVisible(!line);
    ui->btnSet->setVisible(!line);
    ui->btnDet->setVisible(true);
    ui->btnCount->setEnabled(!line);
    ui->btnCount->setStyleSheet(QString::fromLatin1(line ? kCountFlat : kCountBG));
    const bool plain = flag == 0;
    ui->lblZS->setVisible(plain);
    ui->btnZS->setVisible(plain);
    ui->btnIncZS->setVisible(plain);
    ui->btnDecZS->setVisible(plain);
    ui->lblNo->setVisible(!line);
    // Hidden whatever the flag, so a caller that wants the picture has to show it after this call.
    ui->imgSetMeal->hide();
}

void Server_Add_Order_Details_Cell::setRemark(const QString& text)
{
    ui->lblRemark->setText(text);
    ui->lblRemark->setVisible(!text.isEmpty());
    QRect name = ui->lblItemName->geometry();
    // Without a remark the name is centred in the row height; with one it moves up to 4 pixels
    // from the top.
    name.moveTop(text.isEmpty() ? (RowHeight - name.height()) / 2 : 4);
    ui->lblItemName->setGeometry(name);
}

void Server_Add_Order_Details_Cell::btnClicked(int tag)
{
    double count = ui->btnCount->text().toDouble();
    double zs = ui->btnZS->text().toDouble();
    switch (tag) {
    case 0:
        // Lowering 1.0 would leave nothing, so the delete question is asked instead. The return
        // keeps the shown count and skips the report, so a refusal leaves the line unchanged; 2.0
        // simply becomes 1.0.
        if (count - 1 <= 0) {
            btnDeleteClicked();
            return;
        }
        count -= 1;
        break;
    case 1:
        count += 1;
        break;
    case 2:
        // 0 stays 0 here, and the unchanged pair is still reported below.
        if (zs > 0)
            zs -= 1;
        break;
    case 3:
        zs += 1;
        break;
    default:
        break;
    }
    // The captions are rewritten before the report, so the next tap starts from the new numbers.
    ui->btnCount->setText(QString::asprintf("%.1f", count));
    ui->btnZS->setText(QString::asprintf("%.0f", zs));
    if (m_delegate)
        m_delegate->infoChanged(m_iSOLDID, count, zs);
}

void Server_Add_Order_Details_Cell::btnDeleteClicked()
{
    // The answer may come after the cell is gone; self is then null and nothing is deleted.
    QPointer<Server_Add_Order_Details_Cell> self(this);
    // The cell may be reused for another line before the answer: the group is taken now.
    const int sno = m_cSno;
    OrderDetailDelegate* delegate = m_delegate;
    kova::AlertView::ask(QStringLiteral("提示"), QStringLiteral("确定要删除菜品[%1]吗?").arg(ui->lblItemName->text().trimmed()),
                         QString(), {QStringLiteral("确定"), QStringLiteral("取消")}, [self, sno, delegate](kova::AlertView*, int index) {
                             // Index 0 is the first button, 确定; any other answer leaves the line
                             // alone.
                             if (index == 0 && self && delegate)
                                 delegate->deleteItem(sno);
                         });
}

void Server_Add_Order_Details_Cell::btnChangeItemCont()
{
    // Sends the captions as text and changes nothing in the cell itself.
    if (m_delegate)
        m_delegate->changeCount(m_iSOLDID, ui->btnCount->text(), ui->btnZS->text());
}

void Server_Add_Order_Details_Cell::btnSettingClicked()
{
    if (m_delegate)
        m_delegate->itemSetting(m_iSOLDID);
}

void Server_Add_Order_Details_Cell::btnDetailClicked()
{
    // The flag goes along with the line id and dish code, so the receiver can tell the kinds of
    // line apart.
    if (m_delegate)
        m_delegate->itemDetail(m_iSOLDID, m_cItemCode, m_iSetMealFlg);
}
