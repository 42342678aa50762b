/*
 * Turns command text into an XmlElement tree and builds the reply text going the other way.
 * parseXml trims the front, lets libxml2 parse, refuses any document type declaration and hands
 * the root to convert, which copies the nodes recursively, so nothing points into the libxml2
 * document once it is freed. ReplyBuilder only collects text: attribute, element and list append
 * to two buffers in call order, and document places both around the result flag and message. Names
 * go out as given; only values and texts pass through xmlEscape.
 */
#include "PosXml.h"
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace possim {

// An absent attribute gives a null string; present tells it apart from one that is there but
// empty. The first match wins, and present may be null.
QString XmlElement::attribute(const QString& attr, bool* present) const
{
    for (const auto& a : attributes) {
        if (a.first == attr) {
            if (present)
                *present = true;
            return a.second;
        }
    }
    if (present)
        *present = false;
    return QString();
}

const XmlElement* XmlElement::child(const QString& childName) const
{
    for (const auto& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

namespace {

QString fromXml(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

void convert(xmlNode* node, XmlElement* out)
{
    out->name = fromXml(node->name);
    for (xmlAttr* a = node->properties; a; a = a->next) {
        // libxml2 returns an allocated copy here, so it has to be freed once converted.
        xmlChar* v = xmlNodeListGetString(node->doc, a->children, 1);
        out->attributes.append({fromXml(a->name), fromXml(v)});
        xmlFree(v);
    }
    // Text pieces around child elements are joined in order: "x", a child, then "y" gives the text
    // "xy". Comments and processing instructions are dropped.
    for (xmlNode* c = node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            XmlElement e;
            convert(c, &e);
            out->children.append(std::move(e));
        } else if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            out->text += fromXml(c->content);
            out->hasText = true;
        }
    }
}

} // namespace

bool parseXml(const QString& text, XmlElement* root, QString* error)
{
    // Blanks or a byte order mark before the declaration are tolerated.
    qsizetype start = 0;
    // libxml2 rejects an XML declaration that is not at the very start of its input.
    while (start < text.size() && (text.at(start).isSpace() || text.at(start) == QChar(0xFEFF)))
        ++start;
    const QByteArray bytes = text.mid(start).toUtf8();
    if (bytes.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("empty");
        return false;
    }
    // No network, no DTD loading, no entity substitution; errors stay off stderr.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // The bytes were just encoded as UTF-8, so that encoding is forced over whatever the
    // declaration names.
    xmlDoc* doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "request.xml", "UTF-8", options);
    if (!doc) {
        if (error)
            *error = QStringLiteral("not well-formed");
        return false;
    }
    bool ok = true;
    xmlNode* top = xmlDocGetRootElement(doc);
    // Tested before convert runs, so the caller's root stays untouched on every failure.
    if (doc->intSubset || doc->extSubset) {
        ok = false;
        if (error)
            *error = QStringLiteral("document type declarations are not accepted");
    } else if (!top) {
        ok = false;
        if (error)
            *error = QStringLiteral("no root element");
    } else {
        *root = XmlElement();
        convert(top, root);
    }
    xmlFreeDoc(doc);
    return ok;
}

// Both quote characters are covered too, so the result fits element text and attribute values
// alike.
QString xmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

void ReplyBuilder::attribute(const QString& name, const QString& value)
{
    m_attrs += QLatin1Char(' ') + name + QLatin1String("=\"") + xmlEscape(value) + QLatin1Char('"');
}

void ReplyBuilder::element(const QString& name, const QString& text)
{
    m_body += QLatin1Char('<') + name + QLatin1Char('>') + xmlEscape(text) + QLatin1String("</") + name + QLatin1Char('>');
}

void ReplyBuilder::list(const QString& name, const QString& entryName,
                        const QList<QList<QPair<QString, QString>>>& entries)
{
    // An empty list is still written, as one self-closed element.
    if (entries.isEmpty()) {
        m_body += QLatin1Char('<') + name + QLatin1String("/>");
        return;
    }
    m_body += QLatin1Char('<') + name + QLatin1Char('>');
    for (const auto& entry : entries) {
        m_body += QLatin1Char('<') + entryName;
        for (const auto& a : entry)
            m_body += QLatin1Char(' ') + a.first + QLatin1String("=\"") + xmlEscape(a.second) + QLatin1Char('"');
        m_body += QLatin1String("/>");
    }
    m_body += QLatin1String("</") + name + QLatin1Char('>');
}

// Changes nothing in the builder, so it can be called repeatedly. Msg precedes the body elements
// whatever was added first.
QString ReplyBuilder::document(bool ok, const QString& msg) const
{
    return QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response Result=\"")
        + (ok ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('"') + m_attrs + QLatin1String("><Msg>")
        + xmlEscape(msg) + QLatin1String("</Msg>") + m_body + QLatin1String("</Response>");
}

} // namespace possim
