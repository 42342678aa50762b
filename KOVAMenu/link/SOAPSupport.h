#pragma once
#include <QString>
#include <libxml/tree.h>
#include <optional>

// Field escaping and reading for the SOAP binding, and the namespace registry.
namespace SOAPSupport {

// Adds <KOVAService:name>text</KOVAService:name> under parent. On the wire the text's quote,
// apostrophe, "<" and ">" travel as the entity texts ("&amp;quot;" ...), ampersands as "&amp;".
void addField(xmlNodePtr parent, const char* name, const QString& text);
QString numberText(double value);
QString booleanText(bool value);

// The local name of a node, and its text: text and CDATA children joined.
QString localName(xmlNodePtr node);
QString nodeText(xmlNodePtr node);
bool hasXsiType(xmlNodePtr node);

// Field readers: absent for an xsi:type field or an element without content.
std::optional<QString> readText(xmlNodePtr field);
// The double at the head of the text, 0 when it begins with no number.
std::optional<double> readNumber(xmlNodePtr field);
// Only exactly "true" or "false".
std::optional<bool> readBoolean(xmlNodePtr field);
double leadingDouble(const QString& text);

// Prefix -> namespace URI.
void registerNamespace(const QString& prefix, const QString& uri);
QString namespaceForPrefix(const QString& prefix);

// libxml2's global set-up, once per process (never cleaned up before exit).
void ensureParserInitialised();

} // namespace SOAPSupport
