/*
 * Lays dishes out as table rows of m_colCount tiles, with the style itself as data source and
 * delegate of the detail table. The row count comes from a count over the dishes; a row's own
 * dishes are queried later, when gridCell() fills that row. Both steps depend on m_colCount, and
 * the row height on m_itemViewSize, so refreshColCount() has to run before the table is asked for
 * anything.
 */
#include "ordering/styles/OrderStyle_Grid.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/KOVASystem.h"
#include <QLabel>

OrderStyle_Grid::OrderStyle_Grid(int colCount, QObject* parent) : OrderStyle_Base(parent), m_colCount(colCount) {}

void OrderStyle_Grid::viewDidLoad()
{
    makeList();
    OrderStyle_Base::viewDidLoad();
    // Sets m_itemViewSize, which the next line turns into the row height; the data source follows
    // last, so the table finds the column count and tile size in place.
    refreshColCount();
    tableViewDetail()->setRowHeight(m_itemViewSize.height() + 10);
    tableViewDetail()->setSeparatorStyle(kova::TableView::SeparatorStyleNone);
    tableViewDetail()->setDataSource(this);
    tableViewDetail()->setTableDelegate(this);
}

void OrderStyle_Grid::reloadData()
{
    OrderStyle_Base::reloadData();
    tableViewDetail()->reloadData();
}

void OrderStyle_Grid::refreshData()
{
    OrderStyle_Base::refreshData();
    tableViewDetail()->reloadData();
}

void OrderStyle_Grid::refreshBtnState(int value)
{
    titleButtons(8, 7, 7);
    OrderStyle_Base::refreshBtnState(value);
}

void OrderStyle_Grid::showBigImage()
{
    OrderStyle_Base::showBigImage();
    tableViewDetail()->hide();
}

// Mirrors showBigImage(): the table comes back first, then the base does its part.
void OrderStyle_Grid::hideView()
{
    tableViewDetail()->show();
    OrderStyle_Base::hideView();
}

void OrderStyle_Grid::itemSelected(const QString& code, int row, const QRect& rect, const QPixmap& image)
{
    OrderStyle_Base::itemSelected(code, row, rect, image);
}

int OrderStyle_Grid::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    const int dishes = countDishes(QStringLiteral("SELECT Count(*) FROM %1  %2 "));
    // Keeps the division below from dividing by zero.
    const int cols = qMax(1, m_colCount);
    // Rounds up so a partly filled last row still counts: 10 dishes in 4 columns give 2 full rows
    // plus 1. m_iItemCount thus holds grid rows, not dishes.
    m_iItemCount = dishes / cols + (dishes % cols ? 1 : 0);
    imgTip()->setVisible(m_iItemCount <= 0);
    return m_iItemCount;
}

int OrderStyle_Grid::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    // Must match the row height set in viewDidLoad(): the tile plus a gap of 10.
    return m_itemViewSize.height() + 10;
}

std::optional<DBResultSet> OrderStyle_Grid::rowDishes(int row) const
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return std::nullopt;
    // The bound values are offset, then count: row 2 with 4 columns skips 8 dishes and reads up to
    // 4, and the last row may return fewer. Passing the four texts to one arg() call keeps a
    // percent sign inside the filter from being taken for a placeholder.
    return db->queryData(QStringLiteral("SELECT %1 FROM %2 %3 %4  LIMIT ?,?")
                             .arg(OrderStyleDish::columns(), viewName(), cWhere(), cOrderByFilter()),
                         {row * m_colCount, m_colCount});
}
