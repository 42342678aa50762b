/*
 * Lets the user set a quantity and tick making methods for one dish, then adds the dish to an
 * order. The ticked codes are kept in m_selectMakewayList and the quantity in two labels, one for
 * whole and one for half counts, of which save() uses the larger. save() adds the dish first,
 * because saveMakeMeth() needs the resulting line to attach the methods to. The order is the
 * opener's if one was set, else one made in viewDidLoad(). applyLayout() should run before the
 * first appearance, since the sheet is placed once.
 */
#include "ordering/screens/Server_Change_Count.h"
#include "ordering/cells/ServerChangeCountCell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_Change_CountDelegate.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLayout>
#include "ui_Server_Change_Count.h"
#include <QPointer>

namespace {
// The dish's own methods and the general ones linked to it (KVC_CfgStore type 20).
const char* const kMethodFilter =
    "(iItemMMFlg = 1 AND cParentID = ?) OR cMOID IN (SELECT cCol2 FROM KVC_CfgStore WHERE iType = 20 AND cCol1 = ?)";
// Both halves take the dish ID, so the values are bound as dish, dish, row. UNION drops
// duplicates, so a method that is both the dish's own and linked is listed once. Sorting by
// iItemMMFlg and then cCode gives the rows a fixed order, which reading them one at a time by
// OFFSET depends on.
const char* const kMethodRow =
    "SELECT cCode, cName, iChgMode, iItemMMFlg, iRelateQtyFlg, mMakeFee FROM KVB_MO WHERE iItemMMFlg = 1 AND cParentID = ? "
    "UNION SELECT cCode, cName, iChgMode, iItemMMFlg, iRelateQtyFlg, mMakeFee FROM KVB_MO "
    "WHERE cMOID IN (SELECT cCol2 FROM KVC_CfgStore WHERE iType = 20 AND cCol1 = ?) "
    "ORDER BY iItemMMFlg DESC, cCode LIMIT 1 OFFSET ?";

// Width and height are the final size; dx and dy are added to the position the sheet already has.
struct SheetPlace {
    int width, height, dx, dy;
};
SheetPlace placeOf(Server_Change_Count::Layout layout)
{
    switch (layout) {
    case Server_Change_Count::LayoutA: return {280, 360, 150, 150};
    case Server_Change_Count::LayoutC: return {488, 360, 40, 170};
    case Server_Change_Count::LayoutB: break;
    }
    // Serves LayoutB, whose case only breaks out of the switch.
    return {488, 360, 45, 170};
}
}

Server_Change_Count::Server_Change_Count(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_Change_Count"));
}

Server_Change_Count::~Server_Change_Count() = default;

void Server_Change_Count::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::Server_Change_Count>();
    ui->setupUi(view);
    connect(ui->btnCountDec, &QPushButton::clicked, this, [this] { DecCountMethods(); });
    connect(ui->btnCountInc, &QPushButton::clicked, this, [this] { IncCountMethods(); });
    connect(ui->btnDec, &QPushButton::clicked, this, [this] { DecHalfCountMethods(); });
    connect(ui->btnInc, &QPushButton::clicked, this, [this] { IncHalfCountMethods(); });
    connect(ui->btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
    ui->myTableView->setDataSource(this);
    ui->myTableView->setTableDelegate(this);
    ui->myTableView->setRowHeight(RowHeight);
}

QLabel* Server_Change_Count::lblCount() const { return ui ? ui->lblCount : nullptr; }
QLabel* Server_Change_Count::lblHalfCount() const { return ui ? ui->lblHalfCount : nullptr; }
QPushButton* Server_Change_Count::btnItemName() const { return ui ? ui->btnItemName : nullptr; }
QLabel* Server_Change_Count::itemImage() const { return ui ? ui->itemImage : nullptr; }
kova::TableView* Server_Change_Count::myTableView() const { return ui ? ui->myTableView : nullptr; }
QWidget* Server_Change_Count::myView() const { return ui ? ui->myView : nullptr; }
QWidget* Server_Change_Count::myPicView() const { return ui ? ui->myPicView : nullptr; }
QWidget* Server_Change_Count::myImage() const { return ui ? ui->myImage : nullptr; }
QWidget* Server_Change_Count::myCountView() const { return ui ? ui->myCountView : nullptr; }

DBHelper* Server_Change_Count::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

// The opener's order takes precedence. The result can be null before viewDidLoad() when none was
// set, so callers test it.
ItemOrder* Server_Change_Count::itemOrder() const { return m_itemOrder ? m_itemOrder : m_ownOrder.get(); }

void Server_Change_Count::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (!m_itemOrder)
        m_ownOrder = std::make_unique<ItemOrder>(kvSystem());
    m_makewayList.clear();
    // Each load starts with no method ticked.
    m_selectMakewayList.clear();
    // The dish's own picture until the opener hands over the tapped one.
    if (DBHelper* helper = db()) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode FROM ItemView WHERE cItemID = ?"), {m_cItemID});
        // The stored picture is looked up only while none has been handed over; one that was
        // handed over is shown below instead.
        if (rs.next() && m_picture.isNull())
            ui->itemImage->setPixmap(QPixmap::fromImage(DishArt::bigPicture(kvSystem(), rs.stringValue(0), false)));
    }
    if (!m_picture.isNull())
        ui->itemImage->setPixmap(QPixmap::fromImage(m_picture));
    refreshView();
}

void Server_Change_Count::viewDidUnload()
{
    // Accessors answer null from here on, and setupLayout() makes a new form on the next load.
    // m_picture is kept, so that load can show it again.
    ui.reset();
    BaseViewController::viewDidUnload();
}

void Server_Change_Count::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The offsets are relative, so placing twice would move the sheet twice: with LayoutB, x = 100
    // becomes 145 and would then become 190.
    if (m_sheetPlaced || modalPresentationStyle() != FormSheet)
        return;
    if (QWidget* sheet = presentationContainer()) {
        // Set only once a container exists; without one, the next appearance tries again.
        m_sheetPlaced = true;
        const SheetPlace place = placeOf(m_layout);
        sheet->setGeometry(sheet->x() + place.dx, sheet->y() + place.dy, place.width, place.height);
        ui->titleBar->setGeometry(0, 0, place.width, ui->titleBar->height());
    }
}

void Server_Change_Count::setItemPicture(const QImage& image)
{
    // Stored even before the form exists, in which case viewDidLoad() shows it. A null image
    // leaves the picture on screen unchanged.
    m_picture = image;
    if (ui && !image.isNull())
        ui->itemImage->setPixmap(QPixmap::fromImage(image));
}

Server_Change_Count::Layout Server_Change_Count::layoutNamed(const QString& name)
{
    if (name == QLatin1String("A"))
        return LayoutA;
    if (name == QLatin1String("C"))
        return LayoutC;
    // Any name other than "A" or "C", an empty one included, gives LayoutB.
    return LayoutB;
}

void Server_Change_Count::applyLayout(Layout layout)
{
    // Asks for the view first, because the cases below use the form's widgets.
    view();
    m_layout = layout;
    switch (layout) {
    case LayoutA:
        ui->myView->hide();
        ui->myImage->hide();
        // The moves here are relative to the current position, so applying LayoutA again would
        // shift the panels by another 3 and 20 pixels.
        ui->myPicView->setGeometry(ui->myPicView->x() + 3, ui->myPicView->y(), 260, 207);
        ui->myCountView->move(ui->myCountView->x() + 20, ui->myCountView->y());
        break;
    case LayoutC:
        // Hides everything that belongs to half counts, which leaves whole counts as the only
        // input.
        for (QWidget* w : {static_cast<QWidget*>(ui->btnDec), static_cast<QWidget*>(ui->btnInc), static_cast<QWidget*>(ui->imageDec),
                           static_cast<QWidget*>(ui->imageInc), static_cast<QWidget*>(ui->lblHalfCount),
                           static_cast<QWidget*>(ui->lblHalfCaption)})
            w->hide();
        break;
    case LayoutB:
        break;
    }
}

// Needs only the dish ID and the database, not the form, so it can be asked before the view is
// loaded.
int Server_Change_Count::itemMakeMethCount() const
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_MO WHERE %1").arg(QLatin1String(kMethodFilter)),
                                       {m_cItemID, m_cItemID});
    return rs.next() ? rs.intValue(0) : 0;
}

void Server_Change_Count::refreshView()
{
    // The table uses only the size of this list, as its row count. The text of each row is read
    // again through kMethodRow, so the order of the names here has no effect on the display.
    m_makewayList.clear();
    if (DBHelper* helper = db()) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cName FROM KVB_MO WHERE %1").arg(QLatin1String(kMethodFilter)),
                                           {m_cItemID, m_cItemID});
        while (rs.next())
            m_makewayList.append(rs.stringValue(0));
    }
    if (ui)
        ui->myTableView->reloadData();
}

QString Server_Change_Count::methodText(const QString& cName, double mMakeFee, int iRelateQtyFlg)
{
    // A free method shows its name alone. A fee of 3.5 gives "name(￥3.50)", and with iRelateQtyFlg
    // 1 the text also says that the fee is multiplied by the quantity.
    if (mMakeFee == 0)
        return cName;
    const QString fee = QString::number(mMakeFee, 'f', 2);
    // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
    // inside the name is not replaced.
    return iRelateQtyFlg == 1 ? QStringLiteral("%1(￥%2)[ x 数量]").arg(cName, fee) : QStringLiteral("%1(￥%2)").arg(cName, fee);
}

int Server_Change_Count::heightForRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return RowHeight; }

int Server_Change_Count::numberOfRowsInSection(kova::TableView*, int) { return int(m_makewayList.size()); }

kova::TableViewCell* Server_Change_Count::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<ServerChangeCountCell>(QString::fromLatin1(ServerChangeCountCell::Identifier), [](const QString& id) {
        auto* made = new ServerChangeCountCell(id);
        made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        return made;
    });
    DBHelper* helper = db();
    if (!helper)
        return cell;
    // The row index is bound last, as the OFFSET.
    DBResultSet rs = helper->queryData(QString::fromLatin1(kMethodRow), {m_cItemID, m_cItemID, indexPath.row});
    if (!rs.next())
        return cell;
    const QString code = rs.stringValue("cCode");
    cell->setCCode(code);
    // The tick comes from the list of chosen codes, so it stays right when cells are reused or
    // reloaded.
    cell->btnSelect()->setChecked(m_selectMakewayList.contains(code));
    cell->lblName()->setText(methodText(rs.stringValue("cName"), rs.doubleValue("mMakeFee"), rs.intValue("iRelateQtyFlg")));
    cell->lblPrice()->setHidden(rs.intValue("iChgMode") == 1);
    // Showing or hiding the fee moves the name: lay the row out before it is drawn.
    if (QLayout* layout = cell->contentView()->layout())
        layout->activate();
    return cell;
}

void Server_Change_Count::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = static_cast<ServerChangeCountCell*>(tableView->cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    // Copied before the list changes and the table reloads, so the cell is not needed afterwards.
    const QString code = cell->cCode();
    if (m_selectMakewayList.contains(code))
        m_selectMakewayList.removeAll(code);
    else
        m_selectMakewayList.append(code);
    // Redraws the rows, which is how the tick changes; the cell isn't altered directly.
    tableView->reloadData();
}

void Server_Change_Count::IncCountMethods()
{
    // Puts the half count back to its lowest value, so it can't outweigh the whole count in
    // save(). With a half count of 2.5 and a whole count of 0, one tap gives 0.5 and 1, and 1 is
    // saved.
    ui->lblHalfCount->setText(QStringLiteral("0.5"));
    ui->lblCount->setText(QString::number(ui->lblCount->text().toInt() + 1));
}

void Server_Change_Count::DecCountMethods()
{
    ui->lblHalfCount->setText(QStringLiteral("0.5"));
    const int count = ui->lblCount->text().toInt();
    // The whole count stops at 0 and can't become negative.
    if (count >= 1)
        ui->lblCount->setText(QString::number(count - 1));
}

void Server_Change_Count::IncHalfCountMethods()
{
    // Whole and half counts are alternatives and are not added up: a whole count of 3 is dropped
    // here, and a half count of 0.5 becomes 1.0.
    ui->lblCount->setText(QStringLiteral("0"));
    ui->lblHalfCount->setText(QString::number(ui->lblHalfCount->text().toDouble() + 0.5, 'f', 1));
}

void Server_Change_Count::DecHalfCountMethods()
{
    ui->lblCount->setText(QStringLiteral("0"));
    const double half = ui->lblHalfCount->text().toDouble();
    // Stops at 0.5: 1.5 goes to 1.0, then to 0.5, and stays there. Multiples of 0.5 are exact in a
    // double, so the comparison has no rounding trouble.
    if (half > 0.5)
        ui->lblHalfCount->setText(QString::number(half - 0.5, 'f', 1));
}

bool Server_Change_Count::save()
{
    ItemOrder* order = itemOrder();
    if (!order || !ui)
        return false;
    const double whole = ui->lblCount->text().toDouble();
    const double half = ui->lblHalfCount->text().toDouble();
    // The larger of the two counts: 3 and 0.5 give 3, while 0 and 1.5 give 1.5.
    const double quantity = whole > half ? whole : half;
    // The dish is added by the inner call, and lineOfAdd() turns its result into the order line,
    // where a negative number means failure.
    const int line = order->lineOfAdd(m_cItemID, order->addItemByID(m_cItemID, quantity));
    if (line < 0) {
        // No line: details written now would be inherited by the next dish.
        showNotice(QStringLiteral("这道菜没能加入订单,请重试。"));
        return false;
    }
    // The methods are written before the delegate is told, so it finds the line complete, and the
    // dialog closes last.
    saveMakeMeth(line);
    if (m_delegate)
        m_delegate->serverChangeCountMethod();
    popupViewClose(true);
    return true;
}

void Server_Change_Count::saveMakeMeth(int soldID)
{
    DBHelper* helper = db();
    ItemOrder* order = itemOrder();
    if (!helper || !order)
        return;
    // Methods are written in the order they were ticked. as_const keeps the loop from detaching
    // the shared Qt list.
    for (const QString& code : std::as_const(m_selectMakewayList)) {
        // A new ID is taken for each method, so several can be stored on the same line.
        const int id = order->newSODLDeailsID();
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode, cName FROM KVB_MO WHERE cCode = ?"), {code});
        // A code no longer found in KVB_MO is skipped, and the remaining methods are still saved.
        if (!rs.next())
            continue;
        // Both values are copied out before the result set is closed, because updateSOLDetail()
        // needs them afterwards.
        const QString cCode = rs.stringValue(0);
        const QString cName = rs.stringValue(1);
        rs.close();
        order->updateSOLDetail(soldID, ItemOrder::DetailMakingMethod, id, cCode, cName);
    }
}
