#pragma once
// Header only: the build tools that write files under these names compile it too.
#include <QCryptographicHash>
#include <QFile>
#include <QString>

namespace kova {

// Any text as one file name, injectively: distinct texts give distinct names.
//
// Escaped as "%XX" (two hex digits): what a name cannot hold (the separators "/" and "\",
// NUL and the other control characters) and the mapping's own markers "%" and "~"; a lone
// surrogate, which no file system encoding keeps, as "%uXXXX"; a whole name "." or ".."
// dot by dot. Everything else stays as it is, so a plain code is its own name. The empty
// text is "%" (no escape ends there). A name that would not fit in the file system's 255
// bytes together with a suffix of up to maxSuffixBytes keeps a readable head, then "~" and
// the SHA-256 of the text: "~" appears in no other name, so it cannot meet a short one.
inline QString safeFileName(const QString& value, int maxSuffixBytes = 8)
{
    if (value.isEmpty())
        return QStringLiteral("%");
    const auto hex = [](uint code, int digits) {
        return QString::number(code, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
    };
    QString out;
    out.reserve(value.size());
    if (value == QLatin1String(".") || value == QLatin1String("..")) {
        for (qsizetype i = 0; i < value.size(); ++i)
            out += QStringLiteral("%2E");
        return out;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
            continue;
        }
        if (c.isSurrogate()) {
            out += QStringLiteral("%u") + hex(u, 4);
            continue;
        }
        const bool escaped = u < 0x20 || (u >= 0x7f && u < 0xa0) || u == u'/' || u == u'\\' || u == u'%' || u == u'~';
        if (escaped)
            out += QLatin1Char('%') + hex(u, 2);
        else
            out += c;
    }
    const qsizetype limit = 255 - maxSuffixBytes;
    if (QFile::encodeName(out).size() <= limit)
        return out;
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha256).toHex());
    // The head ends before an escape or a surrogate pair is cut.
    qsizetype end = 0;
    qsizetype bytes = 0;
    const qsizetype room = limit - 1 - digest.size();
    while (end < out.size()) {
        qsizetype step = 1;
        if (out.at(end) == QLatin1Char('%'))
            step = (end + 1 < out.size() && out.at(end + 1) == QLatin1Char('u')) ? 6 : 3;
        else if (out.at(end).isHighSurrogate())
            step = 2;
        const qsizetype more = QFile::encodeName(out.mid(end, step)).size();
        if (bytes + more > room)
            break;
        bytes += more;
        end += step;
    }
    return out.left(end) + QLatin1Char('~') + digest;
}

} // namespace kova
