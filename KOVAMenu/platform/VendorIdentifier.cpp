/*
 * Returns the stored UUID when it is well formed, and otherwise makes a new one and tries to save
 * it.
 */
#include "platform/VendorIdentifier.h"
#include "platform/Paths.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace kova::VendorIdentifier {
namespace {
QString file() { return QDir(Paths::preferences()).filePath(QStringLiteral("VendorIdentifier")); }

bool wellFormed(const QString& text)
{
    // The length admits only the form without braces: 32 hex digits and 4 hyphens make 36.
    return text.size() == 36 && !QUuid::fromString(text).isNull();
}
} // namespace

QString identifierForVendor()
{
    QFile in(file());
    if (in.open(QIODevice::ReadOnly)) {
        const QString kept = QString::fromLatin1(in.readAll()).trimmed().toUpper();
        if (wellFormed(kept))
            return kept;
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QDir().mkpath(Paths::preferences());
    QSaveFile out(file());
    if (out.open(QIODevice::WriteOnly)) {
        out.write(made.toLatin1());
        out.commit();
    }
    // Returned even when saving failed; later calls give the same value only once the file is
    // written.
    return made;
}

} // namespace kova::VendorIdentifier
