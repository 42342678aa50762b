#pragma once
#include <QString>
#include <QStringList>

class rootDelegate;
namespace kova {
class ViewController;
}

// The settings pages by scene identifier ("SystemSetting"):
//   "SettingMain", "SystemSettingViewController"  the navigation container around the root page
//   "RootSettingViewController", "CommonSettingViewController", "OtherSettingViewController",
//   "AboutViewController", "iTunesHelpViewController", "DB_Update"   single pages
// A scene is a new screen that nobody owns yet (push it or present it), or nullptr for an
// unknown identifier (logged).
class SystemSettingStoryboard {
public:
    static kova::ViewController* instantiateViewControllerWithIdentifier(const QString& identifier);
    static QStringList sceneIdentifiers();

    // The container with its root page; the root page tells `delegate` (not owned; may be
    // nullptr) when the settings close.
    static kova::ViewController* settingsContainer(rootDelegate* delegate);

    // Registers "SystemSettingViewController" (rootDelegate = the opener) and "SettingMain"
    // (no rootDelegate) with LauncherScreenFactory. Call once at start-up; calling again is harmless.
    static void registerScreens();
};
