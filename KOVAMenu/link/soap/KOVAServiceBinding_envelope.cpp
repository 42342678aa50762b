/*
 * Writes SOAP envelopes as text, appending to one string from the outside in: envelope, section,
 * message, field. Each message supplies its prefix and its list of fields, while the element name
 * comes from the caller. The writer keeps no state between calls, so one instance serves every
 * operation.
 */
#include "link/soap/KOVAServiceBinding_envelope.h"
#include "link/soap/KOVAService.h"
#include "link/soap/KOVAServiceMessage.h"
#include "link/soap/SOAPSupport.h"

// A function-local static is created on first use, and its initialization is thread-safe.
KOVAServiceBinding_envelope* KOVAServiceBinding_envelope::sharedInstance()
{
    static KOVAServiceBinding_envelope instance;
    return &instance;
}

namespace {

// The prefixes the envelope declares; a message under any other is written without one.
bool isDeclaredPrefix(const QString& prefix)
{
    for (const char* declared : {"soap", "xsl", "xsi", "xsd", "KOVAService"})
        if (prefix == QLatin1String(declared))
            return true;
    return false;
}

// One message element, indented as libxml2's formatted output would: two blanks a level,
// one element a line, "<name/>" for a message without fields.
void writeMessage(QString& out, const QString& elementName, const KOVAServiceMessage& message)
{
    const QString prefix = message.nsPrefix();
    // Prefix "xsd" with element "Item" gives "xsd:Item"; an undeclared prefix would make the XML
    // malformed for namespace-aware parsers, so it is dropped.
    const QString name = isDeclaredPrefix(prefix) ? prefix + QLatin1Char(':') + elementName : elementName;
    SOAPSupport::Fields fields;
    message.addFields(fields);
    out += QLatin1String("    <");
    out += name;
    if (fields.isEmpty()) {
        out += QLatin1String("/>\n");
        return;
    }
    out += QLatin1String(">\n");
    // Fields go under the KOVAService prefix whatever prefix the message has.
    for (const auto& [field, text] : fields) {
        out += QLatin1String("      <KOVAService:");
        out += QLatin1String(field);
        out += QLatin1Char('>');
        SOAPSupport::appendFieldText(out, text);
        out += QLatin1String("</KOVAService:");
        out += QLatin1String(field);
        out += QLatin1String(">\n");
    }
    out += QLatin1String("    </");
    out += name;
    out += QLatin1String(">\n");
}

void writeSection(QString& out, QLatin1String section, const KOVAServiceBinding_envelope::Elements& elements)
{
    // An empty list writes no tags at all. The message pointers of a filled list are dereferenced
    // below and must not be null.
    if (elements.isEmpty())
        return;
    out += QLatin1String("  <soap:") + section + QLatin1String(">\n");
    for (const auto& e : elements)
        writeMessage(out, e.first, *e.second);
    out += QLatin1String("  </soap:") + section + QLatin1String(">\n");
}

} // namespace

QString KOVAServiceBinding_envelope::serializedFormUsingHeaderElements(const Elements& headerElements,
                                                                    const Elements& bodyElements) const
{
    // Written directly: the same bytes as a libxml2 tree dumped formatted, without the tree.
    QString out;
    out.reserve(1024);
    out += QLatin1String("<?xml version=\"1.0\"?>\n"
                         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                         "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:KOVAService=\"");
    out += QLatin1String(KOVAService::NamespaceURI);
    out += QLatin1String("\" xsl:version=\"1.0\"");
    // This is the form a call without a message takes: a single self-closed Envelope element.
    if (headerElements.isEmpty() && bodyElements.isEmpty()) {
        out += QLatin1String("/>\n");
        return out;
    }
    out += QLatin1String(">\n");
    // SOAP requires Header to come before Body.
    writeSection(out, QLatin1String("Header"), headerElements);
    writeSection(out, QLatin1String("Body"), bodyElements);
    out += QLatin1String("</soap:Envelope>\n");
    return out;
}
