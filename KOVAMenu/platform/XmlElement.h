#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace kova {

// A small XML element tree: name, attributes in order, child elements in order and the
// element's own character data. Parsed with libxml2 from memory only: no network, no DTD
// loading, no entity substitution; a document that carries a DOCTYPE is refused, so
// neither external entities nor entity bombs can reach the tree.
class XmlElement {
public:
    using Attribute = QPair<QString, QString>;

    XmlElement() = default;
    explicit XmlElement(const QString& name) : m_name(name) {}

    // Parses text (always read as UTF-8, whatever the declaration says).
    static std::optional<XmlElement> parse(const QString& text, QString* error = nullptr);
    // Parses bytes; the encoding comes from the declaration (UTF-8 when none).
    static std::optional<XmlElement> parse(const QByteArray& bytes, QString* error = nullptr);

    // The name as written (with its prefix, if any), and the part after the prefix.
    QString name() const { return m_name; }
    QString localName() const;
    void setName(const QString& name) { m_name = name; }

    // Attributes keep the order in which they were set or read.
    const QList<Attribute>& attributes() const { return m_attributes; }
    bool hasAttribute(const QString& name) const;
    QString attribute(const QString& name, const QString& fallback = QString()) const;
    // Replaces the value in place when the attribute exists, else appends it.
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(const QString& name);

    const QList<XmlElement>& children() const { return m_children; }
    QList<XmlElement>& children() { return m_children; }
    // The first direct child of that name, or nullptr.
    const XmlElement* firstChild(const QString& name) const;
    XmlElement* firstChild(const QString& name);
    // Direct children of that name, in document order.
    QList<const XmlElement*> childrenNamed(const QString& name) const;
    // The value of the first direct child of that name ("" when missing).
    QString childText(const QString& name) const;
    // Appends and returns the new child (valid until the next append to this element).
    XmlElement& appendChild(const XmlElement& child);
    XmlElement& appendChild(const QString& name);
    XmlElement& appendTextChild(const QString& name, const QString& text);

    // All character data directly inside this element, joined, untrimmed.
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    // Compact form: no indentation, no line breaks, no declaration. An element with
    // neither children nor text is written "<name/>"; text and attribute values are
    // escaped with the five predefined entities ("&" first). An element holding both
    // text and children writes its text first.
    QString toString() const;
    void write(QString& out) const;

    static QString escape(const QString& text);

private:
    QString m_name;
    QList<Attribute> m_attributes;
    QList<XmlElement> m_children;
    QString m_text;
};

} // namespace kova
