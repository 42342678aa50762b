#pragma once

// Told when the database update screen closes.
class UPDateDelegate {
public:
    virtual ~UPDateDelegate() = default;
    virtual void downLoadMethods() {}
};
