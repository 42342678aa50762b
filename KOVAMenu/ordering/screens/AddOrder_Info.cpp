/*
 * Builds the five setting panes for one dish and, on confirmation, writes their choices to the
 * order line. initViews reads the dish from the menu or from the existing line and hands the ids
 * to the panes, which hold the choices until save collects them. save first settles which line to
 * write to, adding the dish if needed, then clears the old details and writes the count, making
 * methods, serve way, tastes and requests in turn. m_iSOLDID is the state these steps share, so
 * the single save methods rely on it naming an existing line.
 */
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/panes/AddOrder_Count.h"
#include "ordering/panes/AddOrder_MakeMeth.h"
#include "ordering/panes/AddOrder_Request.h"
#include "ordering/panes/AddOrder_Serveway.h"
#include "platform/Log.h"
#include "platform/NavigationBar.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"

AddOrder_Info::AddOrder_Info(QObject* parent) : DishSettingsSheet(parent) { setObjectName(QStringLiteral("AddOrder_Info")); }

AddOrder_Info::AddOrder_Info(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : DishSettingsSheet(requestCode, controllerReturnDelegate, parent)
{
    setObjectName(QStringLiteral("AddOrder_Info"));
}

AddOrder_Info::~AddOrder_Info() = default;

void AddOrder_Info::initViews()
{
    DBHelper* helper = db();
    if (!helper)
        return;
    // A dish without a line yet is looked up by item id in the dish view, an existing line by its
    // own id in KVB_SOLDItem.
    DBResultSet row = m_iSOLDID < 1
        ? helper->queryData(QStringLiteral("SELECT cItemID, cCode, cName, mStdPr, cUnitName FROM %1 WHERE cItemID = ?")
                                .arg(ItemOrder::dishViewName(kvSystem())),
                            {m_cItemID})
        : helper->queryData(QStringLiteral("SELECT cItemID, cCode, cName, mStdPr, cUnitName FROM KVB_SOLDItem WHERE cSOLDID = ?"),
                            {m_iSOLDID});
    if (!row.next())
        return;   // an empty sheet without title
    // Taken from the row because for an existing line the dish is found by line id, whatever
    // m_cItemID holds.
    const QString rowItemID = row.stringValue("cItemID");
    navItem()->setTitle(row.stringValue("cName"));
    row.close();

    QWidget* container = viewContainer();
    m_countView = AddOrder_Info_Base::loadFromLayout<AddOrder_Count>(container);
    m_countView->setISOLDID(m_iSOLDID);
    m_countView->setCItemID(m_cItemID);
    m_makeMethView = AddOrder_Info_Base::loadFromLayout<AddOrder_MakeMeth>(container);
    m_makeMethView->setCItemID(rowItemID);
    m_makeMethView->setISOLDID(m_iSOLDID);
    m_servewayView = AddOrder_Info_Base::loadFromLayout<AddOrder_Serveway>(container);
    m_servewayView->setISOLDID(m_iSOLDID);
    // Tastes and requests share one pane class, so the type and the object name tell the two
    // apart.
    m_tasteView = AddOrder_Info_Base::loadFromLayout<AddOrder_Request>(container);
    m_tasteView->setObjectName(QStringLiteral("tasteView"));
    m_tasteView->setIType(AddOrder_Request::TypeTaste);
    m_tasteView->setISOLDID(m_iSOLDID);
    m_requestView = AddOrder_Info_Base::loadFromLayout<AddOrder_Request>(container);
    m_requestView->setObjectName(QStringLiteral("requestView"));
    m_requestView->setIType(AddOrder_Request::TypeRequest);
    m_requestView->setISOLDID(m_iSOLDID);

    showPanes({m_countView, m_makeMethView, m_servewayView, m_tasteView, m_requestView});
}

bool AddOrder_Info::lineExists(int soldID) const
{
    DBHelper* helper = db();
    // Ids below 1 never name a line and are turned down without a query.
    if (!helper || soldID < 1)
        return false;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT 1 FROM KVB_SOLDItem WHERE cSOLDID = ? LIMIT 1"), {soldID});
    return rs.next();
}

bool AddOrder_Info::save()
{
    if (!m_itemOrder) {
        kova::log(QStringLiteral("dish settings: no order book to write into"));
        return false;
    }
    int line = m_iSOLDID;
    // The dish enters the order only now, so closing the sheet earlier leaves no line behind.
    if (line < 0)
        line = m_itemOrder->lineOfAdd(m_cItemID, m_itemOrder->addItemByID(m_cItemID));
    // Details under an id without its line would be handed down to the next dish.
    if (!lineExists(line)) {
        showNotice(QStringLiteral("这道菜没能记入订单,设置未保存。请关闭后重新点菜。"));
        return false;
    }
    // Kept only once the line is known to exist. The save methods below write under this id, and
    // saving again goes to the same line instead of adding the dish a second time.
    m_iSOLDID = line;
    if (m_countView)
        m_countView->setISOLDID(line);
    // Old details go before the new ones are written, so a choice unticked since the last save
    // does not linger.
    m_itemOrder->deleteSOLDetail(line);
    if (m_countView)
        m_countView->save();
    saveMakeMeth();
    saveSerWay();
    saveTaste();
    saveRequest();
    return true;
}

void AddOrder_Info::saveMakeMeth()
{
    if (!db() || !m_makeMethView || !m_itemOrder)
        return;
    // One fresh id is fetched and counted up locally: starting from 41, three methods get 41, 42
    // and 43.
    int id = m_itemOrder->newSODLDeailsID();
    for (const DetailChoice& choice : chosenMakingMethods(m_makeMethView))
        m_itemOrder->updateSOLDetail(m_iSOLDID, ItemOrder::DetailMakingMethod, id++, choice.first, choice.second);
}

void AddOrder_Info::saveSerWay()
{
    DBHelper* helper = db();
    if (!helper || !m_servewayView || !m_itemOrder)
        return;
    const QString orderNO = m_itemOrder->OrderNO();
    // With the switch on, the serve way of each line in the order is removed before the choice is
    // looked at. With none chosen, the whole order therefore ends up without a serve way.
    const bool allOrder = m_servewayView->bInAllOrder();
    if (allOrder)
        helper->execSql(QStringLiteral("DELETE FROM KVB_SOLDItemDetails WHERE iType = ? AND cSOLDID IN "
                                       "(SELECT cSOLDID FROM KVB_SOLDItem WHERE cOrderNO = ?)"),
                        {int(ItemOrder::DetailServeWay), orderNO});
    int id = m_itemOrder->newSODLDeailsID();
    DetailChoice way;
    if (!chosenServeWay(m_servewayView, &way))
        return;
    if (!allOrder) {
        m_itemOrder->updateSOLDetail(m_iSOLDID, ItemOrder::DetailServeWay, id, way.first, way.second);
        return;
    }
    // The line ids are collected and the query closed before any detail is written, so no result
    // set is open during the updates. Each line then gets its own detail id.
    QList<int> lines;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cSOLDID FROM KVB_SOLDItem WHERE cOrderNO = ?"), {orderNO});
    while (rs.next())
        lines.append(rs.intValue(0));
    rs.close();
    for (int soldID : std::as_const(lines))
        m_itemOrder->updateSOLDetail(soldID, ItemOrder::DetailServeWay, id++, way.first, way.second);
}

void AddOrder_Info::saveRequests(AddOrder_Request* pane, int trType)
{
    if (!db() || !pane || !m_itemOrder)
        return;
    // The detail type comes from the pane and decides how ids advance below: tastes count up from
    // the first id, requests fetch a new one after each write.
    const int detailType = pane->detailType();
    int id = m_itemOrder->newSODLDeailsID();
    for (const DetailChoice& choice : chosenRequests(pane, trType)) {
        m_itemOrder->updateSOLDetail(m_iSOLDID, detailType, id, choice.first, choice.second);
        // A request may have gone onto every line of a set meal: ask again.
        id = detailType == ItemOrder::DetailRequest ? m_itemOrder->newSODLDeailsID() : id + 1;
    }
}

void AddOrder_Info::saveTaste() { saveRequests(m_tasteView, AddOrder_Request::TypeTaste); }

void AddOrder_Info::saveRequest() { saveRequests(m_requestView, AddOrder_Request::TypeRequest); }

void AddOrder_Info::back()
{
    // The result code is set before closing. Nothing is saved, so changes made in the panes are
    // dropped.
    set_returnCode(0);
    popupViewClose();
}

void AddOrder_Info::complete()
{
    // A failed save keeps the sheet open with the choices still in the panes.
    if (!save())
        return;
    set_returnCode(1);
    popupViewClose();
}

// Leaves like back, with code 0 and nothing written. Saving happens only through complete.
void AddOrder_Info::btnOKClicked() { back(); }
