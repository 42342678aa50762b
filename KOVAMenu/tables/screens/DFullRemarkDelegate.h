#pragma once
#include <QtGlobal>

namespace kova {
class PopoverController;
}

// Told that the whole-bill remark is done (sent and acknowledged, or nothing to send), with
// the popover that shows the remark screen. Optional: the default does nothing.
class DFullRemarkDelegate {
public:
    virtual ~DFullRemarkDelegate() = default;
    virtual void DFullRemarkSuccess(kova::PopoverController* popover) { Q_UNUSED(popover); }
};
