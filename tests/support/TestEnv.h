#pragma once
#include <QStringList>
#include <QTemporaryDir>

namespace kova::test {

// Gives the running test its own home folder; restored when it goes away.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }
private:
    QTemporaryDir m_dir;
};

// Collects the log lines written while it lives (instead of stderr).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const { return m_lines; }
    // Whether some line contains the text.
    bool contains(const QString& text) const;
    int count(const QString& text) const;
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

// Where failure screenshots go: $KOVA_SCREENSHOT_DIR, else the build tree's tests/screenshots.
QString screenshotDir();
// Saves a PNG of the current window named after the running test; returns the file path
// (empty when there is no window).
QString saveScreenshot(const QString& suffix = QString());

} // namespace kova::test
