#pragma once
#include <QtGlobal>

class QObject;

// Report of the my-order screen to the screen it returns to. Optional; nothing sends it yet.
class MyOrderDelegate {
public:
    virtual ~MyOrderDelegate() = default;
    virtual void myOrderBack(QObject* sender) { Q_UNUSED(sender); }
};
