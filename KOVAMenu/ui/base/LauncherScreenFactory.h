#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class ControllerReturnDelegate;
namespace kova {
class ViewController;
}

// What the launcher hands to a screen it makes by name.
struct LauncherScreenRequest {
    // Echoed back by a reporting screen; 0 for plain creation.
    int requestCode = 0;
    // The opener told of the result (not owned); nullptr makes the screen plainly.
    ControllerReturnDelegate* controllerReturnDelegate = nullptr;
    // The opening screen. Makers cast it to the interface they report through
    // (rootDelegate, LoginDelegate ...); not owned.
    QObject* opener = nullptr;
    // Properties to set before the screen is shown:
    //   "mode" (int)          setMode:      Server_AddOrder, Server_Add_Order_Details
    //   "pageType" (int)      setPageType:  CorpInfo, DiscountInfo
    QVariantMap inputs;
};

// The one place where the launcher makes the screens of other subsystems by name
// ("ServerMainViewController", "Server_AddOrder", "Server_Add_Order_Details",
// "Customer_Main", "Customer_Template_Auto", "Customer_SystemStyle", "CorpInfo",
// "DiscountInfo", "Customer_Call", "SystemSettingViewController", "SettingMain"). Each
// subsystem registers its makers once at start-up (KOVAMenuAppDelegate::application):
//
//     LauncherScreenFactory::registerScreen("CorpInfo", [](const LauncherScreenRequest& r) {
//         auto* vc = new CorpInfo();
//         vc->setPageType(r.inputs.value("pageType").toInt());
//         return vc;
//     });
//
// A maker returns a new screen that nobody owns yet (the launcher presents it, and the
// presentation takes it) or nullptr. The launcher sets the presentation style itself.
// A name without a maker is logged and yields nullptr: the launcher stays as it is.
// Main thread only.
class LauncherScreenFactory {
public:
    using Maker = std::function<kova::ViewController*(const LauncherScreenRequest&)>;

    // Replaces any earlier maker of that name; an empty maker removes it.
    static void registerScreen(const QString& name, Maker maker);
    static void unregisterScreen(const QString& name);
    static bool isRegistered(const QString& name);
    static QStringList registeredNames();
    // Makes the named screen, or logs "screen %1 is not available" and answers nullptr.
    static kova::ViewController* make(const QString& name, const LauncherScreenRequest& request = {});
};
