#pragma once
#include <QString>

class KOVASystem;
class DBHelper;

// The order book of one online reservation: a handle on its rows in Online_RV, Online_RVItem
// and Online_RVItemDetails and on the one KVB_Order row whose order number is the
// reservation id. Nothing is kept in memory; every call goes to the data file.
class ItemOrderOnline {
public:
    explicit ItemOrderOnline(const QString& rvID, KOVASystem* system = nullptr);

    QString rvID() const { return m_rvID; }
    QString& OrderNO() { return m_orderNO; }
    QString& PointCode() { return m_pointCode; }
    QString& PointName() { return m_pointName; }
    QString& PointID() { return m_pointID; }
    const QString& OrderNO() const { return m_orderNO; }
    const QString& PointCode() const { return m_pointCode; }
    const QString& PointName() const { return m_pointName; }
    const QString& PointID() const { return m_pointID; }
    void setOrderNO(const QString& value) { m_orderNO = value; }
    void setPointCode(const QString& value) { m_pointCode = value; }
    void setPointName(const QString& value) { m_pointName = value; }
    void setPointID(const QString& value) { m_pointID = value; }
    bool bLock() const { return m_bLock; }
    void setBLock(bool value) { m_bLock = value; }

    void newOrderNO();
    void lock();
    // All rows of the reservation in the four tables, all or nothing.
    bool deleteOrder();
    double getItemCount(const QString& itemID) const;
    int getSumCount() const;
    int newRVItemID() const;
    // Adds one portion of the dish as a row of its own; answers the row id it chose.
    int addItem(const QString& itemID);
    bool existsItemByItemID(const QString& itemID) const;
    // Deletes the dish's rows and their detail rows.
    void deleteItemByCode(const QString& itemID);
    // Makes the dish's rows of this reservation add up to `count` (the count shown for the
    // dish): the change goes to its newest rows; a row brought to nothing goes with its
    // details, the oldest row always stays. False when nothing was written.
    bool setItemCount(const QString& itemID, double count);
    // Largest detail id plus 1 (ids stay unique after deletions).
    int getOnlineRVItemDetailsPrimaryKey() const;
    void updateSOLDetail(int rvItemID, int type, int newID, const QString& code, const QString& name, double price);
    void deleteItemInfoByRVItemID(int rvItemID);

    // Binds the book to a stored order row; false when there is none.
    bool refreshOrderNO(const QString& orderNO);
    void modifyItemCount(int rvItemID, double count);
    void modifyItemZS(int rvItemID, double count);
    void deleteItemInfoBytemID(const QString& itemID);

private:
    DBHelper* db() const;

    QString m_rvID;
    KOVASystem* m_system = nullptr;
    QString m_orderNO;
    QString m_pointCode;
    QString m_pointName;
    QString m_pointID;
    bool m_bLock = false;
};
