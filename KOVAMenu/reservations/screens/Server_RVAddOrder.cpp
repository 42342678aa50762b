/*
 * Builds the dish list for a reservation from two SQL fragments, a search condition and a class
 * condition, each with its own list of bound values. The row count and the rows themselves are
 * queried from the same fragments, so whoever changes a fragment also sets its values and reloads
 * the table. The class list and the search field do this through classSelected and
 * textFieldValueChanged. Additions and count changes arrive from the cells, go through the
 * ItemOrderOnline model, and are followed by refreshSumInfo, which reads the totals back from the
 * database. The reservation id has to be set before the view loads.
 */
#include "reservations/screens/Server_RVAddOrder.h"
#include "reservations/cells/Server_RVAddOrderCell.h"
#include "reservations/models/ItemOrderOnline.h"
#include "reservations/models/RVTotals.h"
#include "ui_Server_RVAddOrder.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder_Class.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A condition that holds for each row, so that " and ..." can follow it without checking whether a
// search is active.
const QString AllDishes = QStringLiteral("where 1=1 ");
// The row columns, in the order the rows read them.
const QString DishColumns = QStringLiteral(
    "cItemID, cCode, cName, cKeyWD, cItemClasID, cItemClasName, cUnitName, mStdPr, iSetMealFlg, iSetMealPrType, iCurPrFlg, "
    "iNewFlg, iRecmdFlg, iPromPrFlg, iSelloutFlg, iStopFlg, iSaleLimitFlg, iTempItemFlg, mCurrSaleQty, mCurPr");
}

Server_RVAddOrder::Server_RVAddOrder(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Server_RVAddOrder>()) {}

Server_RVAddOrder::~Server_RVAddOrder()
{
    // The class list reports to us: it goes first.
    m_classList.reset();
}

void Server_RVAddOrder::setupLayout(QWidget* view) { ui->setupUi(view); }

QWidget* Server_RVAddOrder::viewClass() const { return ui->viewClass; }
kova::TableView* Server_RVAddOrder::tabItemView() const { return ui->tabItemView; }
QLineEdit* Server_RVAddOrder::textField() const { return ui->textField; }
QLabel* Server_RVAddOrder::lblCount() const { return ui->lblCount; }
QLabel* Server_RVAddOrder::lblAllCost() const { return ui->lblAllCost; }
QPushButton* Server_RVAddOrder::btnAddshop() const { return ui->btnAddshop; }

// Null when there is no system object; the queries here then show no rows instead of failing.
DBHelper* Server_RVAddOrder::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

QString Server_RVAddOrder::dishView() const { return ItemOrder::dishViewName(kvSystem()); }

void Server_RVAddOrder::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_classList = std::make_unique<Server_AddOrder_Class>();
    m_classList->setDelegate(this);
    QWidget* classView = m_classList->view();
    classView->setParent(ui->viewClass);
    // The height is taken from the pane once, at load; nothing here adjusts it later.
    classView->setGeometry(0, 0, ClassListWidth, ui->viewClass->height());
    classView->show();

    m_cClasID = QStringLiteral("1=1 ");
    m_classArgs.clear();
    m_cWhere = AllDishes;
    m_whereArgs.clear();
    // The model is made for the id held at this moment, which is why setCRVID has to come first.
    // Until this line runs the pointer is null, hence the checks in addOrder and changeCount.
    m_itemOrderOnline = std::make_unique<ItemOrderOnline>(m_cRVID, kvSystem());

    ui->lblTitle->setText(m_cRVID.isEmpty() ? QStringLiteral("预订加菜") : QStringLiteral("预订加菜 - %1").arg(m_cRVID));
    ui->tabItemView->setRowHeight(Server_RVAddOrderCell::Height);
    ui->tabItemView->setDataSource(this);
    ui->tabItemView->setTableDelegate(this);
    // textEdited fires for user input but not for clear() or setText(). With textChanged, the
    // clear() in classSelected would run the search handler and reload the table a second time.
    connect(ui->textField, &QLineEdit::textEdited, this, &Server_RVAddOrder::textFieldValueChanged);
    connect(ui->btnReturn, &QPushButton::clicked, this, &Server_RVAddOrder::returnView);
    // The cart is the way back to the reservation's dish list.
    connect(ui->btnAddshop, &QPushButton::clicked, this, &Server_RVAddOrder::returnView);
}

void Server_RVAddOrder::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    refreshSumInfo();
}

// The search values come before the class values because the search fragment stands before the
// class fragment in both statements. Swapping one without the other would bind values to the wrong
// placeholders.
QVariantList Server_RVAddOrder::conditionArgs() const { return m_whereArgs + m_classArgs; }

int Server_RVAddOrder::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    DBHelper* d = db();
    if (!d)
        return 0;
    // With class "05" chosen this reads "... where 1=1  and cItemClasID = ? " with one bound
    // value. It has to use the same conditions as the row query, or the table would ask for
    // offsets that have no row.
    DBResultSet rs = d->queryData(QStringLiteral("SELECT Count(*) FROM %1 %2 and %3 ").arg(dishView(), m_cWhere, m_cClasID), conditionArgs());
    return rs.next() ? rs.intValue(0) : 0;
}

int Server_RVAddOrder::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return Server_RVAddOrderCell::Height;
}

kova::TableViewCell* Server_RVAddOrder::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // What does not depend on the row is set when a cell is made; what belongs to the dish is
    // assigned below on each call. The cell gets a bare pointer to the model, which this screen
    // goes on owning.
    auto* cell = tableView->dequeueOrMake<Server_RVAddOrderCell>(QStringLiteral("Server_RVAddOrderCell"), [this](const QString& id) {
        auto* made = new Server_RVAddOrderCell(id);
        made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        made->setDelegate(this);
        made->setItemOrderOnline(m_itemOrderOnline.get());
        made->btnOrder()->setDown(false);
        return made;
    });
    DBHelper* d = db();
    if (!d)
        return cell;
    // Fetches one dish by position: row 7 is OFFSET 7 under the current conditions. The offset is
    // appended last because its placeholder is last, and it goes into the temporary list, not into
    // the stored arguments.
    DBResultSet rs = d->queryData(QStringLiteral("SELECT %1 FROM %2 %3 and %4 LIMIT 1 OFFSET ?").arg(DishColumns, dishView(), m_cWhere, m_cClasID),
                                  conditionArgs() << indexPath.row);
    if (!rs.next())
        return cell;
    cell->cItemID = rs.stringValue(QStringLiteral("cItemID"));
    cell->lblCode()->setText(rs.stringValue(QStringLiteral("cCode")));
    cell->lblName()->setText(rs.stringValue(QStringLiteral("cName")));
    cell->lblPrice()->setText(QStringLiteral("%1 元 /%2").arg(rs.stringValue(QStringLiteral("mStdPr")), rs.stringValue(QStringLiteral("cUnitName"))));
    cell->initView();
    cell->row = indexPath.row;
    // Icon and look are reset first because the code below sets them just for flags that are on; a
    // reused cell would otherwise keep the marks of its former dish.
    cell->setFlag(QString());
    cell->setSoldOutLook(false);
    // The last flag that is set wins.
    static const char* const flags[][2] = {
        {"iNewFlg", "new.png"},          {"iRecmdFlg", "recommend.png"},  {"iStopFlg", "stopItem.png"},
        {"iSaleLimitFlg", "salelimit_flg.png"}, {"iPromPrFlg", "promotion.png"}, {"iTempItemFlg", "temporary.png"},
        {"iCurPrFlg", "time.png"},       {"iSetMealFlg", "package.png"},  {"iSelloutFlg", "soldout.png"},
    };
    // A dish with both iNewFlg and iSelloutFlg at 1 gets new.png and then soldout.png, so the
    // order of the table above is the priority, lowest first.
    for (const auto& flag : flags)
        if (rs.intValue(QLatin1String(flag[0])) == 1)
            cell->setFlag(QLatin1String(flag[1]));
    if (rs.intValue(QStringLiteral("iSelloutFlg")) == 1)
        cell->setSoldOutLook(true);
    return cell;
}

// Tapping a row has no effect; dishes are added through the cell's delegate calls.
void Server_RVAddOrder::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
}

// A search drops the chosen class and covers the whole dish view. Emptying the field afterwards
// lists all dishes, since the former class condition is already gone.
void Server_RVAddOrder::textFieldValueChanged(const QString& text)
{
    if (!text.isEmpty()) {
        // One bound pattern; "%" and "_" typed by the waiter keep their LIKE meaning.
        const QString pattern = QStringLiteral("%") + text + QStringLiteral("%");
        // The parentheses are needed because AND binds tighter than OR: without them the condition
        // appended after this one would apply to the last comparison alone. The four placeholders
        // need the four copies of the pattern below.
        m_cWhere = QStringLiteral("where (cItemID like ? or cName like ? or cCode like ? or mStdPr like ?) ");
        m_whereArgs = {pattern, pattern, pattern, pattern};
        m_cClasID = QStringLiteral("1=1");
        m_classArgs.clear();
    } else {
        m_cWhere = AllDishes;
        m_whereArgs.clear();
    }
    ui->tabItemView->reloadData();
}

// The opposite of a search: the class condition replaces the search condition, and the field is
// emptied so that it matches the list shown.
void Server_RVAddOrder::classSelected(const QString& classID, const QString& classInfo)
{
    Q_UNUSED(classInfo);
    m_cClasID = QStringLiteral("cItemClasID = ? ");
    m_classArgs = {classID};
    m_cWhere = AllDishes;
    m_whereArgs.clear();
    ui->textField->clear();
    ui->tabItemView->reloadData();
}

void Server_RVAddOrder::addOrder(const QString& itemID)
{
    // The change passed in is empty: the flip just draws attention to the cart button.
    kova::transitionView(ui->btnAddshop, kova::TransitionType::FlipFromRight, AddFlipMs, [] {});
    if (m_itemOrderOnline)
        m_itemOrderOnline->addItem(itemID);
    // The reload lets the row switch to its new state after the dish is stored. changeCount leaves
    // the table alone and updates the totals.
    ui->tabItemView->reloadData();
    refreshSumInfo();
}

void Server_RVAddOrder::changeCount(const QString& itemID, int count)
{
    if (m_itemOrderOnline)
        m_itemOrderOnline->setItemCount(itemID, count);
    refreshSumInfo();
}

void Server_RVAddOrder::refreshInfo() { refreshSumInfo(); }

void Server_RVAddOrder::refreshSumInfo()
{
    // Totals are read from the database, so this has to run after the model has written its
    // change.
    const RVTotals totals = RVTotals::ofReservation(db(), m_cRVID);
    // The number is captured by value, so the callback does not depend on the local totals still
    // existing when it runs.
    kova::transitionView(ui->lblCount, kova::TransitionType::FlipFromRight, HeaderFlipMs,
                         [this, rows = totals.rows] { ui->lblCount->setText(QString::asprintf("%d", rows)); });
    ui->lblAllCost->setText(QStringLiteral("0"));
    kova::transitionView(ui->lblAllCost, kova::TransitionType::FlipFromLeft, HeaderFlipMs,
                         [this, text = totals.amountText()] { ui->lblAllCost->setText(text); });
}

void Server_RVAddOrder::returnView()
{
    // There is nothing to save here, as changes were stored when made. The opener, if one is set,
    // is told before the popup closes.
    if (m_deleaget)
        m_deleaget->refreshTableView();
    popupViewClose();
}
