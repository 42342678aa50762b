#pragma once
// Test helpers around the system object: a fresh home with the application delegate and
// its KOVASystem, a bundle of small fixture databases, log capture and alert clean-up.
#include "app/KOVAMenuAppDelegate.h"
#include <QWidget> // before AlertView.h, which needs it complete
#include "platform/AlertView.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "support/SqliteFile.h"
#include "support/TestEnv.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace kova::test {

// Makes (or extends) an SQLite file from SQL text; fails the test on an SQL error.
inline void makeDatabase(const QString& path, const QString& sql)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK) << path.toStdString();
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << " in " << sql.toStdString();
}

// A bundle folder of the test's own; the previous bundle comes back when it goes away.
class FixtureBundle {
public:
    FixtureBundle() : m_previous(Paths::bundle()) { Paths::setBundle(m_dir.path()); }
    ~FixtureBundle() { Paths::setBundle(m_previous); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }
    void addDatabase(const QString& relative, const QString& sql) { makeDatabase(file(relative), sql); }
    void addDemoData(const QString& sql) { addDatabase(QStringLiteral("DemoData/KOVAData/KOVAData.db"), sql); }
    void addDemoMenu(const QString& sql) { addDatabase(QStringLiteral("DemoData/KOVAMenu/KOVAMenu.db"), sql); }
    void addInitData(const QString& sql) { addDatabase(QStringLiteral("KOVAData.db"), sql); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Log lines written while it lives.
class LogLines {
public:
    LogLines()
    {
        setLogSink([this](const QString& line) { m_lines.append(line); });
    }
    ~LogLines() { setLogSink({}); }
    const QStringList& lines() const { return m_lines; }
    int count(const QString& line) const { return int(m_lines.count(line)); }
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

// Runs queued main-thread work, then closes every alert on screen without telling delegates.
inline void dismissAllAlerts()
{
    QCoreApplication::processEvents();
    const auto alerts = AlertView::visibleAlerts();
    for (AlertView* a : alerts)
        a->dismissWithClickedButtonIndex(0, false);
    QCoreApplication::processEvents();
}

// A fresh home with the application delegate and its system object, made with the
// bundle current at construction (use a FixtureBundle member declared before it for
// fixture databases). restart() drops the system object and makes a new one on the same
// home: the second start.
class FreshSystem {
public:
    FreshSystem() : m_app(std::make_unique<KOVAMenuAppDelegate>()) { m_app->createSystem(); }
    ~FreshSystem()
    {
        m_app.reset();
        dismissAllAlerts();
    }
    KOVASystem* sys() const { return m_app->kvSystem(); }
    KOVAMenuAppDelegate* app() const { return m_app.get(); }
    QString home() const { return m_home.path(); }
    QString docPath() const { return Paths::documents(); }
    void restart()
    {
        m_app->setKvSystem(nullptr);
        m_app->createSystem();
    }

private:
    TempHome m_home;
    std::unique_ptr<KOVAMenuAppDelegate> m_app;
};

// Base for tests that need the system object: sys() is a first start in a fresh home.
class SystemTest : public ::testing::Test {
protected:
    KOVASystem* sys() const { return m_env->sys(); }
    FreshSystem& env() { return *m_env; }
    void SetUp() override { m_env = std::make_unique<FreshSystem>(); }
    void TearDown() override { m_env.reset(); }

private:
    std::unique_ptr<FreshSystem> m_env;
};

} // namespace kova::test
