#pragma once
#include <QString>
#include <QtGlobal>

// Told of the order picked in the order list. Optional.
class OrderSelectDelegate {
public:
    virtual ~OrderSelectDelegate() = default;
    virtual void orderSelected(const QString& orderNO) { Q_UNUSED(orderNO); }
};
