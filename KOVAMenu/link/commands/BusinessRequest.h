#pragma once
#include "link/commands/Business_Base.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class NetWorkTransDelegate;
class WebClient;

// A screen's command façade: one operation per command. Each replaces the current command
// with a new one and hands it to the façade's own web client; the receiver hears of the
// reply through netWorkTransOnSuccess and reads it through Sucess, Msg and XML, which
// always answer for the last command made.
class BusinessRequest {
public:
    // A façade whose web client has no receiver.
    BusinessRequest();
    // The receiver is not owned (it owns the façade). The web client is bound to the server
    // address and port stored now.
    explicit BusinessRequest(NetWorkTransDelegate* delegate);
    // Bound to the given address and port instead (tools, tests).
    BusinessRequest(NetWorkTransDelegate* delegate, const QString& serverIP, const QString& serverPort);
    ~BusinessRequest();
    BusinessRequest(const BusinessRequest&) = delete;
    BusinessRequest& operator=(const BusinessRequest&) = delete;

    // Kept in the web client; nothing reads it.
    void setShowProgressView(bool show);
    // The current command's outcome: NO, and no text, while no command was made.
    bool Sucess() const;
    QString XML() const;
    QString Msg() const;

    WebClient* webClient() const { return m_webClient.get(); }
    Business_Base* business() const { return m_business.get(); }

    void Login(const QString& UserCode, const QString& PWD);
    void OpenTable(const QString& TableCode, const QString& UserCode, const QString& SellEmpCode, const QString& CustomerID, const QString& Number);
    void OpenTableBooked(const QString& TableCode, const QString& UserCode, const QString& SellEmpCode, const QString& Number);
    void CloseTable(const QString& TableCode);
    void ChangeTable(const QString& TableCode, const QString& DestTableCode);
    void TransAccounts(const QString& TableCode, const QString& DestTableCode);
    void Bill(const QString& TableCode, int BillType);
    void PrintBill(const QString& TableCode);
    void FullRemark(const QString& TableCode, const QString& Remark);
    void ChangePropQty(const QString& TableCode, const QString& PropQty);
    void AddOrder(const QString& sXML);
    void CancelOrder(const QString& TableCode, const QString& ReasCode, const QString& AuthNo, const QList<QVariantMap>& ItemList);
    void SpeedUpOrder(const QString& TableCode, const QStringList& ItemList);
    void SpeedUpOrder_ZZ(const QString& TableCode);
    void SpeedUpOrder_DL(const QString& TableCode, const QStringList& ClasList);
    void RiseOrdeer(const QString& TableCode, const QStringList& ItemList);
    void RiseOrdeer_ZZ(const QString& TableCode);
    void RiseOrdeer_DL(const QString& TableCode, const QStringList& ClasList);
    void ChangePWD(const QString& UserCode, const QString& OldPWD, const QString& NewPWD);
    void FindCustomer(const QString& Filter);
    void CustomerCall(const QString& TableCode, const QString& Contact);
    void RefreshTable();
    void CheckOpenTable(const QString& TableCode);
    void CheckUser(const QString& UserCode, const QString& PWD);
    void RefreshItem();
    void RefreshItem_GQ();
    void RefreshItem_XL();
    void RefreshItem_SJ();
    void RefreshItem_TempItem();
    void RefreshItem_RankingMM();
    void RefreshItem_RankingWK();
    void NewTempItem(const QString& cItemName, const QString& cUnitName, const QString& cPrice, const QString& cItemClassCode);
    void getRvTips();
    void getRVBill();
    void getRVItem(const QString& rvID);
    void getDBState();
    void LinkService();
    void notify(const QString& ArchVer, const QString& picVer, const QString& state);

private:
    void send(std::unique_ptr<Business_Base> command);

    std::unique_ptr<WebClient> m_webClient;
    std::unique_ptr<Business_Base> m_business;
};
