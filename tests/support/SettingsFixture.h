#pragma once
// Screen tests of the settings pages and the waiter settings: the UI harness (window, manual
// clock, log capture, fresh home) with the application delegate and its system object, the
// system's browser replaced by a list of addresses, and simulators on this process's
// loopback addresses.
#include "app/KOVAMenuAppDelegate.h"
#include "system/KOVASystem.h"
#include "support/SystemFixture.h"
#include "platform/OpenUrl.h"
#include "platform/ViewController.h"
#include "support/Simulator.h"
#include "support/UiTest.h"
#include "support/Wait.h"
#include "PosSim.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace kova::test {

class SettingsUiTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();
        setOpenUrlHook([this](const QUrl& url) {
            openedUrls << url.toString();
            return true;
        });
    }

    void TearDown() override
    {
        UiTest::TearDown();
        servers.clear();
        setOpenUrlHook({});
        app.reset();
        settle();
    }

    KOVASystem* sys() const { return app->kvSystem(); }
    ViewController* root() const { return window->rootViewController(); }

    // Presents a screen over the root as the launcher does.
    void present(ViewController* vc, ViewController::ModalPresentationStyle style = ViewController::FormSheet)
    {
        vc->setModalPresentationStyle(style);
        root()->presentViewController(vc, false);
        settle();
    }
    bool nothingPresented() const { return root()->presentedViewController() == nullptr; }

    possim::Server* startServer(int slot, const std::function<void(possim::Options&)>& tweak = {})
    {
        servers.push_back(startSimulator(slot, tweak));
        return servers.back().get();
    }

    // Settles the screen once the condition holds.
    static bool spinUntil(const std::function<bool()>& cond, int realMs = 5000)
    {
        if (!waitUntil(cond, realMs))
            return false;
        settle();
        return true;
    }

    // Types one character at a time, as keys, without serving the event loop in between.
    static void typeKeys(QLineEdit* edit, const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Empties the field as a user would (select all, delete).
    static void eraseAll(QLineEdit* edit)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }

    std::unique_ptr<KOVAMenuAppDelegate> app;
    std::vector<std::unique_ptr<possim::Server>> servers;
    QStringList openedUrls;
};

} // namespace kova::test
