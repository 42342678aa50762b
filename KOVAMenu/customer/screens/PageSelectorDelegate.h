#pragma once
#include <QtGlobal>

namespace kova {
class PopoverController;
}

// The page list's answer: the chosen page and the popover that shows the list.
class PageSelectorDelegate {
public:
    virtual ~PageSelectorDelegate() = default;
    virtual void PageAtIndex(int index, kova::PopoverController* container) { Q_UNUSED(index); Q_UNUSED(container); }
};
