/*
 * Fills a two-level table from KVB_ItemClass, with level 1 classes as collapsible sections and
 * their level 2 classes as rows. The sections and their row counts are read once when the view
 * loads, while the text of a row is queried when the table asks for its cell. Opening or closing a
 * header flips a flag in the section array and reloads the table. A chosen row goes to the
 * delegate through chooseClass, which drawing a cell can also trigger.
 */
#include "ordering/screens/Server_AddOrder_Class.h"
#include "ordering/cells/Server_AddOrder_BigClassCell.h"
#include "ordering/cells/Server_AddOrder_SmallClassCell.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

Server_AddOrder_Class::Server_AddOrder_Class(QObject* parent) : ClassPanelController(parent) {}

void Server_AddOrder_Class::loadView()
{
    QWidget* root = makePanelView(QStringLiteral("Server_AddOrder_Class"), 216, QStringLiteral("ItemClassTable"));
    root->setStyleSheet(QStringLiteral("#Server_AddOrder_Class { background: #fbf6ee; }"));
    m_table->setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    m_table->setRowHeight(Server_AddOrder_SmallClassCell::kHeight);
    setView(root);
}

void Server_AddOrder_Class::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The classes are read before the table is attached, so its first question about sections
    // already finds them.
    initBigClasArray();
    attachTable();
}

void Server_AddOrder_Class::initBigClasArray()
{
    // Clearing comes first, so without a database the panel has zero sections instead of old ones.
    m_bigClasArray.clear();
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return;
    QList<ItemBigClass> classes =
        readTopClasses<ItemBigClass>(*db, QStringLiteral("SELECT cItemClasID,cName FROM KVB_ItemClass Where iLevel=1 ORDER BY cCode"));
    for (ItemBigClass& c : classes) {
        // This count uses the same level and parent filter as the row query in
        // cellForRowAtIndexPath. The two must stay alike: a count of 3 gives rows 0, 1 and 2, and
        // each of them is used there as a record offset.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT Count(*)  FROM KVB_ItemClass Where iLevel=2 AND cPItemClasID=?"),
                                       {c.cBigClassID});
        c.iSmallClassCount = rs.next() ? rs.intValue(0) : 0;
    }
    m_bigClasArray = classes;
}

int Server_AddOrder_Class::numberOfSections(kova::TableView* tableView)
{
    Q_UNUSED(tableView);
    return int(m_bigClasArray.size());
}

int Server_AddOrder_Class::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    if (section < 0 || section >= m_bigClasArray.size())
        return 0;
    const ItemBigClass& c = m_bigClasArray.at(section);
    // A closed class answers 0 whatever its count, so no cells are asked for and its small classes
    // stay unqueried.
    return c.bOpen ? c.iSmallClassCount : 0;
}

int Server_AddOrder_Class::heightForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return Server_AddOrder_BigClassCell::kHeight;
}

QWidget* Server_AddOrder_Class::viewForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    if (section < 0 || section >= m_bigClasArray.size())
        return nullptr;
    auto* header = new Server_AddOrder_BigClassCell;
    header->lblBigClassName->setText(m_bigClasArray.at(section).cBigClassName);
    header->delegate = this;
    header->btnDisclosure->setChecked(m_bigClasArray.at(section).bOpen);
    // The header carries its section index because bigClassOpened and bigClassClosed get nothing
    // else to find the class by.
    header->section = section;
    return header;
}

kova::TableViewCell* Server_AddOrder_Class::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_AddOrder_SmallClassCell>(
        Server_AddOrder_SmallClassCell::reuseIdentifier(),
        [](const QString& id) { return new Server_AddOrder_SmallClassCell(id); });
    const ItemBigClass& big = m_bigClasArray.at(indexPath.section);
    if (DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        // The row number is the offset into the classes sorted by cCode: row 2 skips two records
        // and reads the third.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT cItemClasID,cCode,cName,iLevel,cPItemClasID FROM KVB_ItemClass"
                                                      " Where iLevel=2 AND cPItemClasID=? order by cCode LIMIT ?,1"),
                                       {big.cBigClassID, indexPath.row});
        if (rs.next()) {
            cell->cItemClasName = rs.stringValue(2);
            cell->lblName->setText(cell->cItemClasName);
            cell->cItemClasID = rs.stringValue(0);
            cell->cItemBigClasName = big.cBigClassName;
            rs.close();
            DBResultSet count = db->queryData(QStringLiteral("SELECT Count(*)  FROM KVB_Item Where cItemClasID=?"), {cell->cItemClasID});
            cell->itemCount = count.next() ? count.intValue(0) : 0;
        }
    }
    cell->imgSelected->setVisible(isChosenRow(indexPath));
    // Drawing can therefore call the delegate without any tap, as long as no class is chosen yet.
    if (m_cItemClasID.isEmpty() && !cell->cItemClasID.isEmpty())
        chooseClass(*cell, m_delegate);
    return cell;
}

void Server_AddOrder_Class::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    chooseRow(indexPath);
    // The table may have no cell for this path, in which case nothing is reported. The reload
    // afterwards redraws the rows so that the selection mark moves.
    if (auto* cell = static_cast<Server_AddOrder_SmallClassCell*>(tableView->cellForRowAtIndexPath(indexPath)))
        chooseClass(*cell, m_delegate);
    tableView->reloadData();
}

void Server_AddOrder_Class::bigClassOpened(int section)
{
    // Only this section changes, so several can be open together. A closed class with 4 small
    // classes shows 4 rows after the reload, and none after the next flip.
    if (section >= 0 && section < m_bigClasArray.size())
        m_bigClasArray[section].bOpen = !m_bigClasArray[section].bOpen;
    m_table->reloadData();
}

void Server_AddOrder_Class::bigClassClosed(int section)
{
    // Both header calls share one flip, because the state lives in bOpen and not in which call
    // arrives.
    bigClassOpened(section);
}
