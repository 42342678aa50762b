/*
 * Lists the SetMeal_Rep rows of one component and lets a tap switch its dish. The shared state is
 * m_cItemCode: fillRow compares it with a row's code to set the mark, and didSelectRowAtIndexPath
 * reads the mark back to choose between replacing and cancelling. It then updates m_cItemCode,
 * tells the delegate and reloads, so that the mark moves. Two cell classes exist for the two
 * layouts, and one template fills both.
 */
#include "ordering/screens/Server_AddOrder_SelMeal_Replace.h"
#include "ordering/cells/Server_AddOrder_New_Replace_Cell.h"
#include "ordering/cells/Server_AddOrder_SelMeal_Cell.h"
#include "ordering/cells/Server_AddOrder_SelMeal_Replace_Cell.h"
#include "ordering/models/SetMealDelegate.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui_Server_AddOrder_SelMeal_Replace.h"
#include <QLabel>
#include <type_traits>

namespace {

const char* const kCellIdentifier = "SelMeal_CellIdentifier";

} // namespace

Server_AddOrder_SelMeal_Replace::Server_AddOrder_SelMeal_Replace(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::Server_AddOrder_SelMeal_Replace>())
{
}

Server_AddOrder_SelMeal_Replace::~Server_AddOrder_SelMeal_Replace() = default;

void Server_AddOrder_SelMeal_Replace::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    ui->tableView->setSeparatorStyle(kova::TableView::SeparatorStyleSingleLine);
    ui->tableView->setBackgroundColor(QColor(0xfb, 0xf8, 0xf2));
}

kova::TableView* Server_AddOrder_SelMeal_Replace::tableView() const { return ui->tableView; }

void Server_AddOrder_SelMeal_Replace::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Set before the table is connected and nowhere else. Both cell classes share one reuse
    // identifier, so changing this flag later could hand out a cell of the wrong class.
    m_fourViews = kvSystem() && kvSystem()->r_OrderStyle() == 4;
    ui->tableView->setDataSource(this);
    ui->tableView->setTableDelegate(this);
    ui->tableView->reloadData();
}

bool Server_AddOrder_SelMeal_Replace::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return isLandscape(orientation);
}

int Server_AddOrder_SelMeal_Replace::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // The caller supplies this count, and it should match the SetMeal_Rep rows of the component.
    // For a row beyond them fillRow returns early and leaves the cell as it came.
    return m_iRepCount;
}

int Server_AddOrder_SelMeal_Replace::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return m_fourViews ? Server_AddOrder_New_Replace_Cell::RowHeight : Server_AddOrder_SelMeal_Replace_Cell::RowHeight;
}

kova::TableViewCell* Server_AddOrder_SelMeal_Replace::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // Returns the base type, so the callers cast back; that holds because each passes in a cell it
    // has just created.
    auto prepare = [](kova::TableViewCell* cell) {
        cell->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        cell->setBackgroundColor(Qt::transparent);
        return cell;
    };
    if (m_fourViews) {
        auto* cell = tableView->dequeueOrMake<Server_AddOrder_New_Replace_Cell>(kCellIdentifier, [&](const QString& id) {
            return static_cast<Server_AddOrder_New_Replace_Cell*>(prepare(new Server_AddOrder_New_Replace_Cell(id)));
        });
        fillRow(cell, indexPath.row);
        return cell;
    }
    auto* cell = tableView->dequeueOrMake<Server_AddOrder_SelMeal_Replace_Cell>(kCellIdentifier, [&](const QString& id) {
        return static_cast<Server_AddOrder_SelMeal_Replace_Cell*>(prepare(new Server_AddOrder_SelMeal_Replace_Cell(id)));
    });
    fillRow(cell, indexPath.row);
    return cell;
}

// Works with any cell class that offers the same setters and labels. It is defined here because
// only this file instantiates it.
template <class Cell>
void Server_AddOrder_SelMeal_Replace::fillRow(Cell* cell, int row)
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return;
    // The row number is the offset into the component's replacements, so row 0 reads the first.
    // The query sets no order of its own.
    DBResultSet rep = db->queryData(QStringLiteral("SELECT * FROM SetMeal_Rep WHERE  cSetMealDTID=? LIMIT ?,1"), {m_cSetMealDTID, row});
    if (!rep.next())
        return;
    const QString code = rep.stringValue(QStringLiteral("cCode"));
    cell->setCItemCode(code);
    // A row is marked only if its dish fills the component and differs from the component's own
    // dish. With own dish A replaced by B, row B is marked; once A is back, no row is, even if A
    // is in the list.
    const bool current = code == m_cItemCode && m_cItemCode != m_cRepItemCode;
    cell->markView()->setVisible(current);
    // The picture call is compiled only for this cell class, so the other one needs no imgItem.
    if constexpr (std::is_same_v<Cell, Server_AddOrder_SelMeal_Replace_Cell>)
        Server_AddOrder_SelMeal_Cell::setDishPicture(cell->imgItem(), code);

    // Serves both result sets, as the replacement and the default row are read through the same
    // column names.
    auto show = [cell](const DBResultSet& dish, const QString& name, bool red) {
        const QString unit = dish.stringValue(QStringLiteral("cUnitName"));
        using Row = Server_AddOrder_SelMeal_Cell;
        cell->lblName()->setText(name);
        Row::setNameColour(cell->lblName(), red);
        cell->lblPrice()->setText(Row::priceText(dish.doubleValue(QStringLiteral("mStdPr")), unit));
        cell->lblOptionAddPro()->setText(Row::priceText(dish.doubleValue(QStringLiteral("mOptionAddPr")), unit));
        cell->lblCount()->setText(QString::asprintf("%.0f ", dish.doubleValue(QStringLiteral("mQty"))) + unit);
    };
    if (!current) {
        show(rep, rep.stringValue(QStringLiteral("cName")), false);
        return;
    }
    // The current replacement's row leads back to the component's own dish.
    rep.close();
    // Only the displayed text switches to the own dish. The cell's item code remains that of the
    // replacement, which is why a tap goes by the mark and not by the code.
    DBResultSet def = db->queryData(QStringLiteral("SELECT * FROM SetMeal_Def  WHERE cSetMealDTID=?"), {m_cSetMealDTID});
    if (def.next())
        show(def, def.stringValue(QStringLiteral("cName")) + QStringLiteral("[原始]"), true);
}

void Server_AddOrder_SelMeal_Replace::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    kova::TableViewCell* row = tableView->cellForRowAtIndexPath(indexPath);
    QString code;
    bool marked = false;
    // The cell class tells which layout is in use. A null row fails both casts and ends in the
    // return below.
    if (auto* two = qobject_cast<Server_AddOrder_SelMeal_Replace_Cell*>(row)) {
        code = two->cItemCode();
        // isHidden reflects the flag set on the mark itself, whereas isVisible would also be false
        // while a parent widget is not shown.
        marked = !two->markView()->isHidden();
    } else if (auto* four = qobject_cast<Server_AddOrder_New_Replace_Cell*>(row)) {
        code = four->cItemCode();
        marked = !four->markView()->isHidden();
    } else {
        return;
    }
    // An unmarked row makes its dish the current one, and the marked row restores the own dish.
    // With own dish A, tapping B sets m_cItemCode to B; tapping that row again sets it back to A
    // and reports a cancel.
    if (!marked) {
        m_cItemCode = code;
        if (m_setMealDelegate)
            m_setMealDelegate->defItemReplace(m_itemIndex, code);
    } else {
        m_cItemCode = m_cRepItemCode;
        if (m_setMealDelegate)
            m_setMealDelegate->defItemCancelReplace(m_itemIndex);
    }
    // Runs after m_cItemCode has changed, since fillRow derives the mark from it.
    tableView->reloadData();
}
