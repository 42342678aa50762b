/*
 * Registers six guest screens with the launcher's screen factory, each under its class name. A
 * maker creates the screen without a parent, copies the request inputs it knows into it and
 * returns it to whoever asked. registerScreens() has to run before one of these names is asked
 * for, as Customer_Main does for its film player.
 */
#include "customer/screens/CustomerPanelScreens.h"
#include "customer/screens/CorpInfo.h"
#include "customer/screens/Customer_Call.h"
#include "customer/screens/Customer_Main_MPPlayer.h"
#include "customer/screens/Customer_MoreOption.h"
#include "customer/screens/Customer_MoreOption_Delegate.h"
#include "customer/screens/DiscountInfo.h"
#include "customer/screens/PageIndexSelector.h"
#include "customer/screens/PageSelectorDelegate.h"
#include "ui/base/LauncherScreenFactory.h"

namespace CustomerPanelScreens {

void registerScreens()
{
    LauncherScreenFactory::registerScreen(QStringLiteral("CorpInfo"), [](const LauncherScreenRequest& r) {
        auto* vc = new CorpInfo();
        // A request without "pageType" gives page type 0 here, but 1 for DiscountInfo below.
        vc->setPageType(r.inputs.value(QStringLiteral("pageType"), 0).toInt());
        return vc;
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("DiscountInfo"), [](const LauncherScreenRequest& r) {
        auto* vc = new DiscountInfo();
        vc->setPageType(r.inputs.value(QStringLiteral("pageType"), 1).toInt());
        return vc;
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("Customer_Call"), [](const LauncherScreenRequest&) {
        return new Customer_Call();
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("Customer_Main_MPPlayer"), [](const LauncherScreenRequest& r) {
        auto* vc = new Customer_Main_MPPlayer();
        // A missing "cItemID" becomes an empty string, so the opener has to supply the dish.
        vc->setCItemID(r.inputs.value(QStringLiteral("cItemID")).toString());
        return vc;
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("PageIndexSelector"), [](const LauncherScreenRequest& r) {
        auto* vc = new PageIndexSelector();
        // The opener comes as a general type, so the cast looks for the delegate interface at run
        // time. An opener that doesn't implement it gives a null delegate.
        vc->set_delegate(dynamic_cast<PageSelectorDelegate*>(r.opener));
        vc->setPageCount(r.inputs.value(QStringLiteral("pageCount")).toInt());
        return vc;
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("Customer_MoreOption"), [](const LauncherScreenRequest& r) {
        auto* vc = new Customer_MoreOption();
        vc->setDeletage(dynamic_cast<Customer_MoreOption_Delegate*>(r.opener));
        return vc;
    });
}

} // namespace CustomerPanelScreens
