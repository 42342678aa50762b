/*
 * Shows either tables or areas in one list view, as m_showModeType decides. A state tab sets
 * m_stateFilter and a tapped area sets m_areaFilter; both changes end in reloadList, which
 * recounts before the view reloads. Rows are fetched by their index, so the count and the row
 * queries have to use the same conditions. A tapped table goes to the delegate, while a tapped
 * area flips the list back to tables.
 */
#include "tables/screens/TableSelector.h"
#include "tables/cells/TableSelectorCell.h"
#include "tables/models/TableList.h"
#include "tables/screens/TableSelectorDelegate.h"
#include "ui_TableSelector.h"
#include "platform/ImageButton.h"
#include "platform/ViewTransition.h"
#include "system/KOVASystem.h"
#include <QLabel>

namespace {
// Shared by the area count and both area row queries; with differing conditions the count would
// not match the rows that an index can reach.
const QString kAreaRows = QStringLiteral("iType = 2 or iType = 3");
const QString kSimpleIdentifier = QStringLiteral("SimpleTableIdentifier");
} // namespace

TableSelector::TableSelector(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::TableSelector>()) {}

// Needs the complete Ui::TableSelector from the include above in order to delete it.
TableSelector::~TableSelector() = default;

void TableSelector::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnBarArea, &QPushButton::clicked, this, [this] { btnBarAreaClicked(); });
}

kova::TableView* TableSelector::tabView() const { return ui->tabView; }
kova::TabBar* TableSelector::tabBar() const { return ui->tabBar; }
QPushButton* TableSelector::btnBarArea() const { return ui->btnBarArea; }
QLabel* TableSelector::lblAreaName() const { return ui->lblAreaName; }

bool TableSelector::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

// Null without a system object. The area queries and refreshRowCount test for that, while the
// TableList calls for badges and rows are handed the pointer as it is.
DBHelper* TableSelector::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

void TableSelector::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setContentSizeForViewInPopover(ContentSize);
    // Mode and filters are set before the data source is attached and the rows are counted,
    // because the answers given to the view depend on them.
    m_showModeType = ShowTables;
    m_areaFilter = TableCondition::all();
    m_stateFilter = TableCondition::all();
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
    ui->tabView->setRowHeight(TableSelectorCell::Height);
    ui->tabBar->setDelegate(this);
    ui->tabBar->setSelectedItem(ui->tabBar->itemAt(0));
    TableList::setStatePictures(ui->tabBar);
    refreshRowCount();
}

int TableSelector::stateCount(const TableCondition& state)
{
    return TableList::count(db(), m_areaFilter, state);
}

void TableSelector::refreshRowCount()
{
    // Stays zero when there is no database, so the list is empty instead of keeping an old count.
    m_rowCount = 0;
    if (DBHelper* helper = db()) {
        if (m_showModeType == ShowTables) {
            m_rowCount = stateCount(m_stateFilter);
        } else {
            DBResultSet rs = helper->queryData(QStringLiteral("SELECT Count(*) FROM Filter WHERE ") + kAreaRows);
            m_rowCount = rs.next() ? rs.intValue(0) : 0;
        }
    }
    refreshBadgeValue();
}

void TableSelector::refreshBadgeValue()
{
    // Passes the area filter but not the chosen state, so the badges do not depend on which tab is
    // selected.
    TableList::showStateBadges(ui->tabBar, db(), m_areaFilter);
}

void TableSelector::reloadList()
{
    // The count comes first: numberOfRowsInSection answers from m_rowCount, and a reload before it
    // would work with the old number.
    refreshRowCount();
    ui->tabView->reloadData();
}

void TableSelector::chooseState(int tag)
{
    // Leaves the area filter alone, so the two combine. A state chosen while areas are listed is
    // kept and takes effect once the tables return.
    m_stateFilter = TableList::stateFilter(tag);
    reloadList();
}

void TableSelector::tabBarDidSelectItem(kova::TabBar* tabBar, kova::TabBarItem* item)
{
    Q_UNUSED(tabBar);
    if (item)
        chooseState(item->tag());
}

void TableSelector::btnBarTableStateClicked(int tag) { chooseState(tag); }

void TableSelector::btnBarAreaClicked()
{
    // Settled before the animation and captured by value. The button names the list it leads to,
    // so it is set to 餐台 when the areas appear.
    const bool toAreas = m_showModeType == ShowTables;
    kova::transitionView(ui->tabView, toAreas ? kova::TransitionType::FlipFromLeft : kova::TransitionType::FlipFromRight,
                         FlipMs, [this, toAreas] {
                             ui->btnBarArea->setText(toAreas ? QStringLiteral("餐台") : QStringLiteral("消费区域"));
                             // Has to precede reloadList, as refreshRowCount picks its query by
                             // the mode.
                             m_showModeType = toAreas ? ShowAreas : ShowTables;
                             reloadList();
                         });
}

int TableSelector::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_rowCount;
}

int TableSelector::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return m_showModeType == ShowTables ? TableSelectorCell::Height : 44;
}

kova::TableViewCell* TableSelector::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    DBHelper* helper = db();
    if (m_showModeType == ShowAreas) {
        auto* cell = tableView->dequeueOrMake<kova::TableViewCell>(kSimpleIdentifier, [](const QString& id) {
            return new kova::TableViewCell(kova::TableViewCell::StyleDefault, id);
        });
        if (helper) {
            // LIMIT ?, 1 skips as many records as the row index and takes one, so row 4 reads the
            // fifth area.
            DBResultSet rs = helper->queryData(QStringLiteral("SELECT cName, cWhere FROM Filter WHERE ") + kAreaRows
                                                   + QStringLiteral(" LIMIT ?, 1"),
                                               {indexPath.row});
            if (rs.next())
                cell->textLabel()->setText(rs.stringValue(QStringLiteral("cName")));
        }
        return cell;
    }
    auto* cell = tableView->dequeueOrMake<TableSelectorCell>(QString::fromLatin1(TableSelectorCell::Identifier),
                                                             [](const QString& id) { return new TableSelectorCell(id); });
    const std::optional<TableList::Row> table = TableList::rowAt(helper, m_areaFilter, m_stateFilter, indexPath.row);
    if (!table)
        return cell;
    const bool showCode = kvSystem() && kvSystem()->r_ShowPointCode();
    // With code 12 and name Hall the cell shows 12-Hall, or just Hall when codes are switched off.
    cell->textLabel()->setText(showCode ? table->code + QStringLiteral("-") + table->name : table->name);
    cell->lblAreaName()->setText(table->areaName);
    // Kept on the cell so that didSelectRowAtIndexPath can report the table straight from it.
    cell->cPointCode = table->code;
    cell->cPointName = table->name;
    TableList::showState(cell->btnState(), table->state);
    return cell;
}

void TableSelector::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (m_showModeType == ShowTables) {
        auto* cell = qobject_cast<TableSelectorCell*>(tableView->cellForRowAtIndexPath(indexPath));
        // The cast gives null if there is no cell at that place or it is of another type, and the
        // tap is then ignored.
        if (!cell)
            return;
        kova::transitionView(cell, kova::TransitionType::FlipFromLeft, FlipMs, {});
        if (m_delegate)
            m_delegate->SelectTable(cell->cPointCode, cell->cPointName);
        return;
    }
    DBHelper* helper = db();
    if (!helper)
        return;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cName, cWhere FROM Filter WHERE ") + kAreaRows
                                           + QStringLiteral(" LIMIT ?, 1"),
                                       {indexPath.row});
    // If the area record is gone, filter and label keep their values, but the list still flips
    // back to tables.
    if (rs.next()) {
        m_areaFilter = TableCondition::serverWhere(rs.stringValue(QStringLiteral("cWhere")));
        ui->lblAreaName->setText(rs.stringValue(QStringLiteral("cName")));
    }
    // Closed before the flip, whose callback queries the database again through reloadList.
    rs.close();
    kova::transitionView(ui->tabView, kova::TransitionType::FlipFromRight, FlipMs, [this] {
        ui->btnBarArea->setText(QStringLiteral("消费区域"));
        m_showModeType = ShowTables;
        reloadList();
    });
}
