/*
 * Launches the program: registers the screens opened by name, then builds the start screen, the
 * system object and the window and shows them. Delegates form a chain through a file-wide pointer:
 * the constructor puts the new one in front and the destructor of the front one brings back the
 * one before. Whenever the front delegate or its system object changes, publishSystem() passes the
 * new state on to KOVASystem::setShared().
 */
#include "app/KOVAMenuAppDelegate.h"
#include "start/KOVAMenuVC.h"
#include "settings/screens/SystemSettingStoryboard.h"
#include "tables/TablesScreens.h"
#include "ordering/OrderingScreens.h"
#include "customer/CustomerScreens.h"
#include "reservations/ReservationScreens.h"
#include "platform/Window.h"

namespace {
KOVAMenuAppDelegate* g_shared = nullptr;
}

namespace {
// The system layer's shared object follows the shared delegate.
void publishSystem() { KOVASystem::setShared(g_shared ? g_shared->kvSystem() : nullptr); }
}

KOVAMenuAppDelegate::KOVAMenuAppDelegate() : m_previous(g_shared)
{
    g_shared = this;
    publishSystem();
}

KOVAMenuAppDelegate::~KOVAMenuAppDelegate()
{
    // Screens first: they may still reach the system object while they go.
    m_window.reset();
    if (g_shared == this)
        g_shared = m_previous;
    // Runs before the members are destroyed, so the shared pointer has left this delegate's system
    // object by the time that object goes.
    publishSystem();
}

KOVAMenuAppDelegate* KOVAMenuAppDelegate::shared() { return g_shared; }

KOVASystem* KOVAMenuAppDelegate::createSystem()
{
    m_kvSystem = std::make_unique<KOVASystem>();
    // A delegate that is not in front keeps its new system object private.
    if (g_shared == this)
        publishSystem();
    return m_kvSystem.get();
}

void KOVAMenuAppDelegate::setKvSystem(std::unique_ptr<KOVASystem> system)
{
    m_kvSystem = std::move(system);
    if (g_shared == this)
        publishSystem();
}

bool KOVAMenuAppDelegate::application(const QVariantMap& didFinishLaunchingWithOptions)
{
    Q_UNUSED(didFinishLaunchingWithOptions);
    // Screens the launcher opens by name (LauncherScreenFactory).
    SystemSettingStoryboard::registerScreens();
    TablesScreens::registerScreens();
    OrderingScreens::registerScreens();
    CustomerScreens::registerScreens();
    ReservationScreens::registerScreens();
    auto* start = new KOVAMenuVC();
    m_viewController = start;
    if (!m_kvSystem)
        createSystem();
    m_window = std::make_unique<kova::Window>();
    m_window->setRootViewController(start);
    start->view();
    m_window->show();
    return true;
}
