/*
 * Writes request documents and reads replies for the command classes. A command's RequestXML
 * starts from a root carrying the device identity, adds children through addValue and addNoValue,
 * and ends in documentText. When the reply arrives, ResponseXML stores its outcome in the object;
 * the static reply helpers keep no state and parse the text they are given on each call.
 */
#include "link/commands/Business_Base.h"
#include "system/KOVASystem.h"

#include "system/NumberText.h"

// The line feed is part of the constant, so documentText adds none.
const char* const Business_Base::Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

Business_Base::Business_Base() : m_Msg(""), m_XML("")
{
    // The pointer is fetched once and may be null, which DevID and DevCode check before use.
    m_kvSystem = KOVASystem::shared();
}

Business_Base::~Business_Base() = default;

QString Business_Base::RequestXML() { return QString(); }

// All three results are overwritten on each call, so nothing of an earlier reply lingers.
// Result="1" gives success; a missing attribute or text that does not parse gives failure, and the
// raw text is kept even then.
void Business_Base::ResponseXML(const QString& xml)
{
    const std::optional<kova::XmlElement> root = readReply(xml);
    m_isSucess = root && root->hasAttribute(QStringLiteral("Result"))
                 && kova::leadingInt(root->attribute(QStringLiteral("Result"))) == 1;
    m_Msg = root ? root->childText(QStringLiteral("Msg")) : QString("");
    m_XML = xml.isNull() ? QString("") : xml;
}

QString Business_Base::DevID() const { return m_kvSystem ? m_kvSystem->DevID() : QString(""); }

QString Business_Base::DevCode() const { return m_kvSystem ? m_kvSystem->r_DevCode() : QString(""); }

// The identity is read while the document is built, so a terminal code changed after the command
// was made still appears here.
kova::XmlElement Business_Base::standardRoot(const QString& cmd) const
{
    kova::XmlElement root(QStringLiteral("Request"));
    root.setAttribute(QStringLiteral("DevID"), DevID());
    root.setAttribute(QStringLiteral("DevCode"), DevCode());
    root.setAttribute(QStringLiteral("CMD"), cmd);
    return root;
}

kova::XmlElement Business_Base::terminalRoot(const QString& cmd) const
{
    kova::XmlElement root(QStringLiteral("Request"));
    root.setAttribute(QStringLiteral("DevCode"), DevCode());
    root.setAttribute(QStringLiteral("CMD"), cmd);
    return root;
}

kova::XmlElement& Business_Base::addValue(kova::XmlElement& parent, const QString& name, const QString& value)
{
    // Null and empty texts both become "(null)"; "0" is not empty and is written as it is.
    return parent.appendTextChild(name, value.isEmpty() ? QStringLiteral("(null)") : value);
}

// Also used for containers: the returned reference is the child inside the parent, so what is
// added to it ends up in the document.
kova::XmlElement& Business_Base::addNoValue(kova::XmlElement& parent, const QString& name)
{
    return parent.appendChild(name);
}

QString Business_Base::documentText(const kova::XmlElement& root)
{
    QString out = QString::fromLatin1(Declaration);
    root.write(out);
    return out;
}

// Codes "11" and "12" give two item elements in that order; an empty list still writes the list
// element, with nothing in it.
QString Business_Base::pointCodesDocument(const QString& tableCode, const QString& listName, const QString& itemName,
                                          const QStringList& codes) const
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), tableCode);
    kova::XmlElement& list = addNoValue(root, listName);
    for (const QString& code : codes)
        addNoValue(list, itemName).setAttribute(QStringLiteral("Code"), code);
    return documentText(root);
}

QString Business_Base::pointToPointDocument(const QString& tableCode, const QString& destTableCode) const
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("PointCode"), tableCode);
    addValue(root, QStringLiteral("DestPointCode"), destTableCode);
    return documentText(root);
}

std::optional<kova::XmlElement> Business_Base::readReply(const QString& xml)
{
    return kova::XmlElement::parse(xml);
}

QString Business_Base::replyChild(const QString& xml, const QString& name)
{
    const std::optional<kova::XmlElement> root = readReply(xml);
    return root ? root->childText(name) : QString("");
}

QString Business_Base::replyAttribute(const QString& xml, const QString& name)
{
    const std::optional<kova::XmlElement> root = readReply(xml);
    return root ? root->attribute(name, QString("")) : QString("");
}

// No rows can mean unreadable text, a missing list or an empty one. Text and nested elements of an
// item are dropped.
QList<QMap<QString, QString>> Business_Base::replyList(const QString& xml, const QString& listName)
{
    QList<QMap<QString, QString>> rows;
    const std::optional<kova::XmlElement> root = readReply(xml);
    if (!root)
        return rows;
    const kova::XmlElement* list = root->firstChild(listName);
    if (!list)
        return rows;
    // An item without attributes still adds an empty row, so rows and items match in number. QMap
    // sorts by name, so attribute order is lost.
    for (const kova::XmlElement& item : list->children()) {
        QMap<QString, QString> row;
        for (const kova::XmlElement::Attribute& a : item.attributes())
            row.insert(a.first, a.second);
        rows.append(row);
    }
    return rows;
}
