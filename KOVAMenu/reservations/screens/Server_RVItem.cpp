/*
 * Drives one reservation at a time from the local tables Online_RV, Online_RVItem and
 * Online_RVItemDetails, with m_cRVID choosing the rows that are shown. Selecting a reservation
 * sets that id and sends a request, whose reply is written to Online_RVItem; the table callbacks
 * then read rows straight from the database, so no dish list is held in memory. Edits write to the
 * database first and refresh the total or the table afterwards. Other screens are opened by name
 * through a shared registry and report back through the delegate methods, which redraw what they
 * affect. viewDidLoad must run before these callbacks, because it connects the table and creates
 * m_pointList.
 */
#include "reservations/screens/Server_RVItem.h"
#include "reservations/cells/Server_RVItemCell.h"
#include "reservations/models/RVTotals.h"
#include "reservations/panes/Server_RVItem_PointList.h"
#include "ui_Server_RVItem.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_RVItem.h"
#include "ordering/models/ItemOrder.h"
#include "platform/AlertView.h"
#include "platform/Log.h"
#include "platform/ViewTransition.h"
#include "system/KOVASystem.h"
#include <QHash>
#include <QLabel>
#include <QPushButton>

namespace {
// One registry shared by every instance. As a function-local static it is built on first use, so
// registration during static initialisation works in whatever order the source files start up.
QHash<QString, Server_RVItem::ChildOpener>& childOpeners()
{
    static QHash<QString, Server_RVItem::ChildOpener> openers;
    return openers;
}
} // namespace

// Registering a name again replaces the earlier opener.
void Server_RVItem::registerChild(const QString& name, ChildOpener opener) { childOpeners().insert(name, std::move(opener)); }

Server_RVItem::Server_RVItem(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Server_RVItem>()) {}

// Defaulted here rather than in the header because unique_ptr needs the complete Ui type to delete
// it, and the header only forward declares it.
Server_RVItem::~Server_RVItem() = default;

void Server_RVItem::setupLayout(QWidget* view) { ui->setupUi(view); }

kova::TableView* Server_RVItem::tableView() const { return ui->tableView; }
QLabel* Server_RVItem::lblRVID() const { return ui->lblRVID; }
QLabel* Server_RVItem::tvFullRemark() const { return ui->tvFullRemark; }
QLabel* Server_RVItem::sumMoney() const { return ui->sumMoney; }
QPushButton* Server_RVItem::btnAddOrder() const { return ui->btnAddOrder; }
QPushButton* Server_RVItem::btnFullRemark() const { return ui->btnFullRemark; }
QPushButton* Server_RVItem::btnSumbit() const { return ui->btnSumbit; }
QPushButton* Server_RVItem::btnClose() const { return ui->btnClose; }

// Null while there is no system object, so callers test the result before using it.
DBHelper* Server_RVItem::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

void Server_RVItem::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_cRVID.clear();
    ui->lblRVID->setText(m_cRVID);
    ui->tableView->setDataSource(this);
    ui->tableView->setTableDelegate(this);
    ui->tableView->setRowHeight(Server_RVItemCell::Height);
    connect(ui->btnAddOrder, &QPushButton::clicked, this, &Server_RVItem::btnAddOrderClicked);
    connect(ui->btnFullRemark, &QPushButton::clicked, this, &Server_RVItem::btnFullRemarkClicked);
    connect(ui->btnSumbit, &QPushButton::clicked, this, &Server_RVItem::btnSumbitClicked);
    connect(ui->btnClose, &QPushButton::clicked, this, &Server_RVItem::closeView);

    // The delegate is set before setup(), so a report made during setup can already reach this
    // screen. refreshRVID and freshFullRemark come last because both depend on whether a
    // reservation id has been set by then.
    m_pointList = new Server_RVItem_PointList(ui->viewPointList);
    m_pointList->setObjectName(QStringLiteral("server_RVItem_PointList"));
    m_pointList->setRvDelegate(this);
    m_pointList->setGeometry(0, 0, ui->viewPointList->width(), ui->viewPointList->height());
    m_pointList->show();
    m_pointList->setup();
    refreshRVID();
    freshFullRemark();
}

// Drops dish and settings rows left from earlier use, but only while no reservation is chosen;
// with an id set it returns before touching anything. Online_RV is left alone, so the reservations
// themselves stay.
void Server_RVItem::refreshRVID()
{
    if (!m_cRVID.isEmpty())
        return;
    if (DBHelper* d = db())
        d->execSqls({{"DELETE FROM Online_RVItem", {}}, {"DELETE FROM Online_RVItemDetails", {}}});
    ui->tableView->reloadData();
}

// Settings rows go at once because they belong to the previous choice, while the old dish rows
// stay until storeDishes replaces them on the reply. The remark comes from the local Online_RV
// row, so it is shown without waiting for the server.
void Server_RVItem::RVSelected(const QString& rvID)
{
    m_cRVID = rvID;
    ui->lblRVID->setText(rvID);
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("DELETE FROM Online_RVItemDetails"));
    // The id is captured by value, so building the request does not depend on the caller's string
    // staying alive.
    request([rvID](BusinessRequest& r) { r.getRVItem(rvID); }, [this](BusinessRequest&) { storeDishes(); });
    freshFullRemark();
}

void Server_RVItem::RVChecked(const QString& pointID) { m_iPointID = pointID; }

// Highest row id of the current reservation plus one: rows 1, 2 and 5 give 6, so gaps are not
// filled. Deleting the highest row makes its id available again.
int Server_RVItem::newRVItemID() const
{
    DBHelper* d = db();
    if (!d)
        return 1;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT max(iRVItemID) FROM Online_RVItem WHERE cRVID = ?"), {m_cRVID});
    // max() over no rows still returns one row holding NULL, hence the isNull test; an empty
    // reservation starts at 1.
    return rs.next() && !rs.isNull(0) ? rs.intValue(0) + 1 : 1;
}

// Turns the server's reply into local dish rows. The old rows are deleted whether or not the
// request succeeded, so after a failure the list is empty and the server's message is shown.
void Server_RVItem::storeDishes()
{
    DBHelper* d = db();
    BusinessRequest* reply = business_Request();
    if (d)
        d->execSql(QStringLiteral("DELETE FROM Online_RVItem"));
    if (d && reply && reply->Sucess()) {
        const QString view = ItemOrder::dishViewName(kvSystem());
        int next = newRVItemID();
        for (const QMap<QString, QString>& item : Business_RVItem::ReplyList(reply->XML())) {
            // The reply is used only for code and quantity; name, unit, price and class come from
            // the local dish view. The view name is concatenated because SQL cannot bind an
            // identifier, while the code is bound as a value.
            DBResultSet rs = d->queryData(QStringLiteral("SELECT cItemID, cName, cCode, cUnitName, mStdPr, cItemClasID, cItemClasName FROM ")
                                              + view + QStringLiteral(" WHERE cCode = ? LIMIT 1"),
                                          {item.value(QStringLiteral("Code"))});
            // A code the view does not know is skipped without using up a row id.
            if (!rs.next())
                continue;
            // The same number fills iRVItemID and iSno. There are eleven values for twelve columns
            // because msQty is a literal 0 in the statement. The number advances only after a
            // successful insert, so stored rows are numbered without gaps.
            const QVariantList values{next, next, rs.stringValue(0), rs.stringValue(1), rs.stringValue(2), rs.stringValue(3),
                                      rs.doubleValue(4), rs.stringValue(5), rs.stringValue(6),
                                      item.value(QStringLiteral("Qty")).toDouble(), m_cRVID};
            rs.close();
            // The reply names no free portions: every downloaded dish is charged.
            if (d->execSql(QStringLiteral("INSERT INTO Online_RVItem (iRVItemID, iSno, cItemID, cItemName, cItemCode, cUnitName, mStdPr, "
                                          "cItemClasID, cItemClasName, mQty, msQty, cRVID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                           values))
                ++next;
        }
    } else if (reply) {
        showNotice(reply->Msg());
    }
    ui->tableView->reloadData();
    refreshSumInfo();
}

// Empties the chosen reservation but keeps m_cRVID, so dishes can be added to it again.
// RVRefreshTableView, in contrast, drops the reservation as well.
void Server_RVItem::RVRefreshRVItem()
{
    if (DBHelper* d = db())
        d->execSqls({{"DELETE FROM Online_RVItemDetails", {}}, {"DELETE FROM Online_RVItem", {}}});
    refreshReMarkInfo();
    refreshSumInfo();
    ui->tableView->reloadData();
}

// The stored remark is blanked along with the label; otherwise the next freshFullRemark would read
// the old text back.
void Server_RVItem::refreshReMarkInfo()
{
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("UPDATE Online_RV SET cRemark = '' WHERE cRvID = ?"), {m_cRVID});
    ui->tvFullRemark->clear();
}

// The id is cleared before the reload. The sum label is cleared directly instead of through
// refreshSumInfo, which would write a sentence about the number of dishes.
void Server_RVItem::RVRefreshTableView()
{
    m_cRVID.clear();
    ui->lblRVID->clear();
    if (DBHelper* d = db())
        d->execSqls({{"DELETE FROM Online_RV", {}}, {"DELETE FROM Online_RVItem", {}}, {"DELETE FROM Online_RVItemDetails", {}}});
    ui->tableView->reloadData();
    ui->tvFullRemark->clear();
    ui->sumMoney->clear();
}

int Server_RVItem::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    DBHelper* d = db();
    if (!d)
        return 0;
    // Uses the same filter as cellForRowAtIndexPath, so the number of rows and the rows found by
    // offset agree.
    DBResultSet rs = d->queryData(QStringLiteral("SELECT count(*) FROM Online_RVItem WHERE cRVID = ?"), {m_cRVID});
    return rs.next() ? rs.intValue(0) : 0;
}

int Server_RVItem::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return Server_RVItemCell::Height;
}

kova::TableViewCell* Server_RVItem::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_RVItemCell>(QStringLiteral("Server_RVItemCell"),
                                                             [](const QString& id) { return new Server_RVItemCell(id); });
    cell->setDelegate(this);
    DBHelper* d = db();
    if (!d)
        return cell;
    // Ordering by rowid keeps the rows in a fixed sequence, so the offset picks the dish for this
    // table position: row 0 reads the first dish and is shown as number 1.
    DBResultSet rs = d->queryData(QStringLiteral("SELECT cItemName, cItemID, mStdPr, cUnitName, mQty, iRVItemID FROM Online_RVItem "
                                                 "WHERE cRVID = ? ORDER BY rowid LIMIT 1 OFFSET ?"),
                                  {m_cRVID, indexPath.row});
    if (!rs.next())
        return cell;
    cell->lblNO()->setText(QString::number(indexPath.row + 1));
    cell->lblName()->setText(rs.stringValue(0));
    cell->lblPrice()->setText(QStringLiteral("%1元/%2").arg(QString::number(rs.doubleValue(2)), rs.stringValue(3)));
    cell->lblCount()->setText(QString::number(rs.doubleValue(4)));
    // Both ids are kept on the cell so that its actions can name the exact row: iRVItemId
    // separates two rows that hold the same dish.
    cell->cItemID = rs.stringValue(1);
    cell->iRVItemId = rs.intValue(5);
    rs.close();
    QStringList names;
    // The settings of this row become one comma-separated line, ordered by iType; a row without
    // settings gets an empty text, which also clears what a reused cell showed before.
    DBResultSet details = d->queryData(QStringLiteral("SELECT cName FROM Online_RVItemDetails WHERE iRVItemID = ? ORDER BY iType"),
                                       {cell->iRVItemId});
    while (details.next())
        names << details.stringValue(0);
    cell->lbaRemark()->setText(names.join(QLatin1Char(',')));
    return cell;
}

// Only the total is redrawn, as no row is added or removed.
void Server_RVItem::changeCount(const QString& itemID, int rvItemID, int count)
{
    Q_UNUSED(itemID);
    // Only the pressed row: a dish ordered on two rows keeps the other row's count.
    if (DBHelper* d = db())
        d->execSql(QStringLiteral("UPDATE Online_RVItem SET mQty = ? WHERE cRVID = ? AND iRVItemID = ?"), {count, m_cRVID, rvItemID});
    refreshSumInfo();
}

// The other rows keep their ids while the shown numbers close up: after deleting id 2 from 1, 2, 3
// the table shows 1 and 2 for ids 1 and 3.
void Server_RVItem::delelteItem(const QString& itemID, int rvItemID)
{
    Q_UNUSED(itemID);
    // The row's settings go with it, so a dish later added on the same row id starts clean.
    if (DBHelper* d = db())
        d->execSqls({{"DELETE FROM Online_RVItemDetails WHERE iRVItemID = ?", {rvItemID}},
                     {"DELETE FROM Online_RVItem WHERE cRVID = ? AND iRVItemID = ?", {m_cRVID, rvItemID}}});
    refreshSumInfo();
    ui->tableView->reloadData();
}

// The input keys are a contract with the registered opener and must match the names it looks up.
void Server_RVItem::ChangeItemProperty(const QString& itemID, int rvItemID)
{
    openChild(QStringLiteral("Server_RVAddInfo"), {{QStringLiteral("cItemID"), itemID}, {QStringLiteral("iRVItemId"), rvItemID}});
}

// Totals are recomputed from the stored rows each time, so callers must write their change first.
// The text is built before the transition and captured by value, so it does not depend on when the
// flip runs the lambda.
void Server_RVItem::refreshSumInfo()
{
    const RVTotals totals = RVTotals::ofReservation(db(), m_cRVID);
    const QString text = QStringLiteral("您点了%1道菜,合计金额:%2 ").arg(totals.rows).arg(totals.amountText());
    kova::transitionView(ui->sumMoney, kova::TransitionType::FlipFromLeft, 200, [this, text] { ui->sumMoney->setText(text); });
}

// Joins the remarks stored for the reservation and shows them in angle brackets: "A" and "B" give
// "<A,B>". A single "0" counts as no remark and leaves the label empty.
void Server_RVItem::freshFullRemark()
{
    ui->tvFullRemark->clear();
    DBHelper* d = db();
    if (!d)
        return;
    QString text;
    DBResultSet rs = d->queryData(QStringLiteral("SELECT cRemark FROM Online_RV WHERE cRvID = ? ORDER BY rowid"), {m_cRVID});
    while (rs.next()) {
        const QString value = rs.stringValue(0);
        if (text.isEmpty()) {
            if (value != QLatin1String("0"))
                text = value;
        } else {
            text += QLatin1Char(',') + value;
        }
    }
    if (!text.isEmpty())
        ui->tvFullRemark->setText(QStringLiteral("<%1>").arg(text));
}

void Server_RVItem::fullRemarkSuccess(kova::PopoverController* popover)
{
    if (popover)
        popover->dismissPopoverAnimated(true);
    // Only the popover that reported is given up; a different one held here stays. release() with
    // deleteLater() postpones the deletion to the event loop, because the popover may still be on
    // the call stack.
    if (currentPopover && currentPopover.get() == popover)
        currentPopover.release()->deleteLater();
    freshFullRemark();
}

void Server_RVItem::refreshTable()
{
    refreshSumInfo();
    ui->tableView->reloadData();
}

void Server_RVItem::refreshTableView() { refreshTable(); }

// The pane rereads its data source before its table reloads; the other way round the table would
// still draw the old reservations.
void Server_RVItem::sumbitSuccess()
{
    ui->tableView->reloadData();
    ui->tvFullRemark->clear();
    ui->sumMoney->clear();
    m_pointList->reloadTableViewDataSource();
    m_pointList->tabView()->reloadData();
}

// Guard for actions that need a chosen reservation: it shows the notice itself, so callers only
// have to stop on false.
bool Server_RVItem::needReservation()
{
    if (!m_cRVID.isEmpty())
        return true;
    auto* alert = new kova::AlertView(QStringLiteral("注意"), QStringLiteral("预订单ID为空，请先选中预订单"), nullptr,
                                      QStringLiteral("好的"), {});
    alert->show();
    return false;
}

void Server_RVItem::btnAddOrderClicked()
{
    if (needReservation())
        openChild(QStringLiteral("Server_RVAddOrder"));
}

// Without a reservation this does nothing and shows no notice, unlike the other two buttons. The
// button is passed as sender so the opener knows which control was pressed.
void Server_RVItem::btnFullRemarkClicked()
{
    if (!m_cRVID.isEmpty())
        openChild(QStringLiteral("Server_RVAddOrder_FullRemark"), {}, ui->btnFullRemark);
}

void Server_RVItem::btnSumbitClicked()
{
    if (needReservation())
        openChild(QStringLiteral("Server_RVAddOrder_Submit"));
}

// All three tables are emptied before the view closes, so no reservation data outlives the screen.
void Server_RVItem::closeView()
{
    if (DBHelper* d = db())
        d->execSqls({{"DELETE FROM Online_RV", {}}, {"DELETE FROM Online_RVItem", {}}, {"DELETE FROM Online_RVItemDetails", {}}});
    popupViewClose();
}

// An unknown name and a name registered with an empty function are both logged and ignored;
// calling an empty std::function would throw.
void Server_RVItem::openChild(const QString& name, const QVariantMap& inputs, QWidget* sender)
{
    const auto it = childOpeners().constFind(name);
    if (it == childOpeners().constEnd() || !*it) {
        kova::log(QStringLiteral("%1 not available").arg(name));
        return;
    }
    (*it)(*this, inputs, sender);
}
