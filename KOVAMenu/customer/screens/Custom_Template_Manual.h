#pragma once
#include "ui/base/BaseViewController.h"

// A blank screen kept beside the template menus; it adds nothing to the base.
class Custom_Template_Manual : public BaseViewController {
    Q_OBJECT
public:
    using BaseViewController::BaseViewController;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

protected:
    void loadView() override;
};
