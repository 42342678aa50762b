#pragma once
#include <QString>

// Told when a table tile is tapped. Optional: the default does nothing.
class DTableStateViewDelegate {
public:
    virtual ~DTableStateViewDelegate() = default;
    virtual void tableSelected(const QString& code, const QString& name, int state)
    {
        Q_UNUSED(code);
        Q_UNUSED(name);
        Q_UNUSED(state);
    }
};
