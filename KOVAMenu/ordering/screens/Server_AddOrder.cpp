/*
 * Runs the add-dishes screen, where panels and a search field narrow a dish list and a tap puts a
 * dish into the order or takes it out. Each chooser writes two conditions, m_cItemClasFilter and
 * m_cOtherFilter, and refreshItemView() joins them for the list style. A tapped dish is read from
 * the database, judged by decidePick() and carried out by applyPick() on m_itemOrder. Further
 * screens are made by name through registered makers and report to controllerReturn(), which
 * redraws list and totals. The order and the style must exist before the panels are created.
 */
#include "ordering/screens/Server_AddOrder.h"
#include "ui_Server_AddOrder.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_RefreshItem_GQ.h"
#include "link/commands/Business_RefreshItem_TEMP.h"
#include "link/commands/Business_RefreshItem_XL.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/models/OrderTotals.h"
#include "ordering/screens/AddOrderAnimationView.h"
#include "ordering/screens/Server_AddOrder_Class.h"
#include "ordering/screens/Server_AddOrder_Pad_Class.h"
#include "ordering/screens/Server_AddOrder_Rank.h"
#include "ordering/screens/Server_AddOrder_Type.h"
#include "ordering/styles/OrderStyle_Base.h"
#include "ordering/styles/OrderStyles.h"
#include "platform/AlertView.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/GestureRecognizer.h"
#include "platform/Log.h"
#include "platform/TableView.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QFont>
#include <QMap>
#include <QScrollArea>

namespace {
// A condition that is true for each row. It stands in for a filter half that does not narrow, so
// the joined "AND %1 AND %2" stays valid SQL.
const QString kAll = QStringLiteral(" 1=1 ");

QMap<QString, Server_AddOrder::ChildMaker>& childMakers()
{
    // Made on first use, so a maker can be registered at any point of the start-up. The map is
    // shared by all instances of the screen.
    static QMap<QString, Server_AddOrder::ChildMaker> makers;
    return makers;
}

// The other part of the filter for a type of the type panel.
QString typeCondition(int type)
{
    // The numbers are those reported by the type panel: 3, for example, lists only set meals. A
    // number outside 1..8 does not narrow the list.
    switch (type) {
    case 1: return QStringLiteral(" iRecmdFlg=1 ");
    case 2: return QStringLiteral(" iNewFlg=1 ");
    case 3: return QStringLiteral("  iSetMealFlg=1 ");
    case 4: return QStringLiteral(" iCurPrFlg=1 ");
    case 5: return QStringLiteral(" iPromPrFlg=1 ");
    case 6: return QStringLiteral(" iSaleLimitFlg=1 ");
    case 7: return QStringLiteral(" iTempItemFlg=1");
    case 8: return QStringLiteral(" iSelloutFlg=1 ");
    default: return kAll;
    }
}

// Moves a form sheet's container to the given size, centred like the platform's own sheet
// moved by (dx, dy) from its standard place.
void placeSheet(kova::ViewController* vc, int dx, int dy, int w, int h)
{
    // Without a container the sheet stays where it is, so this is called after popupView().
    if (QWidget* container = vc->presentationContainer()) {
        const QRect r = container->geometry();
        container->setGeometry(r.x() + dx, r.y() + dy, w, h);
    }
}
}

Server_AddOrder::Server_AddOrder(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Server_AddOrder>()) {}

Server_AddOrder::Server_AddOrder(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_AddOrder>())
{
}

Server_AddOrder::~Server_AddOrder()
{
    // The style and panels report to us: they go first.
    delete m_orderStyle;
    // Other methods test m_orderStyle before using it. With the pointer cleared, a panel that
    // still reports while it is being deleted does not reach a dead style.
    m_orderStyle = nullptr;
    delete m_classPanel;
    delete m_typePanel;
    delete m_rankPanel;
}

void Server_AddOrder::registerChild(const QString& name, ChildMaker maker)
{
    // A second maker under the same name replaces the first, and an empty one removes the entry.
    if (maker)
        childMakers().insert(name, std::move(maker));
    else
        childMakers().remove(name);
}

bool Server_AddOrder::hasChild(const QString& name) { return childMakers().contains(name); }

kova::ViewController* Server_AddOrder::makeChild(const QString& name, const QVariantMap& inputs)
{
    const auto it = childMakers().constFind(name);
    // The result is null both for an unknown name and for a maker that returns nothing, so callers
    // have to test it before presenting.
    kova::ViewController* vc = it == childMakers().constEnd() ? nullptr : (*it)(*this, inputs);
    if (!vc)
        kova::log(QStringLiteral("screen %1 is not available").arg(name));
    return vc;
}

bool Server_AddOrder::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

void Server_AddOrder::loadView()
{
    auto* view = new QWidget();
    ui->setupUi(view);
    setView(view);
    connect(ui->btnBack, &QPushButton::clicked, this, [this] { CloseView(); });
    connect(ui->btnMore, &QPushButton::clicked, this, [this] { btnMoreClicked(); });
    connect(ui->btnTmpItem, &QPushButton::clicked, this, [this] { btnNewTmpItem(); });
    connect(ui->btnMyOrder, &QPushButton::clicked, this, [this] { OnMyOrderClicked(); });
    connect(ui->searBar, &QLineEdit::textChanged, this, [this](const QString& text) { searchBarTextDidChange(text); });
    connect(ui->segOrderType, &kova::SegmentedControl::valueChanged, this, [this](int index) { segOrderTypeAction(index); });
}

void Server_AddOrder::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    KOVASystem* sys = kvSystem();
    // The mode is read here once for the button, so it has to be set before the view loads.
    if (m_mode == 2)
        ui->btnTmpItem->hide();
    if (sys && !sys->r_ShowAddOrderCount()) {
        ui->lblCount->hide();
        ui->lblTotalFee->hide();
    }
    // Settled before createPanels(), which chooses the class panel by it. Later it also decides
    // which database view a tapped dish is read from.
    m_showAddOrderMode = sys && sys->r_ShowCustomerMode();
    m_itemOrder = std::make_unique<ItemOrder>(sys);
    ui->naItem->setText(sys ? sys->corpName() : QString());
    // Codes are typed in capitals; the keyboard must not correct them.
    ui->searBar->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhPreferUppercase | Qt::ImhNoAutoUppercase);
    ui->segOrderType->insertSegmentWithTitle(QStringLiteral("分类"), 0);
    ui->segOrderType->insertSegmentWithTitle(QStringLiteral("类型"), 1);
    ui->segOrderType->insertSegmentWithTitle(QStringLiteral("排行"), 2);
    ui->segOrderType->setSelectedSegmentIndex(0);
    // The style comes before the panels because a class panel reports its first class on its own.
    // classSelected() then reloads the list, which needs the style and the order in place.
    createOrderStyle();
    createPanels();
    ui->viewItemPic->raise();
    auto* tap = new kova::TapGestureRecognizer(ui->imgItemPic);
    connect(tap, &kova::GestureRecognizer::recognized, this, [this] { hideBigImageView(); });
    auto* pinch = new kova::PinchGestureRecognizer(ui->itemScrollView->viewport());
    connect(pinch, &kova::GestureRecognizer::recognized, this, [this, pinch] {
        if (pinch->state() == kova::GestureRecognizer::Began || pinch->state() == kova::GestureRecognizer::Changed)
            scrollViewDidZoom(pinch->scale());
        else if (pinch->state() == kova::GestureRecognizer::Ended)
            scrollViewDidEndZooming(pinch->scale());
    });
}

void Server_AddOrder::scrollViewDidZoom(double scale)
{
    QLabel* pic = ui->imgItemPic;
    QScrollArea* scroll = ui->itemScrollView;
    // The unzoomed size is kept from the first zoom. Each scale is applied to it and not to the
    // current size, so repeated pinch reports do not multiply.
    if (m_itemPicSize.isEmpty())
        m_itemPicSize = pic->size();
    m_zoomScale = scale;
    const QSize content = (QSizeF(m_itemPicSize) * scale).toSize();
    pic->setScaledContents(true);
    pic->resize(content);
    // Centred on each axis where the view is larger than the content.
    const QSize bounds = scroll->viewport()->size();
    // For a 400 x 300 picture at scale 2 in a 1000 x 500 viewport the content is 800 x 600. It
    // goes to x = (1000 - 800) / 2 = 100, while y would be -50 and is held at 0, so the top stays
    // reachable.
    pic->move(qMax(0, (bounds.width() - content.width()) / 2), qMax(0, (bounds.height() - content.height()) / 2));
}

void Server_AddOrder::scrollViewDidEndZooming(double scale)
{
    // Pinching the picture down to 0.8 closes it.
    if (float(scale) == 0.8f)
        hideBigImageView();
}

void Server_AddOrder::createOrderStyle()
{
    KOVASystem* sys = kvSystem();
    std::unique_ptr<OrderStyle_Base> style = makeOrderStyle(sys ? sys->r_OrderStyle() : 0);
    if (!style)
        return; // an unknown style leaves the dish area empty
    // From here the screen owns the style through this pointer and deletes it in the destructor.
    m_orderStyle = style.release();
    m_orderStyle->setDelegate(this);
    QWidget* v = m_orderStyle->view();
    v->setParent(ui->orderStyleView);
    v->setGeometry(0, 0, ui->orderStyleView->width(), ui->orderStyleView->height());
    v->show();
}

void Server_AddOrder::createPanels()
{
    QWidget* area = ui->itemClasView;
    // Panels start 40 below the top of the area and are 40 shorter, so they end at its bottom: an
    // area 600 high gives a panel from 40 to 600.
    const int h = area->height() - 40;
    auto place = [area](kova::ViewController* panel, int x, int w, int height, bool visible) {
        QWidget* v = panel->view();
        v->setParent(area);
        v->setGeometry(x, 40, w, height);
        v->setVisible(visible);
    };
    auto* type = new Server_AddOrder_Type();
    type->setDelegate(this);
    m_typePanel = type;
    place(type, 6, 209, h, false);

    if (m_showAddOrderMode) {
        auto* pad = new Server_AddOrder_Pad_Class();
        // Both class delegates declare the same classSelected(), so one override serves either
        // panel. The cast names the base that this panel reports to.
        pad->setDelegate(static_cast<ServerOrderClassDelegate*>(this));
        m_classPanel = pad;
        place(pad, 0, 210, h, true);
    } else {
        auto* cls = new Server_AddOrder_Class();
        cls->setDelegate(static_cast<OrderClassDelegate*>(this));
        m_classPanel = cls;
        place(cls, 0, 216, h, true);
    }

    KOVASystem* sys = kvSystem();
    if (sys && sys->r_ItemRing()) {
        auto* rank = new Server_AddOrder_Rank();
        rank->setDelegate(this);
        m_rankPanel = rank;
        place(rank, 6, 209, h, false);
    } else {
        // Without the ranking panel the three segments from viewDidLoad() are replaced by two.
        // Segment 2 then cannot be chosen, and m_rankPanel stays without a panel.
        ui->segOrderType->removeAllSegments();
        ui->segOrderType->insertSegmentWithTitle(QStringLiteral("分类"), 0);
        ui->segOrderType->insertSegmentWithTitle(QStringLiteral("类型"), 1);
        ui->segOrderType->setSelectedSegmentIndex(0);
    }
}

// ---- list and totals ------------------------------------------------------------------

void Server_AddOrder::refreshItemView()
{
    // Class "12" with no other filter gives " WHERE iStopFlg=0 AND  cItemClasID = '12'  AND  1=1
    // ", so stopped dishes are left out whatever is chosen. The two-argument arg() fills both
    // places in one pass; with chained calls a "%2" inside the first condition would be taken for
    // a placeholder.
    m_cWhere = QStringLiteral(" WHERE iStopFlg=0 AND %1 AND %2 ").arg(m_cItemClasFilter, m_cOtherFilter);
    if (m_orderStyle) {
        m_orderStyle->setCWhere(m_cWhere);
        m_orderStyle->setItemOrder(m_itemOrder.get());
        m_orderStyle->reloadData();
    }
    refreshSumInfo();
}

void Server_AddOrder::refreshStyle()
{
    // For changes to the order while the filter stays the same; a new filter goes through
    // refreshItemView() instead.
    if (m_orderStyle)
        m_orderStyle->refreshData();
}

void Server_AddOrder::flipLabel(QWidget* widget)
{
    kova::transitionView(widget, kova::TransitionType::PushFromRight, 200, [] {});
}

void Server_AddOrder::refreshSumInfo()
{
    // Zeros go in first, so that without a database or an order the labels do not keep the totals
    // of an earlier state.
    ui->lblTotalQty->setText(QStringLiteral("0"));
    ui->lblTotalFee->setText(QStringLiteral("0"));
    KOVASystem* sys = kvSystem();
    DBHelper* db = sys ? sys->getDataHelper() : nullptr;
    if (!db || !m_itemOrder)
        return;
    const OrderTotals totals = OrderTotals::ofOrder(db, m_itemOrder->OrderNO());
    ui->lblTotalQty->setText(totals.count);
    flipLabel(ui->lblTotalQty);
    ui->lblTotalFee->setText(totals.amountText());
    kova::transitionView(ui->lblTotalFee, kova::TransitionType::PushFromLeft, 200, [] {});
    if (m_showAddOrderMode) {
        if (auto* pad = qobject_cast<Server_AddOrder_Pad_Class*>(m_classPanel)) {
            if (kova::TableView* table = pad->ItemClassTable())
                table->reloadData();
        }
    }
}

// ---- panels and search ------------------------------------------------------------------

void Server_AddOrder::classSelected(const QString& cItemClasID, const QString& classInfo)
{
    Q_UNUSED(classInfo);
    // The condition travels as text inside the WHERE clause and cannot be bound, so the id has to
    // pass through sqlQuoted(). The other half is reset below, or an earlier type or search would
    // go on narrowing the new class.
    m_cItemClasFilter = QStringLiteral(" cItemClasID = %1 ").arg(ItemOrder::sqlQuoted(cItemClasID));
    m_cOtherFilter = kAll;
    refreshItemView();
}

void Server_AddOrder::itemRank(const QString& cItemID)
{
    // The class half is opened because the ranked dish may belong to any class. The list then
    // shows this one dish, or nothing if it is stopped.
    m_cItemClasFilter = kAll;
    m_cOtherFilter = QStringLiteral(" cItemID = %1 ").arg(ItemOrder::sqlQuoted(cItemID));
    refreshItemView();
}

void Server_AddOrder::typeSelected(int type, const QString& typeInfo)
{
    Q_UNUSED(typeInfo);
    m_cItemClasFilter = kAll;
    KOVASystem* sys = kvSystem();
    const bool online = sys && sys->LoginMode() == KOVASystem::LoginWaiter;
    // With a waiter login these three states are fetched from the server before they are listed.
    // Type 8 asks with BusGQ, 6 with BusXL and 7 with BusTempItem, and readStateRefresh() sets the
    // filter once the reply is in. With other logins the flags already stored are used.
    if (online && (type == 6 || type == 7 || type == 8)) {
        sendStateRefresh(type == 8 ? BusGQ : type == 6 ? BusXL : BusTempItem);
        return;
    }
    m_cOtherFilter = typeCondition(type);
    refreshItemView();
}

void Server_AddOrder::searchBarTextDidChange(const QString& searchText)
{
    if (!searchText.isEmpty()) {
        // The typed text is one quoted literal wrapped in the LIKE wildcards.
        const QString pattern = ItemOrder::sqlQuoted(QLatin1Char('%') + searchText + QLatin1Char('%'));
        // A search runs over all classes: "ab" becomes the pattern '%ab%' and is tried on code,
        // keyword and name. Emptying the field resets only the other half, so after a search the
        // list holds each dish that is not stopped.
        m_cItemClasFilter = kAll;
        m_cOtherFilter = QStringLiteral("  ((cCode like %1) or (cKeyWD LIKE %1) or (cName  LIKE %1))").arg(pattern);
    } else {
        m_cOtherFilter = kAll;
    }
    refreshItemView();
}

void Server_AddOrder::segOrderTypeAction(int segment)
{
    kova::ViewController* shown = nullptr;
    // The new conditions are collected in locals first. A segment without a panel then returns
    // below with the current filter untouched.
    QString classPart;
    QString otherPart = kAll;
    switch (segment) {
    case 0: {
        shown = m_classPanel;
        QString id;
        // Which class panel exists depends on the customer mode, so both types are tried. The
        // panel's current choice becomes the filter again.
        if (auto* cls = qobject_cast<Server_AddOrder_Class*>(m_classPanel))
            id = cls->cItemClasID();
        else if (auto* pad = qobject_cast<Server_AddOrder_Pad_Class*>(m_classPanel))
            id = pad->cItemClasID();
        classPart = QStringLiteral(" cItemClasID = %1 ").arg(ItemOrder::sqlQuoted(id));
        break;
    }
    case 1:
        shown = m_typePanel;
        classPart = kAll;
        otherPart = typeCondition(1);
        break;
    case 2:
        shown = m_rankPanel;
        classPart = kAll;
        break;
    default:
        return;
    }
    if (!shown)
        return;
    // The panels lie over one another in the same area, so the others are hidden before the chosen
    // one slides in.
    for (kova::ViewController* panel : {m_classPanel, m_typePanel, m_rankPanel}) {
        if (panel && panel != shown)
            panel->view()->hide();
    }
    m_cItemClasFilter = classPart;
    m_cOtherFilter = otherPart;
    // The list is reloaded only when the transition of 500 ms has ended, and the screen may be
    // gone by then.
    QPointer<Server_AddOrder> self(this);
    kova::transitionView(
        shown->view(), kova::TransitionType::PushFromRight, 500, [shown] { shown->view()->show(); },
        [self] {
            if (self)
                self->refreshItemView();
        });
}

// ---- picking ------------------------------------------------------------------------------

bool Server_AddOrder::readDish(const QString& view, const QString& code, PickedDish& dish)
{
    KOVASystem* sys = kvSystem();
    DBHelper* db = sys ? sys->getDataHelper() : nullptr;
    if (!db)
        return false;
    // iEnableHalf is asked only of the custom view, where it becomes column 6; for the other view
    // it is reported as 0. The view's name is put into the statement as text because a table name
    // cannot be bound, and callers pass only the two fixed names. The dish code is bound.
    const bool pad = view == QLatin1String("PadItemView_Custom");
    DBResultSet rs = db->queryData(
        QStringLiteral("SELECT cItemID, cName, cUnitName, mStdPr, iSetMealFlg, iSetMealPrType%1 FROM %2 WHERE cCode = ?")
            .arg(pad ? QStringLiteral(", iEnableHalf") : QString(), view),
        {code});
    if (!rs.next())
        return false;
    dish.cItemID = rs.stringValue(0);
    dish.cName = rs.stringValue(1);
    dish.cUnitName = rs.stringValue(2);
    dish.mStdPr = rs.doubleValue(3);
    dish.iSetMealFlg = rs.intValue(4);
    dish.iSetMealPrType = rs.intValue(5);
    dish.iEnableHalf = pad ? rs.intValue(6) : 0;
    return true;
}

Server_AddOrder::PickOutcome Server_AddOrder::decide(const PickedDish& dish, const QString& code) const
{
    // Without a system object the pick runs as a fast add without multiple selection. The lookup
    // in the order is passed as a function, so it runs only in the branches that need it, and it
    // requires m_itemOrder to exist.
    return decidePick(dish.iSetMealFlg == 1, dish.iSetMealPrType == 1, kvSystem() && kvSystem()->r_ItemMoreSelect(),
                      !kvSystem() || kvSystem()->r_FastAddOrder(), [this, &code] { return m_itemOrder->existsItemByCode(code); });
}

Server_AddOrder::PickOutcome Server_AddOrder::decidePick(bool setMeal, bool banquet, bool moreSelect, bool fastAdd,
                                                         const std::function<bool()>& inOrder)
{
    // Set meals are judged first, and a banquet is refused whatever the settings are. Another set
    // meal opens its choice screen, unless multiple selection is off and it is already in the
    // order; then the tap removes it.
    if (setMeal) {
        if (banquet)
            return PickOutcome::Banquet;
        if (!moreSelect && inOrder())
            return PickOutcome::Remove;
        return PickOutcome::SetMealChoice;
    }
    // With multiple selection each tap adds again and the order is not searched. Without it a
    // second tap on the same dish takes it out: the first gives Add or DishSettings, the next
    // Remove.
    if (moreSelect)
        return fastAdd ? PickOutcome::Add : PickOutcome::DishSettings;
    if (inOrder())
        return PickOutcome::Remove;
    return fastAdd ? PickOutcome::Add : PickOutcome::DishSettings;
}

// Returns true only when the dish was added here, which tells the caller to show the addition. The
// other outcomes have done their own work or opened a screen that reports later.
bool Server_AddOrder::applyPick(PickOutcome outcome, const PickedDish& dish, const QString& code)
{
    switch (outcome) {
    case PickOutcome::Banquet:
        kova::AlertView::showMessage(QStringLiteral("提示"), QStringLiteral("不支持宴会套餐,请您去前台操作!"), QStringLiteral("确定"));
        break;
    case PickOutcome::Remove:
        m_itemOrder->deleteItemByCode(code);
        // The callers update only the totals when the result is false, so the removed dish's mark
        // has to be redrawn here.
        refreshStyle();
        break;
    case PickOutcome::SetMealChoice:
        if (kova::ViewController* vc = makeChild(QStringLiteral("Server_AddOrder_SelMeal"),
                                                 {{"requestCode", int(ReqSelMeal)}, {"bModify", false}, {"iSOLDID", -1},
                                                  {"cSetMealCode", code}})) {
            vc->setModalPresentationStyle(kova::ViewController::FullScreen);
            popupView(vc);
        }
        break;
    case PickOutcome::DishSettings:
        if (kova::ViewController* vc = makeChild(QStringLiteral("AddOrder_Info"),
                                                 {{"requestCode", int(ReqAddOrderInfo)}, {"cItemID", dish.cItemID}, {"iSOLDID", -1}})) {
            // The dish settings sheet places itself (460 x 500) when presented.
            vc->setModalPresentationStyle(kova::ViewController::FormSheet);
            popupView(vc);
        }
        break;
    case PickOutcome::Add:
        m_itemOrder->addItemByCode(code);
        return true;
    }
    return false;
}

int Server_AddOrder::makingMethodCount(const QString& itemID)
{
    KOVASystem* sys = kvSystem();
    DBHelper* db = sys ? sys->getDataHelper() : nullptr;
    if (!db)
        return 0;
    // A making method counts if it belongs to the dish itself or is assigned to it in
    // KVC_CfgStore, which pairs the dish in cCol1 with the method in cCol2. Both tests are on the
    // same KVB_MO row, so a method that meets both is counted once. The two placeholders take the
    // same dish id.
    DBResultSet rs = db->queryData(
        QStringLiteral("SELECT COUNT(*) FROM KVB_MO WHERE (iItemMMFlg = 1 AND cParentID = ?) OR cMOID IN "
                       "(SELECT cCol2 FROM KVC_CfgStore WHERE iType = 20 AND cCol1 = ?)"),
        {itemID, itemID});
    return rs.next() ? rs.intValue(0) : 0;
}

void Server_AddOrder::itemSelected(const QString& cItemCode, const QRect& frame, const QPixmap& image)
{
    PickedDish dish;
    if (m_showAddOrderMode) {
        if (!readDish(QStringLiteral("PadItemView_Custom"), cItemCode, dish)) {
            refreshSumInfo();
            return;
        }
        const bool methods = makingMethodCount(dish.cItemID) > 0;
        // In customer mode a dish that allows halves or has making methods goes to the count popup
        // and skips decide(), so a second tap opens the popup again and does not remove the dish.
        if (dish.iEnableHalf == 1 || methods) {
            openCountPopup(dish, image);
            return;
        }
    } else if (!readDish(QStringLiteral("ItemView"), cItemCode, dish)) {
        refreshSumInfo();
        return;
    }
    if (applyPick(decide(dish, cItemCode), dish, cItemCode)) {
        // The totals are not refreshed here: animationDidStop() does it when the flight ends,
        // though the dish is already in the order.
        startFlight(frame, image);
        return;
    }
    refreshSumInfo();
}

void Server_AddOrder::itemSelected(const QString& cItemCode)
{
    PickedDish dish;
    const QString view = m_showAddOrderMode ? QStringLiteral("PadItemView_Custom") : QStringLiteral("ItemView");
    if (!readDish(view, cItemCode, dish)) {
        refreshSumInfo();
        return;
    }
    // This overload has no picture position and so no flight. The list is redrawn at once, and the
    // count popup is not used even in customer mode.
    if (applyPick(decide(dish, cItemCode), dish, cItemCode))
        refreshStyle();
    refreshSumInfo();
}

void Server_AddOrder::openCountPopup(const PickedDish& dish, const QPixmap& image)
{
    const bool methods = makingMethodCount(dish.cItemID) > 0;
    // Halves without methods give "A", halves with methods "B", methods alone "C". The caller
    // opens the popup only if at least one of the two applies, so "C" does imply methods.
    const QString layout = dish.iEnableHalf == 1 ? (methods ? QStringLiteral("B") : QStringLiteral("A")) : QStringLiteral("C");
    QVariantMap inputs{{"cItemID", dish.cItemID}, {"layout", layout},
                       {"title", QString::asprintf("%s ￥%.2f/%s", qPrintable(dish.cName), dish.mStdPr, qPrintable(dish.cUnitName))}};
    if (kvSystem() && kvSystem()->r_OrderStyle() == 0)
        inputs.insert(QStringLiteral("image"), image.toImage());
    kova::ViewController* vc = makeChild(QStringLiteral("Server_Change_Count"), inputs);
    if (!vc)
        return;
    m_serverChangeCount = vc;
    vc->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(vc);
}

void Server_AddOrder::startFlight(const QRect& frame, const QPixmap& image)
{
    // The styles report where the picture is in the window; the flight runs over our view.
    QWidget* over = view();
    // With our view 20 below the window's top, a picture at (100, 220) in the window starts at
    // (100, 200) here. The size needs no conversion.
    const QRect local(over->mapFrom(over->window(), frame.topLeft()), frame.size());
    auto* flight = new AddOrderAnimationView(over);
    flight->setDelegate(this);
    flight->raise();
    flight->show();
    flight->startAnimation(local, image);
}

void Server_AddOrder::animationDidStop()
{
    // Ends the pick that itemSelected() began: the list and totals catch up with the order only
    // now, as the picture has arrived.
    refreshStyle();
    refreshSumInfo();
    kova::transitionView(ui->btnMyOrder, kova::TransitionType::PushFromRight, 200, [] {});
}

void Server_AddOrder::itemCountChanged()
{
    refreshStyle();
    refreshSumInfo();
}

void Server_AddOrder::serverChangeCountMethod()
{
    refreshStyle();
    refreshSumInfo();
}

// ---- dish-state refresh -------------------------------------------------------------------

void Server_AddOrder::sendStateRefresh(int busCode)
{
    // Stored before the request goes out, because readStateRefresh() chooses by it how to read the
    // reply.
    m_BusCode = busCode;
    // The reply may come after the screen was closed, so it is passed on only if the screen still
    // exists.
    QPointer<Server_AddOrder> self(this);
    request(
        [busCode](BusinessRequest& r) {
            if (busCode == BusGQ)
                r.RefreshItem_GQ();
            else if (busCode == BusXL)
                r.RefreshItem_XL();
            else
                r.RefreshItem_TempItem();
        },
        [self](BusinessRequest& reply) {
            if (self)
                self->readStateRefresh(reply);
        });
}

void Server_AddOrder::readStateRefresh(BusinessRequest& reply)
{
    // A refused refresh changes neither the stored flags nor the list.
    if (!reply.Sucess()) {
        showNotice(reply.Msg());
        return;
    }
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return;
    using Rows = QList<QMap<QString, QString>>;
    switch (m_BusCode) {
    case BusGQ: {
        const Rows dishes = Business_RefreshItem_GQ::ReplyList(reply.XML());
        // All marks are cleared before those of the reply are set, so a dish no longer reported as
        // sold out loses its mark. An empty reply leaves no dish marked and the list empty.
        db->execSql(QStringLiteral("UPDATE KVB_Item SET iSelloutFlg = 0"));
        for (const auto& d : dishes)
            db->execSql(QStringLiteral("UPDATE KVB_Item SET iSelloutFlg = 1 WHERE cCode = ?"), {d.value("cCode")});
        m_cOtherFilter = QStringLiteral(" iSelloutFlg=1 ");
        break;
    }
    case BusXL: {
        const Rows dishes = Business_RefreshItem_XL::ReplyList(reply.XML());
        // The same clear-then-set as for sold-out dishes, with the remaining quantity stored
        // beside the flag.
        db->execSql(QStringLiteral("UPDATE KVB_Item SET iSaleLimitFlg = 0"));
        for (const auto& d : dishes)
            db->execSql(QStringLiteral("UPDATE KVB_Item SET iSaleLimitFlg = 1, mCurrSaleQty = ? WHERE cCode = ?"),
                        {d.value("mCurrSaleQty"), d.value("cCode")});
        m_cOtherFilter = QStringLiteral(" iSaleLimitFlg=1 ");
        break;
    }
    case BusTempItem: {
        const Rows dishes = Business_RefreshItem_TEMP::ReplyList(reply.XML());
        // Temporary dishes are whole rows and not just a flag on existing ones. The old rows are
        // deleted and the reported ones inserted, so repeated refreshes do not pile up duplicates.
        db->execSql(QStringLiteral("DELETE FROM KVB_Item WHERE iTempItemFlg = 1"));
        // Seven values come from the reply and nine flags are fixed: iTempItemFlg is 1 and the
        // rest 0. The 0 in iStopFlg is needed, since refreshItemView() lists only dishes that are
        // not stopped.
        for (const auto& d : dishes)
            db->execSql(QStringLiteral("INSERT INTO KVB_Item (cItemID, cName, cCode, cKeyWD, cUnitName, cItemClasID, mStdPr, "
                                       "iTempItemFlg, iSetMealFlg, iCurPrFlg, iPromPrFlg, iSaleLimitFlg, iNewFlg, iRecmdFlg, "
                                       "iSelloutFlg, iStopFlg) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 0, 0, 0, 0, 0, 0, 0, 0)"),
                        {d.value("cItemID"), d.value("cName"), d.value("cCode"), d.value("cKeyWD"), d.value("cUnitName"),
                         d.value("cItemClasID"), d.value("mStdPr")});
        m_cOtherFilter = QStringLiteral(" iTempItemFlg=1 ");
        break;
    }
    default:
        return;
    }
    // typeSelected() has already opened the class half, so the new condition applies to all
    // classes.
    refreshItemView();
}

// ---- controls and children ----------------------------------------------------------------

void Server_AddOrder::btnMoreClicked()
{
    const bool selected = ui->btnMore->isChecked();
    QWidget* area = ui->orderStyleView;
    const QRect from = area->geometry();
    // The top edge moves by 50 and the height changes by the same amount, so the bottom edge stays
    // put: y 100 and height 600 become y 150 and height 550, and the next click reverses it.
    const QRect to = selected ? QRect(from.x(), from.y() + 50, from.width(), from.height() - 50)
                              : QRect(from.x(), from.y() - 50, from.width(), from.height() + 50);
    QPointer<QWidget> target(area);
    QPointer<Server_AddOrder> self(this);
    kova::callLater(300, this, [self, target, from, to] {
        if (!self || !target)
            return;
        kova::animate(
            target, 300, true,
            [target, from, to](qreal t) {
                if (target)
                    target->setGeometry(QRect(from.x(), int(from.y() + (to.y() - from.y()) * t), from.width(),
                                              int(from.height() + (to.height() - from.height()) * t)));
            },
            [self, target, to] {
                if (!target)
                    return;
                // The steps cut fractions off with int(), so the exact target is set at the end.
                // The style's view gets its new size only here, once, and not at each step.
                target->setGeometry(to);
                if (self && self->m_orderStyle)
                    self->m_orderStyle->view()->setGeometry(0, 0, to.width(), to.height());
                // The button may have been switched back during the wait and the animation, so its
                // state is read again before the search field takes the focus.
                if (self && self->ui->btnMore->isChecked())
                    self->ui->searBar->setFocus();
            });
    });
}

void Server_AddOrder::btnNewTmpItem()
{
    // viewDidLoad() hides the button only for mode 2; this test refuses each mode other than 1.
    if (m_mode != 1)
        return;
    if (kova::ViewController* vc = makeChild(QStringLiteral("Server_NewTempItem"), {{"requestCode", int(ReqNewTempItem)}})) {
        vc->setModalPresentationStyle(kova::ViewController::FormSheet);
        popupView(vc);
        placeSheet(vc, 55, 80, 430, 460);
    }
}

void Server_AddOrder::OnMyOrderClicked()
{
    if (kova::ViewController* vc = makeChild(QStringLiteral("Server_Add_Order_Details"),
                                             {{"requestCode", int(ReqOrderDetails)}, {"mode", m_mode},
                                              {"OrderNO", m_itemOrder ? m_itemOrder->OrderNO() : QString()}})) {
        vc->setModalPresentationStyle(kova::ViewController::FullScreen);
        popupView(vc);
    }
}

void Server_AddOrder::zoomImage(int index, int row, const QRect& rect, const QString& itemCode)
{
    Q_UNUSED(row);
    Q_UNUSED(rect);
    Q_UNUSED(itemCode);
    // A pinch can report again while the big picture is open. The flag lets only one open at a
    // time and is cleared in controllerReturn().
    if (m_bBigViewShowing || !m_orderStyle)
        return;
    m_bBigViewShowing = true;
    // The index is a position in the current list, so the condition and the sort order go with it.
    // With others the same index would point to another dish.
    kova::ViewController* vc = makeChild(QStringLiteral("ItemBigPic"), {{"requestCode", int(ReqItemBigPic)},
                                                                         {"cWhere", m_orderStyle->cWhere()},
                                                                         {"cOrderBy", m_orderStyle->cOrderByFilter()},
                                                                         {"index", index}});
    if (!vc) {
        m_bBigViewShowing = false; // nothing opened: the next pinch may try again
        return;
    }
    vc->setModalPresentationStyle(kova::ViewController::FullScreen);
    popupView(vc, false);
}

void Server_AddOrder::hideBigImageView()
{
    // A zoomed picture is first set back to its kept size, so that the next zoom starts from an
    // unscaled picture.
    if (!m_itemPicSize.isEmpty())
        scrollViewDidZoom(1.0);
    QPointer<QWidget> pic(ui->viewItemPic);
    const QRect from = pic->geometry();
    const QRect to = m_itemFrame;
    kova::animate(
        pic, 1000, true,
        [pic, from, to](qreal t) {
            // Position and size move in proportion to t: a width going from 800 to 200 is 500 at t
            // = 0.5. The view is hidden only after the last step.
            if (pic)
                pic->setGeometry(QRect(int(from.x() + (to.x() - from.x()) * t), int(from.y() + (to.y() - from.y()) * t),
                                       int(from.width() + (to.width() - from.width()) * t),
                                       int(from.height() + (to.height() - from.height()) * t)));
        },
        [pic] {
            if (pic)
                pic->hide();
        });
}

void Server_AddOrder::controllerReturn(int requestCode, int resultCode, const QVariantMap& data)
{
    m_bBigViewShowing = false;
    switch (requestCode) {
    case ReqOrderDetails:
        // The details screen may have changed to another order, so its number is taken over first
        // and the style then gets the order again.
        if (m_itemOrder)
            m_itemOrder->refreshOrderNO(data.value(QStringLiteral("OrderNO")).toString());
        if (m_orderStyle)
            m_orderStyle->setItemOrder(m_itemOrder.get());
        break;
    case ReqSelMeal:
        // Only result code 1 counts as a finished choice; after another code the style keeps what
        // it has.
        if (resultCode == 1 && m_orderStyle)
            m_orderStyle->setItemOrder(m_itemOrder.get());
        break;
    case ReqNewTempItem:
        if (resultCode == 1 && m_orderStyle)
            m_orderStyle->reloadData();
        break;
    case ReqAddOrderInfo:
        ui->searBar->clearFocus();
        break;
    default:
        break;
    }
    // Runs for each request code and result, since a child may have changed the order even if it
    // reports no success.
    refreshStyle();
    refreshSumInfo();
}
