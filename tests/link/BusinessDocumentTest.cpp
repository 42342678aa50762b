/*
 * Checks the XML text that the command classes build and the way they read a reply. A command
 * object turns its constructor arguments plus the terminal's identity into a document through
 * RequestXML, and takes the server's answer through ResponseXML, after which isSucess, Msg and XML
 * describe the latest reply. The static readers of Business_Base work on the raw reply text
 * instead and need no command object. No network is involved: the identity comes from a
 * FixedTerminal kept alive for the test, and replies are plain strings.
 */
#include "support/BusinessTestSupport.h"
#include "link/commands/Business_Base.h"
#include "link/commands/Business_Bill.h"
#include "link/commands/Business_CloseTable.h"
#include "link/commands/Business_FullRemark.h"
#include "link/commands/Business_Login.h"
#include "link/commands/Business_OpenTable.h"
#include "platform/XmlElement.h"
#include "system/NumberText.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

using kova::XmlElement;
using kova::test::FixedTerminal;
using kova::test::kDevID;
using kova::test::sortedAttributes;

namespace {

const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");

} // namespace

TEST(BusinessDocument, CloseTableIsTheWorkedExampleByteForByte)
{
    FixedTerminal terminal;
    Business_CloseTable ct(QStringLiteral("A01"));
    const QString doc = ct.RequestXML();
    const QString expected = kDecl
        + QStringLiteral("<Request DevID=\"6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F\" DevCode=\"07\" CMD=\"CT\">"
                         "<PointCode>A01</PointCode></Request>");
    EXPECT_EQ(doc, expected);
    // 40 characters of declaration and line feed plus 112 of request make 152. The text is pure
    // ASCII here, so the UTF-8 byte count equals the character count.
    EXPECT_EQ(doc.toUtf8().size(), 152);
    EXPECT_EQ(kDecl.size(), 40); // 39 characters and the line feed
    EXPECT_FALSE(doc.endsWith('\n'));
    // Built anew on each call, from the terminal code in force at that moment.
    terminal.sys()->w_DevCode(QStringLiteral("08"));
    // Replacing works in place, so it is done on a copy of the constant text. The quotes in the
    // pattern tie the match to the whole attribute value.
    EXPECT_EQ(sortedAttributes(ct.RequestXML()), sortedAttributes(QString(expected).replace("\"07\"", "\"08\"")));
}

TEST(BusinessDocument, EscapesTextAndAttributesAndKeepsChineseAsIs)
{
    // The terminal code itself holds a quote, a less-than sign and an ampersand, so attribute
    // escaping is exercised together with text escaping.
    FixedTerminal terminal(QStringLiteral("0\"7<&"));
    const QString doc = Business_FullRemark(QStringLiteral("A01"), QStringLiteral("a&b<c>'d\" 少辣")).RequestXML();
    // All five XML special characters are escaped in text, quotes and apostrophe included, while
    // the Chinese characters are written directly and not as numeric references.
    EXPECT_TRUE(doc.contains(QStringLiteral("<RemarkContent>a&amp;b&lt;c&gt;&apos;d&quot; 少辣</RemarkContent>")))
        << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("DevCode=\"0&quot;7&lt;&amp;\""))) << doc.toStdString();
    // Still well formed: the values come back unchanged.
    const std::optional<XmlElement> back = XmlElement::parse(doc);
    // Stops the test on a parse failure, because the lines below dereference the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->attribute("DevCode"), "0\"7<&");
    EXPECT_EQ(back->childText("RemarkContent"), "a&b<c>'d\" 少辣");
}

TEST(BusinessDocument, EmptyTextIsNullTextAndMissingValueIsTheEmptyForm)
{
    FixedTerminal terminal;
    // QString() and "" are both the empty text: a table field left empty.
    EXPECT_TRUE(Business_CloseTable(QString()).RequestXML().endsWith("<PointCode>(null)</PointCode></Request>"));
    EXPECT_TRUE(Business_CloseTable(QString("")).RequestXML().endsWith("<PointCode>(null)</PointCode></Request>"));
    // A bill type of 2 yields an empty element, not the literal (null) that stands for empty text,
    // so the two cases stay distinct in the document.
    EXPECT_TRUE(Business_Bill(QStringLiteral("A01"), 2).RequestXML().endsWith(
        "<PointCode>A01</PointCode><BillType/></Request>"));
    // One null and one empty string are passed in neighbouring arguments; both must come out as
    // (null).
    const QString kt = Business_OpenTable("A01", "w1", QString(), "", "4").RequestXML();
    EXPECT_TRUE(kt.contains("<SellEmpCode>(null)</SellEmpCode><CustomerID>(null)</CustomerID>")) << kt.toStdString();
}

TEST(BusinessDocument, LoginCarriesItsOwnAttributesWithAnEmptyDevCode)
{
    FixedTerminal terminal;
    // The application version is global to the process, so it is saved here and put back as soon
    // as the document is built, before any check, to keep other tests unaffected.
    const QString previous = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
    const QString doc = Business_Login(QStringLiteral("1001"), QStringLiteral("p&w")).RequestXML();
    QCoreApplication::setApplicationVersion(previous);
    // DevCode is expected empty even though a terminal with a code exists, unlike in the other
    // commands.
    EXPECT_EQ(sortedAttributes(doc),
              sortedAttributes(kDecl + "<Request DevID=\"" + kDevID
                               + "\" DevCode=\"\" DevVersion=\"2.4.1\" DevNote=\"iPad平板点餐系统2.0\" CMD=\"DL\">"
                                 "<UserCode>1001</UserCode><PWD>p&amp;w</PWD></Request>"));
}

TEST(BusinessDocument, WithoutASystemObjectTheIdentityIsEmptyButPresent)
{
    // No FixedTerminal is created here. The attributes must still be written, with empty values,
    // rather than left out.
    kova::test::TempHome home;
    const QString doc = Business_CloseTable(QStringLiteral("A01")).RequestXML();
    EXPECT_EQ(sortedAttributes(doc),
              sortedAttributes(kDecl + "<Request DevID=\"\" DevCode=\"\" CMD=\"CT\"><PointCode>A01</PointCode></Request>"));
}

TEST(BusinessDocument, BaseBuildsNoDocument)
{
    Business_Base base;
    EXPECT_TRUE(base.RequestXML().isEmpty());
    EXPECT_FALSE(base.isSucess());
    EXPECT_EQ(base.Msg(), "");
    EXPECT_EQ(base.XML(), "");
}

TEST(BusinessReply, ReadsResultMsgAndKeepsTheWholeText)
{
    struct Case {
        const char* reply;
        bool success;
        const char* msg;
    };
    // Success means that the leading integer of Result equals 1: "01", "1.5", "  1" and "1abc" all
    // pass, while "true", "2", "-1" and a missing attribute fail. Text that does not parse as a
    // whole gives failure and an empty message, even when Result="1" stands before the break.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response Result=\"1\"><Msg>关台成功</Msg></Response>", true, "关台成功"},
        {"<R Result=\"1\"/>", true, ""},
        {"<R Result=\"01\"><Msg/></R>", true, ""},
        {"<R Result=\"1.5\"><Msg>x</Msg></R>", true, "x"},
        {"<R Result=\"  1\"><Msg>  spaced  </Msg></R>", true, "  spaced  "},
        {"<R Result=\"1abc\"/>", true, ""},
        {"<R Result=\"true\"><Msg>no</Msg></R>", false, "no"},
        {"<R Result=\"2\"><Msg>busy</Msg></R>", false, "busy"},
        {"<R Result=\"0\"><Msg>失败</Msg></R>", false, "失败"},
        {"<R Result=\"\"><Msg>e</Msg></R>", false, "e"},
        {"<R Result=\"-1\"/>", false, ""},
        {"<R><Msg>no result</Msg></R>", false, "no result"},
        // Only the root's own first "Msg" counts.
        {"<R Result=\"1\"><Inner><Msg>deep</Msg></Inner></R>", true, ""},
        {"<R Result=\"1\"><Msg>first</Msg><Msg>second</Msg></R>", true, "first"},
        {"<R Result=\"1\"><Msg>a<b>inner</b>c</Msg></R>", true, "ac"},
        {"<R Result=\"1\"><Msg>&lt;&amp;<![CDATA[&x]]></Msg></R>", true, "<&&x"},
        // A declaration naming another encoding: the text is read as UTF-8 all the same.
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><R Result=\"1\"><Msg>成功</Msg></R>", true, "成功"},
        {"plain text, not XML", false, ""},
        {"", false, ""},
        {"<R Result=\"1\"><Msg>broken off", false, ""},
        {"<!DOCTYPE R [<!ENTITY m \"injected\">]><R Result=\"1\"><Msg>&m;</Msg></R>", false, ""},
    };
    for (const Case& c : cases) {
        // A new command for each case keeps the outcome of one reply from hiding a mistake in the
        // next.
        Business_CloseTable cmd(QStringLiteral("A01"));
        cmd.ResponseXML(QString::fromUtf8(c.reply));
        EXPECT_EQ(cmd.isSucess(), c.success) << c.reply;
        EXPECT_EQ(cmd.Msg(), QString::fromUtf8(c.msg)) << c.reply;
        // The raw text is kept exactly as received, also when it could not be parsed.
        EXPECT_EQ(cmd.XML(), QString::fromUtf8(c.reply)) << c.reply;
    }
}

TEST(BusinessReply, EveryReplyOverwritesTheOneBefore)
{
    Business_CloseTable cmd(QStringLiteral("A01"));
    cmd.ResponseXML("<R Result=\"1\"><Msg>ok</Msg></R>");
    ASSERT_TRUE(cmd.isSucess());
    cmd.ResponseXML("not xml");
    EXPECT_FALSE(cmd.isSucess());
    EXPECT_EQ(cmd.Msg(), "");
    EXPECT_EQ(cmd.XML(), "not xml");
    cmd.ResponseXML(QString());
    EXPECT_EQ(cmd.XML(), "");
    // A null and an empty QString compare equal, so the check above cannot tell them apart; this
    // one requires a non-null empty string even after a null reply.
    EXPECT_FALSE(cmd.XML().isNull());
}

TEST(BusinessReply, ScreensReadTheirOwnValuesWithTheSameReader)
{
    const QString xml = QStringLiteral(
        "<Response Result=\"1\" UpdateFlg=\" -1x\"><Msg>m</Msg><AllMoney>28.00</AllMoney>"
        "<ItemList><Item Code=\"01\" Name=\"鱼\"/><Line Code=\"02\" Name=\"&amp;\"/>text</ItemList>"
        "<Deep><ItemList><Item Code=\"no\"/></ItemList></Deep></Response>");
    EXPECT_EQ(Business_Base::replyChild(xml, "AllMoney"), "28.00");
    EXPECT_EQ(Business_Base::replyChild(xml, "Nope"), "");
    EXPECT_EQ(Business_Base::replyAttribute(xml, "UpdateFlg"), " -1x");
    // The attribute reader keeps the blank and the trailing letter; leadingInt then skips the
    // blank, reads -1 and stops at the x.
    EXPECT_EQ(kova::leadingInt(Business_Base::replyAttribute(xml, "UpdateFlg")), -1);
    // Only the list directly under the root is read. The one inside Deep adds no row, and neither
    // does the loose text between the elements.
    const auto rows = Business_Base::replyList(xml, "ItemList");
    ASSERT_EQ(rows.size(), 2); // children of any name, in document order
    EXPECT_EQ(rows.at(0).value("Name"), "鱼");
    EXPECT_EQ(rows.at(1).value("Code"), "02");
    EXPECT_EQ(rows.at(1).value("Name"), "&");
    EXPECT_TRUE(Business_Base::replyList(xml, "Missing").isEmpty());
    // An unparseable reply and a missing list look the same to the caller: both give no rows.
    EXPECT_TRUE(Business_Base::replyList("garbage", "ItemList").isEmpty());
}
