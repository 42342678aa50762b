#pragma once

// Told by the reservation dish settings sheet once it has saved.
class Server_RVAddInfoDelegate {
public:
    virtual ~Server_RVAddInfoDelegate() = default;
    virtual void refreshTable() = 0;
};
