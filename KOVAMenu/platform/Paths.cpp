/*
 * Resolves the home folder and the bundle folder and builds paths below them. The home is settled
 * once, by setHome() or by the first call that needs it, and kept in g_home; the folder getters go
 * through ensure(), which creates a missing folder on each call. The bundle is searched for anew
 * on each call unless setBundle() has fixed it.
 */
#include "platform/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kova::Paths {
namespace {
QString g_home;
QString g_bundle;

QString ensure(const QString& relative)
{
    const QString path = QDir(home()).filePath(relative);
    QDir().mkpath(path);
    return path;
}
} // namespace

void setHome(const QString& dir)
{
    // Must be set before the ensure() calls: they ask home(), which would call setHome() again
    // while g_home is empty.
    g_home = QDir(dir).absolutePath();
    QDir().mkpath(g_home);
    ensure("Documents");
    ensure("Library/Caches");
    ensure("Library/Preferences");
    const QString chain = ensure("Keychain");
    // Limits the folder to its owner; the execute bit is what lets the owner enter it.
    QFile::setPermissions(chain, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString home()
{
    if (g_home.isEmpty())
        setHome(defaultHome(QString()));
    return g_home;
}

QString documents() { return ensure("Documents"); }
QString caches() { return ensure("Library/Caches"); }
QString preferences() { return ensure("Library/Preferences"); }
QString keychain() { return ensure("Keychain"); }

void setBundle(const QString& dir) { g_bundle = QDir(dir).absolutePath(); }

QString bundle()
{
    if (!g_bundle.isEmpty())
        return g_bundle;
    const QByteArray env = qgetenv("KOVA_BUNDLE");
    if (!env.isEmpty())
        return QDir(QString::fromLocal8Bit(env)).absolutePath();
    // applicationDirPath() needs an application object, so without one both folders near the
    // executable are skipped.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("bundle");
        if (QFileInfo(beside).isDir())
            return beside;
        const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath("../share/kovamenu/bundle");
        if (QFileInfo(installed).isDir())
            return QDir(installed).absolutePath();
    }
#ifdef KOVA_BUNDLE_DEFAULT
    return QStringLiteral(KOVA_BUNDLE_DEFAULT);
#else
    return QString();
#endif
}

QString bundleFile(const QString& relative) { return QDir(bundle()).filePath(relative); }

QString defaultHome(const QString& commandLineHome)
{
    if (!commandLineHome.isEmpty())
        return commandLineHome;
    const QByteArray env = qgetenv("KOVA_HOME");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::home().filePath(".kovamenu");
    return data;
}

} // namespace kova::Paths
