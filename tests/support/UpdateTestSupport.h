/*
 * Runs the real application delegate against seeded database files and a simulated server. SetUp
 * writes the live files before createSystem opens them, then shows a window for the screens under
 * test. A test calls startServer, drives the app, and waits with spinUntil, which also runs
 * deferred deletions. It then compares files by hash or reads the top alert.
 */
#pragma once
// Data-update tests: a fresh home with the application delegate and its system object, the
// manual clock, a shown window whose root presents the screens under test, and the
// point-of-sale simulator on this process's loopback address serving database files.
#include "app/KOVAMenuAppDelegate.h"
#include "system/KOVASystem.h"
#include <QWidget> // before AlertView.h, which needs it complete
#include "platform/AlertView.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "support/Simulator.h"
#include "support/SqliteFile.h"
#include "support/TestEnv.h"
#include "support/Wait.h"
#include "PosSim.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace kova::test {

inline bool spinUntil(const std::function<bool()>& cond, int realMs = 10000)
{
    return waitUntil(cond, realMs, DeferredDeletes::Run);
}

inline void spinBriefly(int realMs = 100) { waitFor(realMs, DeferredDeletes::Run); }

// A file that cannot be opened gives an empty array, the same as an empty file, so fileHash of a
// missing path is the hash of no bytes.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray fileHash(const QString& path)
{
    return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256).toHex();
}

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<TempHome>();
        clock = std::make_unique<ManualClock>();
        logs = std::make_unique<LogCapture>();
        UserDefaults::standard().reset();
        // Virtual, so a derived fixture can seed other files, but it runs before app exists and
        // must not use sys() or the window.
        prepareDocuments();
        app = std::make_unique<KOVAMenuAppDelegate>();
        app->createSystem();
        window = std::make_unique<Window>();
        window->setRootViewController(new ViewController());
        window->show();
    }

    void TearDown() override
    {
        for (AlertView* a : AlertView::visibleAlerts())
            delete a;
        window.reset();
        // Runs the deletions queued by the closing window while the server and the delegate still
        // exist.
        spinBriefly(20);
        server.reset();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        logs.reset();
        clock.reset();
        home.reset();
    }

    // Before the system object opens them: the live files the terminal starts with.
    virtual void prepareDocuments()
    {
        QDir().mkpath(Paths::documents());
        execSql(doc(QStringLiteral("KOVAData.db")), QStringLiteral("create table KVB_Item (cItemID text, cCode text); "
                                                                   "insert into KVB_Item values ('old', 'OLD');"));
        execSql(doc(QStringLiteral("KOVAMenu.db")), QStringLiteral("create table KMK_Page (cGuid text, bgPic blob, iType int); "
                                                                   "insert into KMK_Page values ('oldpage', null, 2);"));
    }

    // Points the system object at the new server, so call it after SetUp has created the app. The
    // fixture owns the server: the returned pointer stays valid until TearDown or the next call,
    // which starts the new server before destroying the old one.
    possim::Server* startServer(const QString& dataDir = QString())
    {
        server = startSimulator(0, [&](possim::Options& o) { o.dataDir = dataDir; });
        sys()->w_ServerIP(server->options().address);
        return server.get();
    }

    KOVASystem* sys() const { return app->kvSystem(); }
    ViewController* root() const { return window->rootViewController(); }
    ViewController* top() const { return window->topViewController(); }
    static QString doc(const QString& name) { return Paths::documents() + QLatin1Char('/') + name; }
    // Needs startServer first, because server is null until then.
    QString served(const QString& name) const { return server->state().servedFile(name); }
    static bool stagingGone()
    {
        return !QFileInfo::exists(doc(QStringLiteral("temp"))) && !QFileInfo::exists(doc(QStringLiteral("DB")));
    }
    // Empty both without an alert and for an alert with no title; alertShown tells the two apart.
    static QString alertTitle() { return AlertView::topAlert() ? AlertView::topAlert()->title() : QString(); }
    static QString alertMessage() { return AlertView::topAlert() ? AlertView::topAlert()->message() : QString(); }
    static bool alertShown() { return AlertView::topAlert() != nullptr; }
    // Without an alert this only spins. The short spin lets work queued by the click handler run
    // before the test goes on.
    static void answerAlert(int index = 0)
    {
        if (AlertView* a = AlertView::topAlert())
            a->clickButton(index);
        spinBriefly(10);
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<LogCapture> logs;
    std::unique_ptr<KOVAMenuAppDelegate> app;
    std::unique_ptr<Window> window;
    std::unique_ptr<possim::Server> server;
};

} // namespace kova::test
