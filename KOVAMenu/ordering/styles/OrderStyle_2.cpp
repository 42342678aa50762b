/*
 * Fills a table of picture rows with descriptions, asking the database for one dish at a time by
 * position. Counting and fetching share the base class's view and filter, so a row number stands
 * for the same dish in both. Opening the big picture hides the table and hideView() brings it
 * back, which makes the two a pair that must stay balanced.
 */
#include "ordering/styles/OrderStyle_2.h"
#include "ordering/cells/OrderStyle_2_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>

OrderStyle_2::OrderStyle_2(QObject* parent) : OrderStyle_Base(parent) {}

void OrderStyle_2::viewDidLoad()
{
    makeList();
    OrderStyle_Base::viewDidLoad();
    tableViewDetail()->setRowHeight(OrderStyle_2_Cell::kHeight);
    tableViewDetail()->setDataSource(this);
    tableViewDetail()->setTableDelegate(this);
}

void OrderStyle_2::reloadData()
{
    OrderStyle_Base::reloadData();
    tableViewDetail()->reloadData();
}

void OrderStyle_2::refreshData()
{
    OrderStyle_Base::refreshData();
    tableViewDetail()->reloadData();
}

void OrderStyle_2::refreshBtnState(int value)
{
    titleButtons(16, 26, 5);
    OrderStyle_Base::refreshBtnState(value);
}

void OrderStyle_2::showBigImage()
{
    OrderStyle_Base::showBigImage();
    tableViewDetail()->hide();
}

// Reverses showBigImage(): there the base acts first and the list is hidden last, here the list
// returns first and the base finishes.
void OrderStyle_2::hideView()
{
    tableViewDetail()->show();
    OrderStyle_Base::hideView();
}

int OrderStyle_2::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    const int rows = countDishes(QStringLiteral("SELECT Count(*) FROM %1 %2 "));
    imgTip()->setVisible(rows <= 0);
    return rows;
}

kova::TableViewCell* OrderStyle_2::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // Cells are reused as rows scroll, so the factory runs only when none is free, and it does
    // just the wiring that is the same for all rows.
    auto* cell = tableView->dequeueOrMake<OrderStyle_2_Cell>(OrderStyle_2_Cell::reuseIdentifier(), [this](const QString& id) {
        auto* c = new OrderStyle_2_Cell(id);
        c->delegate = this;
        return c;
    });
    const int i = indexPath.row;
    if (DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        // columns(true) and read(rs, true) go together: the description is the last column
        // selected, and read() fetches it by position.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT %1 FROM %2 %3 %4  LIMIT ?,1")
                                           .arg(OrderStyleDish::columns(true), viewName(), cWhere(), cOrderByFilter()),
                                       {i});
        if (rs.next()) {
            const OrderStyleDish dish = OrderStyleDish::read(rs, true);
            rs.close();
            cell->bSelloutFlg = dish.iSelloutFlg == 1;
            cell->lblCode->setText(dish.cCode);
            // -1 stands for no limit, while a limited dish with a NULL quantity gets 0.
            cell->iLimitCount = dish.iSaleLimitFlg == 1 ? dish.limit() : -1;
            cell->lblName->setText(dish.nameWithMarks());
            cell->lblPrice->setText(dish.priceText());
            // The order book is searched by dish code here, where the text list searches by
            // cItemID. Without an order book the mark stays hidden.
            cell->imgSelected->setVisible(itemOrder() && itemOrder()->existsItemByCode(dish.cCode));
            cell->txtDesp->setText(dish.cDesp);
            cell->refreshView(dish.cCode);
            cell->imgMealSetFlg->setPixmap(dish.iSetMealFlg == 1 ? DishArt::flagPicture(QStringLiteral("ItemFlg/套")) : QPixmap());
        }
    }
    // The index is the zero-based position in the query; the visible number beside it starts at
    // one.
    cell->index = i;
    cell->lblRow->setText(QString::number(i + 1));
    return cell;
}

void OrderStyle_2::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
}
