#include "link/SOAPSupport.h"
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <libxml/parser.h>
#include <mutex>

namespace SOAPSupport {

void addField(xmlNodePtr parent, const char* name, const QString& text)
{
    xmlNsPtr ns = xmlSearchNs(parent->doc, parent, BAD_CAST "KOVAService");
    if (!ns)
        ns = xmlSearchNs(parent->doc, xmlDocGetRootElement(parent->doc), BAD_CAST "KOVAService");
    // The escaped text, given as content, would have its predefined entities expanded once;
    // that leaves quote, apostrophe, "<" and ">" as entity texts and the ampersands as they
    // were. The same text is stored directly, without entity parsing.
    const QByteArray utf8 = text.toUtf8();
    QByteArray content;
    content.reserve(utf8.size() + utf8.size() / 4);
    for (const char c : utf8) {
        switch (c) {
        case '"': content += "&quot;"; break;
        case '\'': content += "&apos;"; break;
        case '<': content += "&lt;"; break;
        case '>': content += "&gt;"; break;
        default: content += c; break;
        }
    }
    xmlNewTextChild(parent, ns, BAD_CAST name, BAD_CAST content.constData());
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
