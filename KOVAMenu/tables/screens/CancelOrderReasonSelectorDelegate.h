#pragma once
#include <QString>

namespace kova {
class PopoverController;
}

// The cancel screen's side of the reason picker: the chosen reason and the popover showing
// the picker (the screen dismisses it).
class CancelOrderReasonSelectorDelegate {
public:
    virtual ~CancelOrderReasonSelectorDelegate() = default;
    virtual void SelectReason(const QString& name, const QString& cID, kova::PopoverController* container) = 0;
};
