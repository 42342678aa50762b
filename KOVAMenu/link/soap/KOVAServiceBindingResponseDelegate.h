#pragma once
#include <memory>

class KOVAServiceBindingOperation;
class KOVAServiceBindingResponse;

// Told once per call, on the thread that started it, how the call ended.
class KOVAServiceBindingResponseDelegate {
public:
    virtual ~KOVAServiceBindingResponseDelegate() = default;
    virtual void operation(KOVAServiceBindingOperation* operation,
                           const std::shared_ptr<KOVAServiceBindingResponse>& completedWithResponse) = 0;
};
