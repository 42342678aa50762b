#pragma once

// What a taste or request section header reports when it is tapped (both optional).
class RequestHeaderDelegate {
public:
    virtual ~RequestHeaderDelegate() = default;
    virtual void requesClassClosed(int section) { (void)section; }
    virtual void requesClassOpened(int section) { (void)section; }
};
