#pragma once

// Told when the about page ends the settings.
class aboutDelegate {
public:
    virtual ~aboutDelegate() = default;
    virtual void aboutDelegateMethods() {}
};
