#pragma once
#include "core/KOVASystem.h"
#include <memory>

// The application delegate: owns the one KOVASystem of the process. The latest delegate
// made is the shared one until it goes away.
class KOVAMenuAppDelegate {
public:
    KOVAMenuAppDelegate();
    virtual ~KOVAMenuAppDelegate();
    KOVAMenuAppDelegate(const KOVAMenuAppDelegate&) = delete;
    KOVAMenuAppDelegate& operator=(const KOVAMenuAppDelegate&) = delete;

    static KOVAMenuAppDelegate* shared();

    // The system object; null until createSystem() or setKvSystem().
    KOVASystem* kvSystem() const { return m_kvSystem.get(); }
    // Makes the system object (paths, databases, settings, device identifier).
    KOVASystem* createSystem();
    void setKvSystem(std::unique_ptr<KOVASystem> system);

private:
    std::unique_ptr<KOVASystem> m_kvSystem;
    KOVAMenuAppDelegate* m_previous = nullptr;
};
