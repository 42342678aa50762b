#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <libxml/tree.h>
#include <optional>

// Field escaping and reading for the SOAP binding, and the namespace registry.
namespace SOAPSupport {

// A message's fields in order: name and text, each written <KOVAService:name>text</KOVAService:name>.
using Fields = QList<QPair<const char*, QString>>;
// Appends a field's text in its wire form: quote, apostrophe, "<" and ">" travel as the entity
// texts ("&amp;quot;" ...), ampersands as "&amp;", a carriage return and every character
// beyond ASCII as character references ("&#xD;", "&#x5C11;"). Characters XML cannot carry
// (other control characters, U+FFFE, U+FFFF) are left out, and that is logged.
void appendFieldText(QString& out, const QString& text);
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
