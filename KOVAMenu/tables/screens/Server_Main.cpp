/*
 * Runs the waiter's panel: a tap opens another screen, fills the table list or, after a
 * confirmation, sends a command for the current table. Screens are built directly or made by name
 * through the factory, and both ways end in present(), which picks the sheet style by the size it
 * is given. Printing and closing a table go through a tagged alert, and alertView() sends the
 * request. The open-table and database-update screens report to controllerReturn(), which
 * refreshes the label and may lead on to ordering. The current table is read from KOVASystem each
 * time it is needed, not kept here.
 */
#include "tables/screens/Server_Main.h"
#include "tables/models/Server_RVTips.h"
#include "tables/panes/PointView.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/Server_Open_Table_Booked.h"
#include "tables/screens/TableSheets.h"
#include "ui_Server_Main.h"
#include "update/DB_Update.h"
#include "update/Server_Update.h"
#include "link/commands/BusinessRequest.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/ScrollView.h"
#include "system/KOVASystem.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QLabel>
#include <QPushButton>

namespace {
// The two resting heights of the skins strip lie 130 pixels apart; btnShowOrHideSkines() slides it
// between them.
constexpr int kSkinsShownY = 618;
constexpr int kSkinsHiddenY = 748;
constexpr int kSkinsDelayMs = 300;
} // namespace

Server_Main::Server_Main(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Server_Main>()) {}

// Must stay in this file: the header only forward-declares Ui::Server_Main and Server_RVTips, and
// unique_ptr needs the complete types to delete them. m_tip is null when the chime was off or the
// view never loaded.
Server_Main::~Server_Main()
{
    // The poll lives exactly as long as the panel.
    if (m_tip)
        m_tip->stop();
}

QPushButton* Server_Main::btnUser() const { return ui->btnUser; }
QLabel* Server_Main::lblDemo() const { return ui->lblDemo; }
QLabel* Server_Main::lblCurrentTable() const { return ui->lblCurrentTable; }
QWidget* Server_Main::pointViewContainer() const { return ui->pointViewContainer; }
kova::ScrollView* Server_Main::scrollViewSkins() const { return ui->scrollViewSkins; }
QWidget* Server_Main::viewSkins() const { return ui->viewSkins; }

void Server_Main::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    // Drops the bool that clicked carries, so that plain methods without parameters can serve as
    // actions. With this as context, Qt cuts the connection when the panel is destroyed.
    const auto wire = [this](QPushButton* button, void (Server_Main::*action)()) {
        connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    };
    connect(ui->btnBack, &QPushButton::clicked, this, [this] { CloseView(); });
    wire(ui->btnOpentable, &Server_Main::btnOpentableClicked);
    wire(ui->btnOpenTableBook, &Server_Main::btnOpenTableBookClicked);
    wire(ui->btnChangePeopQty, &Server_Main::btnChangePeopQtyClicked);
    wire(ui->btnTransAccounts, &Server_Main::btnTransAccountsClicked);
    wire(ui->btnChangeTable, &Server_Main::btnChangeTableClicked);
    wire(ui->btnCloseTabel, &Server_Main::btnCloseTabelClicked);
    wire(ui->btnTabelState, &Server_Main::btnTabelStateClicked);
    wire(ui->btnPrintBill, &Server_Main::btnPrintBillClicked);
    wire(ui->btnAddOrder, &Server_Main::btnAddOrderClicked);
    wire(ui->btnRushFood, &Server_Main::btnRushFoodClicked);
    wire(ui->btnUpFood, &Server_Main::btnUpFoodClicked);
    wire(ui->btnQueryBill, &Server_Main::btnQueryBillClicked);
    wire(ui->btnCancelOrder, &Server_Main::btnCancelOrderClicked);
    wire(ui->btnNewTempItem, &Server_Main::btnNewTempItem);
    wire(ui->btnRVItem, &Server_Main::btnRVItem);
    wire(ui->btnSettings, &Server_Main::btnSettingClicked);
    wire(ui->btnAbout, &Server_Main::btnAboutClicked);
    wire(ui->btnDBRefresh, &Server_Main::btnDBRefresh);
    wire(ui->btnDBUpdate, &Server_Main::btnDBUpdate);
    // The user button only shows who is serving.
    ui->btnUser->setCheckable(true);
    // A checkable button toggles when tapped. The checked look means demo mode here, so taps must
    // not reach the button.
    ui->btnUser->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Fills in what depends on the login. Without a system the panel counts as not demo, the user name
// stays empty and no poll is made.
void Server_Main::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    KOVASystem* sys = kvSystem();
    const bool demo = sys && sys->LoginMode() == KOVASystem::LoginDemo;
    ui->btnUser->setChecked(demo);
    ui->btnUser->setText(demo ? QStringLiteral("演示") : (sys ? sys->userName() : QString()));
    ui->lblDemo->setVisible(demo);
    ui->viewSkins->setVisible(false);
    // The setting is read once, here; switching it later has no effect on a panel that is already
    // loaded.
    if (sys && sys->r_OnlineOrderVoice())
        m_tip = std::make_unique<Server_RVTips>(sys);
    refreshCurrentTableLabel();
}

void Server_Main::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The current table may have changed while another screen was in front, so the text set in
    // viewDidLoad() is not enough.
    refreshCurrentTableLabel();
}

void Server_Main::refreshCurrentTableLabel()
{
    const QString code = kvSystem() ? kvSystem()->r_PointCode() : QString();
    const QString name = kvSystem() ? kvSystem()->r_PointName() : QString();
    // The code alone decides: code "A01" with name "Hall" shows "A01  Hall", while a name without
    // a code still shows as not chosen.
    ui->lblCurrentTable->setText(code.isEmpty() ? QStringLiteral("未选择") : code + QStringLiteral("  ") + name);
}

// True means the notice has been shown and the caller must stop before sending. Without a system
// it returns false, so the caller goes on.
bool Server_Main::refusedInDemo()
{
    if (!kvSystem() || kvSystem()->LoginMode() != KOVASystem::LoginDemo)
        return false;
    showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
    return true;
}

// Builds the screen without showing it. The result can be null, which present() accepts, so
// callers pass it on unchecked.
kova::ViewController* Server_Main::make(const QString& name, int requestCode, bool reportHere, const QVariantMap& inputs)
{
    LauncherScreenRequest request;
    request.requestCode = requestCode;
    // Without reportHere the screen gets no return delegate, and its closing is not reported to
    // controllerReturn().
    request.controllerReturnDelegate = reportHere ? this : nullptr;
    request.opener = this;
    request.inputs = inputs;
    return LauncherScreenFactory::make(name, request);
}

// A width above 0 asks for a form sheet of the given size; the default of 0 leaves the
// presentation style alone. The style has to be set before popupView(), and the sheet is centred
// after it, once it has been presented.
bool Server_Main::present(kova::ViewController* vc, int sheetWidth, int sheetHeight)
{
    if (!vc)
        return false;
    if (sheetWidth > 0)
        vc->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(vc);
    if (sheetWidth > 0)
        TableSheets::centre(vc, sheetWidth, sheetHeight);
    return true;
}

void Server_Main::btnOpentableClicked()
{
    // Shares its request code with the booked dialog, so controllerReturn() treats a table opened
    // either way alike.
    present(new Server_Open_Table(RequestOpenTable, this), Server_Open_Table::PanelSheetSize.width(),
            Server_Open_Table::PanelSheetSize.height());
}

void Server_Main::btnOpenTableBookClicked()
{
    present(new Server_Open_Table_Booked(RequestOpenTable, this), 500, 420);
}

// The buttons below differ only in the screen name and size; those without a size are not shown as
// sheets.
void Server_Main::btnChangePeopQtyClicked() { present(make(QStringLiteral("Server_Change_PeopQty")), 400, 260); }
void Server_Main::btnTransAccountsClicked() { present(make(QStringLiteral("Server_TransAccounts")), 400, 270); }
void Server_Main::btnChangeTableClicked() { present(make(QStringLiteral("Server_Change_Table")), 400, 270); }
void Server_Main::btnAddOrderClicked() { openAddOrder(); }
void Server_Main::btnRushFoodClicked() { present(make(QStringLiteral("Server_Rush_Food"))); }
void Server_Main::btnUpFoodClicked() { present(make(QStringLiteral("Server_Up_Food"))); }
void Server_Main::btnQueryBillClicked() { present(make(QStringLiteral("Server_Bill"))); }
void Server_Main::btnCancelOrderClicked() { present(make(QStringLiteral("Server_Cancel_Order"))); }
void Server_Main::btnNewTempItem() { present(make(QStringLiteral("Server_NewTempItem")), 430, 460); }
void Server_Main::btnRVItem() { present(make(QStringLiteral("Server_RVItem"))); }
void Server_Main::btnSettingClicked() { present(make(QStringLiteral("Settings"))); }
void Server_Main::btnAboutClicked() { present(make(QStringLiteral("About")), 540, 350); }
void Server_Main::btnDBRefresh() { present(new Server_Update(), 480, 540); }

void Server_Main::btnDBUpdate()
{
    // Reports back with its own request code, because the local data has to be reloaded after the
    // update.
    auto* update = new DB_Update(RequestDBUpdate, this);
    update->setModalTransitionStyle(kova::ViewController::CrossDissolve);
    present(update, 540, 360);
}

void Server_Main::openAddOrder()
{
    present(make(QStringLiteral("Server_AddOrder"), 0, false, {{QStringLiteral("mode"), 1}}));
}

// Only asks. The tag tells alertView() which question was answered, since both alerts use this
// object as delegate.
void Server_Main::btnPrintBillClicked()
{
    auto* alert = new kova::AlertView(QStringLiteral("提示"), QStringLiteral("打印账单"), this, QStringLiteral("确定"),
                                      {QStringLiteral("返回")});
    alert->setTag(AlertPrintBill);
    alert->show();
}

void Server_Main::btnCloseTabelClicked()
{
    // The confirming button is the second one here, index 1, whereas the print alert has it first,
    // index 0. Swapping the titles means changing the index tests in alertView() too.
    auto* alert = new kova::AlertView(QStringLiteral("提示"), QStringLiteral("确定要关台吗？"), this, QStringLiteral("取消"),
                                      {QStringLiteral("确定")});
    alert->setTag(AlertCloseTable);
    alert->show();
}

// Sends the confirmed command; any other pair of tag and button index does nothing. The server's
// message is shown as it comes, for success and failure alike.
void Server_Main::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    if (!alertView)
        return;
    // Read when the alert is answered and copied into the request, so the command keeps this table
    // even if the current one changes afterwards.
    const QString table = kvSystem() ? kvSystem()->r_PointCode() : QString();
    const auto answer = [](BusinessRequest& r) { showNotice(r.Msg()); };
    if (alertView->tag() == AlertPrintBill && clickedButtonAtIndex == 0) {
        // Demo mode never prints at the live server.
        if (refusedInDemo())
            return;
        request([table](BusinessRequest& r) { r.PrintBill(table); }, answer);
    } else if (alertView->tag() == AlertCloseTable && clickedButtonAtIndex == 1) {
        if (refusedInDemo())
            return;
        request([table](BusinessRequest& r) { r.CloseTable(table); }, answer);
    }
}

// The label is refreshed for every report, whatever its codes. Request 1 with result 1 goes
// straight on to ordering; request 1 with result 0, a dialog closed without opening a table, ends
// after the label.
void Server_Main::controllerReturn(int requestCode, int resultCode, const QVariantMap& data)
{
    Q_UNUSED(data);
    refreshCurrentTableLabel();
    // The result code is not looked at: the data is reloaded first and its version checked
    // afterwards, even if the update was left early.
    if (requestCode == RequestDBUpdate) {
        if (KOVASystem* sys = kvSystem()) {
            sys->refreshDB();
            sys->checkDataVersion();
        }
    } else if (requestCode == RequestOpenTable && resultCode == 1) {
        openAddOrder();
    }
}

// The first tap builds the list; later taps keep the view and bring its row count up to date
// before reloading the rows.
void Server_Main::btnTabelStateClicked()
{
    if (!m_pointView) {
        initPointView();
        return;
    }
    m_pointView->refreshRowCount();
    m_pointView->tabPoint()->reloadData();
}

void Server_Main::initPointView()
{
    if (m_pointView)
        return;
    QWidget* container = ui->pointViewContainer;
    m_pointView = new PointView(container);
    m_pointView->setObjectName(QStringLiteral("pointView"));
    // The size is taken from the container once, at creation.
    m_pointView->setGeometry(0, 0, container->width(), container->height());
    ui->lblPointHint->hide();
    // Qt keeps a child hidden when it is added to a parent already on screen, so it has to be
    // shown explicitly.
    m_pointView->show();
}

// Each call adds another set of buttons, so it should run once per panel.
void Server_Main::initSkins()
{
    kova::ScrollView* strip = ui->scrollViewSkins;
    strip->setContentSize(QSize(1080, strip->contentSize().height()));
    for (int i = 1; i <= SkinCount; ++i) {
        auto* button = new QPushButton();
        button->setObjectName(QStringLiteral("btnSkin%1").arg(i));
        button->setProperty("tag", i);
        button->setIcon(QPixmap(QStringLiteral("Skins/Skin%1/bg_small.png").arg(i)));
        button->setIconSize(QSize(155, 110));
        button->setFocusPolicy(Qt::NoFocus);
        // Buttons are 155 wide with a gap of 15, hence the step of 170. The sixth starts at 10 +
        // 170 * 5 = 860 and ends at 1015, inside the content width of 1080.
        strip->addSubview(button, QRect(10 + 170 * (i - 1), 10, 155, 110));
    }
}

void Server_Main::btnShowOrHideSkines()
{
    // Read before the switch below, as it also chooses the direction of the slide. isHidden()
    // looks at the widget's own flag, so a parent not yet on screen does not distort it.
    const bool wasHidden = ui->viewSkins->isHidden();
    ui->viewSkins->setVisible(wasHidden);
    kova::ScrollView* strip = ui->scrollViewSkins;
    const QRect from = strip->geometry();
    const int toY = wasHidden ? kSkinsShownY : kSkinsHiddenY;
    kova::callLater(kSkinsDelayMs, strip, [strip, from, toY] {
        kova::animate(strip, kova::kTransitionMs, true, [strip, from, toY](qreal t) {
            // Ease in and out.
            const qreal e = t * t * (3 - 2 * t);
            // Computed from the starting position each time, so rounding does not add up. Going
            // from 748 to 618, t = 0.25 gives e = 0.156 and y = 728, t = 0.5 gives 683, and t = 1
            // lands exactly on 618.
            strip->move(from.x(), from.y() + qRound((toY - from.y()) * e));
        });
    });
}
