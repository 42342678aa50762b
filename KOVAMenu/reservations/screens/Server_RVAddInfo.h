#pragma once
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/DishSettingsSheet.h"
#include "system/DBHelper.h"

class Server_RVAddInfoDelegate;
class Server_RVAddOrder_Count;
class Server_RVAddOrder_MakeMethods;
class Server_RVAddOrder_Request;
class Server_RVAddOrder_ServerWay;

// Settings of one dish row of a downloaded reservation: count, making methods, serve way,
// tastes and requests, one pane at a time under a segmented control. "完成" rewrites the row and
// all its details in one transaction (a failed save changes nothing and keeps the sheet open),
// tells the delegate and closes; the close button leaves without writing.
class Server_RVAddInfo : public DishSettingsSheet {
    Q_OBJECT
public:
    // A reservation row's details are typed as an order line's.
    enum DetailType {
        DetailTaste = ItemOrder::DetailTaste,
        DetailRequest = ItemOrder::DetailRequest,
        DetailMakingMethod = ItemOrder::DetailMakingMethod,
        DetailServeWay = ItemOrder::DetailServeWay
    };

    explicit Server_RVAddInfo(QObject* parent = nullptr);
    ~Server_RVAddInfo() override;

    QString crvID() const { return m_crvID; }
    void setCrvID(const QString& id) { m_crvID = id; }
    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }
    // The dish row the sheet edits: panes, clearing and new details all use it.
    int iRVItemId() const { return m_iRVItemId; }
    void setIRVItemId(int id) { m_iRVItemId = id; }
    Server_RVAddInfoDelegate* delegate() const { return m_delegate; }
    void setDelegate(Server_RVAddInfoDelegate* delegate) { m_delegate = delegate; }

    void initViews() override;
    // Writes the row and its details; false when the transaction failed (nothing changed).
    bool save();
    // The statements save() runs, in order.
    QList<DBStatement> saveStatements();
    void complete() override;
    void back() override;

    Server_RVAddOrder_Count* countView() const { return m_countView; }
    Server_RVAddOrder_MakeMethods* makeMethView() const { return m_makeMethView; }
    Server_RVAddOrder_ServerWay* servewayView() const { return m_servewayView; }
    Server_RVAddOrder_Request* tasteView() const { return m_tasteView; }
    Server_RVAddOrder_Request* requestView() const { return m_requestView; }

private:
    void addDetail(QList<DBStatement>& out, int& nextID, int rvItemID, int type, const QString& code, const QString& name) const;
    void saveMakeMeth(QList<DBStatement>& out, int& nextID) const;
    void saveSerWay(QList<DBStatement>& out, int& nextID) const;
    void saveRequests(QList<DBStatement>& out, int& nextID, Server_RVAddOrder_Request* pane, int type) const;

    QString m_crvID;
    QString m_cItemID;
    int m_iRVItemId = -1;
    Server_RVAddInfoDelegate* m_delegate = nullptr;
    Server_RVAddOrder_Count* m_countView = nullptr;             // children of the container
    Server_RVAddOrder_MakeMethods* m_makeMethView = nullptr;
    Server_RVAddOrder_ServerWay* m_servewayView = nullptr;
    Server_RVAddOrder_Request* m_tasteView = nullptr;
    Server_RVAddOrder_Request* m_requestView = nullptr;
};
