/*
 * Builds the environment from the home outward and takes it down with the window first, draining
 * the event queue after showing it and after destroying it.
 */
#include "support/UiTest.h"
#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include <QApplication>

namespace kova::test {

void UiTest::SetUp()
{
    home = std::make_unique<TempHome>();
    clock = std::make_unique<ManualClock>();
    logs = std::make_unique<LogCapture>();
    window = std::make_unique<Window>();
    window->setRootViewController(new ViewController());
    window->show();
    ui = UiDriver(window.get());
    settle();
}

void UiTest::TearDown()
{
    if (HasFailure())
        saveScreenshot();
    for (AlertView* a : AlertView::visibleAlerts())
        delete a;
    window.reset();
    settle();
    logs.reset();
    clock.reset();
    home.reset();
}

void UiTest::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // Handlers run by processEvents may call deleteLater themselves, so a second pass frees those
    // objects too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace kova::test
