/*
 * Shows the sold lines stored under one order number, narrowed by a class filter. viewDidLoad
 * makes the order book and hosts the class list as a child view. That list calls back
 * refreshClass, which stores the filter and reloads the table. The count query and the row query
 * share the filter and the order number, so they must be changed together. itemSetting opens the
 * settings sheet of one line on the same order book, and controllerReturn redraws the rows when
 * the sheet reports a change.
 */
#include "ordering/screens/Server_MyOrder.h"
#include "ordering/cells/Server_MyOrder_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/screens/Server_MyOrder_Class.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui_Server_MyOrder.h"
#include <QEvent>
#include <QLabel>
#include <QPushButton>

Server_MyOrder::Server_MyOrder(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_MyOrder"));
}

Server_MyOrder::Server_MyOrder(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
    setObjectName(QStringLiteral("Server_MyOrder"));
}

// The class list (and the view it put into ours) goes before our view.
Server_MyOrder::~Server_MyOrder() = default;

// The form is made here, so the widget accessors below return null until this has run.
void Server_MyOrder::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::Server_MyOrder>();
    ui->setupUi(view);
    ui->tabMyOrder->setRowHeight(Server_MyOrder_Cell::RowHeight);
    ui->tabMyOrder->setAllowsSelection(false);
    ui->tabMyOrder->setBackgroundColor(QColor(0xf4, 0xef, 0xe6));
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { btnBackClicked(); });
}

QWidget* Server_MyOrder::vClass() const { return ui ? ui->vClass : nullptr; }
kova::TableView* Server_MyOrder::tabMyOrder() const { return ui ? ui->tabMyOrder : nullptr; }
QLabel* Server_MyOrder::lblTitle() const { return ui ? ui->lblTitle : nullptr; }
QLabel* Server_MyOrder::lblEmpty() const { return ui ? ui->lblEmpty : nullptr; }

bool Server_MyOrder::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

// Null without a system object; the callers test for it and then show no lines.
DBHelper* Server_MyOrder::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

// The order of steps matters. The order book comes first because its number labels the screen and
// is handed to the class list. The class list then needs its delegate before it is reloaded,
// because it reports its initial choice a single time, while drawing row 0.
void Server_MyOrder::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_itemOrder = std::make_unique<ItemOrder>(kvSystem());
    // While the filter is empty the table counts 0 rows, so lines appear once the class list has
    // reported.
    m_cClassFilter = {};
    ui->lblOrderNO->setText(QStringLiteral("单号 %1").arg(m_itemOrder->OrderNO()));
    ui->tabMyOrder->setDataSource(this);
    ui->tabMyOrder->setTableDelegate(this);

    m_myOrderClass = std::make_unique<Server_MyOrder_Class>();
    m_myOrderClass->setDelegate(this);
    QWidget* classView = m_myOrderClass->view();
    classView->setParent(ui->vClass);
    classView->setGeometry(0, 0, ui->vClass->width(), ui->vClass->height());
    classView->show();
    // The child view was sized by hand, so the filter keeps it filling vClass when that widget is
    // resized.
    ui->vClass->installEventFilter(this);
    // The class query binds this number, so it has to be set before the reload that follows.
    m_myOrderClass->setCOrderNO(m_itemOrder->OrderNO());
    m_myOrderClass->reloadTableView();
    // reloadTableView has just filled clasDic, so an empty map here means that the order has no
    // classes to list.
    ui->lblEmpty->setVisible(m_myOrderClass->clasDic().isEmpty());
}

bool Server_MyOrder::eventFilter(QObject* watched, QEvent* event)
{
    if (ui && watched == ui->vClass && event->type() == QEvent::Resize && m_myOrderClass && m_myOrderClass->isViewLoaded())
        m_myOrderClass->view()->setGeometry(ui->vClass->rect());
    return BaseViewController::eventFilter(watched, event);
}

// The return code is set before closing. 0 stands for leaving without a change, the value
// controllerReturn here ignores for its own sheet.
void Server_MyOrder::btnBackClicked()
{
    set_returnCode(0);
    popupViewClose();
}

// Called by the class list on its first drawing and on each tap. The filter is stored first
// because reloadData makes the table ask for rows through it.
void Server_MyOrder::refreshClass(const MyOrderClassFilter& filter)
{
    m_cClassFilter = filter;
    ui->tabMyOrder->reloadData();
}

int Server_MyOrder::numberOfRowsInSection(kova::TableView*, int)
{
    DBHelper* helper = db();
    if (m_cClassFilter.isEmpty() || !helper || !m_itemOrder)
        return 0;
    // The filter's condition becomes part of the SQL text while its values are bound. The
    // parentheses keep an OR inside it from reaching past the order number, and the order number
    // leads the arguments because its placeholder comes first.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT COUNT(*) AS iCount FROM KVB_SOLDItem WHERE cOrderNO = ? AND (%1)").arg(m_cClassFilter.where),
                                       QVariantList{m_itemOrder->OrderNO()} + m_cClassFilter.args);
    return rs.next() ? rs.intValue("iCount") : 0;
}

int Server_MyOrder::heightForRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return Server_MyOrder_Cell::RowHeight; }

bool Server_MyOrder::shouldSelectRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return false; }

// Fetches one line per cell, using the row as offset: row 2 skips two lines, shows the third and
// is labelled 3. ORDER BY rowid keeps the offsets steady between queries, and the condition must
// match the one in numberOfRowsInSection.
kova::TableViewCell* Server_MyOrder::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_MyOrder_Cell>(QString::fromLatin1(Server_MyOrder_Cell::Identifier),
                                                               [](const QString& id) { return new Server_MyOrder_Cell(id); });
    cell->setDelegate(this);
    cell->setRow(indexPath.row);
    cell->lblRow()->setText(QString::number(indexPath.row + 1));
    DBHelper* helper = db();
    if (!helper || !m_itemOrder || m_cClassFilter.isEmpty())
        return cell;
    DBResultSet rs = helper->queryData(
        QStringLiteral("SELECT cSOLDID, cItemClasName, cItemID, cName, cCode, cUnitName, mStdPr, cItemClasID, iSetMealFlg, mQty, msQty "
                       "FROM KVB_SOLDItem WHERE cOrderNO = ? AND (%1) ORDER BY rowid LIMIT ?, 1")
            .arg(m_cClassFilter.where),
        QVariantList{m_itemOrder->OrderNO()} + m_cClassFilter.args + QVariantList{indexPath.row});
    if (!rs.next())
        return cell;
    const int soldID = rs.intValue("cSOLDID");
    cell->setCItemID(rs.stringValue("cItemID"));
    cell->setISOLDID(soldID);
    cell->setCCode(rs.stringValue("cCode"));
    cell->loadItemImage();
    cell->lblName()->setText(rs.stringValue("cName"));
    cell->lblPrice()->setText(QStringLiteral("￥ %1/%2").arg(rs.stringValue("mStdPr"), rs.stringValue("cUnitName")));
    cell->lblCount()->setText(rs.stringValue("mQty"));
    // The first result is finished with here; soldID was copied out earlier because the details
    // query needs it.
    rs.close();
    QStringList names;
    // The detail names are joined in iType order with commas, and a line without details gets an
    // empty text.
    DBResultSet details = helper->queryData(QStringLiteral("SELECT cName FROM KVB_SOLDItemDetails WHERE cSOLDID = ? ORDER BY iType"), {soldID});
    while (details.next())
        names << details.stringValue(0);
    cell->setInfo(names.join(QLatin1Char(',')));
    return cell;
}

// Opens the settings of one line. The sheet receives a plain pointer to the order book, which
// stays owned by this screen and so must outlive the sheet's use of it. ReqSetting comes back in
// controllerReturn to identify the sheet.
void Server_MyOrder::itemSetting(int soldID)
{
    if (!m_itemOrder)
        return;
    auto* info = new AddOrder_Info(ReqSetting, this);
    info->setISOLDID(soldID);
    info->setItemOrder(m_itemOrder.get());
    // The count pane lists the dish's units by its id.
    if (DBHelper* helper = db()) {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cItemID FROM KVB_SOLDItem WHERE cSOLDID = ?"), {soldID});
        if (rs.next())
            info->setCItemID(rs.stringValue(0));
    }
    // The sheet moves itself by (40, 60) and takes 460 x 500 when presented.
    info->setModalPresentationStyle(kova::ViewController::FormSheet);
    popupView(info);
}

// A nonzero result from the settings sheet rereads the rows under the current filter; other
// requests and a result of 0 leave the table as it is.
void Server_MyOrder::controllerReturn(int requestCode, int resultCode, const QVariantMap& data)
{
    Q_UNUSED(data);
    if (requestCode == ReqSetting && resultCode != 0)
        ui->tabMyOrder->reloadData();
}
