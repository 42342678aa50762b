#pragma once
#include <QtGlobal>

namespace kova {
class PopoverController;
}

// The more-options popover's answer: 1 the waiter-style menu, 2 the waiter login.
class Customer_MoreOption_Delegate {
public:
    virtual ~Customer_MoreOption_Delegate() = default;
    virtual void optionSelected(int option, kova::PopoverController* popover) { Q_UNUSED(option); Q_UNUSED(popover); }
};
