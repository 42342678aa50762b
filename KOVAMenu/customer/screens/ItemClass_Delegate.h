#pragma once
#include <QString>
#include <QtGlobal>

namespace kova {
class PopoverController;
}

// The class pickers' answer: the chosen small class, with the popover that shows the picker
// (none for the report a picker makes by itself when it loads).
class ItemClass_Delegate {
public:
    virtual ~ItemClass_Delegate() = default;
    virtual void itemClassSelected(const QString& classId, kova::PopoverController* popover) { Q_UNUSED(classId); Q_UNUSED(popover); }
};
