#pragma once
#include "link/commands/IBusiness.h"
#include "platform/XmlElement.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class KOVASystem;

// The base of every command class: the outcome of the last reply read, the document
// writer shared by all commands and the reply reader that screens use on XML().
class Business_Base : public IBusiness {
public:
    Business_Base();
    ~Business_Base() override;
    Business_Base(const Business_Base&) = delete;
    Business_Base& operator=(const Business_Base&) = delete;

    // The base builds no document; every command class overrides this.
    QString RequestXML() override;
    // Result 1 is success; Msg is the root's first direct "Msg" child; XML the whole text.
    void ResponseXML(const QString& xml) override;

    // The command code carried in "CMD" ("" on the base).
    virtual QString CMD() const { return QString(""); }

    QString Msg() const { return m_Msg; }
    void setMsg(const QString& msg) { m_Msg = msg; }
    QString XML() const { return m_XML; }
    void setXML(const QString& xml) { m_XML = xml; }
    bool isSucess() const { return m_isSucess; }
    void setIsSucess(bool value) { m_isSucess = value; }

    // The system object in force when the command was made (not owned; may be null).
    KOVASystem* kvSystem() const { return m_kvSystem; }

    // The identity the documents carry: the system object's device identifier and its
    // terminal code setting, read when asked ("" without a system object).
    QString DevID() const;
    QString DevCode() const;

    // --- Document writing, shared by every command (and by the order document) ---

    // Root "Request" with "DevID", "DevCode" and "CMD".
    kova::XmlElement standardRoot(const QString& cmd) const;
    // Root "Request" with "DevCode" and "CMD" only.
    kova::XmlElement terminalRoot(const QString& cmd) const;
    // A child holding a text value; the empty text is written "(null)".
    static kova::XmlElement& addValue(kova::XmlElement& parent, const QString& name, const QString& value);
    // A child given no value: written in the "/>" form.
    static kova::XmlElement& addNoValue(kova::XmlElement& parent, const QString& name);
    // The declaration, one line feed, then the compact root with no final line feed.
    static QString documentText(const kova::XmlElement& root);
    static const char* const Declaration;
    // The standard document of one table and a list of codes: "PointCode", then the list
    // element holding one element with a "Code" attribute per code (call-up and hurry-up).
    QString pointCodesDocument(const QString& tableCode, const QString& listName, const QString& itemName,
                               const QStringList& codes) const;
    // The standard document of one table and a destination table: "PointCode", "DestPointCode".
    QString pointToPointDocument(const QString& tableCode, const QString& destTableCode) const;

    // --- Reply reading, the same rules for the outcome and for screens' own values ---

    // The reply's root element, or none when the text is not XML.
    static std::optional<kova::XmlElement> readReply(const QString& xml);
    // The value of the root's first direct child of that name ("" when missing).
    static QString replyChild(const QString& xml, const QString& name);
    // A root attribute ("" when missing).
    static QString replyAttribute(const QString& xml, const QString& name);
    // The children (of any name, in document order) of the root's first direct child
    // of that name, each as its attributes.
    static QList<QMap<QString, QString>> replyList(const QString& xml, const QString& listName);

private:
    KOVASystem* m_kvSystem = nullptr;
    bool m_isSucess = false;
    QString m_Msg;
    QString m_XML;
};
