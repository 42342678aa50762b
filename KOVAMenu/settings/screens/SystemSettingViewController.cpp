#include "settings/screens/SystemSettingViewController.h"

SystemSettingViewController::SystemSettingViewController(kova::ViewController* root, QObject* parent)
    : kova::NavigationController(root, parent)
{
    setObjectName(QStringLiteral("SystemSettingViewController"));
}

SystemSettingViewController::~SystemSettingViewController() = default;

bool SystemSettingViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationLandscapeLeft || orientation == kova::InterfaceOrientationLandscapeRight;
}
