#pragma once
#include <QString>

namespace kova {
class PopoverController;
}

// The channel popover's answers to the reservation list.
class Server_RvStyleDelegate {
public:
    virtual ~Server_RvStyleDelegate() = default;
    virtual void selectCustomerStyle(kova::PopoverController* popover) = 0;
    virtual void refreshTypeName(const QString& caption) = 0;
    // The channel value, RVChannel::All for every channel.
    virtual void selecetCustomerStyle(int type) = 0;
    virtual void setUpStyleButton() {}
};
