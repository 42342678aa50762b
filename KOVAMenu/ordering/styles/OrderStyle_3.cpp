#include "ordering/styles/OrderStyle_3.h"
#include "ordering/cells/OrderStyle_3_Cell.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>

OrderStyle_3::OrderStyle_3(QObject* parent) : OrderStyle_Base(parent) {}

void OrderStyle_3::refreshColCount()
{
    m_colCount = kvSystem() ? kvSystem()->r_ColCount() : 4;
    m_itemViewSize = m_colCount == 4 ? QSize(195, 146) : QSize(260, 195);
}

void OrderStyle_3::viewDidLoad()
{
    makeList();
    OrderStyle_Base::viewDidLoad();
    refreshColCount();
    tableViewDetail()->setRowHeight(m_itemViewSize.height() + 10);
    tableViewDetail()->setSeparatorStyle(kova::TableView::SeparatorStyleNone);
    tableViewDetail()->setDataSource(this);
    tableViewDetail()->setTableDelegate(this);
}

void OrderStyle_3::reloadData()
{
    OrderStyle_Base::reloadData();
    tableViewDetail()->reloadData();
}

void OrderStyle_3::refreshData()
{
    OrderStyle_Base::refreshData();
    tableViewDetail()->reloadData();
}

void OrderStyle_3::refreshBtnState(int value)
{
    titleButtons(8, 7, 7);
    OrderStyle_Base::refreshBtnState(value);
}

void OrderStyle_3::showBigImage()
{
    OrderStyle_Base::showBigImage();
    tableViewDetail()->hide();
}

void OrderStyle_3::hideView()
{
    tableViewDetail()->show();
    OrderStyle_Base::hideView();
}

void OrderStyle_3::itemSelected(const QString& code, int row, const QRect& rect, const QPixmap& image)
{
    OrderStyle_Base::itemSelected(code, row, rect, image);
}

int OrderStyle_3::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    const int dishes = countDishes(QStringLiteral("SELECT Count(*) FROM %1  %2 "));
    const int cols = qMax(1, m_colCount);
    m_iItemCount = dishes / cols + (dishes % cols ? 1 : 0);
    imgTip()->setVisible(m_iItemCount <= 0);
    return m_iItemCount;
}

int OrderStyle_3::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return m_itemViewSize.height() + 10;
}

kova::TableViewCell* OrderStyle_3::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<OrderStyle_3_Cell>(OrderStyle_3_Cell::reuseIdentifier(), [this](const QString& id) {
        auto* c = new OrderStyle_3_Cell(id);
        c->delegate = this;
        return c;
    });
    const int r = indexPath.row;
    cell->indexPath = indexPath;
    cell->itemViewSize = m_itemViewSize;
    cell->subViewCount = m_colCount;
    cell->itemOrder = itemOrder();
    cell->row = r;
    if (DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        DBResultSet rs = db->queryData(QStringLiteral("SELECT %1 FROM %2 %3 %4  LIMIT ?,?")
                                           .arg(OrderStyleDish::columns(), viewName(), cWhere(), cOrderByFilter()),
                                       {r * m_colCount, m_colCount});
        cell->refreshCellView(rs);
    }
    return cell;
}
