/*
 * Builds the settings sheet for one reservation dish row and writes the choices of its five panes
 * back to the database. The opener sets the row id and reservation id before initViews(), which
 * creates the panes and gives each the row id. On completion, complete() calls save(), which
 * collects the statements of all panes in one list and runs them together. Details are replaced
 * rather than compared: the old ones are deleted and the current choices are inserted under new
 * ids.
 */
#include "reservations/screens/Server_RVAddInfo.h"
#include "reservations/panes/Server_RVAddOrder_Count.h"
#include "reservations/panes/Server_RVAddOrder_MakeMethods.h"
#include "reservations/panes/Server_RVAddOrder_Request.h"
#include "reservations/panes/Server_RVAddOrder_ServerWay.h"
#include "reservations/screens/Server_RVAddInfoDelegate.h"
#include "platform/Log.h"
#include "platform/NavigationBar.h"
#include "system/KOVASystem.h"

Server_RVAddInfo::Server_RVAddInfo(QObject* parent) : DishSettingsSheet(parent) { setObjectName(QStringLiteral("Server_RVAddInfo")); }

Server_RVAddInfo::~Server_RVAddInfo() = default;

void Server_RVAddInfo::initViews()
{
    DBHelper* helper = db();
    if (!helper)
        return;
    // The row the opener chose, not the first row of the dish: a dish may stand on two rows.
    DBResultSet row = helper->queryData(QStringLiteral("SELECT cItemID, cItemName FROM Online_RVItem WHERE iRVItemID = ?"), {m_iRVItemId});
    if (!row.next())
        return; // an empty sheet without title
    // The dish id comes from the stored row, not from m_cItemID, so the panes agree with the row
    // being edited.
    const QString rowItemID = row.stringValue(0);
    navItem()->setTitle(row.stringValue(1));
    row.close();

    QWidget* container = viewContainer();
    m_countView = AddOrder_Info_Base::loadFromLayout<Server_RVAddOrder_Count>(container);
    m_countView->setCItemID(rowItemID);
    m_makeMethView = AddOrder_Info_Base::loadFromLayout<Server_RVAddOrder_MakeMethods>(container);
    m_makeMethView->setCItemID(rowItemID);
    m_servewayView = AddOrder_Info_Base::loadFromLayout<Server_RVAddOrder_ServerWay>(container);
    m_tasteView = AddOrder_Info_Base::loadFromLayout<Server_RVAddOrder_Request>(container);
    m_tasteView->setObjectName(QStringLiteral("tasteView"));
    // Tastes and requests use the same pane class; the type set here tells the two apart.
    m_tasteView->setIType(AddOrder_Request::TypeTaste);
    m_requestView = AddOrder_Info_Base::loadFromLayout<Server_RVAddOrder_Request>(container);
    m_requestView->setObjectName(QStringLiteral("requestView"));
    m_requestView->setIType(AddOrder_Request::TypeRequest);

    // Every pane gets the row id before showPanes(), since their stored values are looked up by
    // it.
    const QList<AddOrder_Info_Base*> all = {m_countView, m_makeMethView, m_servewayView, m_tasteView, m_requestView};
    for (AddOrder_Info_Base* pane : all)
        pane->setIRVItemID(m_iRVItemId);
    showPanes(all);
}

// Adds one insert and moves nextID on, so the ids stay distinct across all the save helpers that
// share it. The code fills both cID and cCode, and the price is written as 0.
void Server_RVAddInfo::addDetail(QList<DBStatement>& out, int& nextID, int rvItemID, int type, const QString& code,
                                 const QString& name) const
{
    out.append(DBStatement(QStringLiteral("INSERT INTO Online_RVItemDetails (iRVItemDetailsID, iRVItemID, cID, cName, cCode, iType, mPrice) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 0)"),
                           {nextID++, rvItemID, code, name, code, type}));
}

void Server_RVAddInfo::saveMakeMeth(QList<DBStatement>& out, int& nextID) const
{
    for (const DetailChoice& choice : chosenMakingMethods(m_makeMethView))
        addDetail(out, nextID, m_iRVItemId, DetailMakingMethod, choice.first, choice.second);
}

// With the switch on, the serve ways of the whole reservation are deleted first and the choice is
// inserted once per dish row: rows 4, 5 and 9 with nextID 21 get details 21, 22 and 23. With it
// off, only this row is written, its old details having been deleted by saveStatements().
void Server_RVAddInfo::saveSerWay(QList<DBStatement>& out, int& nextID) const
{
    if (!m_servewayView)
        return;
    const bool inAll = m_servewayView->bInAllOrder();
    if (inAll)
        out.append(DBStatement(QStringLiteral("DELETE FROM Online_RVItemDetails WHERE iType = ? AND iRVItemID IN "
                                              "(SELECT iRVItemID FROM Online_RVItem WHERE cRVID = ?)"),
                               {int(DetailServeWay), m_crvID}));
    DetailChoice way;
    // With the switch on and no way chosen, the delete above still stands and the reservation's
    // dishes end up without a serve way.
    if (!chosenServeWay(m_servewayView, &way))
        return;
    if (!inAll) {
        addDetail(out, nextID, m_iRVItemId, DetailServeWay, way.first, way.second);
        return;
    }
    // This query runs while the list is being built, so it sees the dish rows as they are before
    // the save.
    DBResultSet rows = db()->queryData(QStringLiteral("SELECT iRVItemID FROM Online_RVItem WHERE cRVID = ?"), {m_crvID});
    while (rows.next())
        addDetail(out, nextID, rows.intValue(0), DetailServeWay, way.first, way.second);
}

void Server_RVAddInfo::saveRequests(QList<DBStatement>& out, int& nextID, Server_RVAddOrder_Request* pane, int type) const
{
    // The first entry of each code, whatever its class's type.
    for (const DetailChoice& choice : chosenRequests(pane, 0))
        addDetail(out, nextID, m_iRVItemId, type, choice.first, choice.second);
}

// The delete must come before the inserts, or it would remove the new details as well.
QList<DBStatement> Server_RVAddInfo::saveStatements()
{
    QList<DBStatement> out;
    DBHelper* helper = db();
    if (!helper)
        return out;
    // One past the highest id: a count would hand out an id still in use after deletes.
    int nextID = 1;
    {
        // A highest id of 41 gives 42, and an empty table gives 1 because IFNULL turns the missing
        // maximum into 0.
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT IFNULL(MAX(iRVItemDetailsID), 0) + 1 FROM Online_RVItemDetails"));
        if (rs.next())
            nextID = rs.intValue(0);
    }
    out.append(DBStatement(QStringLiteral("DELETE FROM Online_RVItemDetails WHERE iRVItemID = ?"), {m_iRVItemId}));
    if (m_countView)
        out.append(m_countView->saveStatements());
    saveMakeMeth(out, nextID);
    saveSerWay(out, nextID);
    saveRequests(out, nextID, m_tasteView, DetailTaste);
    saveRequests(out, nextID, m_requestView, DetailRequest);
    return out;
}

// Also false when there is no database, in which case nothing is logged.
bool Server_RVAddInfo::save()
{
    DBHelper* helper = db();
    if (!helper)
        return false;
    QString failure;
    if (helper->execSqls(saveStatements(), &failure))
        return true;
    kova::log(QStringLiteral("reservation dish settings not saved: %1").arg(failure));
    return false;
}

void Server_RVAddInfo::complete()
{
    if (!save()) {
        showNotice(QStringLiteral("保存失败,请重试!"));
        return;
    }
    // Reached only after a successful save: the return code is set before the delegate refreshes
    // and the sheet closes, so both happen with the result in place.
    set_returnCode(1);
    if (m_delegate)
        m_delegate->refreshTable();
    popupViewClose();
}

void Server_RVAddInfo::back() { popupViewClose(); }
