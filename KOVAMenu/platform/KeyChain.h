#pragma once
#include <QString>
#include <QVariantMap>

namespace kova {

// Secrets kept in files readable only by the user, under the home's Keychain/ folder;
// they survive an application update (they are not in the bundle or the documents).
namespace KeyChain {

// Generic passwords by service and account.
QString password(const QString& service, const QString& account);
bool setPassword(const QString& service, const QString& account, const QString& value);
bool removePassword(const QString& service, const QString& account);

// Items by identifier and access group, holding a dictionary of values.
QVariantMap item(const QString& identifier, const QString& accessGroup);
bool setItem(const QString& identifier, const QString& accessGroup, const QVariantMap& values);
bool removeItem(const QString& identifier, const QString& accessGroup);

} // namespace KeyChain
} // namespace kova
