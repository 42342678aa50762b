/*
 * Feeds a table straight from the dish view, holding no dish list of its own. The row count comes
 * from a count query, and each row is fetched by its position when the table asks for it.
 * Reloading or refreshing lets the base class act first and then makes the table ask again, so new
 * rows follow the base's current filter and order.
 */
#include "ordering/styles/OrderStyle_1.h"
#include "ordering/cells/OrderStyle_1_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

OrderStyle_1::OrderStyle_1(QObject* parent) : OrderStyle_Base(parent) {}

void OrderStyle_1::viewDidLoad()
{
    makeList();
    OrderStyle_Base::viewDidLoad();
    tableViewDetail()->setRowHeight(OrderStyle_1_Cell::kHeight);
    tableViewDetail()->setDataSource(this);
    tableViewDetail()->setTableDelegate(this);
}

void OrderStyle_1::reloadData()
{
    OrderStyle_Base::reloadData();
    tableViewDetail()->reloadData();
}

void OrderStyle_1::refreshData()
{
    OrderStyle_Base::refreshData();
    tableViewDetail()->reloadData();
}

void OrderStyle_1::refreshBtnState(int value)
{
    titleButtons(9, 32, 26);
    OrderStyle_Base::refreshBtnState(value);
}

int OrderStyle_1::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    const int rows = countDishes(QStringLiteral("SELECT Count(*) FROM %1  %2 "));
    // The tip shows whenever there are no rows; testing for <= 0 also covers a negative count.
    imgTip()->setVisible(rows <= 0);
    return rows;
}

kova::TableViewCell* OrderStyle_1::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // The delegate is set only when a cell is made, since a reused cell keeps it. Contents differ
    // per row and are filled in below.
    auto* cell = tableView->dequeueOrMake<OrderStyle_1_Cell>(OrderStyle_1_Cell::reuseIdentifier(), [this](const QString& id) {
        auto* c = new OrderStyle_1_Cell(id);
        c->delegate = this;
        return c;
    });
    const int i = indexPath.row;
    if (DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        // The row number is bound as the offset: row 4 skips four dishes and returns the fifth.
        // The filter must match the one used for counting, or positions and count drift apart.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT %1 FROM %2 %3 %4  LIMIT ?,1")
                                           .arg(OrderStyleDish::columns(), viewName(), cWhere(), cOrderByFilter()),
                                       {i});
        if (rs.next()) {
            const OrderStyleDish dish = OrderStyleDish::read(rs);
            // The dish holds its own copies, so the query can be closed before the order book is
            // consulted.
            rs.close();
            cell->cItemCode = dish.cCode;
            cell->iSetMealFlg = dish.iSetMealFlg;
            cell->lblCode->setText(dish.cCode);
            cell->lblName->setText(dish.nameWithMarks());
            cell->lblPrice->setText(dish.priceText());
            // The empty pixmap clears a mark that a reused cell may carry from another dish.
            cell->imgMealSetFlg->setPixmap(dish.iSetMealFlg == 1 ? DishArt::flagPicture(QStringLiteral("ItemFlg/套")) : QPixmap());
            cell->btnItemCheck->setChecked(itemOrder() && itemOrder()->existsItemByID(dish.cItemID));
        }
    }
    cell->index = i;
    cell->lblRow->setText(QString::number(i + 1));
    return cell;
}

void OrderStyle_1::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // A tap on the row itself does nothing; the check button picks.
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
}
