/*
 * Pressing the update button only sends the request; the rows are handled later, in
 * netWorkTransOnSuccess, which fetches the same request object again to read its result, message
 * and XML. Each row there must carry six named values, which go to applyItem for conversion and a
 * single-row update of KVB_Item. A row that fails either check is logged and passed over without
 * stopping the others. The closing notice therefore appears even when some rows were skipped.
 */
#include "update/Server_Update.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "link/commands/BusinessRequest.h"
#include "platform/Log.h"
#include "link/commands/Business_RefreshItem.h"
#include "ui_Server_Update.h"
#include <QPushButton>

Server_Update::Server_Update(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Server_Update>()) {}

Server_Update::Server_Update(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_Update>())
{
}

// Defined here rather than in the header because unique_ptr needs the complete Ui type to delete
// it, and the header only forward-declares that type.
Server_Update::~Server_Update() = default;

void Server_Update::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClicked(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
}

void Server_Update::didReceiveMemoryWarning() { BaseViewController::didReceiveMemoryWarning(); }
void Server_Update::viewDidLoad() { BaseViewController::viewDidLoad(); }
void Server_Update::viewDidUnload() { BaseViewController::viewDidUnload(); }
bool Server_Update::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

void Server_Update::btnUpdateClicked() { business_Request()->RefreshItem(); }

void Server_Update::netWorkTransOnSuccess()
{
    BusinessRequest* request = business_Request();
    // An exchange can complete and still carry a refusal, so the result is tested before any row
    // is read.
    if (!request->Sucess()) {
        // Nothing to answer: no delegate, so a closed screen is never called back.
        showNotice(request->Msg());
        return;
    }
    // The order must match applyItem's parameters, since the values are passed on by index.
    const QStringList names = {QStringLiteral("cCode"), QStringLiteral("mStdPr"), QStringLiteral("iSaleLimitFlg"),
                               QStringLiteral("mCurrSaleQty"), QStringLiteral("iSelloutFlg"), QStringLiteral("iStopFlg")};
    for (const QMap<QString, QString>& item : Business_RefreshItem::ReplyList(request->XML())) {
        bool complete = true;
        for (const QString& name : names)
            complete = complete && item.contains(name);
        // A missing name stops here, before applyItem runs. A name that is present but empty
        // passes, and for the five numeric values applyItem then turns it down.
        if (!complete || !applyItem(item.value(names[0]), item.value(names[1]), item.value(names[2]), item.value(names[3]),
                                    item.value(names[4]), item.value(names[5])))
            kova::log(QStringLiteral("菜品更新跳过: %1").arg(item.value(QStringLiteral("cCode"))));
    }
    showNotice(QStringLiteral("更新完成."));
}

bool Server_Update::applyItem(const QString& cCode, const QString& mStdPr, const QString& iSaleLimitFlg,
                              const QString& mCurrSaleQty, const QString& iSelloutFlg, const QString& iStopFlg)
{
    bool ok[5] = {};
    // QString parses in the C locale: " 12.50 " becomes 12.5 after trimming, while "12,50" and an
    // empty string fail. The integer fields likewise refuse "1.0".
    const double price = mStdPr.trimmed().toDouble(&ok[0]);
    const int saleLimit = iSaleLimitFlg.trimmed().toInt(&ok[1]);
    const double quantity = mCurrSaleQty.trimmed().toDouble(&ok[2]);
    const int sellout = iSelloutFlg.trimmed().toInt(&ok[3]);
    const int stop = iStopFlg.trimmed().toInt(&ok[4]);
    // Every number is checked before the update, so a row with one bad value changes no column.
    for (bool one : ok) {
        if (!one)
            return false;
    }
    kova::log(QStringLiteral("更新菜品 %1: mStdPr=%2 iSaleLimitFlg=%3 mCurrSaleQty=%4 iSelloutFlg=%5 iStopFlg=%6")
                  .arg(cCode).arg(price).arg(saleLimit).arg(quantity).arg(sellout).arg(stop));
    // Values bind by position, with the key last. A cCode not in the table matches no row, so this
    // never adds a dish.
    kvSystem()->getDataHelper()->execSql(
        QStringLiteral("update KVB_Item set mStdPr=?, iSaleLimitFlg=?, mCurrSaleQty=?, iSelloutFlg=?, iStopFlg=? where cCode=?"),
        {price, saleLimit, quantity, sellout, stop, cCode});
    return true;
}

void Server_Update::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(alertView);
    Q_UNUSED(clickedButtonAtIndex);
}
