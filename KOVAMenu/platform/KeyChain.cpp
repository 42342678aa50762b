/*
 * Stores each secret as one small JSON file whose name is derived from its kind and its two keys,
 * so reading, writing and removing find the same file without an index. Passwords and items share
 * the read and write helpers and differ in the kind prefix and the JSON field that holds the data.
 * Lookups report a missing entry as an empty value.
 */
#include "platform/KeyChain.h"
#include "platform/Paths.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kova::KeyChain {
namespace {

// File names come from a hash so that any service or account text is a safe name.
QString fileFor(const QString& kind, const QString& a, const QString& b)
{
    // The newline keeps the parts apart: without it "ab" with "c" and "a" with "bc" would share
    // one file.
    const QByteArray key = (kind + '\n' + a + '\n' + b).toUtf8();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
    return QDir(Paths::keychain()).filePath(kind + "-" + name + ".json");
}

// A file that cannot be opened or parsed gives an empty object, so callers can't tell it from a
// missing one.
QJsonObject readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool writeFile(const QString& path, const QJsonObject& obj)
{
    // QSaveFile writes to a temporary file and renames it on commit(), so a failed write leaves
    // the old secret in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Narrowed before the first byte is written, so the secret is not exposed while the file is
    // being filled.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(obj).toJson(QJsonDocument::Compact));
    if (!f.commit())
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
} // namespace

QString password(const QString& service, const QString& account)
{
    return readFile(fileFor("password", service, account)).value("value").toString();
}

bool setPassword(const QString& service, const QString& account, const QString& value)
{
    QJsonObject obj;
    obj["service"] = service;
    obj["account"] = account;
    obj["value"] = value;
    return writeFile(fileFor("password", service, account), obj);
}

bool removePassword(const QString& service, const QString& account)
{
    // False also when there was nothing to remove.
    return QFile::remove(fileFor("password", service, account));
}

QVariantMap item(const QString& identifier, const QString& accessGroup)
{
    return readFile(fileFor("item", identifier, accessGroup)).value("values").toObject().toVariantMap();
}

bool setItem(const QString& identifier, const QString& accessGroup, const QVariantMap& values)
{
    QJsonObject obj;
    obj["identifier"] = identifier;
    obj["accessGroup"] = accessGroup;
    // Values pass through JSON, so a type JSON lacks, such as a date, comes back from item() as
    // text.
    obj["values"] = QJsonObject::fromVariantMap(values);
    return writeFile(fileFor("item", identifier, accessGroup), obj);
}

bool removeItem(const QString& identifier, const QString& accessGroup)
{
    return QFile::remove(fileFor("item", identifier, accessGroup));
}

} // namespace kova::KeyChain
