/*
 * Turns XML text or bytes into a tree of XmlElement values and writes such a tree back as text.
 * Both parse() overloads end in parseBytes(), which runs libxml2 with a hook that stops at a
 * DOCTYPE, lets convert() copy the nodes and frees the libxml2 document before returning. A
 * failure gives no value and, if the caller passed a string for it, the reason. The lookups
 * compare full names including the prefix, and write() recurses through the children into one
 * shared string.
 */
#include "platform/XmlElement.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <mutex>

namespace kova {

namespace {

void initLibxml()
{
    // Once per process; the global clean-up is left to process end.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

QString fromXml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// libxml2 keeps prefix and name apart; this joins them again, so an element written a:b is named
// "a:b". A default namespace has no prefix and leaves the name bare.
QString qualifiedName(const xmlChar* name, xmlNsPtr ns)
{
    if (ns && ns->prefix)
        return fromXml(ns->prefix) + QLatin1Char(':') + fromXml(name);
    return fromXml(name);
}

// Called by the parser when it meets "<!DOCTYPE": stops before any declaration is read.
void refuseDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    // The handler's context argument is the parser context itself, which xmlNewParserCtxt()
    // installs as user data.
    auto ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    ctxt->_private = ctxt; // marks the refusal
    xmlStopParser(ctxt);
}

// Copies one node and, by recursion, everything below it. Text pieces are joined without their
// position among the children: <a>x<b>y</b>z</a> gives a the text "xz" and a child b with "y". The
// recursion depth is bounded by libxml2's own nesting limit, which applies because XML_PARSE_HUGE
// is not set.
void convert(xmlNodePtr node, XmlElement& out)
{
    out.setName(qualifiedName(node->name, node->ns));
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
        // Joins the value's parts into a newly allocated string that has to be released with
        // xmlFree().
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        out.setAttribute(qualifiedName(a->name, a->ns), value ? fromXml(value) : QString(""));
        if (value)
            xmlFree(value);
    }
    QString text;
    for (xmlNodePtr c = node->children; c; c = c->next) {
        switch (c->type) {
        case XML_ELEMENT_NODE:
            // The reference stays valid during the call, because the recursion appends to the
            // child's list and not to this element's.
            convert(c, out.appendChild(QString()));
            break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            text += fromXml(c->content);
            break;
        default: // comments, processing instructions
            break;
        }
    }
    out.setText(text);
}

std::optional<XmlElement> parseBytes(const char* data, int size, const char* encoding, int extraOptions, QString* error)
{
    initLibxml();
    auto fail = [error](const QString& why) -> std::optional<XmlElement> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (size <= 0)
        return fail(QStringLiteral("empty document"));
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        return fail(QStringLiteral("out of memory"));
    // Changes the handler table of this context only, and must be done before reading starts.
    ctxt->sax->internalSubset = refuseDoctype;
    ctxt->_private = nullptr;
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR or XML_PARSE_HUGE: entities
    // stay unexpanded and nothing outside the given bytes is ever read.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | extraOptions;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, data, size, nullptr, encoding, options);
    const bool refused = ctxt->_private != nullptr;
    QString why;
    // Tested first, because a stopped parser would otherwise be reported as a document that is not
    // well-formed.
    if (refused) {
        why = QStringLiteral("document type declarations are not accepted");
    } else if (!doc || !ctxt->wellFormed) {
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        // Copied and trimmed here: the message belongs to the context, which is freed below, and
        // libxml2 ends its messages with a line break.
        why = e && e->message ? fromXml(reinterpret_cast<const xmlChar*>(e->message)).trimmed()
                              : QStringLiteral("not well-formed");
        // The message is inserted last, so a percent sign in it is not taken for a placeholder.
        if (e)
            why = QStringLiteral("line %1: %2").arg(e->line).arg(why);
    }
    std::optional<XmlElement> result;
    if (why.isEmpty()) {
        xmlNodePtr root = xmlDocGetRootElement(doc);
        if (root) {
            result.emplace();
            convert(root, *result);
        } else {
            why = QStringLiteral("no root element");
        }
    }
    // The document is not freed along with its context, so each is released separately, on success
    // and on failure alike. The result holds copies only.
    if (doc)
        xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    if (!result)
        return fail(why);
    return result;
}

} // namespace

std::optional<XmlElement> XmlElement::parse(const QString& text, QString* error)
{
    const QByteArray bytes = text.toUtf8();
    // The text is already decoded: its declaration must not re-decode the UTF-8 bytes.
    // Without a NUL among the first four bytes libxml2 detects UTF-8 itself and reads the
    // bytes as they are; naming it would pass them through a UTF-8 to UTF-8 converter.
    const bool detectsUtf8 = !QByteArrayView(bytes).first(qMin<qsizetype>(4, bytes.size())).contains('\0');
    return parseBytes(bytes.constData(), int(bytes.size()), detectsUtf8 ? nullptr : "UTF-8", XML_PARSE_IGNORE_ENC, error);
}

std::optional<XmlElement> XmlElement::parse(const QByteArray& bytes, QString* error)
{
    return parseBytes(bytes.constData(), int(bytes.size()), nullptr, 0, error);
}

// "a:b" gives "b"; a name without a colon is returned whole.
QString XmlElement::localName() const
{
    const qsizetype colon = m_name.indexOf(QLatin1Char(':'));
    return colon < 0 ? m_name : m_name.mid(colon + 1);
}

bool XmlElement::hasAttribute(const QString& name) const
{
    for (const Attribute& a : m_attributes)
        if (a.first == name)
            return true;
    return false;
}

// The fallback is for a missing attribute only; one that is present but empty returns its empty
// value.
QString XmlElement::attribute(const QString& name, const QString& fallback) const
{
    for (const Attribute& a : m_attributes)
        if (a.first == name)
            return a.second;
    return fallback;
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    for (Attribute& a : m_attributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

void XmlElement::removeAttribute(const QString& name)
{
    m_attributes.removeIf([&](const Attribute& a) { return a.first == name; });
}

// Compares the name as written, so "b" does not find an element named "a:b".
const XmlElement* XmlElement::firstChild(const QString& name) const
{
    for (const XmlElement& c : m_children)
        if (c.m_name == name)
            return &c;
    return nullptr;
}

XmlElement* XmlElement::firstChild(const QString& name)
{
    for (XmlElement& c : m_children)
        if (c.m_name == name)
            return &c;
    return nullptr;
}

// The pointers lead into this element's own child list, so adding or removing children can leave
// them dangling.
QList<const XmlElement*> XmlElement::childrenNamed(const QString& name) const
{
    QList<const XmlElement*> found;
    for (const XmlElement& c : m_children)
        if (c.m_name == name)
            found.append(&c);
    return found;
}

// A missing child and a child without text look the same here; use firstChild() to tell them
// apart.
QString XmlElement::childText(const QString& name) const
{
    const XmlElement* c = firstChild(name);
    return c ? c->m_text : QString("");
}

// Stores a copy, so later changes have to go through the returned reference and not through the
// argument.
XmlElement& XmlElement::appendChild(const XmlElement& child)
{
    m_children.append(child);
    return m_children.last();
}

XmlElement& XmlElement::appendChild(const QString& name) { return appendChild(XmlElement(name)); }

XmlElement& XmlElement::appendTextChild(const QString& name, const QString& text)
{
    XmlElement& c = appendChild(name);
    c.m_text = text;
    return c;
}

// Works in one pass over the input, so the "&" of an inserted entity is not escaped again: a<b & c
// becomes a&lt;b &amp; c.
QString XmlElement::escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += ch; break;
        }
    }
    return out;
}

// Appends to out without clearing it, which lets the children write into the same string. Element
// and attribute names go out unescaped, so they have to be valid XML names already.
void XmlElement::write(QString& out) const
{
    out += QLatin1Char('<');
    out += m_name;
    for (const Attribute& a : m_attributes) {
        out += QLatin1Char(' ');
        out += a.first;
        out += QLatin1String("=\"");
        out += escape(a.second);
        out += QLatin1Char('"');
    }
    if (m_children.isEmpty() && m_text.isEmpty()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    // Text that stood between children moves ahead of them: <a>x<b/>z</a> is written back as
    // <a>xz<b/></a>.
    out += escape(m_text);
    for (const XmlElement& c : m_children)
        c.write(out);
    out += QLatin1String("</");
    out += m_name;
    out += QLatin1Char('>');
}

QString XmlElement::toString() const
{
    QString out;
    write(out);
    return out;
}

} // namespace kova
