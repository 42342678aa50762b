/*
 * Asks for a table and writes it to one row of KVB_Order. The opener supplies the order number,
 * viewDidLoad() shows it, and a TableSelector in a popover answers through SelectTable(), which
 * keeps the code in m_pointCode and puts the name in the text field. OK combines these with the
 * order number in a single UPDATE. Return code 1 is set only after that update has succeeded.
 */
#include "ordering/screens/Server_Add_Order_Save.h"
#include "platform/AlertView.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "tables/screens/TableSelector.h"
#include "ui_Server_Add_Order_Save.h"

Server_Add_Order_Save::Server_Add_Order_Save(QObject* parent) : BaseViewController(parent) { setObjectName(QStringLiteral("Server_Add_Order_Save")); }

Server_Add_Order_Save::Server_Add_Order_Save(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
    setObjectName(QStringLiteral("Server_Add_Order_Save"));
}

Server_Add_Order_Save::~Server_Add_Order_Save() = default;

void Server_Add_Order_Save::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::Server_Add_Order_Save>();
    ui->setupUi(view);
    connect(ui->btnTablePointSelector, &QPushButton::clicked, this, [this] { btnTablePointSelectorClicked(ui->btnTablePointSelector); });
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
}

// This and the three accessors below answer null until setupLayout() has created the form.
QLabel* Server_Add_Order_Save::lblOrderNO() const { return ui ? ui->lblOrderNO : nullptr; }
QLineEdit* Server_Add_Order_Save::edtPoint() const { return ui ? ui->edtPoint : nullptr; }
QPushButton* Server_Add_Order_Save::btnTablePointSelector() const { return ui ? ui->btnTablePointSelector : nullptr; }
QPushButton* Server_Add_Order_Save::btnOK() const { return ui ? ui->btnOK : nullptr; }

bool Server_Add_Order_Save::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

void Server_Add_Order_Save::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Read once on loading, so setCOrderNO() has to be called before the view loads for the label
    // to show the right number.
    ui->lblOrderNO->setText(QStringLiteral("菜单编号: %1").arg(m_cOrderNO));
}

void Server_Add_Order_Save::btnTablePointSelectorClicked(QWidget* sender)
{
    auto* picker = new TableSelector();
    // Set before the popover is presented, so that a pick reaches SelectTable().
    picker->setDelegate(this);
    // Has to come before the lines below, which work on currentPopover.
    setupNewPopoverControllerForViewController(picker);
    currentPopover->setPopoverContentSize(TableSelector::ContentSize);
    currentPopover->presentPopoverFromRect(QRect(10, 10, 10, 10), sender, kova::PopoverArrowDirectionLeft, true);
}

void Server_Add_Order_Save::SelectTable(const QString& code, const QString& cPointName)
{
    // The picker stays open until the waiter dismisses it.
    m_pointCode = code;
    // A further pick overwrites both the code and the name, so the last one counts.
    ui->edtPoint->setText(cPointName);
}

void Server_Add_Order_Save::btnOKClicked()
{
    // "0" is the starting value of m_pointCode and means that no table has been picked. The dialog
    // then stays open and nothing is written.
    if (m_pointCode == QLatin1String("0")) {
        kova::AlertView::showMessage(QStringLiteral("错误"), QStringLiteral("请选择餐台!"), QStringLiteral("确定"));
        return;
    }
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    // A failed update (reported by the connection) keeps the dialog open: the order is still unsaved.
    if (!db || !db->execSql(QStringLiteral("UPDATE KVB_Order SET cPointCode = ?, cPointName = ? WHERE cOrderNO = ?"),
                            {m_pointCode, ui->edtPoint->text(), m_cOrderNO}))
        return;
    // Reached only after a successful update, and set before closing so that the code is in place
    // when the dialog goes away.
    set_returnCode(1);
    popupViewClose();
}
