#pragma once
#include "ui/base/BaseViewController.h"

// A plain screen kept for the temporary dish road; it has no content of its own.
class Server_TempItem : public BaseViewController {
    Q_OBJECT
public:
    using BaseViewController::BaseViewController;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override
    {
        Q_UNUSED(orientation);
        return true;
    }
};
