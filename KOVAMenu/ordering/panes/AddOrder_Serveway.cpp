/*
 * Lists the serve ways straight from KVB_ServeWay and holds one chosen code plus the whole-order
 * switch in memory. refreshView loads the line's stored choice, a tap on a row replaces it, and
 * each reload redraws the ticks by comparing row codes with m_cCode. The button and m_bInAllOrder
 * are kept in step from both sides: a click sets the field, and btnAllClicked sets the button.
 */
#include "ordering/panes/AddOrder_Serveway.h"
#include "ordering/cells/AddOrder_Serveway_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "system/DBHelper.h"
#include "ui_AddOrder_Serveway.h"
#include <QLabel>
#include <QPushButton>

AddOrder_Serveway::AddOrder_Serveway(QWidget* parent) : AddOrder_Info_Base(parent) {}

AddOrder_Serveway::~AddOrder_Serveway() = default;

void AddOrder_Serveway::setupLayout()
{
    ui = std::make_unique<Ui::AddOrder_Serveway>();
    ui->setupUi(this);
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
    // A tap flips the checkable button itself; the pane takes its new state.
    connect(ui->btnAll, &QPushButton::clicked, this, [this](bool checked) { m_bInAllOrder = checked; });
}

// Null until setupLayout has built the ui, as is btnAll.
kova::TableView* AddOrder_Serveway::tabView() const { return ui ? ui->tabView : nullptr; }
QPushButton* AddOrder_Serveway::btnAll() const { return ui ? ui->btnAll : nullptr; }

void AddOrder_Serveway::refreshView()
{
    // The switch starts off at each refresh. setChecked does not emit clicked, so the field is
    // reset separately.
    m_bInAllOrder = false;
    if (ui)
        ui->btnAll->setChecked(false);
    const auto stored = storedDetails(int(ItemOrder::DetailServeWay));
    if (!stored.isEmpty())
        m_cCode = stored.first().first;
    if (ui)
        ui->tabView->reloadData();
}

int AddOrder_Serveway::numberOfRowsInSection(kova::TableView*, int)
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_ServeWay"));
    return rs.next() ? rs.intValue(0) : 0;
}

kova::TableViewCell* AddOrder_Serveway::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<AddOrder_Serveway_Cell>(QString::fromLatin1(AddOrder_Serveway_Cell::Identifier), [](const QString& id) {
        auto* made = new AddOrder_Serveway_Cell(id);
        made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        return made;
    });
    DBHelper* helper = db();
    if (!helper)
        return cell;
    // Each row runs its own query, so the fixed order by cCode is what ties a row number to a
    // serve way: row 2 skips two and reads the third.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cName, cCode FROM KVB_ServeWay ORDER BY cCode LIMIT 1 OFFSET ?"),
                                       {indexPath.row});
    if (!rs.next())
        return cell;
    cell->lblName()->setText(rs.stringValue(0));
    cell->setCCode(rs.stringValue(1));
    // The empty check keeps a row with an empty code from looking chosen while nothing is chosen.
    cell->btnSelect()->setChecked(!m_cCode.isEmpty() && cell->cCode() == m_cCode);
    return cell;
}

void AddOrder_Serveway::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // The code comes from the cell that cellForRowAtIndexPath filled, so a row without a cell
    // changes nothing.
    auto* cell = static_cast<AddOrder_Serveway_Cell*>(tableView->cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    m_cCode = cell->cCode();
    // Redraws all rows, which also takes the tick off the one chosen before.
    tableView->reloadData();
}

void AddOrder_Serveway::btnAllClicked()
{
    m_bInAllOrder = !m_bInAllOrder;
    if (ui)
        ui->btnAll->setChecked(m_bInAllOrder);
}
