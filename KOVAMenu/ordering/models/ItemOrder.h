#pragma once
#include "system/DBHelper.h"
#include <QList>
#include <QString>

class KOVASystem;

// Handle on one order of the local order book (KVB_Order, KVB_SOLDItem, KVB_SOLDItemDetails in
// the data database). It holds only the bound order's number, table and lock flag; every other
// operation reads or writes the tables at once, so several handles on one order see each other's
// writes. Main thread only: line and detail ids are "highest + 1" taken at the insert.
//
// Value sets of a line: iSetMealFlg 0 plain, 1 set-meal head, 2 component line; iSno is the
// group (the head's id on a set meal and its lines, the row's own id on a plain row).
// A detail with cCode "0" is a free text held in cName.
class ItemOrder {
public:
    // Table code and name of the temporary order (belongs to no table yet).
    static constexpr const char* TempPointCode = "0";
    static const QString& tempPointName(); // "<临时>"
    // Prefix of component-line names.
    static constexpr const char* ComponentPrefix = "  >";

    // Detail types of KVB_SOLDItemDetails.iType.
    enum DetailType { DetailTaste = 0, DetailRequest = 1, DetailMakingMethod = 2, DetailServeWay = 3,
                      DetailOrderRemark = 4 };

    // Binds to the temporary order (made when missing). `system` defaults to KOVASystem::shared().
    explicit ItemOrder(KOVASystem* system = nullptr);
    ItemOrder(const ItemOrder&) = delete;
    ItemOrder& operator=(const ItemOrder&) = delete;

    KOVASystem* kvSystem() const { return m_kvSystem; }

    // Binding.
    void newOrderNO();
    // Binds to the stored order of that number; an unknown number leaves the binding as it was.
    void refreshOrderNO(const QString& orderNO);
    // A fresh order number "yyyyMMdd-HHmmss" from the platform clock; when KVB_Order already holds
    // it, the next free second.
    QString makeOrderNO() const;

    // Ids: highest over the whole table + 1 (1 when empty).
    int NewSOLDID() const;
    int newSODLDeailsID() const;

    // Lines of the bound order that are not component lines (iSetMealFlg != 2).
    bool existsItemByID(const QString& itemID) const;
    bool existsItemByCode(const QString& code) const;
    int itemSOLDIDByID(const QString& itemID) const;   // -1 when none
    int itemSOLDIDByCode(const QString& code) const;   // -1 when none
    // iSetMealFlg of the dish in KVB_Item, 0 when there is none.
    int itemSetMealFlgByID(const QString& itemID) const;
    int itemSetMealFlgByCode(const QString& code) const;

    // Adds one portion (or `addCount` as the plain row's / head's quantity). Answers the id given
    // to a plain row; for a set meal the id after its last line; when the dish is not in the dish
    // view the id the row would have had (nothing written). A set meal is written all or nothing.
    int addItemByID(const QString& itemID);
    int addItemByID(const QString& itemID, double addCount);
    void addItemByCode(const QString& code);
    // The line an addItemByID answer stands for in the bound order: the plain row of that id, or
    // the head of the set meal whose lines end just before it; -1 when nothing was added.
    int lineOfAdd(const QString& itemID, int returnedID) const;

    // A set meal: every copy of it (by cSetMealCode) with details; a plain dish: its first line.
    void deleteItemByID(const QString& itemID);
    void deleteItemByCode(const QString& code);
    void deleteItemBySno(int iSno);
    // The two statements of deleteItemBySno (details, then rows of the group in the bound order),
    // for a caller that runs them inside its own transaction.
    QList<DBStatement> deleteItemBySnoStatements(int iSno) const;

    // A head: every row of its group gets count x its own mQty_1 (newZS ignored); any other line:
    // mQty = count, msQty = newZS rounded to a whole number.
    void changeItemCount(int soldID, double newCount, double newZS);

    // Inserts one detail (cID = cCode). A request with r_SetMealRequest on goes to every row of the
    // line's group with ids newID, newID + 1, ...
    void updateSOLDetail(int soldID, int type, int newID, const QString& cCode, const QString& cName);
    // Deletes the line's details (and with r_SetMealRequest on, the request details of its group).
    void deleteSOLDetail(int soldID);

    // In one transaction: the bound order's details, lines and its KVB_Order row.
    void deleteOrder();
    // In one transaction: the bound order's details and lines; the KVB_Order row stays.
    void clearOrder();
    void lock();
    bool checkItemExist(const QString& itemID) const;

    // The dish view every dish query of the ordering screens reads: "PadItemView_Custom" while
    // r_ShowCustomerMode and r_AddOrderMode are both on, else "ItemView".
    static QString dishViewName(KOVASystem* system);
    // A text as an SQL string literal with its single quotes doubled ("it's" -> 'it''s').
    static QString sqlQuoted(const QString& text);

    // Bound order. Setting them writes nothing to the tables.
    QString OrderNO() const { return m_OrderNO; }
    void setOrderNO(const QString& v) { m_OrderNO = v; }
    QString PointCode() const { return m_PointCode; }
    void setPointCode(const QString& v) { m_PointCode = v; }
    QString PointName() const { return m_PointName; }
    void setPointName(const QString& v) { m_PointName = v; }
    bool bLock() const { return m_bLock; }
    void setBLock(bool v) { m_bLock = v; }

private:
    DBHelper* db() const;
    int addItem(const QString& column, const QString& key, double count);
    void deleteItem(const QString& column, const QString& key);
    QList<DBStatement> deleteStatements(const QString& column, const QString& key) const;
    void deletePlainLine(int soldID);
    bool existsItem(const QString& column, const QString& key) const;
    int itemSOLDID(const QString& column, const QString& key) const;
    int itemSetMealFlg(const QString& column, const QString& key) const;

    KOVASystem* m_kvSystem = nullptr;
    QString m_OrderNO;
    QString m_PointCode;
    QString m_PointName;
    bool m_bLock = false;
};
