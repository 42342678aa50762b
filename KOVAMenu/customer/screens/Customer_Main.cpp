/*
 * Shows the pages stored in KMK_Page in a paging view and lays labels and touch spots from
 * KMK_ShapeInfo over them. m_pageType and m_filter together define the current page list, so they
 * have to be set before initPagesWithIndex() counts it. Touches arrive in pageAction(), which
 * switches the list, changes m_itemOrder or opens another screen. classPages() enters the type 3
 * list and saves the filter and page it came from, which goBack() restores.
 */
#include "customer/screens/Customer_Main.h"
#include "ui_Customer_Main.h"
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesView.h"
#include "customer/screens/PageIndexSelector.h"
#include "link/transfer/ImageCaches.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/screens/Server_AddOrder_SelMeal.h"
#include "platform/AlertView.h"
#include "platform/GestureRecognizer.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtMath>

namespace {
const QString kError = QStringLiteral("错误");
const QString kOk = QStringLiteral("确定");
}

Customer_Main::PageFilter Customer_Main::classFilter(const QString& cItemClassId)
{
    PageFilter f;
    // The spaces at both ends matter, as the text is joined between "AND" and "LIMIT". The class
    // id travels as a bound argument: for class "12", type 2 and offset 4 the arguments are 2,
    // "12", 4.
    f.sql = QStringLiteral(" cItemClassId = ? ");
    f.args = {cItemClassId};
    return f;
}

Customer_Main::Customer_Main(QObject* parent) : Customer_MenuBase(parent), ui(std::make_unique<Ui::Customer_Main>()) {}

Customer_Main::Customer_Main(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : Customer_MenuBase(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Customer_Main>())
{
}

Customer_Main::~Customer_Main() = default;

void Customer_Main::loadView()
{
    loadUi(*ui);
    connect(ui->btnPageIndexSelector, &QPushButton::clicked, this, [this] { btnPageIndexSelectorClicked(); });
}

void Customer_Main::viewDidLoad()
{
    Customer_MenuBase::viewDidLoad();
    KOVASystem* sys = kvSystem();
    if (sys && !sys->r_ShowTitleBar())
        ui->topBarView->hide();
    // Both filters start as the full list, and the page type is set below before the first count.
    // An unset filter would leave the SQL ending in "AND".
    m_filter = allPages();
    m_tmpFilter = allPages();
    // The view takes bgView's size at this moment and is its child, so Qt deletes it together with
    // bgView.
    m_pageView = new PagesView(QRect(0, 0, ui->bgView->width(), ui->bgView->height()), this, ui->bgView);
    m_pageView->show();
    m_pageType = 2;
    initPagesWithIndex(0);
    setupBigPicture(*ui);
    // No keepMoreOptions(): "more" makes its options afresh from the screen factory each time.
}

// ---- pages ------------------------------------------------------------------------------

int Customer_Main::pageCountOfCurrentList()
{
    // No system or no menu database counts as zero pages, which makes initPagesWithIndex() leave
    // the view alone.
    DBHelper* db = kvSystem() ? kvSystem()->getMenuHelper() : nullptr;
    if (!db)
        return 0;
    // The type comes first because its placeholder stands before those of the filter.
    QVariantList args{m_pageType};
    args += m_filter.args;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT COUNT(*) FROM KMK_Page WHERE iType = ? AND") + m_filter.sql, args);
    return rs.next() ? rs.intValue(0) : 0;
}

void Customer_Main::initPagesWithIndex(int index)
{
    const int count = pageCountOfCurrentList();
    if (count == 0 || !m_pageView)
        return; // nothing of this kind: the pages stay as they were
    m_pageView->reloadViewWithParameters(count, index);
}

// Turns a position in the current list into a page id, using the same type and filter as the
// count. Positions from 0 to count - 1 therefore find a row, and one past the end gives an empty
// id.
QString Customer_Main::pageIDAtIndex(int index)
{
    DBHelper* db = kvSystem() ? kvSystem()->getMenuHelper() : nullptr;
    if (!db)
        return QString();
    QVariantList args{m_pageType};
    args += m_filter.args;
    // A negative index is read as the first page. The offset goes last, after however many
    // arguments the filter brought.
    args << qMax(0, index);
    // Stored order: the designer's iPageOrder is expected to follow it.
    DBResultSet rs = db->queryData(QStringLiteral("SELECT cGuid FROM KMK_Page WHERE iType = ? AND") + m_filter.sql
                                       + QStringLiteral("LIMIT 1 OFFSET ?"),
                                   args);
    return rs.next() ? rs.stringValue(0) : QString();
}

void Customer_Main::pageIndexChanged(int index)
{
    // Kept so that classPages() can remember where the guest was.
    m_pageIndex = index;
    // Indexes count from 0 and the guest's numbers from 1, so index 0 of 12 pages reads "1 / 12".
    ui->btnPageIndexSelector->setText(QString::asprintf("%d / %d ", m_pageView->pageIndex() + 1, m_pageView->pageCount()));
}

void Customer_Main::setupEventView(MenuView* menuView)
{
    // Removing the old overlay first lets this run again on the same page without stacking a
    // second set of touch spots. A page without an id ends up with none.
    menuView->removeOverlay();
    if (menuView->menuID().isEmpty())
        return;
    // The overlay is filled while it has no parent and attached when complete. Setting a parent
    // leaves a widget hidden, hence the show() afterwards.
    auto* overlay = new QWidget();
    overlay->setGeometry(0, 0, PageWidth, PageHeight);
    setupPageView(overlay, menuView);
    overlay->setObjectName(MenuView::OverlayName());
    overlay->setParent(menuView);
    overlay->setGeometry(0, 0, PageWidth, PageHeight);
    overlay->show();
    menuView->update();
}

void Customer_Main::setupPageView(QWidget* overlay, MenuView* menuView)
{
    DBHelper* db = kvSystem() ? kvSystem()->getMenuHelper() : nullptr;
    if (!db)
        return;
    // Later widgets lie above earlier ones in Qt, so this sort also sets the stacking: where
    // shapes overlap, the higher iOpeType is on top.
    DBResultSet rs = db->queryData(
        QStringLiteral("SELECT iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cData, cTouch, iImgPosX, iImgPosY, "
                       "iImgPosW, iImgPosH, iFontSize, cFontColor FROM KMK_ShapeInfo WHERE cPageGuid = ? ORDER BY iOpeType"),
        {menuView->menuID()});
    QList<ShapeRow> rows;
    while (rs.next()) {
        ShapeRow r;
        r.iActionOrLabel = rs.intValue(0);
        r.iOpeType = rs.intValue(1);
        r.pos = QRect(rs.intValue(2), rs.intValue(3), rs.intValue(4), rs.intValue(5));
        r.cData = rs.stringValue(6);
        r.cTouch = rs.stringValue(7);
        r.imgPos = QRect(rs.intValue(8), rs.intValue(9), rs.intValue(10), rs.intValue(11));
        r.iFontSize = rs.intValue(12);
        r.cFontColor = rs.stringValue(13);
        rows << r;
    }
    // The rows are read whole first: the labels' own queries share the connection.
    for (const ShapeRow& r : rows) {
        // Zero marks a touch spot; any other value makes a label.
        if (r.iActionOrLabel != 0)
            addLabel(r, overlay);
        else
            addAction(r, overlay);
    }
}

void Customer_Main::addLabel(const ShapeRow& row, QWidget* overlay)
{
    auto* label = new QLabel(overlay);
    label->setObjectName(QStringLiteral("pageLabel"));
    label->setGeometry(row.pos);
    // For a price or a name, cData is the dish id; the point name in case 3 doesn't use it. Other
    // types give an empty label.
    switch (row.iOpeType) {
    case 0: label->setText(itemPriceLabel(row.cData)); break;
    case 1: label->setText(itemNameLabel(row.cData)); break;
    case 3: label->setText(kvSystem() ? kvSystem()->r_PointName() : QString()); break;
    default: break;
    }
    QFont font(QStringLiteral("Helvetica"));
    // Qt accepts only pixel sizes above zero, so a stored 0 becomes 1.
    font.setPixelSize(qMax(1, row.iFontSize));
    label->setFont(font);
    const QColor colour = KOVASystem::colorWithHexString(row.cFontColor);
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour.name()));
    label->setAlignment(Qt::AlignCenter);
    // A touch on a label reaches the hot spot beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setProperty("tag", row.iOpeType);
    label->setProperty("cData", row.cData);
}

void Customer_Main::addAction(const ShapeRow& row, QWidget* overlay)
{
    auto* button = new QPushButton(overlay);
    button->setObjectName(QStringLiteral("hotSpot"));
    button->setGeometry(row.pos);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    // The row is gone by the time the guest touches, so the button carries its action and data for
    // pageAction() to read back.
    button->setProperty("tag", row.iOpeType);
    button->setProperty("cData", row.cData);
    connect(button, &QPushButton::clicked, this, [this, button] { pageAction(button); });
    // Only these three actions have a picture. It is a child of the button, so its position counts
    // from the button's corner: a button at (100, 200) with a picture at (10, 5) shows it at (110,
    // 205) on the page.
    if (row.iOpeType == ActOrder || row.iOpeType == ActClassPages || row.iOpeType == ActVideo) {
        auto* image = new QLabel(button);
        image->setGeometry(row.imgPos);
        image->setScaledContents(true);
        image->setPixmap(subImage(row.cTouch));
        // Without this the picture would take the touch meant for the button under it.
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setObjectName(QStringLiteral("touchImage"));
        if (row.iOpeType == ActOrder) {
            // On an order spot the picture doubles as the "ordered" mark. It is made even when the
            // dish isn't ordered, only hidden, so that a later touch can switch it on without
            // rebuilding the page.
            image->setObjectName(QStringLiteral("orderedMarker"));
            image->setProperty("tag", MarkerTag);
            image->setVisible(m_itemOrder && m_itemOrder->existsItemByID(row.cData));
            auto* pinch = new kova::PinchGestureRecognizer(button);
            connect(pinch, &kova::GestureRecognizer::recognized, this, [this, button] { showItemPic(button); });
        }
    }
}

// The price is shown as the database gives it, without formatting: "38" with unit "份" reads "38/份"
// when units are on and "38" otherwise. A dish that can't be found reads "<null>".
QString Customer_Main::itemPriceLabel(const QString& cItemID)
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return QStringLiteral("<null>");
    DBResultSet rs = db->queryData(QStringLiteral("SELECT mStdPr, cUnitName FROM KVB_Item WHERE cItemID = ? LIMIT 1"), {cItemID});
    if (!rs.next())
        return QStringLiteral("<null>");
    if (kvSystem()->r_ShowUnitInMenu())
        return rs.stringValue(0) + QLatin1Char('/') + rs.stringValue(1);
    return rs.stringValue(0);
}

QString Customer_Main::itemNameLabel(const QString& cItemID)
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return QStringLiteral("<null>");
    DBResultSet rs = db->queryData(QStringLiteral("SELECT cName FROM KVB_Item WHERE cItemID = ? LIMIT 1"), {cItemID});
    return rs.next() ? rs.stringValue(0) : QStringLiteral("<null>");
}

// ---- navigation ---------------------------------------------------------------------------

void Customer_Main::btnLeftClicked() { m_pageView->prevView(); }
void Customer_Main::btnRightClicked() { m_pageView->nextView(); }

void Customer_Main::btnPageIndexSelectorClicked()
{
    // The choice comes back through PageAtIndex(), as this screen is the selector's opener.
    PageIndexSelector::present(this, m_pageView->pageCount(), ui->btnPageIndexSelector);
}

void Customer_Main::PageAtIndex(int index, kova::PopoverController*)
{
    dropPopover();
    m_pageView->selectPage(index, true);
}

// ---- hot spots ----------------------------------------------------------------------------

void Customer_Main::pageAction(QAbstractButton* hotSpot)
{
    if (!hotSpot)
        return;
    pageAction(hotSpot->property("tag").toInt(), hotSpot->property("cData").toString(), hotSpot);
}

// What cData holds depends on the tag: a class id for the two class actions, a dish id for
// ordering and films. hotSpot is needed only to find the order mark and may be null, in which case
// orderAction() gets a null marker.
void Customer_Main::pageAction(int tag, const QString& cData, QAbstractButton* hotSpot)
{
    switch (tag) {
    case ActClassJump: classJump(cData); break;
    case ActOrder: {
        // Checked before anything is ordered, so a page that still shows a dish no longer in the
        // data gets a message instead of a silent touch.
        if (!m_itemOrder->checkItemExist(cData)) {
            showMissingDish(cData);
            return;
        }
        QWidget* marker = nullptr;
        if (hotSpot) {
            for (QWidget* child : hotSpot->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (child->property("tag").toInt() == MarkerTag)
                    marker = child;
        }
        orderAction(marker, cData);
        break;
    }
    case ActClassPages: classPages(cData); break;
    case ActHome: homePage(); break;
    case ActMyOrder: btnMyOrderClicked(); break;
    case ActBack: goBack(); break;
    case ActServerLogin: serverLogin(); break;
    case ActVideo:
        // The film is looked for first, so the player opens only when there is a file to play. The
        // input name below has to match the one the player's maker reads.
        if (checkItemMovie(cData)) {
            LauncherScreenRequest r;
            r.opener = this;
            r.inputs.insert(QStringLiteral("cItemID"), cData);
            if (kova::ViewController* player = LauncherScreenFactory::make(QStringLiteral("Customer_Main_MPPlayer"), r)) {
                player->setModalPresentationStyle(kova::ViewController::FullScreen);
                popupView(player, false);
            }
        }
        break;
    default: break; // 7 and anything newer: inert
    }
}

// Chooses what a touch does from the dish's kind and the settings, without changing anything
// itself. inOrder is a callback so that the order is searched only where the answer matters. With
// moreSelect off, a dish already ordered is removed whatever fastAdd says; with moreSelect and
// fastAdd both on, the same touch adds it once more. A set meal ignores fastAdd, since its dishes
// have to be chosen first.
Customer_Main::OrderOutcome Customer_Main::decideOrder(bool setMeal, bool banquet, bool moreSelect, bool fastAdd,
                                                       const std::function<bool()>& inOrder)
{
    if (setMeal) {
        if (banquet)
            return OrderOutcome::Banquet;
        if (!moreSelect && inOrder())
            return OrderOutcome::Remove;
        return OrderOutcome::SetMealChoice;
    }
    if (moreSelect)
        return fastAdd ? OrderOutcome::Add : OrderOutcome::DishSettings;
    if (inOrder())
        return OrderOutcome::Remove;
    return fastAdd ? OrderOutcome::Add : OrderOutcome::DishSettings;
}

void Customer_Main::orderAction(QWidget* marker, const QString& cItemID)
{
    KOVASystem* sys = kvSystem();
    const bool fastAdd = sys->r_FastAddOrder();
    const bool moreSelect = sys->r_ItemMoreSelect();
    DBHelper* db = sys->getDataHelper();
    // The page knows the dish by id, while the order is searched and changed by code, so the code
    // is fetched here along with the set meal flags.
    DBResultSet rs = db->queryData(
        QStringLiteral("SELECT cCode, cItemID, iSetMealFlg, iSetMealPrType FROM ItemView WHERE cItemID = ? LIMIT 1"), {cItemID});
    if (!rs.next())
        return; // in the dish table but not on the menu view
    const QString code = rs.stringValue(0);
    const bool setMeal = rs.intValue(2) == 1;
    const bool banquet = rs.intValue(3) == 1;
    switch (decideOrder(setMeal, banquet, moreSelect, fastAdd, [&] { return m_itemOrder->existsItemByCode(code); })) {
    case OrderOutcome::Banquet:
        kova::AlertView::showMessage(QStringLiteral("提示"), QStringLiteral("不支持宴会套餐,请您去前台操作!"), kOk);
        break;
    case OrderOutcome::Remove:
        m_itemOrder->deleteItemByCode(code);
        flipMark(marker, false);
        break;
    case OrderOutcome::Add:
        m_itemOrder->addItemByCode(code);
        flipMark(marker, true);
        break;
    // No mark is flipped in this case or the next, because the order changes in the opened screen,
    // if at all. That screen works on a plain pointer to the order, which m_itemOrder goes on
    // owning, so this object has to outlive it.
    case OrderOutcome::SetMealChoice: {
        auto* vc = new Server_AddOrder_SelMeal(ReqSelMeal, this);
        vc->setBModify(false);
        vc->setISOLDID(-1);
        vc->setCSetMealCode(code);
        vc->setItemOrder(m_itemOrder.get());
        popupFullScreen(vc);
        break;
    }
    case OrderOutcome::DishSettings: {
        auto* vc = new AddOrder_Info(ReqAddOrderInfo, this);
        vc->setCItemID(cItemID);
        vc->setISOLDID(-1);
        vc->setItemOrder(m_itemOrder.get());
        // The sheet places itself (460 x 500, 40 right and 60 down) when it is presented.
        vc->setModalPresentationStyle(kova::ViewController::FormSheet);
        popupView(vc);
        break;
    }
    }
}

void Customer_Main::classJump(const QString& cItemClassId)
{
    // With this setting on, the full list stays and the view moves to the class's first page. With
    // it off, the list shrinks to the class and starts at its first page.
    if (kvSystem()->r_ClassSelectType()) {
        // From a type 3 list the saved menu filter has to come back first, or the page would be
        // looked up in the wrong list.
        if (m_pageType == 3) {
            m_filter = m_tmpFilter;
            m_pageType = 2;
        }
        // The smallest page order serves directly as a list index, so orders have to count from 0
        // without gaps. A class with orders 4, 5 and 6 opens index 4, the fifth page.
        DBResultSet rs = kvSystem()->getMenuHelper()->queryData(
            QStringLiteral("SELECT MIN(iPageOrder) FROM KMK_Page WHERE iType = 2 AND cItemClassId = ?"), {cItemClassId});
        const int index = rs.next() ? rs.intValue(0) : 0; // NULL (no page) reads as 0
        initPagesWithIndex(index);
    } else {
        m_filter = classFilter(cItemClassId);
        m_pageType = 2;
        initPagesWithIndex(0);
    }
}

// Uses the stored page order as a list index, as classJump() does; a class without a page gives 0,
// the start of the list.
int Customer_Main::singleItemIndex(const QString& cItemClassId)
{
    DBResultSet rs = kvSystem()->getMenuHelper()->queryData(
        QStringLiteral("SELECT iPageOrder FROM KMK_Page WHERE cItemClassId = ? LIMIT 1"), {cItemClassId});
    return rs.next() ? rs.intValue(0) : 0;
}

void Customer_Main::classPages(const QString& cItemClassId)
{
    // Loading the new list can change m_pageIndex through pageIndexChanged(), so the old page is
    // set aside first and stored in m_tempIndex at the end. Leaving from index 7 thus lets
    // goBack() return to 7.
    const int remembered = m_pageIndex;
    m_tmpFilter = m_filter;
    if (kvSystem()->r_ClassSelectType()) {
        m_filter = allPages();
        m_pageType = 3;
        initPagesWithIndex(singleItemIndex(cItemClassId));
    } else {
        m_filter = classFilter(cItemClassId);
        m_pageType = 3;
        initPagesWithIndex(0);
    }
    m_tempIndex = remembered;
}

void Customer_Main::homePage()
{
    // Clears the remembered page and returns to the full type 2 list. m_tmpFilter can stay as it
    // is: it is read only in type 3, and classPages() sets it on the way there.
    m_tempIndex = 0;
    m_pageIndex = 0;
    m_pageView->setPageIndex(0);
    m_filter = allPages();
    m_pageType = 2;
    initPagesWithIndex(0);
}

void Customer_Main::goBack()
{
    if (m_pageType == 2) {
        // Leaves without a result for the launcher.
        dismissViewControllerAnimated(false);
    } else if (m_pageType == 3) {
        // Filter and type go back before the pages are loaded, because the count and the page ids
        // depend on them. m_tempIndex is cleared only after it has been used.
        m_filter = m_tmpFilter;
        m_pageType = 2;
        m_pageIndex = m_tempIndex;
        initPagesWithIndex(m_tempIndex);
        m_tempIndex = 0;
    }
}

QString Customer_Main::moviePath(const QString& cCode)
{
    // The code comes from the downloaded data file: mapped to a name that stays in the folder.
    const QString name = ImageCaches::safeFileName(cCode) + QStringLiteral(".mp4");
    const QString stored = kova::Paths::documents() + QLatin1Char('/') + name;
    // Demo mode falls back to the films shipped with the demo databases.
    const KOVASystem* system = KOVASystem::shared();
    // A film in the documents folder takes precedence, and the shipped one is tried only in demo
    // mode when that is missing.
    if (!QFileInfo::exists(stored) && system && system->LoginMode() == KOVASystem::LoginDemo) {
        const QString shipped = kova::Paths::bundleFile(QStringLiteral("DemoData/Films/") + name);
        if (QFileInfo::exists(shipped))
            return shipped;
    }
    // This path is returned even when no file is there, so the caller has to test for it, as
    // checkItemMovie() does.
    return stored;
}

// Goes from dish id to code to file, and tells the guest which step failed: an unknown dish and a
// missing film have different messages.
bool Customer_Main::checkItemMovie(const QString& cItemID)
{
    DBResultSet rs = kvSystem()->getDataHelper()->queryData(QStringLiteral("SELECT cCode FROM KVB_Item WHERE cItemID = ? LIMIT 1"),
                                                            {cItemID});
    if (!rs.next()) {
        showMissingDish(cItemID);
        return false;
    }
    if (!QFile::exists(moviePath(rs.stringValue(0)))) {
        kova::AlertView::showMessage(kError, QStringLiteral("没有视频文件!"), kOk);
        return false;
    }
    return true;
}

void Customer_Main::waiterStyleMenu()
{
    if (kvSystem())
        kvSystem()->w_ShowAddOrderMode(true);
    openClassOrder();
}

void Customer_Main::rebindOrder(const QVariantMap& data)
{
    // A result with data moves the order to the number it carries; an empty one means there is no
    // order to continue, so a new number is started.
    if (!data.isEmpty())
        m_itemOrder->refreshOrderNO(data.value(QStringLiteral("OrderNO")).toString());
    else
        m_itemOrder->newOrderNO();
}

// A changed order affects the marks, not the page list, so the event views are reloaded without
// counting the pages again.
void Customer_Main::orderReturned() { m_pageView->reloadEventView(); }

// ---- big picture --------------------------------------------------------------------------

void Customer_Main::showItemPic(QAbstractButton* hotSpot)
{
    // The overlay covers the page from (0, 0), so the button's geometry is also its place on the
    // page.
    if (hotSpot)
        showDishPicture(hotSpot->property("cData").toString(), hotSpot->geometry());
}
