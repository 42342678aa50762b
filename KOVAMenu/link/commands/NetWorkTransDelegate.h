#pragma once

// The receiver side of a command exchange. Only netWorkTransOnSuccess is ever sent: after
// every exchange that brought a SOAP reply, whether it reports success or failure. The
// others keep their empty answers.
class NetWorkTransDelegate {
public:
    virtual ~NetWorkTransDelegate() = default;
    virtual void netWorkTransOnSuccess() {}
    virtual void netWorkTransOnFailure() {}
    virtual void startProgressing() {}
    virtual void stopProgressing() {}
};
