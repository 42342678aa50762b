#pragma once
#include <QString>
#include <QStringList>

namespace kova {
class PopoverController;
}

// Told by the reservation remark popover after OK has stored the remark.
class RVAddOrder_FullRemarkDelegate {
public:
    virtual ~RVAddOrder_FullRemarkDelegate() = default;
    // Close the popover that shows the screen.
    virtual void fullRemarkSuccess(kova::PopoverController* container) { (void)container; }
    // The ticked remark codes, and a blank followed by the free text.
    virtual void fullRemarkSuccess(const QStringList& codes, const QString& text) { (void)codes; (void)text; }
};
