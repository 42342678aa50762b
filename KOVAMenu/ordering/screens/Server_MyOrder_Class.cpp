/*
 * Lists the classes found in one order and turns the chosen row into a filter for the delegate.
 * The owner sets the delegate and the order number, then calls reloadTableView, which fills
 * m_clasDic and redraws. The map's sorted keys give rows 1 and up, while row 0 stands for all
 * classes. m_rowIndex holds the choice, which both the first drawing and a tap pass on through
 * report.
 */
#include "ordering/screens/Server_MyOrder_Class.h"
#include "ordering/cells/Server_MyOrder_Class_Cell.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui_Server_MyOrder_Class.h"
#include <QLabel>

Server_MyOrder_Class::Server_MyOrder_Class(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_MyOrder_Class"));
}

Server_MyOrder_Class::~Server_MyOrder_Class() = default;

void Server_MyOrder_Class::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::Server_MyOrder_Class>();
    ui->setupUi(view);
    ui->clasTableView->setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    ui->clasTableView->setRowHeight(Server_MyOrder_Class_Cell::RowHeight);
}

kova::TableView* Server_MyOrder_Class::clasTableView() const { return ui ? ui->clasTableView : nullptr; }

DBHelper* Server_MyOrder_Class::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

void Server_MyOrder_Class::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ui->clasTableView->setDataSource(this);
    ui->clasTableView->setTableDelegate(this);
}

// The map is refilled before the table reloads, because the row count and the cells are taken from
// it.
void Server_MyOrder_Class::reloadTableView()
{
    refreshClassCount();
    if (ui)
        ui->clasTableView->reloadData();
}

void Server_MyOrder_Class::refreshClassCount()
{
    m_clasDic.clear();
    DBHelper* helper = db();
    if (!helper)
        return;
    // Grouping gives one row per class id. IFNULL keeps lines whose flag is NULL, since NULL <> 2
    // is not true in SQL and would drop them.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cItemClasID, cItemClasName FROM KVB_SOLDItem WHERE cOrderNO = ? "
                                                      "AND IFNULL(iSetMealFlg, 0) <> 2 GROUP BY cItemClasID"),
                                       {m_cOrderNO});
    while (rs.next())
        m_clasDic.insert(rs.stringValue(0), rs.stringValue(1));
}

// With the ids "01" and "02", row 2 gives the filter of "02", while row 0 and an out-of-range row
// 3 give the filter for all classes.
MyOrderClassFilter Server_MyOrder_Class::filterOfRow(int row) const
{
    const QList<QString> ids = m_clasDic.keys();
    if (row < 1 || row > ids.size())
        return MyOrderClassFilter::all();
    return MyOrderClassFilter::ofClass(ids.at(row - 1));
}

void Server_MyOrder_Class::report(int row)
{
    if (m_delegate)
        m_delegate->refreshClass(filterOfRow(row));
}

// One extra row holds the all-classes entry. An empty order has no rows at all, so nothing is
// drawn and no first choice is reported.
int Server_MyOrder_Class::numberOfRowsInSection(kova::TableView*, int)
{
    return m_clasDic.isEmpty() ? 0 : int(m_clasDic.size()) + 1;
}

int Server_MyOrder_Class::heightForRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return Server_MyOrder_Class_Cell::RowHeight; }

kova::TableViewCell* Server_MyOrder_Class::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_MyOrder_Class_Cell>(QString::fromLatin1(Server_MyOrder_Class_Cell::Identifier),
                                                                     [](const QString& id) { return new Server_MyOrder_Class_Cell(id); });
    const int row = indexPath.row;
    if (row == 0) {
        cell->lblName()->setText(QString::fromUtf8(AllClasses));
        // A reused cell may still carry the counts of a class, so they are cleared.
        cell->setInfo(QString());
        if (m_rowIndex == -1) {
            // The index leaves -1 before the report, so a redraw caused by the delegate does not
            // report again.
            m_rowIndex = 0;
            report(0);
        }
    } else {
        const QList<QString> ids = m_clasDic.keys();
        if (row <= ids.size()) {
            const QString id = ids.at(row - 1);
            cell->lblName()->setText(m_clasDic.value(id));
            if (DBHelper* helper = db()) {
                // Lines sharing a dish code count as one kind while their quantities add up: code
                // A with 1 and 2 and code B with 1.5 read as 2 kinds and 4.50 portions.
                DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(DISTINCT cCode), IFNULL(SUM(mQty), 0) FROM KVB_SOLDItem "
                                                                  "WHERE cItemClasID = ? AND cOrderNO = ?"),
                                                   {id, m_cOrderNO});
                if (rs.next())
                    cell->setInfo(QString::asprintf(" %d 种 , %.2f 份 ", rs.intValue(0), rs.doubleValue(1)));
            }
        }
    }
    cell->setChosen(row == m_rowIndex);
    return cell;
}

// The choice is stored before the reload so that the mark moves to the tapped row.
void Server_MyOrder_Class::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    m_rowIndex = indexPath.row;
    report(m_rowIndex);
    tableView->reloadData();
}
