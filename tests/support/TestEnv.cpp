/*
 * Gives a test its own surroundings and keeps evidence of what it did: a temporary home with
 * emptied user defaults, a log redirected into a list, and PNG files of the current window. Home,
 * defaults and log sink are shared by the whole process, so these objects are meant to live one at
 * a time.
 */
#include "support/TestEnv.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kova::test {

TempHome::TempHome()
{
    Paths::setHome(m_dir.path());
    UserDefaults::standard().reset();
}

TempHome::~TempHome() { UserDefaults::standard().reset(); }

LogCapture::LogCapture()
{
    setLogSink([this](const QString& line) { m_lines.append(line); });
}

// The sink holds this object's address, so it must be gone before m_lines is destroyed.
LogCapture::~LogCapture() { setLogSink({}); }

bool LogCapture::contains(const QString& text) const { return count(text) > 0; }

int LogCapture::count(const QString& text) const
{
    // Counts lines, not occurrences: a line holding the text twice adds 1.
    int n = 0;
    for (const QString& l : m_lines)
        if (l.contains(text))
            ++n;
    return n;
}

QString screenshotDir()
{
    const QByteArray env = qgetenv("KOVA_SCREENSHOT_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
#ifdef KOVA_SCREENSHOT_DEFAULT
    return QStringLiteral(KOVA_SCREENSHOT_DEFAULT);
#else
    return QDir::current().filePath("screenshots");
#endif
}

QString saveScreenshot(const QString& suffix)
{
    Window* w = Window::current();
    if (!w)
        return QString();
    QString name = "screenshot";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = QString("%1.%2").arg(info->test_suite_name(), info->name());
    // Parameterized tests have slashes in their names, which would otherwise act as folders:
    // "A/B.C/0" becomes "A_B.C_0".
    name.replace(QRegularExpression("[^A-Za-z0-9_.-]"), "_");
    if (!suffix.isEmpty())
        name += "-" + suffix;
    const QString dir = screenshotDir();
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + ".png");
    return w->grab().save(path, "PNG") ? path : QString();
}

} // namespace kova::test
