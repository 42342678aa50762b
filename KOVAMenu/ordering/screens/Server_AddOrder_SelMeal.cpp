/*
 * Edits a set meal held in m_setMeal and turns it into order rows on OK. viewDidLoad reads the
 * meal by its code, applies the stored line when modifying, and only then connects the table.
 * Changes come back through the SetMealDelegate methods, which update m_setMeal and call
 * refreshPrice so that the labels follow. Saving collects the statements, removal of an edited
 * group first and new rows after it, and runs them in a single execSqls call.
 */
#include "ordering/screens/Server_AddOrder_SelMeal.h"
#include "ordering/cells/Server_AddOrder_SelMeal_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "platform/NavigationBar.h"
#include "ui_Server_AddOrder_SelMeal.h"
#include <QLabel>
#include <QPushButton>

Server_AddOrder_SelMeal::Server_AddOrder_SelMeal(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::Server_AddOrder_SelMeal>())
{
}

Server_AddOrder_SelMeal::Server_AddOrder_SelMeal(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_AddOrder_SelMeal>())
{
}

// Defaulted here and not in the header, because the unique_ptr needs the complete Ui type to
// delete it.
Server_AddOrder_SelMeal::~Server_AddOrder_SelMeal() = default;

void Server_AddOrder_SelMeal::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    m_naItem = new kova::NavigationItem(QString(), this);
    auto* back = new kova::BarButtonItem(QStringLiteral("返回"), kova::BarButtonItem::Plain, m_naItem);
    connect(back, &kova::BarButtonItem::triggered, this, [this] { CloseView(); });
    m_naItem->setLeftBarButtonItem(back);
    ui->naBar->setItem(m_naItem);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
    connect(ui->btnInc, &QPushButton::clicked, this, [this] { OnIncClick(); });
    connect(ui->btnDec, &QPushButton::clicked, this, [this] { OnDecClick(); });
    ui->tableSetMeal->setBackgroundColor(QColor(0xf4, 0xef, 0xe6));
    ui->tableSetMeal->setSeparatorStyle(kova::TableView::SeparatorStyleNone);
    ui->tableSetMeal->setAllowsSelection(false);
}

kova::TableView* Server_AddOrder_SelMeal::tableSetMeal() const { return ui->tableSetMeal; }
QLabel* Server_AddOrder_SelMeal::lblCount() const { return ui->lblCount; }
QLabel* Server_AddOrder_SelMeal::lblStdPr() const { return ui->lblStdPr; }
QLabel* Server_AddOrder_SelMeal::lblAddPrice() const { return ui->lblAddPrice; }
QLabel* Server_AddOrder_SelMeal::lblAllPrice() const { return ui->lblAllPrice; }
QLabel* Server_AddOrder_SelMeal::lblName() const { return ui->lblName; }

bool Server_AddOrder_SelMeal::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return isLandscape(orientation);
}

void Server_AddOrder_SelMeal::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Dishes per table row, 4 for order style 4 and otherwise 2. It must be set before the reload
    // below, since row count, row height and cell layout all depend on it.
    m_rowCount = kvSystem() && kvSystem()->r_OrderStyle() == 4 ? 4 : 2;

    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    m_setMeal.read(db, m_cSetMealCode);
    m_naItem->setTitle(m_bModify ? QStringLiteral("%1 [修改]").arg(m_setMeal.cItemName) : m_setMeal.cItemName);
    // The stored line is read after the meal itself. For a new set meal m_sno stays 0, which
    // saveSetMeal takes as no group to replace.
    if (m_bModify)
        m_sno = m_setMeal.readStored(db, m_iSOLDID);
    refreshPrice();

    ui->tableSetMeal->setDataSource(this);
    ui->tableSetMeal->setTableDelegate(this);
    ui->tableSetMeal->reloadData();
}

// The model returns the added price, and the last label adds it to the set price. Quantity is not
// a factor in that sum: 58.00 plus 6.50 shows 64.50, whether mQty is 1 or 3.
void Server_AddOrder_SelMeal::refreshPrice()
{
    const double added = m_setMeal.refreshPrice();
    ui->lblCount->setText(QString::asprintf("%.0f", m_setMeal.mQty));
    ui->lblStdPr->setText(QString::asprintf("￥%.2f", m_setMeal.mStdPr));
    ui->lblAddPrice->setText(QString::asprintf("￥%.2f", added));
    ui->lblAllPrice->setText(QString::asprintf("￥%.2f", m_setMeal.mStdPr + added));
}

void Server_AddOrder_SelMeal::OnIncClick()
{
    m_setMeal.mQty += 1;
    refreshPrice();
}

void Server_AddOrder_SelMeal::OnDecClick()
{
    // The quantity stops at 1: from 2 it drops to 1, and from 1 it stays there.
    if (m_setMeal.mQty > 1)
        m_setMeal.mQty -= 1;
    refreshPrice();
}

void Server_AddOrder_SelMeal::defItemReplace(int index, const QString& itemCode)
{
    // The model changes first, so that the reload draws the new component and the price labels are
    // computed from it.
    m_setMeal.replaceDefItem(kvSystem() ? kvSystem()->getDataHelper() : nullptr, index, itemCode);
    ui->tableSetMeal->reloadData();
    refreshPrice();
}

void Server_AddOrder_SelMeal::defItemCancelReplace(int index)
{
    m_setMeal.cancelReplace(kvSystem() ? kvSystem()->getDataHelper() : nullptr, index);
    ui->tableSetMeal->reloadData();
    refreshPrice();
}

void Server_AddOrder_SelMeal::optItemCountChange(int index, double newCount)
{
    // The index is a position in OptItems, not a table row, which holds several dishes.
    if (index < 0 || index >= m_setMeal.OptItems.size())
        return;
    // Unlike after a replacement, the table is not reloaded, so the reporting cell must already
    // show its new count.
    m_setMeal.OptItems[index].mCount = newCount;
    refreshPrice();
}

void Server_AddOrder_SelMeal::optItemSelect(int index, bool isSelected)
{
    if (index < 0 || index >= m_setMeal.OptItems.size())
        return;
    m_setMeal.OptItems[index].bSelected = isSelected;
    refreshPrice();
}

// The details must go first, because they are found through the KVB_SOLDItem rows that the second
// statement deletes. Both statements also match the order number, so an equal iSno in another
// order is left alone. m_itemOrder must be set; saveSetMeal checks it before calling.
QList<DBStatement> Server_AddOrder_SelMeal::removalOfGroup(int iSno) const
{
    const QString orderNO = m_itemOrder->OrderNO();
    return {
        DBStatement(QStringLiteral("DELETE FROM KVB_SOLDItemDetails WHERE cSOLDID IN "
                                   "(SELECT cSOLDID FROM KVB_SOLDItem WHERE iSno=? AND cOrderNO=?)"),
                    {iSno, orderNO}),
        DBStatement(QStringLiteral("DELETE FROM KVB_SOLDItem WHERE iSno=? AND cOrderNO=?"), {iSno, orderNO}),
    };
}

bool Server_AddOrder_SelMeal::saveSetMeal(QString* failure)
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db || !m_itemOrder) {
        *failure = QStringLiteral("没有可写入的订单");
        return false;
    }
    // The new rows are numbered from firstID, which also serves as group number for a new set
    // meal. With firstID 120 a new meal gets group 120, while an edited one with m_sno 87 keeps
    // group 87.
    const int firstID = m_itemOrder->NewSOLDID();
    QList<DBStatement> statements;
    int group = firstID;
    // An edited set meal keeps its group; a head that is gone by now is written as a new one.
    if (m_bModify && m_sno > 0) {
        statements += removalOfGroup(m_sno);
        group = m_sno;
    }
    statements += m_setMeal.insertStatements(firstID, group, m_itemOrder->PointCode(), m_itemOrder->OrderNO());
    // Removal and insertion travel together, so a failed insert does not leave the edited group
    // deleted.
    return db->execSqls(statements, failure);
}

void Server_AddOrder_SelMeal::btnOKClicked()
{
    QString failure;
    if (!saveSetMeal(&failure)) {
        // Nothing was written: the waiter may try again or leave without it.
        showNotice(QStringLiteral("套餐保存失败，订单未改变。\n%1").arg(failure));
        return;
    }
    // The result is set before closing, so that it is in place when the screen goes away.
    set_returnCode(1);
    popupViewClose();
}

const QList<SetMealItem>& Server_AddOrder_SelMeal::sectionItems(int section) const
{
    return section == 0 ? m_setMeal.DefItems : m_setMeal.OptItems;
}

int Server_AddOrder_SelMeal::numberOfSections(kova::TableView* tableView)
{
    Q_UNUSED(tableView);
    // The default section is present even if DefItems is empty; the optional one appears only when
    // it has dishes.
    return m_setMeal.OptItems.isEmpty() ? 1 : 2;
}

int Server_AddOrder_SelMeal::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    const int n = int(sectionItems(section).size());
    // Rounds up so that a partly filled last row is counted: 5 dishes need 3 rows at two per row
    // and 2 rows at four. No dishes give 0 rows.
    return (n + m_rowCount - 1) / m_rowCount;
}

QString Server_AddOrder_SelMeal::titleForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    return section == 0 ? QStringLiteral("默认品项") : QStringLiteral("可选品项");
}

int Server_AddOrder_SelMeal::heightForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 30;
}

QWidget* Server_AddOrder_SelMeal::viewForHeaderInSection(kova::TableView* tableView, int section)
{
    auto* header = new QLabel(titleForHeaderInSection(tableView, section));
    header->setObjectName(QStringLiteral("sectionHeader%1").arg(section));
    header->setStyleSheet(QStringLiteral("QLabel{background:#8c2f1b;color:white;font-size:15px;font-weight:bold;"
                                         "padding-left:12px;border-radius:4px;}"));
    return header;
}

int Server_AddOrder_SelMeal::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return m_rowCount == 4 ? 320 : 180;
}

kova::TableViewCell* Server_AddOrder_SelMeal::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_AddOrder_SelMeal_Cell>(
        QString::fromLatin1(Server_AddOrder_SelMeal_Cell::CellIdentifier), [](const QString& id) {
            // The look is set once at creation and stays with the cell when it is reused.
            auto* made = new Server_AddOrder_SelMeal_Cell(id);
            made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
            made->setBackgroundColor(Qt::transparent);
            return made;
        });
    // These are set on every draw, because a reused cell may last have served another row or
    // section.
    cell->setIEditOptFlg(m_setMeal.iEditOptFlg);
    cell->setRow(indexPath.row);
    cell->setSetMealDelegate(this);
    const QList<SetMealItem>& items = sectionItems(indexPath.section);
    // Maps a place in the row to a list position, or null past the end. With four per row, row 1
    // and k 2 give position 6, which is null if there are only 6 dishes. The pointers lead into
    // m_setMeal's own lists, so changing those lists can invalidate them.
    auto at = [&](int k) -> const SetMealItem* {
        const int p = indexPath.row * m_rowCount + k;
        return p < items.size() ? &items.at(p) : nullptr;
    };
    if (m_rowCount == 4)
        cell->refreshNewCell(at(0), at(1), at(2), at(3));
    else
        cell->refreshCell(at(0), at(1));
    return cell;
}
