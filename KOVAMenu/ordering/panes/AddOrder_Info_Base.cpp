/*
 * Gives the dish-setting panes their access to the data: awakeFromNib() takes the shared system
 * object, db() goes through it, and storedDetails() reads a line's choices, giving an empty list
 * without a database.
 */
#include "ordering/panes/AddOrder_Info_Base.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"

AddOrder_Info_Base::AddOrder_Info_Base(QWidget* parent) : QWidget(parent) {}

AddOrder_Info_Base::~AddOrder_Info_Base() = default;

void AddOrder_Info_Base::awakeFromNib() { m_kvSystem = KOVASystem::shared(); }

DBHelper* AddOrder_Info_Base::db() const { return m_kvSystem ? m_kvSystem->getDataHelper() : nullptr; }

QList<QPair<QString, QString>> AddOrder_Info_Base::storedDetails(int type) const
{
    QList<QPair<QString, QString>> rows;
    DBHelper* helper = db();
    if (!helper)
        return rows;
    // The cast sorts the ids as numbers; as text, 10 would come before 9.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode, cName FROM KVB_SOLDItemDetails WHERE cSOLDID = ? AND iType = ? "
                                                      "ORDER BY CAST(cSOLDDetailsID AS INTEGER)"),
                                       {m_iSOLDID, type});
    while (rs.next())
        rows.append({rs.stringValue(0), rs.stringValue(1)});
    return rows;
}
