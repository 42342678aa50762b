/*
 * Fills a class panel from KVB_PadItemClass_Custom: viewDidLoad reads the level-1 classes into
 * m_bigClasArray and then attaches the table, which asks back for its rows. There is one section,
 * and its open flag and row count come from the first level-1 class. Sub-classes are not cached; a
 * drawn cell queries its own by row offset, so the count and the cell query must keep the same
 * filter. Both a tap and the automatic first choice go through chooseClass with m_delegate.
 */
#include "ordering/screens/Server_AddOrder_Pad_Class.h"
#include "ordering/cells/Server_AddOrder_Pad_SmallClassCell.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>

Server_AddOrder_Pad_Class::Server_AddOrder_Pad_Class(QObject* parent) : ClassPanelController(parent) {}

void Server_AddOrder_Pad_Class::loadView()
{
    QWidget* root = makePanelView(QStringLiteral("Server_AddOrder_Pad_Class"), 210, QStringLiteral("ItemClassTable"));
    m_table->setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    setView(root);
}

void Server_AddOrder_Pad_Class::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The panel's own background (the list covers it).
    view()->setStyleSheet(QStringLiteral("#Server_AddOrder_Pad_Class { background: #a82a1e; }"));
    // The classes are read before the table is attached, because the section has 0 rows while
    // m_bigClasArray is empty.
    initBigClasArray();
    attachTable();
}

// Returns the first column of the first result row. No database and no result row both give 0, so
// a caller can't tell them from a real count of zero.
int Server_AddOrder_Pad_Class::countOf(const QString& sql, const QVariantList& args)
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return 0;
    DBResultSet rs = db->queryData(sql, args);
    return rs.next() ? rs.intValue(0) : 0;
}

void Server_AddOrder_Pad_Class::initBigClasArray()
{
    m_bigClasArray.clear();
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return;
    QList<ItemBigClass_Pad> classes = readTopClasses<ItemBigClass_Pad>(
        *db, QStringLiteral("SELECT cItemClasID,cName FROM KVB_PadItemClass_Custom WHERE iLevel=1 ORDER BY cCode"));
    // The loop takes references so that the counts land in the list itself before it is copied to
    // the member. The classes all get the same total: with 3 top classes and 12 sub-classes, each
    // holds 12.
    for (ItemBigClass_Pad& c : classes)
        c.iSmallClassCount = smallClasCount(c.cBigClassID);
    m_bigClasArray = classes;
}

int Server_AddOrder_Pad_Class::smallClasCount(const QString& bigClassID)
{
    Q_UNUSED(bigClassID); // every sub-class is listed under the one section
    return countOf(QStringLiteral("SELECT Count(*) FROM KVB_PadItemClass_Custom WHERE iLevel=2"), {});
}

int Server_AddOrder_Pad_Class::itemCount(const QString& classID)
{
    return countOf(QStringLiteral("SELECT Count(*) FROM KVB_PadItemClass_Custom_Item WHERE cItemClasID=?"), {classID});
}

int Server_AddOrder_Pad_Class::addCount(const QString& classID)
{
    return countOf(QStringLiteral("SELECT Count(*) FROM KVB_SOLDItem WHERE cItemClasID=?"), {classID});
}

int Server_AddOrder_Pad_Class::numberOfSections(kova::TableView* tableView)
{
    Q_UNUSED(tableView);
    return 1;
}

int Server_AddOrder_Pad_Class::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    // Without a top-level class nothing is listed, even if level-2 rows exist. The count is the
    // one taken in initBigClasArray, so sub-classes added later do not change it until that runs
    // again.
    if (section != 0 || m_bigClasArray.isEmpty())
        return 0;
    const ItemBigClass_Pad& first = m_bigClasArray.first();
    return first.bOpen ? first.iSmallClassCount : 0;
}

int Server_AddOrder_Pad_Class::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return Server_AddOrder_Pad_SmallClassCell::kHeight;
}

kova::TableViewCell* Server_AddOrder_Pad_Class::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_AddOrder_Pad_SmallClassCell>(
        Server_AddOrder_Pad_SmallClassCell::reuseIdentifier(),
        [](const QString& id) { return new Server_AddOrder_Pad_SmallClassCell(id); });
    // A reused cell may arrive with its count hidden by a class that had no order lines, so both
    // parts are shown again first.
    cell->lblCount->show();
    cell->imgCount->show();
    bool found = false;
    if (DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        // The row number is the offset: row 3 skips three sub-classes and reads the fourth in
        // cCode order.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT cItemClasID,cCode,cName,iLevel,cPItemClasID FROM KVB_PadItemClass_Custom"
                                                      " WHERE iLevel=2 ORDER BY cCode LIMIT ?,1"),
                                       {indexPath.row});
        if (rs.next()) {
            found = true;
            cell->cItemClasName = rs.stringValue(2);
            cell->lblName->setText(cell->cItemClasName);
            cell->cItemClasID = rs.stringValue(0);
        }
    }
    if (found) {
        const int section = indexPath.section;
        // The section doubles as index into m_bigClasArray; with the single section 0 this is the
        // first class's name.
        cell->cItemBigClasName = section < m_bigClasArray.size() ? m_bigClasArray.at(section).cBigClassName : QString();
        cell->itemCount = itemCount(cell->cItemClasID);
        const int lines = addCount(cell->cItemClasID);
        cell->lblCount->setText(QString::number(lines));
        cell->lblCount->setVisible(lines != 0);
        cell->imgCount->setVisible(lines != 0);
    }
    cell->setChosen(isChosenRow(indexPath));
    // While m_cItemClasID is empty, a drawn cell is passed on just as a tapped one would be. The
    // found test keeps out a cell that got no class from the database.
    if (m_cItemClasID.isEmpty() && found)
        chooseClass(*cell, m_delegate);
    return cell;
}

void Server_AddOrder_Pad_Class::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    chooseRow(indexPath);
    // The cast relies on cellForRowAtIndexPath above making no other cell type. The table may
    // return no cell, in which case only chooseRow and the reload take effect.
    if (auto* cell = static_cast<Server_AddOrder_Pad_SmallClassCell*>(tableView->cellForRowAtIndexPath(indexPath))) {
        cell->setChosen(true);
        chooseClass(*cell, m_delegate);
    }
    tableView->reloadData();
}

// Flips the open flag, and the reload then asks for either 0 rows or the full count. Only the flag
// of section 0 changes what is listed, since the row count reads the first class.
void Server_AddOrder_Pad_Class::bigClassClosed(int section)
{
    if (section < 0 || section >= m_bigClasArray.size())
        return;
    m_bigClasArray[section].bOpen = !m_bigClasArray[section].bOpen;
    m_table->reloadData();
}

// The same flip as in bigClassClosed; in addition the section's stored index paths are dropped
// before the reload.
void Server_AddOrder_Pad_Class::bigClassOpened(int section)
{
    if (section < 0 || section >= m_bigClasArray.size())
        return;
    m_bigClasArray[section].bOpen = !m_bigClasArray[section].bOpen;
    m_bigClasArray[section].indexPaths.clear();
    m_table->reloadData();
}
