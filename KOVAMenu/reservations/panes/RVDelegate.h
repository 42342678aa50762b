#pragma once
#include <QString>

// What the reservation list tells its owner.
class RVDelegate {
public:
    virtual ~RVDelegate() = default;
    // The reservation id of the tapped row, then its table id.
    virtual void RVSelected(const QString& rvID) { Q_UNUSED(rvID); }
    virtual void RVChecked(const QString& pointID) { Q_UNUSED(pointID); }
    // The channel condition changed.
    virtual void RVRefreshRVItem() {}
    // A successful list reply is about to refill Online_RV: empty the reservation tables.
    virtual void RVRefreshTableView() {}
};
