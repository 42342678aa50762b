#pragma once
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace kova {

// A small key/value store of state (not configuration), in Library/Preferences.
// Changes are kept in memory until synchronize() writes them out.
class UserDefaults {
public:
    static UserDefaults& standard();

    QVariant value(const QString& key) const;
    QString stringForKey(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    void removeObjectForKey(const QString& key);
    bool synchronize();
    // Drops the in-memory copy so the next read loads the file again (a new home in tests).
    void reset();

private:
    void load() const;
    QString file() const;
    mutable bool m_loaded = false;
    mutable QVariantMap m_values;
};

} // namespace kova
