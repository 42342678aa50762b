/*
 * Takes an order from the OK button to the server. submit() checks the fields and builds the
 * document, the table check decides between the open-table dialog, a warning and sending, and the
 * result alert ends the dialog or leaves it open for another try. Each request first stores its
 * kind in m_Bus_Type, and netWorkTransOnSuccess() picks the next step by it. The lock on the order
 * is set before sending and makes a later OK warn first.
 */
#include "ordering/screens/OrderSubmitDialog.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_CheckOpenTable.h"
#include "platform/Clock.h"
#include "platform/PopoverController.h"
#include "platform/TextField.h"
#include "system/KOVASystem.h"
#include "tables/models/TableState.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/TableSelector.h"
#include "ui/widgets/UITextField_RightInfo.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

OrderSubmitDialog::OrderSubmitDialog(QObject* parent)
    : BaseViewController(parent)
{
}

OrderSubmitDialog::OrderSubmitDialog(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
}

OrderSubmitDialog::~OrderSubmitDialog()
{
    // An alert that was not shown will not close, so it would not delete itself either and has to
    // be deleted here.
    if (!alertMsgView)
        return;
    if (alertMsgView->isVisible())
        alertMsgView->setDelegate(nullptr); // it closes and deletes itself later
    else
        delete alertMsgView.data();
}

// Must run before viewDidLoad(), which uses the form's widgets without testing them for null.
void OrderSubmitDialog::bindForm(const Form& form)
{
    m_form = form;
    connect(form.btnOK, &QPushButton::clicked, this, [this] { submit(); });
    connect(form.btnIsPresent, &QPushButton::clicked, this, [this] { followPresentSwitch(); });
    connect(form.btnSelectPoint, &QPushButton::clicked, this, [this] { pickTable(); });
    connect(form.btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
    kova::TextField::setDelegate(form.edtTableCode, this);
    kova::TextField::setDelegate(form.edtAutnNo, this);
}

kova::AlertView* OrderSubmitDialog::makeResultAlert()
{
    return new kova::AlertView(QStringLiteral("提示"), QString(), this, QStringLiteral("确定"), {});
}

void OrderSubmitDialog::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_fullremark.clear();
    m_xml.clear();
    // The order is loaded first because the label below asks orderNO() for its number.
    loadOrder();
    m_form.lblOrderNO->setText(QStringLiteral("菜单编号 : %1").arg(orderNO()));
    // followPresentSwitch() reads isChecked(), which a click changes only on a checkable button.
    m_form.btnIsPresent->setCheckable(true);
    m_form.btnIsPresent->setChecked(false);
    m_form.edtAutnNo->hide();
    m_form.lblAutnNo->hide();
    alertMsgView = makeResultAlert();
}

void OrderSubmitDialog::setBusy(bool busy)
{
    // submit() and pickTable() test this flag themselves, so a call that does not come from a
    // button is refused as well.
    m_busy = busy;
    m_form.btnOK->setEnabled(!busy);
    m_form.btnSelectPoint->setEnabled(!busy);
}

void OrderSubmitDialog::followPresentSwitch()
{
    const bool on = m_form.btnIsPresent->isChecked();
    m_form.edtAutnNo->setVisible(on);
    m_form.lblAutnNo->setVisible(on);
}

void OrderSubmitDialog::pickTable()
{
    if (m_busy)
        return;
    KOVASystem* sys = kvSystem();
    if (sys && sys->r_AutuRefreshPoint()) {
        m_Bus_Type = BusRefreshTable;
        setBusy(true);
        business_Request()->RefreshTable();
        return;
    }
    openTablePicker();
}

void OrderSubmitDialog::openTablePicker()
{
    auto* picker = new TableSelector();
    picker->setDelegate(this);
    setupNewPopoverControllerForViewController(picker);
    currentPopover->setPopoverContentSize(TableSelector::ContentSize);
    currentPopover->presentPopoverFromRect(QRect(10, 10, 10, 10), m_form.btnSelectPoint, kova::PopoverArrowDirectionLeft, true);
}

void OrderSubmitDialog::SelectTable(const QString& code, const QString& cPointName)
{
    m_form.edtTableCode->setText(code);
    setRightInfo(m_form.edtTableCode, cPointName);
}

void OrderSubmitDialog::submit()
{
    if (m_busy)
        return;
    KOVASystem* sys = kvSystem();
    if (sys && sys->LoginMode() == KOVASystem::LoginDemo) {
        showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
        return;
    }
    if (m_form.edtTableCode->text().isEmpty()) {
        showNotice(QStringLiteral("客位不能为空!"));
        return;
    }
    if (!readyToSend())
        return;
    // The document is fixed here, before the table check. sendOrder() sends this stored text and
    // does not build it again, so a field edited during the warning does not change what goes out.
    m_xml = buildOrderDocument();
    m_Bus_Type = BusCheckTable;
    setBusy(true);
    business_Request()->CheckOpenTable(m_form.edtTableCode->text());
}

void OrderSubmitDialog::netWorkTransOnSuccess()
{
    BaseViewController::netWorkTransOnSuccess();
    BusinessRequest* reply = business_Request();
    switch (m_Bus_Type) {
    case BusCheckTable:
        // Only a successful reply that says the table is not open leads to the dialog. The waiter
        // then has to press OK again, which repeats the table check.
        if (reply->Sucess() && Business_CheckOpenTable::isTableNotOpen(reply->Msg())) {
            setBusy(false);
            openTableDialog();
        } else if (orderLocked()) {
            if (!buttonsOffDuringWarning())
                setBusy(false);
            showWarning();
        } else {
            // Locking comes before sending, even before a delayed send: the lock is what tells the
            // next OK that the server may already have this order.
            lockOrder();
            sendCheckedOrder();
        }
        break;
    case BusAddOrder:
        setBusy(false);
        if (alertMsgView) {
            alertMsgView->setMessage(reply->Msg());
            // alertView() closes the dialog only for TagResult. The -1 matches neither that nor
            // TagWarning, so a refused order leaves the dialog open.
            alertMsgView->setTag(reply->Sucess() ? TagResult : -1);
            alertMsgView->show();
        }
        break;
    case BusRefreshTable:
        setBusy(false);
        if (reply->Sucess()) {
            // The new table states are applied before the picker is made.
            TableStateRefresh::applyReply(kvSystem() ? kvSystem()->getDataHelper() : nullptr, true, reply->XML());
            openTablePicker();
        } else {
            showNotice(reply->Msg());
        }
        break;
    default:
        break;
    }
}

void OrderSubmitDialog::netWorkTransOnFailure()
{
    // The waiter gave the exchange up in the retry dialog: back to editing. An order locked
    // before its send stays locked, so the next OK warns before sending it again.
    setBusy(false);
}

void OrderSubmitDialog::openTableDialog()
{
    auto* dialog = new Server_Open_Table();
    presetTableDialog(*dialog);
    dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
    presentViewController(dialog, true);
    placeTableDialog(dialog);
}

void OrderSubmitDialog::showWarning()
{
    auto* warning = new kova::AlertView(
        QStringLiteral("警告"),
        QStringLiteral("当前菜单 %1 已经提交过，确定要提交该菜单吗？\r\n如果在上次提交时服务器端已经完成加单操作，本次提交以及菜品的更改将不会生效。")
            .arg(orderNO()),
        this, QString(), {QStringLiteral("提交")});
    warning->setTag(TagWarning);
    warning->show();
}

// Reached after a passed table check and again from the warning. With the default delay of 0 the
// order goes at once; with 500, say, the dialog stays busy for that wait, so no second OK gets in
// between.
void OrderSubmitDialog::sendCheckedOrder()
{
    const int delay = sendDelayMs();
    if (delay <= 0) {
        sendOrder();
        return;
    }
    m_Bus_Type = BusAddOrder;
    setBusy(true);
    if (!m_sendTimer) {
        m_sendTimer = std::make_unique<kova::Timer>();
        // Connected once, together with the timer's creation; connecting on each send would call
        // sendOrder() several times per timeout.
        connect(m_sendTimer.get(), &kova::Timer::timeout, this, [this] { sendOrder(); });
    }
    m_sendTimer->start(delay);
}

void OrderSubmitDialog::sendOrder()
{
    m_Bus_Type = BusAddOrder;
    setBusy(true);
    business_Request()->AddOrder(m_xml);
}

void OrderSubmitDialog::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    if (!alertView)
        return;
    // The button index is ignored, so whatever click is reported for the warning sends the order.
    if (alertView->tag() == TagWarning) {
        sendCheckedOrder();
        return;
    }
    if (alertView == alertMsgView.data()) {
        const bool accepted = alertView->tag() == TagResult;
        // The alert deletes itself once closed; the next reply gets a fresh one.
        alertMsgView = makeResultAlert();
        // The local order is dropped and the return code set before the close, so both are settled
        // when the dialog goes.
        if (accepted) {
            orderAccepted();
            set_returnCode(1);
            popupViewClose();
        }
    }
}
