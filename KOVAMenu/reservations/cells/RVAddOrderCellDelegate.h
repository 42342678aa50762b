#pragma once
#include <QString>

namespace kova {
class TableViewCell;
}

// A dish row of the reservation dish adding screen tells the screen of its buttons.
class RVAddOrderCellDelegate {
public:
    virtual ~RVAddOrderCellDelegate() = default;
    // One portion of the dish goes into the reservation.
    virtual void addOrder(const QString& itemID) { Q_UNUSED(itemID); }
    // The dish's whole count in the reservation is now `count`.
    virtual void changeCount(const QString& itemID, int count) { Q_UNUSED(itemID); Q_UNUSED(count); }
    // Something the header shows changed.
    virtual void refreshInfo() {}
    // A fly-to-cart effect for the row (no row asks for it).
    virtual void addAnimation(kova::TableViewCell* cell) { Q_UNUSED(cell); }
};
