/*
 * Creates the settings screens by name, in two ways. instantiateViewControllerWithIdentifier
 * compares the name with the known scenes and returns a new page, while registerScreens hands
 * LauncherScreenFactory functions that build a screen from a request. Both build the complete
 * settings through settingsContainer, which puts a root page into a navigation container. The two
 * routes know different names: "Settings" and "About" are registered with the factory but are not
 * scenes.
 */
#include "settings/screens/SystemSettingStoryboard.h"
#include "settings/screens/About.h"
#include "settings/screens/AboutViewController.h"
#include "settings/screens/CommonSettingViewController.h"
#include "ui/base/LauncherScreenFactory.h"
#include "settings/screens/OtherSettingViewController.h"
#include "settings/screens/RootSettingViewController.h"
#include "settings/screens/Settings.h"
#include "settings/screens/SystemSettingViewController.h"
#include "settings/screens/iTunesHelpViewController.h"
#include "settings/screens/rootDelegate.h"
#include "update/DB_Update.h"
#include "platform/Log.h"

QStringList SystemSettingStoryboard::sceneIdentifiers()
{
    // Each name here has its branch in instantiateViewControllerWithIdentifier; a scene added to
    // one has to be added to the other.
    return {QStringLiteral("SettingMain"),
            QStringLiteral("SystemSettingViewController"),
            QStringLiteral("RootSettingViewController"),
            QStringLiteral("CommonSettingViewController"),
            QStringLiteral("OtherSettingViewController"),
            QStringLiteral("AboutViewController"),
            QStringLiteral("iTunesHelpViewController"),
            QStringLiteral("DB_Update")};
}

kova::ViewController* SystemSettingStoryboard::settingsContainer(rootDelegate* delegate)
{
    auto* root = new RootSettingViewController();
    // Set before the container exists, so the root page already knows whom to tell by the time
    // anything can show it.
    root->setRootDelegate(delegate);
    return new SystemSettingViewController(root);
}

kova::ViewController* SystemSettingStoryboard::instantiateViewControllerWithIdentifier(const QString& identifier)
{
    if (identifier == QLatin1String("SettingMain") || identifier == QLatin1String("SystemSettingViewController"))
        return settingsContainer(nullptr);
    // This is the bare root page, with no navigation container around it and no rootDelegate set.
    if (identifier == QLatin1String("RootSettingViewController"))
        return new RootSettingViewController();
    if (identifier == QLatin1String("CommonSettingViewController"))
        return new CommonSettingViewController();
    if (identifier == QLatin1String("OtherSettingViewController"))
        return new OtherSettingViewController();
    if (identifier == QLatin1String("AboutViewController"))
        return new AboutViewController();
    if (identifier == QLatin1String("iTunesHelpViewController"))
        return new iTunesHelpViewController();
    if (identifier == QLatin1String("DB_Update"))
        return new DB_Update();
    kova::log(QStringLiteral("SystemSetting has no scene %1").arg(identifier));
    return nullptr;
}

void SystemSettingStoryboard::registerScreens()
{
    // The cast gives nullptr when there is no opener or the opener is not a rootDelegate; the
    // settings then open as usual and close without telling anybody.
    LauncherScreenFactory::registerScreen(QStringLiteral("SystemSettingViewController"), [](const LauncherScreenRequest& r) {
        // The opener (the launcher) is told when the settings close.
        return settingsContainer(dynamic_cast<rootDelegate*>(r.opener));
    });
    // The first-settings sheet: the same pages, nobody told when they close.
    LauncherScreenFactory::registerScreen(QStringLiteral("SettingMain"), [](const LauncherScreenRequest&) {
        return settingsContainer(nullptr);
    });
    // The waiter panel's older settings form and about sheet (opened from the tables layer).
    LauncherScreenFactory::registerScreen(QStringLiteral("Settings"), [](const LauncherScreenRequest& r) {
        // This form answers through the request code and return delegate of its base class, not
        // through rootDelegate.
        return new Settings(r.requestCode, r.controllerReturnDelegate);
    });
    LauncherScreenFactory::registerScreen(QStringLiteral("About"), [](const LauncherScreenRequest& r) {
        return new About(r.requestCode, r.controllerReturnDelegate);
    });
}
