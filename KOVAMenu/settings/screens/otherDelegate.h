#pragma once

// Told when the other-settings page ends the settings.
class otherDelegate {
public:
    virtual ~otherDelegate() = default;
    virtual void otherDelegateMethods() {}
};
