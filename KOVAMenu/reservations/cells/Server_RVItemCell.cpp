/*
 * Shows one dish of a reservation and turns its button presses into delegate calls that carry
 * cItemID and iRVItemId. The steppers work on the number in lblCount, which is the only count the
 * cell holds: they write the new text first, then report it. Stepping down from 1 and the delete
 * button both lead to askDelete, where the delegate hears of the deletion only after the user
 * confirms.
 */
#include "reservations/cells/Server_RVItemCell.h"
#include "reservations/cells/Server_RVItemCellDelegat.h"
#include "ui_Server_RVItemCell.h"
#include "platform/AlertView.h"
#include "system/NumberText.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>

Server_RVItemCell::Server_RVItemCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_RVItemCell>())
{
    // The form is a child of contentView, so Qt deletes it with the cell; setupUi must run before
    // the connects, as it creates the buttons.
    setSelectionStyle(SelectionStyleNone);
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
    connect(ui->btnDec, &QPushButton::clicked, this, &Server_RVItemCell::btnDecdidClicked);
    connect(ui->btnInc, &QPushButton::clicked, this, &Server_RVItemCell::btnIncdidClicked);
    connect(ui->btnDelete, &QPushButton::clicked, this, &Server_RVItemCell::btnDeletedidClicked);
    connect(ui->btnChange, &QPushButton::clicked, this, &Server_RVItemCell::btnChangeItem);
}

Server_RVItemCell::~Server_RVItemCell() = default;

QLabel* Server_RVItemCell::lblNO() const { return ui->lblNO; }
QLabel* Server_RVItemCell::lblName() const { return ui->lblName; }
QLabel* Server_RVItemCell::lblPrice() const { return ui->lblPrice; }
QLabel* Server_RVItemCell::lblCount() const { return ui->lblCount; }
QLabel* Server_RVItemCell::lbaRemark() const { return ui->lbaRemark; }
QPushButton* Server_RVItemCell::btnDec() const { return ui->btnDec; }
QPushButton* Server_RVItemCell::btnInc() const { return ui->btnInc; }
QPushButton* Server_RVItemCell::btnDelete() const { return ui->btnDelete; }
QPushButton* Server_RVItemCell::btnChange() const { return ui->btnChange; }

// Read back from the label, so whoever fills the cell must put the number first in its text.
int Server_RVItemCell::count() const { return kova::leadingInt(ui->lblCount->text()); }

void Server_RVItemCell::askDelete()
{
    // The answer comes later, when the cell may be gone or reused for another dish. The QPointer
    // turns null in the first case; the copied ids keep the deletion on the dish that was asked
    // about in the second.
    QPointer<Server_RVItemCell> self(this);
    const QString itemID = cItemID;
    const int rowID = iRVItemId;
    Server_RVItemCellDelegat* delegate = m_delegate;
    kova::AlertView::ask(QStringLiteral("提示"), QStringLiteral("确定要删除菜品[%1]吗？").arg(ui->lblName->text()), QString(),
                         {QStringLiteral("确定"), QStringLiteral("取消")}, [self, itemID, rowID, delegate](kova::AlertView*, int button) {
                             if (button == 0 && self && delegate)
                                 delegate->delelteItem(itemID, rowID);
                         });
}

void Server_RVItemCell::btnDecdidClicked()
{
    const int n = count();
    // A count of 2 goes to 1, but 1 never goes to 0: the label stays at 1 and the question is
    // asked instead, so a refusal needs no restoring.
    if (n < 2) {
        askDelete();
        return;
    }
    ui->lblCount->setText(QString::number(n - 1));
    if (m_delegate)
        m_delegate->changeCount(cItemID, iRVItemId, n - 1);
}

void Server_RVItemCell::btnIncdidClicked()
{
    const int n = count() + 1;
    ui->lblCount->setText(QString::number(n));
    if (m_delegate)
        m_delegate->changeCount(cItemID, iRVItemId, n);
}

void Server_RVItemCell::btnDeletedidClicked() { askDelete(); }

void Server_RVItemCell::btnChangeItem()
{
    if (m_delegate)
        m_delegate->ChangeItemProperty(cItemID, iRVItemId);
}

void Server_RVItemCell::layoutSubviews()
{
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
}
