/*
 * Lists the small classes of one big class and hands the chosen one to the delegate along with the
 * popover container. reloadData() fills m_smallClassAray, from which the table callbacks serve the
 * rows, and touches on a name button or a row go through report(). The delegate and the container
 * have to be set before the first load that finds classes, because its automatic report is not
 * repeated.
 */
#include "customer/panes/ItemClass_SmallClass.h"
#include "customer/cells/ItemClass_Cell.h"
#include "customer/screens/ItemClass_Delegate.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ItemClass_SmallClass::ItemClass_SmallClass(const QString& classTable, bool rowTapReports, QWidget* parent)
    : QWidget(parent), m_classTable(classTable), m_rowTapReports(rowTapReports), m_tabView(new kova::TableView(this)),
      m_kvSystem(KOVASystem::shared())
{
    setObjectName(QStringLiteral("itemClass_SmallClass"));
    m_tabView->setObjectName(QStringLiteral("smallTabView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tabView);
    m_tabView->setRowHeight(ItemClass_Cell::RowHeight);
    m_tabView->setDataSource(this);
    m_tabView->setTableDelegate(this);
}

void ItemClass_SmallClass::reloadData(const QString& bigClassId)
{
    // Cleared before the database check, so without a database the table is redrawn empty instead
    // of showing the previous big class.
    m_smallClassAray.clear();
    DBHelper* db = m_kvSystem ? m_kvSystem->getDataHelper() : nullptr;
    if (db) {
        // SQL cannot bind a table name to a placeholder, so the name is joined into the text while
        // the parent ID is bound.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT cItemClasID, cCode, cName, iLevel, cPItemClasID FROM ") + m_classTable
                                           + QStringLiteral(" WHERE iLevel = 2 AND cPItemClasID = ? ORDER BY cCode"),
                                       {bigClassId});
        while (rs.next()) {
            ItemBigClass c;
            c.cBigClassID = rs.stringValue("cItemClasID");
            c.cBigClassName = rs.stringValue("cName");
            m_smallClassAray << c;
        }
    }
    // Once in the life of the list: the first class loaded is shown without a touch.
    if (m_smallClassID.isEmpty() && !m_smallClassAray.isEmpty()) {
        // Set even without a delegate, which uses up the one automatic report. Later touches leave
        // it as it is.
        m_smallClassID = m_smallClassAray.first().cBigClassID;
        if (m_deletate)
            m_deletate->itemClassSelected(m_smallClassID, m_container);
    }
    m_tabView->reloadData();
}

void ItemClass_SmallClass::report(int row)
{
    // The row comes from a button's tag or from the table, so it is checked against the current
    // list before use.
    if (row < 0 || row >= m_smallClassAray.size() || !m_deletate)
        return;
    m_deletate->itemClassSelected(m_smallClassAray.at(row).cBigClassID, m_container);
}

void ItemClass_SmallClass::selectSmallClass(QAbstractButton* button)
{
    if (button)
        report(button->property("tag").toInt());
}

int ItemClass_SmallClass::numberOfRowsInSection(kova::TableView*, int) { return int(m_smallClassAray.size()); }

kova::TableViewCell* ItemClass_SmallClass::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // The click is connected where the cell is made, so reuse adds no second connection. The
    // handler reads the tag at the time of the click, which gives the row the cell shows then.
    auto* cell = tableView->dequeueOrMake<ItemClass_Cell>(ItemClass_Cell::reuseIdentifier(), [this](const QString& id) {
        auto* c = new ItemClass_Cell(id);
        c->imgMore()->hide();
        QPushButton* button = c->btnClassName();
        connect(button, &QPushButton::clicked, this, [this, button] { selectSmallClass(button); });
        return c;
    });
    if (indexPath.row < m_smallClassAray.size())
        cell->refreshView(m_smallClassAray.at(indexPath.row).cBigClassName, indexPath.row);
    return cell;
}

void ItemClass_SmallClass::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // Done whether or not the touch reports, so no row stays selected.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (m_rowTapReports)
        report(indexPath.row);
}
