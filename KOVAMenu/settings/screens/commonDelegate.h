#pragma once

// Told when the common settings page ends the settings.
class commonDelegate {
public:
    virtual ~commonDelegate() = default;
    virtual void commonDelegateMethods() {}
};
