/*
 * Turns each operation a screen can ask for into a command object and starts its transmission. The
 * operations build a command from their arguments and pass it to send, which makes it the current
 * command and lends it to the web client. That one slot is the shared state: Sucess, Msg and XML
 * look at whatever command sits there, so a second operation discards the first one's outcome.
 * Results are therefore read after the reply to one command and before the next operation is
 * called.
 */
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_AddOrder.h"
#include "link/commands/Business_Bill.h"
#include "link/commands/Business_CancelOrder.h"
#include "link/commands/Business_ChangePWD.h"
#include "link/commands/Business_ChangePropQty.h"
#include "link/commands/Business_ChangeTable.h"
#include "link/commands/Business_CheckOpenTable.h"
#include "link/commands/Business_CheckUser.h"
#include "link/commands/Business_CloseTable.h"
#include "link/commands/Business_CustomerCall.h"
#include "link/commands/Business_DbState.h"
#include "link/commands/Business_FindCoustomer.h"
#include "link/commands/Business_FullRemark.h"
#include "link/commands/Business_Link.h"
#include "link/commands/Business_Login.h"
#include "link/commands/Business_NewTempItem.h"
#include "link/commands/Business_Notify.h"
#include "link/commands/Business_OpenTable.h"
#include "link/commands/Business_OpenTable_Booked.h"
#include "link/commands/Business_PrintBill.h"
#include "link/commands/Business_RVBill.h"
#include "link/commands/Business_RVItem.h"
#include "link/commands/Business_RVTip.h"
#include "link/commands/Business_RefreshItem.h"
#include "link/commands/Business_RefreshItem_GQ.h"
#include "link/commands/Business_RefreshItem_RankingMM.h"
#include "link/commands/Business_RefreshItem_RankingWK.h"
#include "link/commands/Business_RefreshItem_SJ.h"
#include "link/commands/Business_RefreshItem_TEMP.h"
#include "link/commands/Business_RefreshItem_XL.h"
#include "link/commands/Business_RiseOrder.h"
#include "link/commands/Business_RiseOrder_CL.h"
#include "link/commands/Business_RiseOrder_ZZ.h"
#include "link/commands/Business_SpeedUpOrder.h"
#include "link/commands/Business_SpeedUpOrder_CL.h"
#include "link/commands/Business_SpeedUpOrder_ZZ.h"
#include "link/commands/Business_TableRefreshState.h"
#include "link/commands/Business_TransAccounts.h"
#include "link/commands/NetWorkTransDelegate.h"
#include "link/transfer/WebClient.h"

// No command exists yet, so Sucess, Msg and XML must cope with an empty slot until the first send.
BusinessRequest::BusinessRequest() : m_webClient(std::make_unique<WebClient>()) {}

BusinessRequest::BusinessRequest(NetWorkTransDelegate* delegate) : m_webClient(std::make_unique<WebClient>())
{
    m_webClient->setDelegate(delegate);
}

// The address goes into the web client's constructor, so a façade for another server has to be a
// new object.
BusinessRequest::BusinessRequest(NetWorkTransDelegate* delegate, const QString& serverIP, const QString& serverPort)
    : m_webClient(std::make_unique<WebClient>(serverIP, serverPort))
{
    m_webClient->setDelegate(delegate);
}

// The explicit resets are needed because members die in reverse order of declaration: m_business
// is declared last and would otherwise be destroyed before the client that reads it.
BusinessRequest::~BusinessRequest()
{
    // The web client goes first: it ends its pending call before the command it reads is gone.
    m_webClient.reset();
    m_business.reset();
}

void BusinessRequest::setShowProgressView(bool show) { m_webClient->setBShowProgressView(show); }

// A freshly made command starts out unsuccessful with empty texts, so false can mean that no
// command was made, that the reply is still awaited or that the request was refused.
bool BusinessRequest::Sucess() const { return m_business && m_business->isSucess(); }
// Without a command this is a null QString, while a new command answers with an empty one that is
// not null; test with isEmpty to treat both alike.
QString BusinessRequest::XML() const { return m_business ? m_business->XML() : QString(); }
QString BusinessRequest::Msg() const { return m_business ? m_business->Msg() : QString(); }

// Takes ownership of the command. The previous one is destroyed here, so a pointer obtained
// earlier from business() must not be used after another operation.
void BusinessRequest::send(std::unique_ptr<Business_Base> command)
{
    // The web client switches to the new command at once, before any reply can be read.
    m_business.reset();
    m_business = std::move(command);
    // The argument was emptied by the move, so the pointer has to come from m_business. The client
    // gets a plain pointer and the façade stays the owner.
    m_webClient->Request(m_business.get());
}

// This and the operations below return nothing and report no result at the call; the receiver
// learns of it later.
void BusinessRequest::Login(const QString& UserCode, const QString& PWD) { send(std::make_unique<Business_Login>(UserCode, PWD)); }
// The parameters are all QString, so swapped arguments still compile; keep their order in step
// with the command's constructor. The booked variant below has no CustomerID, which moves Number
// to fourth place.
void BusinessRequest::OpenTable(const QString& TableCode, const QString& UserCode, const QString& SellEmpCode, const QString& CustomerID, const QString& Number) { send(std::make_unique<Business_OpenTable>(TableCode, UserCode, SellEmpCode, CustomerID, Number)); }
void BusinessRequest::OpenTableBooked(const QString& TableCode, const QString& UserCode, const QString& SellEmpCode, const QString& Number) { send(std::make_unique<Business_OpenTable_Booked>(TableCode, UserCode, SellEmpCode, Number)); }
void BusinessRequest::CloseTable(const QString& TableCode) { send(std::make_unique<Business_CloseTable>(TableCode)); }
// The table being left comes first and the destination second; the command writes them as
// "PointCode" and "DestPointCode" in that order.
void BusinessRequest::ChangeTable(const QString& TableCode, const QString& DestTableCode) { send(std::make_unique<Business_ChangeTable>(TableCode, DestTableCode)); }
void BusinessRequest::TransAccounts(const QString& TableCode, const QString& DestTableCode) { send(std::make_unique<Business_TransAccounts>(TableCode, DestTableCode)); }
// A type of 0 or 1 is written as a number, while for instance 2 still sends the request but with
// an empty "BillType".
void BusinessRequest::Bill(const QString& TableCode, int BillType) { send(std::make_unique<Business_Bill>(TableCode, BillType)); }
void BusinessRequest::PrintBill(const QString& TableCode) { send(std::make_unique<Business_PrintBill>(TableCode)); }
void BusinessRequest::FullRemark(const QString& TableCode, const QString& Remark) { send(std::make_unique<Business_FullRemark>(TableCode, Remark)); }
// The quantity travels as text and is not checked here; an empty one is written as "(null)".
void BusinessRequest::ChangePropQty(const QString& TableCode, const QString& PropQty) { send(std::make_unique<Business_ChangePropQty>(TableCode, PropQty)); }
// No root, device identity or command code is added to this text, so the caller must pass a
// complete document.
void BusinessRequest::AddOrder(const QString& sXML) { send(std::make_unique<Business_AddOrder>(sXML)); }
// A second call makes a new command, which takes its request index from the time of that call. The
// index is repeated only while the same command object is used.
void BusinessRequest::CancelOrder(const QString& TableCode, const QString& ReasCode, const QString& AuthNo, const QList<QVariantMap>& ItemList) { send(std::make_unique<Business_CancelOrder>(TableCode, ReasCode, AuthNo, ItemList)); }
void BusinessRequest::SpeedUpOrder(const QString& TableCode, const QStringList& ItemList) { send(std::make_unique<Business_SpeedUpOrder>(TableCode, ItemList)); }
void BusinessRequest::SpeedUpOrder_ZZ(const QString& TableCode) { send(std::make_unique<Business_SpeedUpOrder_ZZ>(TableCode)); }
// The _DL operations here and for RiseOrdeer build the classes ending in _CL; search for both
// endings when changing either.
void BusinessRequest::SpeedUpOrder_DL(const QString& TableCode, const QStringList& ClasList) { send(std::make_unique<Business_SpeedUpOrder_CL>(TableCode, ClasList)); }
void BusinessRequest::RiseOrdeer(const QString& TableCode, const QStringList& ItemList) { send(std::make_unique<Business_RiseOrder>(TableCode, ItemList)); }
void BusinessRequest::RiseOrdeer_ZZ(const QString& TableCode) { send(std::make_unique<Business_RiseOrder_ZZ>(TableCode)); }
void BusinessRequest::RiseOrdeer_DL(const QString& TableCode, const QStringList& ClasList) { send(std::make_unique<Business_RiseOrder_CL>(TableCode, ClasList)); }
void BusinessRequest::ChangePWD(const QString& UserCode, const QString& OldPWD, const QString& NewPWD) { send(std::make_unique<Business_ChangePWD>(UserCode, OldPWD, NewPWD)); }
void BusinessRequest::FindCustomer(const QString& Filter) { send(std::make_unique<Business_FindCoustomer>(Filter)); }
void BusinessRequest::CustomerCall(const QString& TableCode, const QString& Contact) { send(std::make_unique<Business_CustomerCall>(TableCode, Contact)); }
void BusinessRequest::RefreshTable() { send(std::make_unique<Business_TableRefreshState>()); }
void BusinessRequest::CheckOpenTable(const QString& TableCode) { send(std::make_unique<Business_CheckOpenTable>(TableCode)); }
// Takes the same two values as Login but sends a different command, so the two replies should be
// handled separately.
void BusinessRequest::CheckUser(const QString& UserCode, const QString& PWD) { send(std::make_unique<Business_CheckUser>(UserCode, PWD)); }
// The refresh operations share the single command slot. A screen needing several of these lists
// must read one reply before asking for the next, or use a façade for each.
void BusinessRequest::RefreshItem() { send(std::make_unique<Business_RefreshItem>()); }
void BusinessRequest::RefreshItem_GQ() { send(std::make_unique<Business_RefreshItem_GQ>()); }
void BusinessRequest::RefreshItem_XL() { send(std::make_unique<Business_RefreshItem_XL>()); }
void BusinessRequest::RefreshItem_SJ() { send(std::make_unique<Business_RefreshItem_SJ>()); }
void BusinessRequest::RefreshItem_TempItem() { send(std::make_unique<Business_RefreshItem_TEMP>()); }
void BusinessRequest::RefreshItem_RankingMM() { send(std::make_unique<Business_RefreshItem_RankingMM>()); }
void BusinessRequest::RefreshItem_RankingWK() { send(std::make_unique<Business_RefreshItem_RankingWK>()); }
// The price is passed on as text, so its number format is decided by the caller.
void BusinessRequest::NewTempItem(const QString& cItemName, const QString& cUnitName, const QString& cPrice, const QString& cItemClassCode) { send(std::make_unique<Business_NewTempItem>(cItemName, cUnitName, cPrice, cItemClassCode)); }
void BusinessRequest::getRvTips() { send(std::make_unique<Business_RVTip>()); }
void BusinessRequest::getRVBill() { send(std::make_unique<Business_RVBill>()); }
void BusinessRequest::getRVItem(const QString& rvID) { send(std::make_unique<Business_RVItem>(rvID)); }
void BusinessRequest::getDBState() { send(std::make_unique<Business_DbState>()); }
void BusinessRequest::LinkService() { send(std::make_unique<Business_Link>()); }
void BusinessRequest::notify(const QString& ArchVer, const QString& picVer, const QString& state) { send(std::make_unique<Business_Notify>(ArchVer, picVer, state)); }
