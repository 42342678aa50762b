#pragma once
#include "system/KOVASystem.h"
#include <QVariantMap>
#include <memory>

class KOVAMenuVC;
namespace kova {
class Window;
}

// The application delegate: owns the one KOVASystem of the process, the window and, through
// the window, the start screen. The latest delegate made is the shared one until it goes away.
class KOVAMenuAppDelegate {
public:
    KOVAMenuAppDelegate();
    virtual ~KOVAMenuAppDelegate();
    KOVAMenuAppDelegate(const KOVAMenuAppDelegate&) = delete;
    KOVAMenuAppDelegate& operator=(const KOVAMenuAppDelegate&) = delete;

    static KOVAMenuAppDelegate* shared();

    // The system object; null until createSystem(), setKvSystem() or the launch.
    KOVASystem* kvSystem() const { return m_kvSystem.get(); }
    // Makes the system object (paths, databases, settings, device identifier).
    KOVASystem* createSystem();
    void setKvSystem(std::unique_ptr<KOVASystem> system);

    // Launch: makes the start screen, then the system object (unless one was given), then
    // the window with the start screen as its root, which loads the screen's view. The
    // system object exists before any screen's view is loaded. Answers true.
    bool application(const QVariantMap& didFinishLaunchingWithOptions = {});
    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive() {}
    void applicationWillTerminate() {}

    // The start screen (owned by the window as its root) and the window.
    KOVAMenuVC* viewController() const { return m_viewController; }
    kova::Window* window() const { return m_window.get(); }

private:
    std::unique_ptr<KOVASystem> m_kvSystem;
    // Declared after the system object, so the screens go before it.
    std::unique_ptr<kova::Window> m_window;
    KOVAMenuVC* m_viewController = nullptr; // owned by the window
    KOVAMenuAppDelegate* m_previous = nullptr;
};
