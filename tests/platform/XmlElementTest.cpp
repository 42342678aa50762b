/*
 * Tests the parsing, access and writing of XmlElement trees, partly by parsing what toString
 * produced. Well-formed input goes through a helper that reports the parser's error, while the
 * refusal tests call parse directly and expect an empty optional. The document-type test adds a
 * local file and a listening server as targets for entities, so that a fetch would be noticed.
 */
#include "platform/XmlElement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <gtest/gtest.h>

using kova::XmlElement;

namespace {

XmlElement parsed(const QString& text)
{
    QString error;
    std::optional<XmlElement> e = XmlElement::parse(text, &error);
    EXPECT_TRUE(e.has_value()) << error.toStdString() << " in " << text.toStdString();
    // After a failure an empty element stands in, so the test reports the input and goes on
    // without dereferencing an empty optional.
    return e ? *e : XmlElement();
}

} // namespace

TEST(XmlElement, ParsesNamesAttributesInOrderChildrenAndDirectText)
{
    // The attributes are deliberately out of alphabetical order, so a parser that sorted them
    // would fail the position checks.
    const XmlElement root = parsed(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Response Result=\"1\" Z=\"last&amp;&quot;\" A=\"&#x5C11;\">  head<!-- note -->"
        "<Msg>关台 成功</Msg>mid<ItemList><Item Code=\"01\"/><Other Code=\"02\"/></ItemList>"
        "<![CDATA[<raw>]]>tail &lt;&gt;&apos;  </Response>"));
    EXPECT_EQ(root.name(), "Response");
    ASSERT_EQ(root.attributes().size(), 3);
    EXPECT_EQ(root.attributes().at(0), XmlElement::Attribute("Result", "1"));
    EXPECT_EQ(root.attributes().at(1), XmlElement::Attribute("Z", "last&\""));
    EXPECT_EQ(root.attribute("A"), "少");
    EXPECT_EQ(root.attribute("missing", "none"), "none");
    // Character data directly inside, joined across children, untrimmed.
    EXPECT_EQ(root.text(), "  headmid<raw>tail <>'  ");
    EXPECT_EQ(root.childText("Msg"), "关台 成功");
    // A missing child reads as an empty string, the same as a child without text.
    EXPECT_EQ(root.childText("Nope"), "");
    const XmlElement* list = root.firstChild("ItemList");
    // Stops the test here if the child is missing, before the pointer is used.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->children().size(), 2);
    EXPECT_EQ(list->children().at(1).name(), "Other");
    EXPECT_EQ(list->children().at(1).attribute("Code"), "02");
    EXPECT_EQ(list->childrenNamed("Item").size(), 1);
}

TEST(XmlElement, KeepsPrefixesAndGivesLocalNames)
{
    const XmlElement env = parsed(QStringLiteral(
        "<S:Envelope xmlns:S=\"urn:s\" xmlns:k=\"urn:k\"><S:Body><k:Reply k:x=\"1\">t</k:Reply></S:Body></S:Envelope>"));
    EXPECT_EQ(env.name(), "S:Envelope");
    EXPECT_EQ(env.localName(), "Envelope");
    EXPECT_TRUE(env.attributes().isEmpty()); // namespace declarations are not attributes
    const XmlElement& reply = env.children().at(0).children().at(0);
    EXPECT_EQ(reply.localName(), "Reply");
    // The look-up takes the attribute name with its prefix, while localName drops the prefix of an
    // element.
    EXPECT_EQ(reply.attribute("k:x"), "1");
}

TEST(XmlElement, SerialisesCompactlyWithEscapingAndTheEmptyForm)
{
    XmlElement root("Request");
    root.setAttribute("B", "x\"<&>'");
    root.setAttribute("A", "");
    root.setAttribute("B", "2"); // replaced in place
    root.appendTextChild("T", "a&b<c>'d\"");
    root.appendChild("Empty");
    XmlElement& list = root.appendChild("List");
    // appendChild returns the new child, so it can be filled in place.
    list.appendChild("Item").setAttribute("Code", "少");
    // B keeps its first position after being replaced, the empty A is still written, and an
    // element without content takes the short form. Quotes and apostrophes are escaped in text as
    // well.
    EXPECT_EQ(root.toString(),
              "<Request B=\"2\" A=\"\"><T>a&amp;b&lt;c&gt;&apos;d&quot;</T><Empty/><List><Item Code=\"少\"/></List></Request>");

    root.setAttribute("Q", "say \"hi\" & <go>");
    const XmlElement back = parsed(root.toString());
    EXPECT_EQ(back.attribute("Q"), "say \"hi\" & <go>");
    EXPECT_EQ(back.childText("T"), "a&b<c>'d\"");
    // Writing the parsed tree again must give the same string, so neither order nor escaping is
    // lost on the way.
    EXPECT_EQ(back.toString(), root.toString());
    root.removeAttribute("Q");
    EXPECT_FALSE(root.hasAttribute("Q"));
}

TEST(XmlElement, DecodesTextAsUtf8AndBytesByTheirDeclaration)
{
    // A decoded text is read as UTF-8 whatever its declaration names.
    EXPECT_EQ(parsed(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>少辣</a>")).text(), "少辣");
    // The single byte e9 is é in ISO-8859-1 but broken UTF-8 in this place, so the test passes
    // only if the declaration is followed.
    const QByteArray latin1 = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xe9</a>");
    std::optional<XmlElement> e = XmlElement::parse(latin1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text(), QString::fromUtf8("café"));
    // Without a declaration the bytes are read as UTF-8.
    e = XmlElement::parse(QByteArray("<a>少</a>"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text(), "少");
}

TEST(XmlElement, ReportsMalformedInputWithoutATree)
{
    // Besides broken tags, the list covers blank text, two roots, a declaration without a root, an
    // undefined entity and a control character that XML 1.0 forbids.
    const QStringList bad = {
        "", "   ", "plain text, not XML", "<a>", "<a></b>", "<a/><b/>", "<a x=1/>", "<a>&undefined;</a>",
        "<?xml version=\"1.0\"?>", "<Response Result=\"1\"><Msg>broken off", QString("<a>\x01</a>"),
    };
    for (const QString& text : bad) {
        QString error;
        EXPECT_FALSE(XmlElement::parse(text, &error)) << text.toStdString();
        EXPECT_FALSE(error.isEmpty()) << text.toStdString();
    }
    EXPECT_FALSE(XmlElement::parse(QByteArray("\xff\xfe\x00<")));
}

TEST(XmlElement, RefusesDocumentTypesSoEntitiesNeverExpandOrLoad)
{
    QTemporaryDir dir;
    const QString secretPath = dir.filePath("secret.txt");
    {
        QFile f(secretPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("TOPSECRET");
    }
    QTcpServer listener; // an external DTD or entity on loopback must never be fetched
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(listener.serverPort());

    QString laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    laughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
    // Each level refers ten times to the one below: lol1 stands for 10 copies, lol2 for 100, and
    // lol9 for 10^9 copies of "lol", about 3 GB of text if it were expanded.
    for (int i = 2; i <= 9; ++i)
        laughs += QStringLiteral("<!ENTITY lol%1 \"&lol%2;&lol%2;&lol%2;&lol%2;&lol%2;&lol%2;&lol%2;&lol%2;&lol%2;&lol%2;\">")
                      .arg(i)
                      .arg(i - 1);
    laughs += "]><lolz>&lol9;</lolz>";

    // The last entry declares nothing and has a harmless body. It must fail too, because the rule
    // is to refuse the document type itself, not particular entities.
    const QStringList hostile = {
        laughs,
        QStringLiteral("<!DOCTYPE a [<!ENTITY x SYSTEM \"file://%1\">]><a>&x;</a>").arg(secretPath),
        QStringLiteral("<!DOCTYPE a [<!ENTITY x SYSTEM \"%1\">]><a>&x;</a>").arg(url),
        QStringLiteral("<!DOCTYPE a SYSTEM \"%1\"><a>&x;</a>").arg(url),
        QStringLiteral("<!DOCTYPE a [<!ENTITY % p SYSTEM \"%1\"> %p;]><a/>").arg(url),
        QStringLiteral("<!DOCTYPE a [<!ATTLIST a v CDATA \"injected\">]><a/>"),
        QStringLiteral("<!DOCTYPE a><a>fine</a>"),
    };
    QElapsedTimer took;
    took.start();
    for (const QString& text : hostile) {
        QString error;
        std::optional<XmlElement> e = XmlElement::parse(text, &error);
        EXPECT_FALSE(e) << text.left(80).toStdString();
        EXPECT_FALSE(error.isEmpty());
        // The overload for bytes has to refuse the same input.
        EXPECT_FALSE(XmlElement::parse(text.toUtf8()));
    }
    // The limit covers all the documents through both overloads; expanding the nested entities
    // would be expected to exceed it.
    EXPECT_LT(took.elapsed(), 2000);
    // A wait of 0 only looks for a connection that has already arrived.
    EXPECT_FALSE(listener.waitForNewConnection(0));
    EXPECT_FALSE(listener.hasPendingConnections());
}
