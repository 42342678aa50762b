/*
 * Collects a temporary dish on a form page, takes its class from a list page, and sends it to the
 * server. btnOkClicked starts a chain of two requests. netWorkTransOnSuccess receives both replies
 * and uses m_busType to tell them apart, first asking for the temporary dishes and then storing
 * them. The closing alert returns through alertView, which ends the popup with code 1.
 * m_cItemClassCode carries the class choice between the list, the tick marks and the request.
 */
#include "ordering/screens/Server_NewTempItem.h"
#include "ui_Server_NewTempItem.h"
#include "ordering/cells/Server_NewTempItem_SmallClass_Cell.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_RefreshItem_TEMP.h"
#include "platform/TextField.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

namespace {
// Shared by the count and the row query, so that each counted row has a matching offset.
const char* const kClassRows = "FROM KVB_ItemClass WHERE iLevel = 2";
}

Server_NewTempItem::Server_NewTempItem(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Server_NewTempItem>()) {}

Server_NewTempItem::Server_NewTempItem(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_NewTempItem>())
{
}

Server_NewTempItem::~Server_NewTempItem() = default;

// Wires the form made in the constructor. The three typed fields get the Next key, which
// textFieldShouldReturn tests before moving on; the class field is left out because it is filled
// from the list.
void Server_NewTempItem::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOkClicked(); });
    connect(ui->btnBack, &QPushButton::clicked, this, [this] { btnBackClicked(); });
    connect(ui->btnSelectClass, &QPushButton::clicked, this, [this] { selectItemClass(); });
    connect(ui->btnHideKeybard, &QPushButton::clicked, this, [this] { btnHideKeybardClicked(); });
    for (QLineEdit* field : {static_cast<QLineEdit*>(ui->txtName), static_cast<QLineEdit*>(ui->txtUnit),
                             static_cast<QLineEdit*>(ui->txtPrice)}) {
        kova::TextField::setDelegate(field, this);
        kova::TextField::setReturnKeyType(field, kova::TextField::ReturnKeyNext);
    }
    ui->txtPrice->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The class comes from the list only.
    ui->txtClass->setReadOnly(true);
    ui->classTableView->setDataSource(this);
    ui->classTableView->setTableDelegate(this);
    ui->classTableView->setRowHeight(Server_NewTempItem_SmallClass_Cell::Height);
}

// The form object exists from construction, but its widgets are created by setupUi, so these
// accessors may be used only after setupLayout.
QWidget* Server_NewTempItem::mainView() const { return ui->mainView; }
kova::TableView* Server_NewTempItem::classTableView() const { return ui->classTableView; }
QWidget* Server_NewTempItem::viewBg() const { return ui->viewBg; }
QWidget* Server_NewTempItem::updateView() const { return ui->updateView; }
QLineEdit* Server_NewTempItem::txtName() const { return ui->txtName; }
QLineEdit* Server_NewTempItem::txtUnit() const { return ui->txtUnit; }
QLineEdit* Server_NewTempItem::txtClass() const { return ui->txtClass; }
QLineEdit* Server_NewTempItem::txtPrice() const { return ui->txtPrice; }
QLabel* Server_NewTempItem::navItem() const { return ui->navItem; }
QPushButton* Server_NewTempItem::btnOK() const { return ui->btnOK; }
// isHidden reflects the widget's own hide and show calls, so the answer does not depend on whether
// its parents are on screen.
bool Server_NewTempItem::classListShown() const { return !ui->classTableView->isHidden(); }

DBHelper* Server_NewTempItem::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

// Starts on the form page with no class chosen. Hiding the class table also makes classListShown
// false, so the first press of back closes the popup.
void Server_NewTempItem::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_cItemClassCode.clear();
    ui->classTableView->hide();
    ui->updateView->hide();
    ui->mainView->show();
    ui->navItem->setText(QStringLiteral("新建临时菜"));
}

// Slides from the form to the class list. The OK button goes with the form, so the dish cannot be
// sent from the list page; btnBackClicked brings both back.
void Server_NewTempItem::ItemClass()
{
    kova::transitionView(ui->viewBg, kova::TransitionType::PushFromRight, PageMs, [this] {
        ui->mainView->hide();
        ui->classTableView->show();
        ui->classTableView->reloadData();
        ui->navItem->setText(QStringLiteral("菜品小类"));
        ui->btnOK->hide();
    });
}

// Back has two meanings: on the form it closes the popup with code 0, and on the class list it
// returns to the form, keeping the texts and the chosen class.
void Server_NewTempItem::btnBackClicked()
{
    if (!classListShown()) {
        set_returnCode(0);
        popupViewClose();
        return;
    }
    kova::transitionView(ui->viewBg, kova::TransitionType::PushFromLeft, PageMs, [this] {
        ui->mainView->show();
        ui->classTableView->hide();
        ui->navItem->setText(QStringLiteral("新建临时菜"));
        ui->btnOK->show();
    });
}

void Server_NewTempItem::hideKeyboard()
{
    for (QLineEdit* field : {static_cast<QLineEdit*>(ui->txtPrice), static_cast<QLineEdit*>(ui->txtName),
                             static_cast<QLineEdit*>(ui->txtUnit)})
        kova::TextField::resignFirstResponder(field);
}

void Server_NewTempItem::btnHideKeybardClicked() { hideKeyboard(); }

// Typing is ended first, so no field keeps the focus while its page slides away.
void Server_NewTempItem::selectItemClass()
{
    hideKeyboard();
    ItemClass();
}

// Walks the form with the Next key: name to unit, unit to price, and from price to the class list.
// A field with another return key is left alone.
bool Server_NewTempItem::textFieldShouldReturn(QLineEdit* textField)
{
    if (!textField || kova::TextField::returnKeyType(textField) != kova::TextField::ReturnKeyNext)
        return true;
    if (textField == ui->txtName) {
        kova::TextField::becomeFirstResponder(ui->txtUnit);
    } else if (textField == ui->txtUnit) {
        kova::TextField::becomeFirstResponder(ui->txtPrice);
    } else if (textField == ui->txtPrice) {
        kova::TextField::resignFirstResponder(ui->txtPrice);
        ItemClass();
    }
    return true;
}

int Server_NewTempItem::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) ") + QLatin1String(kClassRows));
    return rs.next() ? rs.intValue(0) : 0;
}

kova::TableViewCell* Server_NewTempItem::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_NewTempItem_SmallClass_Cell>(
        QString::fromLatin1(Server_NewTempItem_SmallClass_Cell::Identifier),
        [](const QString& id) { return new Server_NewTempItem_SmallClass_Cell(id); });
    DBHelper* helper = db();
    if (!helper)
        return cell;
    // The zero-based row is the offset into the classes sorted by code, so row 3 reads the fourth
    // class.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cItemClasID, cCode, cName, iLevel, cPItemClasID ")
                                           + QLatin1String(kClassRows) + QStringLiteral(" ORDER BY cCode LIMIT ?, 1"),
                                       {indexPath.row});
    if (rs.next()) {
        // The code is kept on the cell because didSelectRowAtIndexPath takes the choice from
        // there.
        cell->cCode = rs.stringValue(QStringLiteral("cCode"));
        cell->lblName()->setText(QStringLiteral("%1-%2").arg(cell->cCode, rs.stringValue(QStringLiteral("cName"))));
        // Set for each class read, so a reused cell loses the tick of the class it showed before.
        cell->btnSelect()->setChecked(cell->cCode == m_cItemClassCode);
    }
    return cell;
}

// Takes code and caption from the tapped cell instead of querying again; without such a cell the
// earlier choice stands. The form shows the caption, such as "12-Soup", while the request sends
// just the code "12". The reload moves the tick, and the list stays open until back is pressed.
void Server_NewTempItem::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = qobject_cast<Server_NewTempItem_SmallClass_Cell*>(tableView->cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    m_cItemClassCode = cell->cCode;
    ui->txtClass->setText(cell->lblName()->text());
    tableView->reloadData();
}

// The checks run in table order and stop at the first empty field, so one notice appears at a
// time. With name and price both empty, the name is asked for. The class is tested through its
// caption, which is set together with m_cItemClassCode. The price is sent as the typed text.
void Server_NewTempItem::btnOkClicked()
{
    const struct {
        QLineEdit* field;
        const char* message;
    } checks[] = {
        {ui->txtName, "菜品名称不能为空!"},
        {ui->txtUnit, "单位不能为空!"},
        {ui->txtPrice, "菜品价格不能为空!"},
        {ui->txtClass, "请选择菜品小类!"},
    };
    for (const auto& check : checks) {
        if (check.field->text().isEmpty()) {
            showNotice(QString::fromUtf8(check.message));
            return;
        }
    }
    // Set before sending, because the reply handler picks its step by this value; it also restarts
    // the chain after a failed attempt.
    m_busType = BusNewTempItem;
    business_Request()->NewTempItem(ui->txtName->text(), ui->txtUnit->text(), ui->txtPrice->text(), m_cItemClassCode);
}

// An unsuccessful reply shows the server's message and ends the chain at that step, leaving the
// popup open. Otherwise step 1 requests the temporary dishes and step 2 stores them and tells the
// user.
void Server_NewTempItem::netWorkTransOnSuccess()
{
    BaseViewController::netWorkTransOnSuccess();
    BusinessRequest* reply = business_Request();
    if (!reply->Sucess()) {
        showNotice(reply->Msg());
        return;
    }
    if (m_busType == BusNewTempItem) {
        // Advanced before the next request; left at step 1, the coming reply would ask for the
        // list again instead of storing it.
        m_busType = BusTempItem;
        reply->RefreshItem_TempItem();
        return;
    }
    if (m_busType == BusTempItem) {
        replaceTempItems(reply->XML());
        // This controller is the alert's delegate, so its button leads to alertView, where the
        // popup closes.
        auto* done = new kova::AlertView(QStringLiteral("提示"), QStringLiteral("更新完成."), this, QStringLiteral("确定"), {});
        done->show();
    }
}

// Replaces the local temporary dishes with those in the reply. An empty reply list leaves the
// deletion alone, so no temporary dish remains. Without a database nothing is changed.
void Server_NewTempItem::replaceTempItems(const QString& replyXml)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    ui->updateView->show();
    ui->updateView->raise();
    // The deletion must come first in the list, as it would otherwise remove the rows just
    // inserted. Each insert writes iTempItemFlg as 1, which is how the next refresh finds these
    // rows again.
    QList<DBStatement> statements{DBStatement(QStringLiteral("DELETE FROM KVB_Item WHERE iTempItemFlg = 1"))};
    for (const QMap<QString, QString>& item : Business_RefreshItem_TEMP::ReplyList(replyXml)) {
        statements.append(DBStatement(
            QStringLiteral("INSERT INTO KVB_Item (cItemID, cName, cCode, cKeyWD, cUnitName, cItemClasID, mStdPr, iTempItemFlg, "
                           "iSetMealFlg, iCurPrFlg, iPromPrFlg, iSaleLimitFlg, iNewFlg, iRecmdFlg, iSelloutFlg, iStopFlg) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0)"),
            {item.value(QStringLiteral("cItemID")), item.value(QStringLiteral("cName")), item.value(QStringLiteral("cCode")),
             item.value(QStringLiteral("cKeyWD")), item.value(QStringLiteral("cUnitName")),
             item.value(QStringLiteral("cItemClasID")), item.value(QStringLiteral("mStdPr"))}));
    }
    // Each statement stands alone: a failing one is reported and the others still run.
    helper->execEach(statements);
    ui->updateView->hide();
}

// Ends the popup after the alert, whichever button was pressed. Code 1 tells this exit from the 0
// of btnBackClicked and is set before closing.
void Server_NewTempItem::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(alertView);
    Q_UNUSED(clickedButtonAtIndex);
    set_returnCode(1);
    popupViewClose(false);
}
