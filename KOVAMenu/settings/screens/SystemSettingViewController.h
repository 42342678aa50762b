#pragma once
#include "platform/NavigationController.h"

// The navigation container of the settings pages ("SystemSetting"): holds the stack, landscape
// only. "完成" on any page dismisses it as a whole.
class SystemSettingViewController : public kova::NavigationController {
    Q_OBJECT
public:
    explicit SystemSettingViewController(kova::ViewController* root = nullptr, QObject* parent = nullptr);
    ~SystemSettingViewController() override;

    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
};
