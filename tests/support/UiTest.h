#pragma once
#include "platform/Clock.h"
#include "platform/Window.h"
#include "support/TestEnv.h"
#include "support/UiDriver.h"
#include <gtest/gtest.h>
#include <memory>

namespace kova::test {

// Fixture for screen tests: a fresh home, a manual clock, captured log lines, a shown
// 1024 x 768 window with an empty root screen, and a driver. On failure a screenshot of
// the window is saved before it goes away. Presented screens, popovers and alerts left
// over are removed in TearDown.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Processes posted events (deferred deletes included).
    static void settle();

    std::unique_ptr<TempHome> home;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<LogCapture> logs;
    std::unique_ptr<Window> window;
    UiDriver ui;
};

} // namespace kova::test
