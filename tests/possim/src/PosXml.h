#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace possim {

// One element of a command document: attributes, text (null when the element has no text at
// all, the "/>" form), and child elements.
struct XmlElement {
    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;
    bool hasText = false;
    QList<XmlElement> children;

    QString attribute(const QString& attr, bool* present = nullptr) const;
    const XmlElement* child(const QString& childName) const;
};

// Parses a document text without network access, DTDs or entity expansion.
// Returns false (and a reason) for text that is not well-formed or carries a DTD.
bool parseXml(const QString& text, XmlElement* root, QString* error);

// Reply writing.
QString xmlEscape(const QString& text);

class ReplyBuilder {
public:
    void attribute(const QString& name, const QString& value);
    void element(const QString& name, const QString& text);
    // A list element whose entries carry attributes, each written in the "/>" form.
    void list(const QString& name, const QString& entryName, const QList<QList<QPair<QString, QString>>>& entries);
    QString document(bool ok, const QString& msg) const;

private:
    QString m_attrs;
    QString m_body;
};

} // namespace possim
