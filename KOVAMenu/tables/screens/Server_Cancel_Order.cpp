/*
 * Lets the user mark dishes of the current table's bill for cancelling and sends the marked
 * quantities as one command. The bill lines come in through billArrived, which gives each line two
 * pairs of quantities: what was billed and what is to be cancelled. Steppers, line marks and
 * select-all change only the second pair, while m_itemSelectedIndex keeps the marked row numbers.
 * btnOkClick builds the request from the lines themselves, adding the reason code left by
 * SelectReason and the typed authorisation number.
 */
#include "tables/screens/Server_Cancel_Order.h"
#include "tables/cells/Server_Cancel_Order_Cell.h"
#include "tables/models/BillLineQuantity.h"
#include "tables/screens/Server_Cancel_Order_Reason.h"
#include "ui_Server_Cancel_Order.h"
#include "link/commands/BusinessRequest.h"
#include "platform/PopoverController.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kCode = QStringLiteral("Code");
// ItemCount and ItemCSQty hold the billed quantities and act as the upper limits; Count and CSQty
// hold the part chosen for cancelling. The lines handed to billArrived use Count and CSQty for the
// billed values, so the same key means different things before and after that method.
const QString kItemCount = QStringLiteral("ItemCount");
const QString kItemCSQty = QStringLiteral("ItemCSQty");
const QString kCount = QStringLiteral("Count");
const QString kCSQty = QStringLiteral("CSQty");
} // namespace

Server_Cancel_Order::Server_Cancel_Order(QObject* parent) : BillLinesScreen(parent), ui(std::make_unique<Ui::Server_Cancel_Order>()) {}

Server_Cancel_Order::~Server_Cancel_Order() = default;

void Server_Cancel_Order::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnBack, &QPushButton::clicked, this, [this] { CloseView(); });
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    onTap(ui->btnSelectAll, this, [this] { btnSelectClicked(ui->btnSelectAll); });
    connect(ui->btnSelectCancelOrderReason, &QPushButton::clicked, this,
            [this] { btnSelectCancelOrderReason(ui->btnSelectCancelOrderReason); });
    // The field only displays the name of the picked reason. What gets sent is m_reasonCode, so
    // text typed here would have no effect on the request.
    ui->edtCancelOrderReason->setReadOnly(true);
}

QLineEdit* Server_Cancel_Order::edtAuthNo() const { return ui->edtAuthNo; }
QLineEdit* Server_Cancel_Order::edtCancelOrderReason() const { return ui->edtCancelOrderReason; }
QPushButton* Server_Cancel_Order::btnSelectAll() const { return ui->btnSelectAll; }

void Server_Cancel_Order::viewDidLoad()
{
    BillLinesScreen::viewDidLoad();
    // The state of an earlier showing is emptied before loadLines, so that nothing the load brings
    // in is wiped afterwards.
    m_reasonCode.clear();
    m_arrayList.clear();
    m_itemSelectedIndex.clear();
    loadLines(ui->tvfoodList, Server_Cancel_Order_Cell::Height, ui->naItemTitle, QStringLiteral("退单"));
}

// Rebuilds the list with nothing chosen. A line arriving with Count 3 and CSQty 1 is stored as
// ItemCount 3, ItemCSQty 1, Count 0 and CSQty 0.
void Server_Cancel_Order::billArrived(const QList<Line>& lines)
{
    m_foodList.clear();
    for (const Line& line : lines) {
        m_foodList.append({{kCode, line.value(kCode)},
                           {QStringLiteral("Name"), line.value(QStringLiteral("Name"))},
                           {kItemCount, line.value(QStringLiteral("Count"))},
                           {kItemCSQty, line.value(QStringLiteral("CSQty"))},
                           {kCount, QStringLiteral("0")},
                           {kCSQty, QStringLiteral("0")}});
    }
    // New lines mean new rows: earlier marks would point at other dishes.
    m_itemSelectedIndex.clear();
    ui->btnSelectAll->setChecked(false);
}

// Doubles as the bounds check for the row actions: a row outside the list is refused just like a
// line without a code.
bool Server_Cancel_Order::canMark(int row) const
{
    return row >= 0 && row < m_foodList.size() && !m_foodList[row].value(kCode).isEmpty();
}

// Either quantity is enough to make a line count as marked. The row is not checked here, so
// callers must pass one that lies inside the list.
bool Server_Cancel_Order::hasSomething(int row) const
{
    return BillLineQuantity::isSomething(m_foodList[row].value(kCount)) || BillLineQuantity::isSomething(m_foodList[row].value(kCSQty));
}

int Server_Cancel_Order::markableCount() const
{
    int n = 0;
    for (int r = 0; r < m_foodList.size(); ++r)
        n += canMark(r) ? 1 : 0;
    return n;
}

// Common end of the single-row actions: redraws the table, then brings the row's mark and the
// select-all button in line with the new quantities. Call it after the quantities are written,
// since the mark is derived from them.
void Server_Cancel_Order::afterChange(int row)
{
    ui->tvfoodList->reloadData();
    const QString index = QString::number(row);
    if (hasSomething(row)) {
        // Repeated stepper taps on one row must not add it twice, because the size of this list is
        // compared with the number of markable lines below.
        if (!m_itemSelectedIndex.contains(index))
            m_itemSelectedIndex.append(index);
    } else {
        m_itemSelectedIndex.removeAll(index);
    }
    // Lines without a code are left out of the target: with five lines, one of them without a
    // code, the button becomes checked at four marks and unchecked again at three.
    ui->btnSelectAll->setChecked(m_itemSelectedIndex.size() == markableCount());
}

void Server_Cancel_Order::btnDecCountClicked(int row)
{
    if (!canMark(row))
        return;
    m_foodList[row][kCount] = BillLineQuantity::countDown(m_foodList[row].value(kCount));
    afterChange(row);
}

void Server_Cancel_Order::btnincCountClicked(int row)
{
    if (!canMark(row))
        return;
    // The billed quantity goes along as the limit for counting up; counting down needs no such
    // argument.
    m_foodList[row][kCount] = BillLineQuantity::countUp(m_foodList[row].value(kCount), m_foodList[row].value(kItemCount));
    afterChange(row);
}

void Server_Cancel_Order::btnDecCSQtyClicked(int row)
{
    if (!canMark(row))
        return;
    m_foodList[row][kCSQty] = BillLineQuantity::freeDown(m_foodList[row].value(kCSQty));
    afterChange(row);
}

void Server_Cancel_Order::btnincCSQtyClicked(int row)
{
    if (!canMark(row))
        return;
    m_foodList[row][kCSQty] = BillLineQuantity::freeUp(m_foodList[row].value(kCSQty), m_foodList[row].value(kItemCSQty));
    afterChange(row);
}

// Toggles a whole line. A line with anything chosen, even a part, goes back to 0 and 0; a line
// with nothing chosen takes both billed quantities. So with 3 billed and 1 chosen, the first tap
// gives 0 and the next gives 3.
void Server_Cancel_Order::btnCellSelectClicked(int row)
{
    if (!canMark(row))
        return;
    QMap<QString, QString>& line = m_foodList[row];
    if (hasSomething(row)) {
        line[kCount] = QStringLiteral("0");
        line[kCSQty] = QStringLiteral("0");
    } else {
        line[kCount] = line.value(kItemCount);
        line[kCSQty] = line.value(kItemCSQty);
    }
    afterChange(row);
}

void Server_Cancel_Order::btnSelectClicked(QPushButton* sender)
{
    // The marks are rebuilt from scratch in the loop, so rows marked earlier are not listed twice.
    m_itemSelectedIndex.clear();
    // The old state decides the direction for all lines and is read once, before the button is
    // switched at the end. Without a sender the lines are selected.
    const bool wasSelected = sender && sender->isChecked();
    for (int r = 0; r < m_foodList.size(); ++r) {
        QMap<QString, QString>& line = m_foodList[r];
        if (wasSelected || !canMark(r)) {
            line[kCount] = QStringLiteral("0");
            line[kCSQty] = QStringLiteral("0");
        } else {
            line[kCount] = line.value(kItemCount);
            line[kCSQty] = line.value(kItemCSQty);
            m_itemSelectedIndex.append(QString::number(r));
        }
    }
    ui->tvfoodList->reloadData();
    if (sender)
        sender->setChecked(!wasSelected);
}

void Server_Cancel_Order::btnOkClick()
{
    if (m_itemSelectedIndex.isEmpty())
        return;
    QList<QVariantMap> items;
    for (int r = 0; r < m_foodList.size(); ++r) {
        // The quantities decide what is sent, not the list of marks: a row marked by select-all
        // whose billed quantities are both nothing is dropped here.
        if (!canMark(r) || !hasSomething(r))
            continue;
        const QMap<QString, QString>& line = m_foodList[r];
        items.append({{QStringLiteral("ItemCode"), line.value(kCode)},
                      {QStringLiteral("Quantity"), line.value(kCount)},
                      {QStringLiteral("SgQuantity"), line.value(kCSQty)}});
    }
    // A cancellation of nothing is no cancellation: the server would only refuse it.
    if (items.isEmpty())
        return;
    // Keeps the items of the latest request readable through arrayList().
    m_arrayList = items;
    setBusType(BusCommand);
    const QString table = tableCode();
    const QString reason = m_reasonCode;
    const QString auth = ui->edtAuthNo->text();
    // The request works on its own copies of the table, reason, authorisation number and items, so
    // later changes on the screen do not reach it.
    request([=](BusinessRequest& r) { r.CancelOrder(table, reason, auth, items); },
            [this](BusinessRequest& r) {
                // The authorisation number is cleared only after a success; after a refusal it
                // stays in the field for another try.
                if (r.Sucess())
                    ui->edtAuthNo->clear();
                showCommandAnswer(r);
            });
}

void Server_Cancel_Order::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    // Only an alert tagged 1 leads to a new fetch of the bill, whichever button closed it.
    if (!alertView || alertView->tag() != 1)
        return;
    ui->tvfoodList->reloadData();
    refreshBillView();
}

void Server_Cancel_Order::btnSelectCancelOrderReason(QPushButton* sender)
{
    auto* picker = new Server_Cancel_Order_Reason();
    picker->setDelegate(this);
    setupNewPopoverControllerForViewController(picker);
    // currentPopover belongs to this picker only after the setup call above, so the container has
    // to be handed over after it. The picker passes it back to SelectReason, which closes it.
    picker->setContainer(currentPopover.get());
    currentPopover->setPopoverContentSize(Server_Cancel_Order_Reason::ContentSize);
    currentPopover->presentPopoverFromRect(QRect(50, 0, 1, 36), sender, kova::PopoverArrowDirectionUp, true);
}

// Called by the picker on a tap. The code is stored for the request and the name is only shown; a
// later pick replaces both.
void Server_Cancel_Order::SelectReason(const QString& name, const QString& cID, kova::PopoverController* container)
{
    m_reasonCode = cID;
    ui->edtCancelOrderReason->setText(name);
    if (container)
        container->dismissPopoverAnimated(true);
    // The picker is still answering its tap: let the popover go on a later turn.
    if (currentPopover && currentPopover.get() == container)
        currentPopover.release()->deleteLater();
}

kova::TableViewCell* Server_Cancel_Order::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_Cancel_Order_Cell>(QStringLiteral("CellIdentifier"), [this](const QString& id) {
        auto* made = new Server_Cancel_Order_Cell(id);
        // Taps are connected once, when a cell is made, yet cells are reused for other rows. The
        // handler therefore reads the row from the button's "tag" at the moment of the tap instead
        // of capturing a row number.
        const auto wire = [this](QPushButton* button, void (Server_Cancel_Order::*action)(int)) {
            onTap(button, this, [this, button, action] { (this->*action)(button->property("tag").toInt()); });
        };
        wire(made->btnSelected(), &Server_Cancel_Order::btnCellSelectClicked);
        wire(made->btndecCount(), &Server_Cancel_Order::btnDecCountClicked);
        wire(made->btnincCount(), &Server_Cancel_Order::btnincCountClicked);
        wire(made->btndecCSQty(), &Server_Cancel_Order::btnDecCSQtyClicked);
        wire(made->btnincCSQty(), &Server_Cancel_Order::btnincCSQtyClicked);
        return made;
    });
    const int row = indexPath.row;
    if (row < 0 || row >= m_foodList.size())
        return cell;
    const QMap<QString, QString>& line = m_foodList[row];
    cell->code = line.value(kCode);
    cell->lblName()->setText(line.value(QStringLiteral("Name")));
    cell->lblItemCount()->setText(line.value(kItemCount));
    cell->lblItemCSQty()->setText(line.value(kItemCSQty));
    cell->btnChangeCount()->setText(line.value(kCount));
    cell->btnChangeCSQty()->setText(line.value(kCSQty));
    const bool markable = canMark(row);
    for (QPushButton* b : {cell->btnSelected(), cell->btndecCount(), cell->btnincCount(), cell->btndecCSQty(), cell->btnincCSQty()}) {
        // Must be renewed on every fill: a reused cell would otherwise change the quantities of
        // the row it showed before.
        b->setProperty("tag", row);
        b->setEnabled(markable);
    }
    cell->btnSelected()->setChecked(hasSomething(row));
    return cell;
}
