/*
 * Turns reply documents into plain Qt maps and gives command tests a processor over freshly opened
 * state. A test builds a request with standard() or doc(), hands it to the fixture's send(), and
 * reads the ParsedReply that parseReply() makes from the returned text. SetUp() has to run first,
 * because it creates both the state and the processor. All commands of one test share that pair,
 * so their order matters.
 */
#pragma once
// Command tests talk to the processor with literal documents and read replies with Qt's own
// stream reader, so that the simulator's XML code is not checked against itself.
#include "CommandProcessor.h"
#include "PosState.h"
#include <QDir>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace command_test {

struct ParsedReply {
    bool wellFormed = false;
    QString rootName;
    QMap<QString, QString> rootAttrs;
    QString msg;
    QMap<QString, QString> values;                       // direct children with text
    QMap<QString, QList<QMap<QString, QString>>> lists;  // direct children holding entries
    QString text;

    QString result() const { return rootAttrs.value(QStringLiteral("Result")); }
    // Exact text comparison: "01", "0" or a missing "Result" (a null string from value()) is not
    // ok.
    bool ok() const { return result() == QLatin1String("1"); }
    // An unknown name gives an empty list, the same as a list without entries; look in lists
    // itself to tell them apart.
    const QList<QMap<QString, QString>> list(const char* name) const { return lists.value(QString::fromLatin1(name)); }
    QString value(const char* name) const { return values.value(QString::fromLatin1(name)); }
};

inline ParsedReply parseReply(const QString& text)
{
    ParsedReply r;
    r.text = text;
    QXmlStreamReader x(text);
    int depth = 0;
    QString child, entryList;
    // atEnd() also turns true on a parse error, so a broken document ends the loop and keeps what
    // was read before it.
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            QMap<QString, QString> attrs;
            for (const auto& a : x.attributes())
                attrs.insert(a.name().toString(), a.value().toString());
            if (depth == 1) {
                r.rootName = x.name().toString();
                r.rootAttrs = attrs;
            } else if (depth == 2) {
                child = x.name().toString();
                // A repeated child continues the earlier text: "<Msg>a</Msg><Msg>b</Msg>" gives
                // values["Msg"] "ab", while msg keeps the first, "a".
                if (!r.lists.contains(child) && !r.values.contains(child))
                    r.values.insert(child, QString());
            } else if (depth == 3) {
                // The first nested element turns the child from text into a list. Entries keep
                // their attributes but not their element name, and anything nested deeper is just
                // counted in depth.
                r.values.remove(child);
                r.lists[child].append(attrs);
            }
        } else if (t == QXmlStreamReader::Characters && depth == 2) {
            r.values[child] += x.text().toString();
        } else if (t == QXmlStreamReader::EndElement) {
            if (depth == 2 && child == QLatin1String("Msg") && r.msg.isEmpty())
                r.msg = r.values.value(child);
            if (depth == 2 && !r.values.contains(child) && !r.lists.contains(child))
                r.lists.insert(child, {});
            --depth;
        }
    }
    r.wellFormed = !x.hasError();
    // An empty list element ("<ItemList/>") is a list with no entries.
    for (auto it = r.values.begin(); it != r.values.end();) {
        if (it.key().endsWith(QLatin1String("List")) && it.value().isEmpty()) {
            r.lists.insert(it.key(), {});
            // erase() returns the next iterator, so this branch must not advance again.
            it = r.values.erase(it);
        } else {
            ++it;
        }
    }
    return r;
}

inline const char* kDevId = "00000000-0000-0000-0000-000000000007";

// The terminal's form: declaration, line feed, compact root.
inline QString doc(const QString& root) { return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n") + root; }

// A standard-set document of the fixture device "07".
inline QString standard(const char* cmd, const QString& children, const char* devId = kDevId, const char* devCode = "07")
{
    // The three-argument arg() replaces in one pass, so a "%1" inside a value stays as it is.
    // Nothing is escaped: values and children must already be valid XML.
    const QString attrs = QStringLiteral("DevID=\"%1\" DevCode=\"%2\" CMD=\"%3\"")
                              .arg(QString::fromLatin1(devId), QString::fromLatin1(devCode), QString::fromLatin1(cmd));
    if (children.isEmpty())
        return doc(QStringLiteral("<Request %1/>").arg(attrs));
    return doc(QStringLiteral("<Request %1>%2</Request>").arg(attrs, children));
}

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes gtest skip the test body, so tests may use state and
        // processor unchecked.
        ASSERT_TRUE(dataDir.isValid());
        state = possim::PosState::open(QString(), dataDir.path()); // no served file: the built-in restaurant
        ASSERT_TRUE(state);
        // A fixed time, 2024-03-01 18:30:00, lets tests compare time stamps literally.
        state->setNow(QDateTime(QDate(2024, 3, 1), QTime(18, 30, 0)));
        processor = std::make_unique<possim::CommandProcessor>(*state);
    }
    ParsedReply send(const QString& document)
    {
        const ParsedReply r = parseReply(processor->process(document));
        EXPECT_TRUE(r.wellFormed) << r.text.toStdString();
        return r;
    }
    ParsedReply cmd(const char* code, const QString& children) { return send(standard(code, children)); }
    // Lines of a table's bill in the summary form, keyed by dish code.
    QMap<QString, QMap<QString, QString>> bill(const char* table, ParsedReply* whole = nullptr)
    {
        // Two lines with the same dish code collapse into the later one; pass whole to see them
        // all in order.
        const ParsedReply r = cmd("CXZD", QStringLiteral("<PointCode>%1</PointCode><BillType>0</BillType>").arg(QLatin1String(table)));
        QMap<QString, QMap<QString, QString>> lines;
        for (const auto& l : r.list("ItemList"))
            lines.insert(l.value(QStringLiteral("Code")), l);
        if (whole)
            *whole = r;
        return lines;
    }

    // Members are destroyed in reverse order: the processor goes before the state it was built on,
    // and the state before its directory is deleted.
    QTemporaryDir dataDir;
    std::unique_ptr<possim::PosState> state;
    std::unique_ptr<possim::CommandProcessor> processor;
};

} // namespace command_test
