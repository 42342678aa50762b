#pragma once
#include <QString>

// A dish row of the reservation screen tells the screen of its buttons. Each call names the
// row (iRVItemID) so that only the row whose button was pressed changes.
class Server_RVItemCellDelegat {
public:
    virtual ~Server_RVItemCellDelegat() = default;
    virtual void changeCount(const QString& itemID, int rvItemID, int count) { Q_UNUSED(itemID); Q_UNUSED(rvItemID); Q_UNUSED(count); }
    virtual void delelteItem(const QString& itemID, int rvItemID) { Q_UNUSED(itemID); Q_UNUSED(rvItemID); }
    virtual void ChangeItemProperty(const QString& itemID, int rvItemID) { Q_UNUSED(itemID); Q_UNUSED(rvItemID); }
};
