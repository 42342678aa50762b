/*
 * Wraps the settings pages in a navigation controller that asks BaseViewController for the
 * landscape test, because it does not inherit from that class itself.
 */
#include "settings/screens/SystemSettingViewController.h"
#include "ui/base/BaseViewController.h"

SystemSettingViewController::SystemSettingViewController(kova::ViewController* root, QObject* parent)
    : kova::NavigationController(root, parent)
{
    setObjectName(QStringLiteral("SystemSettingViewController"));
}

SystemSettingViewController::~SystemSettingViewController() = default;

bool SystemSettingViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return BaseViewController::isLandscape(orientation);
}
