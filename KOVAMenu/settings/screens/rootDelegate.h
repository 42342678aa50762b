#pragma once

// Told when the settings close (the launcher re-reads what they changed).
class rootDelegate {
public:
    virtual ~rootDelegate() = default;
    virtual void rootDelegateMethods() {}
};
