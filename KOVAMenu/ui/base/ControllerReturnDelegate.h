#pragma once
#include <QVariantMap>

// The opener's side of a screen that reports how it ended. Optional: the default does
// nothing, so an opener that does not care is simply not told.
class ControllerReturnDelegate {
public:
    virtual ~ControllerReturnDelegate() = default;
    virtual void controllerReturn(int requestCode, int resultCode, const QVariantMap& data)
    {
        Q_UNUSED(requestCode);
        Q_UNUSED(resultCode);
        Q_UNUSED(data);
    }
};
