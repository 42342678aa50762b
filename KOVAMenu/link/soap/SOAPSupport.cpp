#include "link/soap/SOAPSupport.h"
#include "platform/Log.h"
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <mutex>

namespace SOAPSupport {

void appendFieldText(QString& out, const QString& text)
{
    // The text is escaped once for the document it carries and once more for the envelope.
    // Read as UTF-8, so that unpaired surrogates travel as they always have.
    const QByteArray utf8 = text.toUtf8();
    const qsizetype start = out.size();
    out.reserve(start + utf8.size() + utf8.size() / 2);
    const char* const data = utf8.constData();
    qsizetype plain = 0; // start of the run of bytes that travel as they are
    int dropped = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const uchar c = uchar(data[i]);
        const bool asIs = (c >= 0x20 && c < 0x80 && c != '&' && c != '"' && c != '\'' && c != '<' && c != '>')
                          || c == '\t' || c == '\n';
        if (asIs)
            continue;
        out += QLatin1String(data + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '&': out += QLatin1String("&amp;"); continue;
        case '"': out += QLatin1String("&amp;quot;"); continue;
        case '\'': out += QLatin1String("&amp;apos;"); continue;
        case '<': out += QLatin1String("&amp;lt;"); continue;
        case '>': out += QLatin1String("&amp;gt;"); continue;
        default: break;
        }
        // A character reference for the whole UTF-8 sequence (Qt writes only valid ones).
        char32_t code = c;
        if (c >= 0xC0) {
            const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            code = c & (0x3F >> more);
            for (int k = 0; k < more && i + 1 < utf8.size(); ++k)
                code = (code << 6) | (uchar(data[++i]) & 0x3F);
            plain = i + 1;
        }
        if (code < 0x20 ? code != '\r' : code == 0xFFFE || code == 0xFFFF) {
            // Not a character XML can carry: left out, so that the rest of the command
            // still goes (the writer would otherwise empty the whole field).
            ++dropped;
            continue;
        }
        char hex[8];
        int n = 8;
        do {
            hex[--n] = "0123456789ABCDEF"[code & 0xF];
            code >>= 4;
        } while (code);
        out += QLatin1String("&#x");
        out += QLatin1String(hex + n, 8 - n);
        out += QLatin1Char(';');
    }
    out += QLatin1String(data + plain, utf8.size() - plain);
    if (dropped > 0)
        kova::log(QStringLiteral("dropped %1 character(s) XML cannot carry from a request field").arg(dropped));
}

QString numberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }
QString booleanText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString localName(xmlNodePtr node)
{
    return node && node->name ? QString::fromUtf8(reinterpret_cast<const char*>(node->name)) : QString();
}

QString nodeText(xmlNodePtr node)
{
    QString text;
    if (!node)
        return text;
    // Entity references of a document's own DTD are not expanded.
    for (xmlNodePtr c = node->children; c; c = c->next)
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            text += QString::fromUtf8(reinterpret_cast<const char*>(c->content));
    return text;
}

bool hasXsiType(xmlNodePtr node)
{
    return xmlHasNsProp(node, BAD_CAST "type", BAD_CAST "http://www.w3.org/2001/XMLSchema-instance") != nullptr;
}

std::optional<QString> readText(xmlNodePtr field)
{
    // A typed field would name a message class; none is named after a schema type.
    if (hasXsiType(field))
        return std::nullopt;
    const QString text = nodeText(field);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

double leadingDouble(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? QLocale::c().toDouble(m.captured(1)) : 0.0;
}

std::optional<double> readNumber(xmlNodePtr field)
{
    const std::optional<QString> text = readText(field);
    if (!text)
        return std::nullopt;
    return leadingDouble(*text);
}

std::optional<bool> readBoolean(xmlNodePtr field)
{
    const std::optional<QString> text = readText(field);
    if (text == QStringLiteral("true"))
        return true;
    if (text == QStringLiteral("false"))
        return false;
    return std::nullopt;
}

namespace {
QHash<QString, QString>& registry()
{
    static QHash<QString, QString> r;
    return r;
}
} // namespace

void registerNamespace(const QString& prefix, const QString& uri) { registry().insert(prefix, uri); }
QString namespaceForPrefix(const QString& prefix) { return registry().value(prefix); }

void ensureParserInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace SOAPSupport
