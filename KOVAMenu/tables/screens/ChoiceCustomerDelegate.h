#pragma once
#include <QString>

// Told of the member chosen in the member search. Optional: the default does nothing.
class ChoiceCustomerDelegate {
public:
    virtual ~ChoiceCustomerDelegate() = default;
    virtual void selectedOneCustomer(const QString& customerID) { Q_UNUSED(customerID); }
};
