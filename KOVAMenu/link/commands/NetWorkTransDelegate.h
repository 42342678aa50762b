#pragma once

// The receiver side of a command exchange. netWorkTransOnSuccess is sent after every
// exchange that brought a SOAP reply, whether it reports success or failure;
// netWorkTransOnFailure when the user gave the exchange up in the retry dialog. The others
// keep their empty answers.
class NetWorkTransDelegate {
public:
    virtual ~NetWorkTransDelegate() = default;
    virtual void netWorkTransOnSuccess() {}
    virtual void netWorkTransOnFailure() {}
    virtual void startProgressing() {}
    virtual void stopProgressing() {}
};
