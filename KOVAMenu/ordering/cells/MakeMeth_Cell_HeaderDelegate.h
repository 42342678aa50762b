#pragma once

// What a making-method section header reports when it is tapped (both optional).
class MakeMeth_Cell_HeaderDelegate {
public:
    virtual ~MakeMeth_Cell_HeaderDelegate() = default;
    virtual void makeMethClassClosed(int section) { (void)section; }
    virtual void makeMethClassOpened(int section) { (void)section; }
};
