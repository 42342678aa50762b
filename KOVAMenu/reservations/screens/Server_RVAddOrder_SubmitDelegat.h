#pragma once

// Told by the reservation submit dialog once the server took the order and the reservation's
// local rows are gone.
class Server_RVAddOrder_SubmitDelegat {
public:
    virtual ~Server_RVAddOrder_SubmitDelegat() = default;
    virtual void sumbitSuccess() {}
};
