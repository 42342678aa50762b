#pragma once

// Told by the reservation dish adding screen when it closes, so the opener shows the
// reservation's new dish list.
class Server_RVAddOrderDelegate {
public:
    virtual ~Server_RVAddOrderDelegate() = default;
    virtual void refreshTableView() {}
};
