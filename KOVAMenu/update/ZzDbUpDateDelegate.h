#pragma once

// The opener of the automatic download screen, told how the download ended.
class ZzDbUpDateDelegate {
public:
    virtual ~ZzDbUpDateDelegate() = default;
    virtual void downLoadSuccess() {}
    virtual void downLoadFailed() {}
};
