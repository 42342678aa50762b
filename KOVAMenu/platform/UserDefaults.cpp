/*
 * Keeps a key/value map in memory that load() fills from a JSON file before the first read or
 * change, and that synchronize() alone writes back.
 */
#include "platform/UserDefaults.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kova {

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

QString UserDefaults::file() const { return QDir(Paths::preferences()).filePath("UserDefaults.json"); }

void UserDefaults::load() const
{
    if (m_loaded)
        return;
    // Set before reading, so a missing or unreadable file gives an empty map and is not tried
    // again until reset().
    m_loaded = true;
    QFile f(file());
    if (f.open(QIODevice::ReadOnly))
        m_values = QJsonDocument::fromJson(f.readAll()).object().toVariantMap();
}

QVariant UserDefaults::value(const QString& key) const
{
    load();
    return m_values.value(key);
}

QString UserDefaults::stringForKey(const QString& key) const { return value(key).toString(); }

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    load();
    m_values.insert(key, value);
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    load();
    m_values.remove(key);
}

bool UserDefaults::synchronize()
{
    // Without this, a call made before any read would replace the stored values with an empty map.
    load();
    // QSaveFile replaces the old file only on commit(), so a failed write leaves it intact.
    QSaveFile f(file());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(QJsonObject::fromVariantMap(m_values)).toJson());
    return f.commit();
}

void UserDefaults::reset()
{
    m_loaded = false;
    m_values.clear();
}

} // namespace kova
