#pragma once
#include <QDateTime>
#include <optional>

class ZUNRefreshTableHeaderView;

// The owner of a list with a pull-to-refresh header.
class ZUNRefreshTableHeaderDelegate {
public:
    virtual ~ZUNRefreshTableHeaderDelegate() = default;
    // Start reloading the list.
    virtual void zunRefreshTableHeaderDidTriggerRefresh(ZUNRefreshTableHeaderView* view) = 0;
    // Whether the list is reloading now.
    virtual bool zunRefreshTableHeaderDataSourceIsLoading(ZUNRefreshTableHeaderView* view) = 0;
    // The time of the last reload (owners take it from kova::Clock::now()); an owner that
    // does not keep one answers nothing, and the header then shows no last-update line.
    virtual std::optional<QDateTime> zunRefreshTableHeaderDataSourceLastUpdated(ZUNRefreshTableHeaderView* view)
    {
        Q_UNUSED(view);
        return std::nullopt;
    }
};
