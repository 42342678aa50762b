/*
 * Shows the current table's bill as a summary or as order details and lets the waiter print it,
 * edit its remark or change the number of guests. refreshBillView sends the request and
 * billAnswered spreads the XML reply over the header labels and m_foodList, from which the table
 * view draws its rows. The dialogs do not touch the displayed bill themselves: when one succeeds,
 * the bill is requested again. In demo mode neither the bill nor the print request is sent.
 */
#include "tables/screens/Server_Bill.h"
#include "tables/cells/BillLineColumns.h"
#include "tables/cells/Server_Bill_Cell.h"
#include "tables/screens/DFullRemark.h"
#include "tables/screens/Server_Change_PeopQty.h"
#include "tables/screens/TableSheets.h"
#include "ui_Server_Bill.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_Bill.h"
#include "platform/Controls.h"
#include "system/KOVASystem.h"
#include <QLabel>

namespace {
// The attributes every line in m_foodList is sure to have: billAnswered adds the missing ones as
// empty strings.
const QStringList kLineKeys = {QStringLiteral("Code"),    QStringLiteral("Name"),     QStringLiteral("UnitName"),
                               QStringLiteral("Price"),   QStringLiteral("Count"),    QStringLiteral("CSQty"),
                               QStringLiteral("AlMoney"), QStringLiteral("ProfMode"), QStringLiteral("ServWay"),
                               QStringLiteral("ServInfo"), QStringLiteral("cRequestText")};
// The header elements in the order of headerLabels() (the remark is done apart).
const QStringList kHeaderElements = {QStringLiteral("POS"),       QStringLiteral("ServEmpName"), QStringLiteral("Create"),
                                     QStringLiteral("CustomerName"), QStringLiteral("PeopQty"), QStringLiteral("TicketCnt"),
                                     QStringLiteral("SvcFee"),    QStringLiteral("RoomFee"),     QStringLiteral("AllMoney")};

// An absent value can arrive as the literal text (null), which must not reach the screen. Only
// that exact text is blanked.
QString shown(const QString& value) { return value == QLatin1String("(null)") ? QString() : value; }
} // namespace

Server_Bill::Server_Bill(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Server_Bill>())
{
    setObjectName(QStringLiteral("Server_Bill"));
}

// Defaulted here, where ui_Server_Bill.h makes Ui::Server_Bill complete, as deleting it requires.
Server_Bill::~Server_Bill() = default;

void Server_Bill::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    ui->segControl->insertSegmentWithTitle(QStringLiteral("汇总账单"), 0);
    ui->segControl->insertSegmentWithTitle(QStringLiteral("点单明细"), 1);
    // Chosen before valueChanged is connected below, so this first choice cannot run
    // segControlAction while the screen is still being set up.
    ui->segControl->setSelectedSegmentIndex(0);
    // On the title bar: white outline, the chosen form filled white.
    ui->segControl->setStyleSheet(QStringLiteral(
        "QPushButton { color: #ffffff; background-color: transparent; border: 1px solid #ffffff; border-radius: 0px; font-size: 16px; }"
        "QPushButton#segment0 { border-top-left-radius: 6px; border-bottom-left-radius: 6px; }"
        "QPushButton#segment1 { border-top-right-radius: 6px; border-bottom-right-radius: 6px; border-left: none; }"
        "QPushButton:checked { background-color: #ffffff; color: #9e2a2b; font-weight: bold; }"));
    connect(ui->segControl, &kova::SegmentedControl::valueChanged, this, [this] { segControlAction(); });
    connect(ui->btnBack, &QPushButton::clicked, this, [this] { CloseView(); });
    connect(ui->btnPrintBill, &QPushButton::clicked, this, [this] { btnPrintBillClicked(); });
    connect(ui->btnFullRemark, &QPushButton::clicked, this, [this] { btnFullRemarkClicked(ui->btnFullRemark); });
    connect(ui->btnChangePeopQty, &QPushButton::clicked, this, [this] { btnChangePeopQtyClicked(); });
}

kova::SegmentedControl* Server_Bill::segControl() const { return ui->segControl; }
kova::TableView* Server_Bill::tvfoodList() const { return ui->tvfoodList; }
QLabel* Server_Bill::naItemTitle() const { return ui->naItemTitle; }
QLabel* Server_Bill::lblPos() const { return ui->lblPos; }
QLabel* Server_Bill::lblEmpName() const { return ui->lblEmpName; }
QLabel* Server_Bill::lblCreateBillTime() const { return ui->lblCreateBillTime; }
QLabel* Server_Bill::lblCustomer() const { return ui->lblCustomer; }
QLabel* Server_Bill::lblPeopQty() const { return ui->lblPeopQty; }
QLabel* Server_Bill::lblTicketCnt() const { return ui->lblTicketCnt; }
QLabel* Server_Bill::lblSvcFee() const { return ui->lblSvcFee; }
QLabel* Server_Bill::lblRoomFee() const { return ui->lblRoomFee; }
QLabel* Server_Bill::lblAllMoney() const { return ui->lblAllMoney; }
QLabel* Server_Bill::lblFullRemark() const { return ui->lblFullRemark; }

// Must match kHeaderElements entry for entry, since billAnswered pairs them by index: entry 0 puts
// POS in lblPos and entry 8 puts AllMoney in lblAllMoney. A label added here without its element
// would make that loop read past the end of the list.
QList<QLabel*> Server_Bill::headerLabels() const
{
    return {ui->lblPos,     ui->lblEmpName, ui->lblCreateBillTime, ui->lblCustomer, ui->lblPeopQty,
            ui->lblTicketCnt, ui->lblSvcFee, ui->lblRoomFee,        ui->lblAllMoney};
}

void Server_Bill::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_foodList.clear();
    m_busType = QueryBill;
    ui->tvfoodList->setDataSource(this);
    ui->tvfoodList->setTableDelegate(this);
    ui->tvfoodList->setRowHeight(Server_Bill_Cell::Height);
    ui->tvfoodList->setAllowsSelection(false);
    KOVASystem* sys = kvSystem();
    // Table code 12 with the name A gives <12-A>. Without a system object both parts are empty.
    ui->naItemTitle->setText(QStringLiteral("账单信息 <%1-%2>").arg(sys ? sys->r_PointCode() : QString(), sys ? sys->r_PointName() : QString()));
    refreshBillView();
}

// Asks for the bill of the current table in the form chosen on the segment control. It is the one
// way to load or reload the bill, so the demo check here covers the first display and the reloads
// after a dialog.
void Server_Bill::refreshBillView()
{
    KOVASystem* sys = kvSystem();
    if (sys && sys->LoginMode() == KOVASystem::LoginDemo) {
        showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
        return;
    }
    const int segment = ui->segControl->selectedSegmentIndex();
    // The index goes into the request as the form of the bill, 0 for the summary and 1 for the
    // details. With no valid segment chosen nothing is sent.
    if (segment != 0 && segment != 1)
        return;
    m_busType = QueryBill;
    const QString table = sys ? sys->r_PointCode() : QString();
    // Table and segment are captured by value, so the request keeps the values of this moment even
    // if the selection changes later.
    request([=](BusinessRequest& r) { r.Bill(table, segment); }, [this](BusinessRequest& reply) { billAnswered(reply); });
}

void Server_Bill::billAnswered(BusinessRequest& reply)
{
    // Cleared before the result is checked, so after a failed request the header does not go on
    // showing figures from an earlier bill.
    for (QLabel* label : headerLabels())
        label->setText(QString());
    ui->lblFullRemark->setText(QString());
    if (!reply.Sucess()) {
        showNotice(reply.Msg());
    } else {
        const QString xml = reply.XML();
        m_foodList.clear();
        for (const BillLine& attributes : Business_Bill::ReplyList(xml)) {
            BillLine line = attributes;
            // Only missing keys are added; a value the server sent is kept, even an empty one.
            for (const QString& key : kLineKeys)
                if (!line.contains(key))
                    line.insert(key, QString());
            m_foodList.append(line);
        }
        const QList<QLabel*> labels = headerLabels();
        // Label i takes the text of element i, so both lists have to keep the same order and
        // length.
        for (int i = 0; i < labels.size(); ++i)
            labels[i]->setText(shown(Business_Base::replyChild(xml, kHeaderElements[i])));
        const QString remark = shown(Business_Base::replyChild(xml, QStringLiteral("FullRemark")));
        // The prefix appears only when there is a remark; an empty one and the text (null) both
        // leave the label blank.
        ui->lblFullRemark->setText(remark.isEmpty() ? QString() : QStringLiteral("整单备注: %1").arg(remark));
    }
    ui->tvfoodList->reloadData();
}

int Server_Bill::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_foodList.size();
}

int Server_Bill::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return Server_Bill_Cell::Height;
}

// Fills a new or reused cell from the line at the same index in m_foodList. A row outside the list
// returns the cell without filling it, which keeps the index below within range.
kova::TableViewCell* Server_Bill::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_Bill_Cell>(QString::fromLatin1(Server_Bill_Cell::Identifier),
                                                            [](const QString& id) { return new Server_Bill_Cell(id); });
    if (indexPath.row < 0 || indexPath.row >= m_foodList.size())
        return cell;
    const BillLine& line = m_foodList[indexPath.row];
    cell->code = line.value(QStringLiteral("Code"));
    showBillLineColumns(cell, line);
    // A reused cell still holds another line's texts, so these labels are written even when the
    // value is empty.
    cell->lblServWay()->setText(line.value(QStringLiteral("ServWay")));
    cell->lblServInfo()->setText(line.value(QStringLiteral("ServInfo")));
    cell->lblRequestText()->setText(line.value(QStringLiteral("cRequestText")));
    return cell;
}

// Only asks. The request is sent from alertView once the question is answered, and PrintAskTag is
// what links the two.
void Server_Bill::btnPrintBillClicked()
{
    auto* alert = new kova::AlertView(QStringLiteral("提示"), QStringLiteral("打印账单"), this, QStringLiteral("确定"),
                                      {QStringLiteral("返回")});
    alert->setTag(PrintAskTag);
    alert->show();
}

void Server_Bill::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    // Goes on only for button 0 of the print question; other alerts and the return button end
    // here.
    if (!alertView || alertView->tag() != PrintAskTag || clickedButtonAtIndex != 0)
        return;
    // Demo mode is open to anybody: it must not print at the live server.
    KOVASystem* sys = kvSystem();
    if (sys && sys->LoginMode() == KOVASystem::LoginDemo) {
        showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
        return;
    }
    m_busType = PrintBill;
    const QString table = sys ? sys->r_PointCode() : QString();
    // The message is shown for success and failure alike. Printing does not reload the bill.
    request([=](BusinessRequest& r) { r.PrintBill(table); }, [](BusinessRequest& reply) { showNotice(reply.Msg()); });
}

// The order matters: setupNewPopoverControllerForViewController has to run before currentPopover
// is used, and the remark editor gets its container before it is presented.
void Server_Bill::btnFullRemarkClicked(QWidget* sender)
{
    auto* remark = new DFullRemark();
    remark->setFullRemarkdelegate(this);
    setupNewPopoverControllerForViewController(remark);
    currentPopover->setPopoverContentSize(DFullRemark::ContentSize);
    remark->setContainer(currentPopover.get());
    currentPopover->presentPopoverFromRect(QRect(10, 10, 10, 10), sender, kova::PopoverArrowDirectionDown, true);
}

// Closes the popover, then asks for the bill again, because the remark label gets its text only
// from a reply. The popover closed is currentPopover, not the one passed in.
void Server_Bill::DFullRemarkSuccess(kova::PopoverController* popover)
{
    Q_UNUSED(popover);
    if (currentPopover)
        currentPopover->dismissPopoverAnimated(true);
    handleDismissedPopoverController(currentPopover.get());
    refreshBillView();
}

void Server_Bill::btnChangePeopQtyClicked()
{
    // The 1 is the request code that comes back in controllerReturn when the dialog ends.
    auto* dialog = new Server_Change_PeopQty(1, this);
    dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(dialog);
    TableSheets::centre(dialog, PeopQtySheetSize.width(), PeopQtySheetSize.height());
}

void Server_Bill::controllerReturn(int requestCode, int resultCode, const QVariantMap& data)
{
    Q_UNUSED(data);
    // Reloads only on result code 1; any other result leaves the bill on screen without a new
    // request. Request code 1 is the guest number dialog opened above.
    if ((requestCode == 0 || requestCode == 1) && resultCode == 1)
        refreshBillView();
}
