#pragma once
// Start-up tests: a fresh home with the application delegate and its system object, the
// manual clock, point-of-sale simulators on this process's loopback addresses, discovery
// pointed at them (never a broadcast), and a launcher screen that tests can recognise.
#include "app/KOVAMenuAppDelegate.h"
#include "start/KOVAMenuVC.h"
#include "support/SystemFixture.h"
#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/NetworkInterfaces.h"
#include "platform/OpenUrl.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/Simulator.h"
#include "support/Wait.h"
#include "PosSim.h"
#include <QApplication>
#include <functional>
#include <memory>
#include <vector>

namespace kova::test {

// Slots of uniqueLoopbackAddress: the first simulator, the terminal, a second simulator,
// and a stranger that sends datagrams of the test's own.
enum : int { SlotServer = 0, SlotTerminal = 1, SlotSecondServer = 2, SlotStranger = 3 };

inline QString loopback(int slot) { return uniqueLoopbackAddress(slot); }

inline bool spinUntil(const std::function<bool()>& cond, int realMs = 5000)
{
    return waitUntil(cond, realMs, DeferredDeletes::Run);
}

// Gives datagrams and replies in flight a moment to arrive (used before asserting absence).
inline void spinBriefly(int realMs = 150) { waitFor(realMs); }

class StartupTest : public ::testing::Test {
protected:
    static constexpr const char* kLauncherName = "LauncherUnderTest";

    void SetUp() override
    {
        bundle.addInitData(QStringLiteral("create table KVB_Item (cItemID text);"));
        setEnv("KOVA_DISCOVERY_HOST", loopback(SlotServer));
        setEnv("KOVA_DISCOVERY_BIND", loopback(SlotTerminal));
        setEnv("KOVA_STATISTICS_HOST", loopback(SlotServer));
        // The terminal's own address is its discovery socket's address.
        NetworkInterfaces::setAddressesForTesting(QStringList{QStringLiteral("127.0.0.1"), loopback(SlotTerminal)});
        previousLauncher = KOVAMenuVC::setLauncherFactory([] {
            auto* launcher = new ViewController();
            launcher->setObjectName(QString::fromLatin1(kLauncherName));
            return launcher;
        });
        previousStarter = KOVAMenuVC::setPictureCacheStarter(KOVAMenuVC::setPictureCacheStarter({}));
        setOpenUrlHook([this](const QUrl& url) {
            openedUrls << url.toString();
            return true;
        });
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();
    }

    void TearDown() override
    {
        for (AlertView* a : AlertView::visibleAlerts())
            delete a;
        app.reset();
        servers.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        KOVAMenuVC::setLauncherFactory(previousLauncher);
        KOVAMenuVC::setPictureCacheStarter(previousStarter);
        setOpenUrlHook({});
        NetworkInterfaces::setAddressesForTesting(std::nullopt);
        // Back to the harness's loopback default, never to the real broadcast.
        for (const char* name : {"KOVA_DISCOVERY_HOST", "KOVA_DISCOVERY_BIND", "KOVA_STATISTICS_HOST"})
            qputenv(name, "127.0.0.1");
    }

    static void setEnv(const char* name, const QString& value) { qputenv(name, value.toUtf8()); }

    possim::Server* startServer(int slot, const std::function<void(possim::Options&)>& tweak = {})
    {
        servers.push_back(startSimulator(slot, tweak));
        return servers.back().get();
    }

    KOVASystem* sys() const { return app->kvSystem(); }
    KOVAMenuVC* vc() const { return app->viewController(); }
    QString doc(const QString& name) const { return sys()->docPath() + QLatin1Char('/') + name; }

    // The launch, then the queued first step (discovery or report) and its answers.
    void launch()
    {
        app->application();
        spinBriefly();
    }
    // The 3-second window ends; the route follows once the picture cache is done.
    void endWindow(bool waitForRoute = true)
    {
        clock.advance(KOVAMenuVC::DiscoveryWindowMs);
        if (waitForRoute) {
            EXPECT_TRUE(spinUntil([&] { return vc()->routed(); }));
        }
        spinBriefly(50);
    }

    ViewController* top() const { return app->window() ? app->window()->topViewController() : nullptr; }
    bool launcherOnTop() const { return top() && top()->objectName() == QLatin1String(kLauncherName); }
    static QStringList alertMessages()
    {
        QStringList out;
        for (AlertView* a : AlertView::visibleAlerts())
            out << a->message();
        return out;
    }

    FixtureBundle bundle;
    TempHome home;
    ManualClock clock;
    LogLines log;
    QStringList openedUrls;
    KOVAMenuVC::LauncherFactory previousLauncher;
    KOVAMenuVC::PictureCacheStarter previousStarter;
    std::vector<std::unique_ptr<possim::Server>> servers;
    std::unique_ptr<KOVAMenuAppDelegate> app;
};

} // namespace kova::test
