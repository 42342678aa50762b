/*
 * Shows two ranking lists in one table, one section for each database view. rankingView maps a
 * section to its view name, and both the row count and the cell content go through it, so they
 * read the same source. Nothing is cached, so a reload queries the database again. A tap hands the
 * dish id kept in the cell to the delegate.
 */
#include "ordering/screens/Server_AddOrder_Rank.h"
#include "ordering/cells/Server_AddOrder_RankCell.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>

namespace {
// The ranking view of a section; empty for any other section.
QString rankingView(int section)
{
    return section == 0 ? QStringLiteral("ItemRanking_WK") : section == 1 ? QStringLiteral("ItemRanking_MM") : QString();
}
}

Server_AddOrder_Rank::Server_AddOrder_Rank(QObject* parent) : TablePanelController(parent) {}

void Server_AddOrder_Rank::loadView()
{
    QWidget* root = makePanelView(QStringLiteral("Server_AddOrder_Rank"), 209, QStringLiteral("tabView"));
    root->setStyleSheet(QStringLiteral("#Server_AddOrder_Rank { background: #fbf6ee; }"));
    m_table->setRowHeight(Server_AddOrder_RankCell::kHeight);
    setView(root);
}

void Server_AddOrder_Rank::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // No background of its own: the panel's shows through.
    m_table->setBackgroundColor(Qt::transparent);
    attachTable();
}

void Server_AddOrder_Rank::btnTypeClicked()
{
    m_table->reloadData();
}

int Server_AddOrder_Rank::numberOfSections(kova::TableView* tableView)
{
    Q_UNUSED(tableView);
    return 2;
}

QString Server_AddOrder_Rank::titleForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    if (section == 0)
        return QStringLiteral("本周排行 TOP 10");
    if (section == 1)
        return QStringLiteral("本月排行 TOP 10");
    return QString();
}

int Server_AddOrder_Rank::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    const QString view = rankingView(section);
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    // An empty view name would leave the statement without a table, so an unknown section ends
    // here with 0 rows.
    if (view.isEmpty() || !db)
        return 0;
    // A table name can't be a bound parameter, so it is inserted as text; it comes only from the
    // literals in rankingView. The count has no upper limit here, which leaves the ten of the
    // header titles to the views.
    DBResultSet rs = db->queryData(QStringLiteral("SELECT COUNT(*) FROM %1").arg(view));
    return rs.next() ? rs.intValue(0) : 0;
}

kova::TableViewCell* Server_AddOrder_Rank::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_AddOrder_RankCell>(
        Server_AddOrder_RankCell::reuseIdentifier(), [](const QString& id) { return new Server_AddOrder_RankCell(id); });
    // The rank is the row's position and starts again at 1 in each section.
    cell->lblRow->setText(QString::number(indexPath.row + 1));
    const QString view = rankingView(indexPath.section);
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!view.isEmpty() && db) {
        // The query adds no order of its own and relies on the view's. Row 4 skips four entries
        // and reads the fifth, shown as rank 5.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT * FROM %1 LIMIT ?,1").arg(view), {indexPath.row});
        if (rs.next()) {
            cell->cItemID = rs.stringValue(QStringLiteral("cItemID"));
            cell->lblName->setText(rs.stringValue(QStringLiteral("cName")));
            cell->lblCount->setText(rs.stringValue(QStringLiteral("mAllCount")));
        }
    }
    return cell;
}

void Server_AddOrder_Rank::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = static_cast<Server_AddOrder_RankCell*>(tableView->cellForRowAtIndexPath(indexPath));
    if (cell && m_delegate)
        m_delegate->itemRank(cell->cItemID);
}
