/*
 * Loads a reservation dish row's quantities, unit and price into the inherited count pane and
 * turns the edited values back into an UPDATE. refreshView() and saveStatements() both find the
 * row through IRVItemID(), so that id must be set first. save() only runs what saveStatements()
 * built, which lets an owner put the same statement into a larger transaction.
 */
#include "reservations/panes/Server_RVAddOrder_Count.h"
#include "ordering/models/ItemOrder.h"
#include "system/DBHelper.h"
#include <QLineEdit>

Server_RVAddOrder_Count::Server_RVAddOrder_Count(QWidget* parent) : AddOrder_Count(parent)
{
    setObjectName(QStringLiteral("Server_RVAddOrder_Count"));
}

void Server_RVAddOrder_Count::refreshView()
{
    m_mQty = 1;
    m_msQty = 0;
    if (edtItemCount()) {
        edtItemCount()->setPlaceholderText(QStringLiteral("1"));
        edtItemZS()->setPlaceholderText(QStringLiteral("0"));
    }
    // The defaults above stay in force when there is no database or no stored row.
    DBHelper* helper = db();
    if (!helper)
        return;
    DBResultSet row = helper->queryData(QStringLiteral("SELECT cItemID, mQty, msQty, IFNULL(cUnitName, '') AS cUnitName, mStdPr "
                                                       "FROM Online_RVItem WHERE iRVItemID = ?"),
                                        {IRVItemID()});
    if (row.next()) {
        m_mQty = row.doubleValue("mQty");
        m_msQty = row.doubleValue("msQty");
        if (edtItemCount()) {
            edtItemCount()->setText(row.stringValue("mQty"));
            edtItemZS()->setText(row.stringValue("msQty"));
        }
        m_cUnitName = row.stringValue("cUnitName");
        m_cPrice = row.stringValue("mStdPr");
    } else {
        // Without a stored row, the unit and price come from the dish view of m_cItemID.
        row.close();
        DBResultSet dish = helper->queryData(
            QStringLiteral("SELECT IFNULL(cUnitName, '') AS cUnitName, mStdPr FROM %1 WHERE cItemID = ?").arg(ItemOrder::dishViewName(kvSystem())),
            {m_cItemID});
        if (dish.next()) {
            m_cUnitName = dish.stringValue("cUnitName");
            m_cPrice = dish.stringValue("mStdPr");
        }
    }
    unitInit();
}

// ROUND cuts a typed 1.236 to 1.24. For the price, '' becomes NULL, CAST keeps NULL and COALESCE
// falls back to mStdPr, while '12.50' is stored as 12.5.
QList<DBStatement> Server_RVAddOrder_Count::saveStatements()
{
    readFields();
    DBHelper* helper = db();
    if (!helper)
        return {};
    {
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT 1 FROM Online_RVItem WHERE iRVItemID = ? LIMIT 1"), {IRVItemID()});
        if (!rs.next())
            return {};
    }
    // An empty price keeps the stored one rather than writing 0.
    return {DBStatement(QStringLiteral("UPDATE Online_RVItem SET mQty = ROUND(?, 2), msQty = ROUND(?, 2), cUnitName = ?, "
                            "mStdPr = COALESCE(CAST(NULLIF(?, '') AS REAL), mStdPr) WHERE iRVItemID = ?"),
             {m_mQty, m_msQty, m_cUnitName, m_cPrice, IRVItemID()})};
}

void Server_RVAddOrder_Count::save()
{
    if (DBHelper* helper = db()) {
        // An empty list means no database or no such row, so nothing is run.
        const auto statements = saveStatements();
        if (!statements.isEmpty())
            helper->execSqls(statements);
    }
}
