#pragma once

// The add-dishes screen's side of the quick count popup (optional).
class Server_Change_CountDelegate {
public:
    virtual ~Server_Change_CountDelegate() = default;
    // The popup added its dish: refresh the list and the totals.
    virtual void serverChangeCountMethod() {}
};
