#include "platform/Window.h"
#include "support/TestEnv.h"
#include <QApplication>
#include <gtest/gtest.h>

namespace {
// Saves a picture of the window when a test that has no fixture of its own fails.
class ScreenshotOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (info.result() && info.result()->Failed() && kova::Window::current())
            kova::test::saveScreenshot("end");
    }
};
} // namespace

// Every test executable runs on one offscreen application.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Network safety net: a test that forgets to point discovery and the usage report at
    // its own loopback addresses still sends nothing beyond this machine.
    for (const char* name : {"KOVA_DISCOVERY_HOST", "KOVA_DISCOVERY_BIND", "KOVA_STATISTICS_HOST"})
        if (qgetenv(name).isEmpty())
            qputenv(name, "127.0.0.1");
    QApplication app(argc, argv);
    kova::Window::installDefaultFont();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
    return RUN_ALL_TESTS();
}
