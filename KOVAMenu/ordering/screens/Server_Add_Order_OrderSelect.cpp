/*
 * Fills a pop-up list from KVB_Order and hands the tapped order number to an OrderSelectDelegate.
 * The table asks this object for the row count and then for each cell, and both answers come
 * straight from the database, so no list of orders is kept here. The order number travels in the
 * cell itself: cellForRowAtIndexPath() stores it and didSelectRowAtIndexPath() reads it back. The
 * delegate has to be set before a tap can have an effect.
 */
#include "ordering/screens/Server_Add_Order_OrderSelect.h"
#include "ordering/cells/Server_Add_Order_OrderSelect_Cell.h"
#include "ordering/screens/OrderSelectDelegate.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui_Server_Add_Order_OrderSelect.h"
#include <QLabel>

Server_Add_Order_OrderSelect::Server_Add_Order_OrderSelect(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_Add_Order_OrderSelect"));
}

Server_Add_Order_OrderSelect::~Server_Add_Order_OrderSelect() = default;

void Server_Add_Order_OrderSelect::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::Server_Add_Order_OrderSelect>();
    ui->setupUi(view);
    ui->tabOrderList->setDataSource(this);
    ui->tabOrderList->setTableDelegate(this);
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
}

bool Server_Add_Order_OrderSelect::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

void Server_Add_Order_OrderSelect::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ui->tabOrderList->reloadData();
}

kova::TableView* Server_Add_Order_OrderSelect::tabOrderList() const { return ui ? ui->tabOrderList : nullptr; }

// Null when there is no system object; the callers then show no rows or leave the cell blank.
DBHelper* Server_Add_Order_OrderSelect::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

int Server_Add_Order_OrderSelect::numberOfRowsInSection(kova::TableView*, int)
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_Order"));
    return rs.next() ? rs.intValue(0) : 0;
}

kova::TableViewCell* Server_Add_Order_OrderSelect::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_Add_Order_OrderSelect_Cell>(
        QString::fromLatin1(Server_Add_Order_OrderSelect_Cell::Identifier), [](const QString& id) {
            auto* made = new Server_Add_Order_OrderSelect_Cell(id);
            // Set in the factory, so it is done once when a cell is made and not again on each
            // reuse.
            made->setSelectionStyle(kova::TableViewCell::SelectionStyleGray);
            return made;
        });
    // Cleared first, since a reused cell may hold the number of another order, and that number is
    // what a tap would report.
    cell->setCOrderNO(QString());
    cell->lblOrderNO()->clear();
    cell->lblPointName()->clear();
    if (DBHelper* helper = db()) {
        // LIMIT takes the offset first and the row count second, so row 0 reads the first order
        // and row 4 the fifth.
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cOrderNO, cPointName FROM KVB_Order LIMIT ?, 1"), {indexPath.row});
        if (rs.next()) {
            cell->setCOrderNO(rs.stringValue(0));
            cell->lblOrderNO()->setText(rs.stringValue(0));
            cell->lblPointName()->setText(rs.stringValue(1));
        }
    }
    // Rows count from 0 but are shown from 1, so row 0 is labelled 1.
    cell->lblRow()->setText(QString::number(indexPath.row + 1));
    return cell;
}

int Server_Add_Order_OrderSelect::heightForRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return 48; }

void Server_Add_Order_OrderSelect::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = dynamic_cast<Server_Add_Order_OrderSelect_Cell*>(tableView->cellForRowAtIndexPath(indexPath));
    OrderSelectDelegate* delegate = m_delegate;
    // Without a delegate the tap is ignored and the list stays open.
    if (!cell || !delegate)
        return;
    // The number is copied, and the delegate pointer held in a local, before the dismissal, so the
    // last call needs neither the cell nor this object. Dismissing first also lets the delegate
    // act once the list has been told to close.
    const QString orderNO = cell->cOrderNO();
    dismissViewControllerAnimated(false);
    delegate->orderSelected(orderNO);
}
