/*
 * Tests the request commands against literal XML and reads sample replies back through their
 * parsers. The first test walks a table of factories: each builds its command under a fixed clock
 * and a fixed terminal, and the document it writes is compared with the expected text. The second
 * pins down how the index of a cancel request is formed and that it stays fixed once made. The
 * third passes reply texts to the reader functions, most of which are static and need no command
 * object. In the first two tests the clock and terminal objects must exist before a command is
 * constructed, since commands take values from them.
 */
#include "support/BusinessTestSupport.h"
#include "link/commands/Business_AddOrder.h"
#include "link/commands/Business_Bill.h"
#include "link/commands/Business_CancelOrder.h"
#include "link/commands/Business_ChangePWD.h"
#include "link/commands/Business_ChangePropQty.h"
#include "link/commands/Business_ChangeTable.h"
#include "link/commands/Business_CheckOpenTable.h"
#include "link/commands/Business_CheckUser.h"
#include "link/commands/Business_CloseTable.h"
#include "link/commands/Business_CustomerCall.h"
#include "link/commands/Business_DbState.h"
#include "link/commands/Business_FindCoustomer.h"
#include "link/commands/Business_FullRemark.h"
#include "link/commands/Business_Link.h"
#include "link/commands/Business_Login.h"
#include "link/commands/Business_NewTempItem.h"
#include "link/commands/Business_Notify.h"
#include "link/commands/Business_OpenTable.h"
#include "link/commands/Business_OpenTable_Booked.h"
#include "link/commands/Business_PrintBill.h"
#include "link/commands/Business_RVBill.h"
#include "link/commands/Business_RVItem.h"
#include "link/commands/Business_RVTip.h"
#include "link/commands/Business_RefreshItem.h"
#include "link/commands/Business_RefreshItem_GQ.h"
#include "link/commands/Business_RefreshItem_RankingMM.h"
#include "link/commands/Business_RefreshItem_RankingWK.h"
#include "link/commands/Business_RefreshItem_SJ.h"
#include "link/commands/Business_RefreshItem_TEMP.h"
#include "link/commands/Business_RefreshItem_XL.h"
#include "link/commands/Business_RiseOrder.h"
#include "link/commands/Business_RiseOrder_CL.h"
#include "link/commands/Business_RiseOrder_ZZ.h"
#include "link/commands/Business_SpeedUpOrder.h"
#include "link/commands/Business_SpeedUpOrder_CL.h"
#include "link/commands/Business_SpeedUpOrder_ZZ.h"
#include "link/commands/Business_TableRefreshState.h"
#include "link/commands/Business_TransAccounts.h"
#include "platform/Clock.h"
#include <QCoreApplication>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using kova::ManualClock;
using kova::test::FixedTerminal;
using kova::test::kDevID;
using kova::test::sortedAttributes;

namespace {

// The declaration ends in a line feed, which is part of the text every expected document is
// compared on.
const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");
// The tag is left open on purpose: the helpers below finish it with "/>" or with ">", the children
// and the closing tag.
const QString kStd = QStringLiteral("<Request DevID=\"%1\" DevCode=\"07\" CMD=\"%2\"");
// The shorter root carries no DevID. In the table only CTCX, RVCount, RVBill and RVItem expect it.
const QString kTerm = QStringLiteral("<Request DevCode=\"07\" CMD=\"%1\"");

// An empty children string gives a self-closed root, so standard("ITEM", "") ends in CMD="ITEM"/>
// and not in an open and close pair. The two-value arg call fills both places in one pass, so a
// percent sign inside the first value could not be taken for a marker.
QString standard(const QString& cmd, const QString& children)
{
    return kDecl + kStd.arg(kDevID, cmd) + (children.isEmpty() ? QStringLiteral("/>") : ">" + children + "</Request>");
}

// Same closing rule as standard(), but built on the root without DevID. A command moved from one
// root to the other must have its row switched to the matching helper.
QString terminal(const QString& cmd, const QString& children)
{
    return kDecl + kTerm.arg(cmd) + (children.isEmpty() ? QStringLiteral("/>") : ">" + children + "</Request>");
}

// Builds one cancelled item with the keys the cancel command reads. The reason code is not among
// them: the command gets it once as its own argument and the expected text shows it repeated on
// each item.
QVariantMap line(const QString& code, const QString& qty, const QString& sg)
{
    return {{"ItemCode", code}, {"Quantity", qty}, {"SgQuantity", sg}};
}

// One expectation of the catalogue. It holds a factory and not a finished command, because a list
// filled from braces copies its elements and a unique_ptr cannot be copied.
struct Row {
    // Serves three uses: the expected CMD(), the label shown when a check fails, and the entry
    // counted in the set of codes.
    QString code;
    std::function<std::unique_ptr<Business_Base>()> make;
    QString expected;
};

// Captures the arguments by value, so the factory can run long after the row was written, and each
// call gives a new command. The types are deduced from the call, which is why the rows spell out
// QString(...): a bare literal would be stored as a pointer to characters.
template <class T, class... A>
std::function<std::unique_ptr<Business_Base>()> make(A... args)
{
    return [=] { return std::unique_ptr<Business_Base>(new T(args...)); };
}

} // namespace

// Every command of the catalogue against its literal document (attributes compared as a set).
TEST(BusinessCatalogue, EveryCommandWritesItsDocument)
{
    // An afternoon time with one-digit month, day, minute and second, so the TC rows show both the
    // 24-hour form and the zero padding: 07 followed by 20140303140509.
    ManualClock clock(QDateTime(QDate(2014, 3, 3), QTime(14, 5, 9)));
    FixedTerminal fixed;
    const QString previousVersion = QCoreApplication::applicationVersion();
    // The version is global to the application and the DL document writes it as DevVersion, so it
    // is set to a known value here and the earlier one is put back at the end of the test.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
    // This command receives a whole document, so the same string is both its argument and its
    // expected output.
    const QString order = kDecl + kStd.arg(kDevID, "DC") + "><IsPresent>0</IsPresent><PointCode>A01</PointCode></Request>";

    // Some rows exist for their edge cases. Bill types 0 and 1 are written as digits, while 2 and
    // -1 give an empty BillType. An empty SellEmpCode or AuthNO is sent as the text (null), and an
    // empty list still writes its self-closed element. The KHYQ row shows that & and quotes are
    // escaped. Argument order is not always element order: KT takes the number of people last but
    // writes it second, and NEWTEMPITEM writes the class code before the price.
    const QList<Row> rows = {
        {"DL", make<Business_Login>(QString("1001"), QString("123")),
         kDecl + "<Request DevID=\"" + kDevID + "\" DevCode=\"\" DevVersion=\"2.4.1\" DevNote=\"iPad平板点餐系统2.0\" CMD=\"DL\">"
                 "<UserCode>1001</UserCode><PWD>123</PWD></Request>"},
        {"CT", make<Business_CloseTable>(QString("A01")), standard("CT", "<PointCode>A01</PointCode>")},
        {"KT", make<Business_OpenTable>(QString("A01"), QString("1001"), QString(""), QString("M9"), QString("4")),
         standard("KT", "<PointCode>A01</PointCode><PeopQty>4</PeopQty><UserCode>1001</UserCode>"
                        "<SellEmpCode>(null)</SellEmpCode><CustomerID>M9</CustomerID>")},
        {"YDKT", make<Business_OpenTable_Booked>(QString("A02"), QString("1001"), QString("S1"), QString("6")),
         standard("YDKT", "<PointCode>A02</PointCode><PeopQty>6</PeopQty><UserCode>1001</UserCode><SellEmpCode>S1</SellEmpCode>")},
        {"KHYQ", make<Business_FullRemark>(QString("A01"), QString("0205少辣&\"快\"")),
         standard("KHYQ", "<PointCode>A01</PointCode><RemarkContent>0205少辣&amp;&quot;快&quot;</RemarkContent>")},
        {"CXZD", make<Business_Bill>(QString("A01"), 0), standard("CXZD", "<PointCode>A01</PointCode><BillType>0</BillType>")},
        {"CXZD", make<Business_Bill>(QString("A01"), 1), standard("CXZD", "<PointCode>A01</PointCode><BillType>1</BillType>")},
        {"CXZD", make<Business_Bill>(QString("A01"), 2), standard("CXZD", "<PointCode>A01</PointCode><BillType/>")},
        {"CXZD", make<Business_Bill>(QString("A01"), -1), standard("CXZD", "<PointCode>A01</PointCode><BillType/>")},
        {"DYDC", make<Business_PrintBill>(QString("A01")), standard("DYDC", "<PointCode>A01</PointCode>")},
        {"HT", make<Business_ChangeTable>(QString("A01"), QString("B02")),
         standard("HT", "<PointCode>A01</PointCode><DestPointCode>B02</DestPointCode>")},
        {"BT", make<Business_TransAccounts>(QString("A01"), QString("B02")),
         standard("BT", "<PointCode>A01</PointCode><DestPointCode>B02</DestPointCode>")},
        {"XGTT", make<Business_ChangePropQty>(QString("A01"), QString("8")),
         standard("XGTT", "<PointCode>A01</PointCode><PeopQty>8</PeopQty>")},
        {"DC", make<Business_AddOrder>(order), order},
        {"TC", make<Business_CancelOrder>(QString("A01"), QString("R1"), QString("88"),
                                          QList<QVariantMap>{line("0101", "2", "0"), line("0102", "1", "1")}),
         standard("TC", "<PointCode>A01</PointCode><AuthNO>88</AuthNO><PDAIndex>0720140303140509</PDAIndex><ItemList>"
                        "<Item ItemCode=\"0101\" Quantity=\"2\" SgQuantity=\"0\" CancReasCode=\"R1\"/>"
                        "<Item ItemCode=\"0102\" Quantity=\"1\" SgQuantity=\"1\" CancReasCode=\"R1\"/></ItemList>")},
        {"TC", make<Business_CancelOrder>(QString("A01"), QString("R1"), QString(""), QList<QVariantMap>{}),
         standard("TC", "<PointCode>A01</PointCode><AuthNO>(null)</AuthNO><PDAIndex>0720140303140509</PDAIndex><ItemList/>")},
        {"QC", make<Business_RiseOrder>(QString("A01"), QStringList{"0101", "0203"}),
         standard("QC", "<PointCode>A01</PointCode><ItemList><Item Code=\"0101\"/><Item Code=\"0203\"/></ItemList>")},
        {"QC", make<Business_RiseOrder>(QString("A01"), QStringList{}), standard("QC", "<PointCode>A01</PointCode><ItemList/>")},
        {"CC", make<Business_SpeedUpOrder>(QString("A01"), QStringList{"0101"}),
         standard("CC", "<PointCode>A01</PointCode><ItemList><Item Code=\"0101\"/></ItemList>")},
        {"XGMM", make<Business_ChangePWD>(QString("1001"), QString("old"), QString("new")),
         standard("XGMM", "<UserCode>1001</UserCode><OldPWD>old</OldPWD><NewPWD>new</NewPWD>")},
        {"CXHY", make<Business_FindCoustomer>(QString("138")), standard("CXHY", "<CustomerFilter>138</CustomerFilter>")},
        {"KHFW", make<Business_CustomerCall>(QString("A01"), QString("加水")),
         standard("KHFW", "<PointCode>A01</PointCode><Contact>加水</Contact>")},
        {"CTCX", make<Business_TableRefreshState>(), terminal("CTCX", "")},
        {"THKX", make<Business_CheckOpenTable>(QString("A01")), standard("THKX", "<PointCode>A01</PointCode>")},
        {"CHKU", make<Business_CheckUser>(QString("1001"), QString("pw")),
         standard("CHKU", "<UserCode>1001</UserCode><PWD>pw</PWD>")},
        {"LINK", make<Business_Link>(), standard("LINK", "<DevType>1</DevType>")},
        {"GXZT", make<Business_Notify>(QString("12"), QString("1"), QString("1")),
         standard("GXZT", "<ArchVer>12</ArchVer><PicVer>1</PicVer><State>1</State>")},
        {"ITEM", make<Business_RefreshItem>(), standard("ITEM", "")},
        {"GQ", make<Business_RefreshItem_GQ>(), standard("GQ", "")},
        {"XL", make<Business_RefreshItem_XL>(), standard("XL", "")},
        {"SJ", make<Business_RefreshItem_SJ>(), standard("SJ", "")},
        {"TEMPITEM", make<Business_RefreshItem_TEMP>(), standard("TEMPITEM", "")},
        {"NEWTEMPITEM", make<Business_NewTempItem>(QString("时蔬"), QString("份"), QString("18.5"), QString("0301")),
         standard("NEWTEMPITEM", "<cItemName>时蔬</cItemName><cUnitName>份</cUnitName><cItemClassCode>0301</cItemClassCode>"
                                 "<mPrice>18.5</mPrice>")},
        {"CXGX", make<Business_DbState>(), standard("CXGX", "")},
        {"RANKMM", make<Business_RefreshItem_RankingMM>(), standard("RANKMM", "")},
        {"RANKWK", make<Business_RefreshItem_RankingWK>(), standard("RANKWK", "")},
        {"ZZQC", make<Business_RiseOrder_ZZ>(QString("A01")), standard("ZZQC", "<PointCode>A01</PointCode>")},
        {"DLQC", make<Business_RiseOrder_CL>(QString("A01"), QStringList{"01", "02"}),
         standard("DLQC", "<PointCode>A01</PointCode><ClasList><Clas Code=\"01\"/><Clas Code=\"02\"/></ClasList>")},
        {"ZZCC", make<Business_SpeedUpOrder_ZZ>(QString("A01")), standard("ZZCC", "<PointCode>A01</PointCode>")},
        {"CLCC", make<Business_SpeedUpOrder_CL>(QString("A01"), QStringList{}),
         standard("CLCC", "<PointCode>A01</PointCode><ClasList/>")},
        {"RVCount", make<Business_RVTip>(), terminal("RVCount", "")},
        {"RVBill", make<Business_RVBill>(), terminal("RVBill", "")},
        {"RVItem", make<Business_RVItem>(QString("RV-7")), terminal("RVItem", "<RvID>RV-7</RvID>")},
    };

    // Repeated codes collapse here: CXZD has four rows, TC and QC two each, so 43 rows leave 38
    // codes.
    QSet<QString> codes;
    for (const Row& row : rows) {
        // Adds the code to the message of any check that fails in this pass, since all rows share
        // the same check lines.
        SCOPED_TRACE(row.code.toStdString());
        // The command is constructed only now, while the fixed clock, terminal and version are in
        // force.
        std::unique_ptr<Business_Base> cmd = row.make();
        EXPECT_EQ(cmd->CMD(), row.code);
        const QString doc = cmd->RequestXML();
        // Both sides go through the same normalising helper, so a different attribute order alone
        // does not fail a row.
        EXPECT_EQ(sortedAttributes(doc), sortedAttributes(row.expected));
        EXPECT_EQ(doc, cmd->RequestXML()); // the same values give the same text at every call
        codes.insert(row.code);
    }
    // A command with a new code needs both a row above and a higher number here. Another row for a
    // known code leaves the number as it is.
    EXPECT_EQ(codes.size(), 38); // the whole catalogue
    // Reached even when rows fail, because EXPECT checks record the failure and carry on, so later
    // tests see the earlier version again.
    QCoreApplication::setApplicationVersion(previousVersion);
}

// The request index uses the 24-hour clock, is made once with the command and keeps the
// terminal code at its head as it is.
TEST(BusinessCatalogue, CancelIndexIsMadeOnceOnTheTwentyFourHourClock)
{
    // A moment and terminal code, with the index they must give: the code, then year, month, day,
    // hour, minute and second without separators.
    struct Case {
        QTime time;
        const char* devCode;
        const char* index;
    };
    // 14:00 and 02:00 would both read 02 on a twelve-hour clock, and half past midnight must give
    // 00 and not 12. The code A7x shows that letters and their case pass through unchanged.
    const Case cases[] = {
        {QTime(14, 0, 0), "07", "0720261218140000"},
        {QTime(2, 0, 0), "07", "0720261218020000"},
        {QTime(23, 15, 0), "07", "0720261218231500"},
        {QTime(0, 30, 0), "07", "0720261218003000"},
        {QTime(12, 0, 1), "A7x", "A7x20261218120001"},
    };
    for (const Case& c : cases) {
        // Each pass sets up its own clock and terminal before the command, as the index is taken
        // from both at construction.
        ManualClock clock(QDateTime(QDate(2026, 12, 18), c.time));
        FixedTerminal fixed(QString::fromLatin1(c.devCode));
        Business_CancelOrder cmd("A01", "R1", "", {line("0101", "1", "0")});
        EXPECT_EQ(cmd.PDAIndex(), c.index);
        // Moves the time on by one hour, given in milliseconds, and then changes the terminal
        // code. An index built again at sending would read 9920261218150000 in the first case and
        // fail the check below. In the 23:15 case even the date would differ.
        clock.advance(60 * 60 * 1000);
        fixed.sys()->w_DevCode("99");
        // A retry later sends the index made with the command.
        EXPECT_TRUE(cmd.RequestXML().contains(QStringLiteral("<PDAIndex>%1</PDAIndex>").arg(c.index)));
    }
    // Two requests twelve hours apart never share an index.
    ManualClock clock(QDateTime(QDate(2026, 12, 18), QTime(2, 0, 0)));
    FixedTerminal fixed;
    Business_CancelOrder night("A01", "R1", "", {});
    // Goes from 02:00 to 14:00 on the same day, the pair that only the 24-hour form tells apart:
    // the hour digits become 02 and 14.
    clock.advance(12 * 60 * 60 * 1000);
    Business_CancelOrder afternoon("A01", "R1", "", {});
    EXPECT_NE(night.PDAIndex(), afternoon.PDAIndex());
}

// Checks how replies are read: from root attributes, from child elements, from the message text
// and from lists. The root is called Response in some samples and R in others, and the readers
// must give the same kind of result for both.
TEST(BusinessCatalogue, RepliesWithTheirOwnShapes)
{
    // CXGX: root attributes.
    const QString dbState = "<Response Result=\"1\" UpdateFlg=\"-1\" DevCode=\"12\"><Msg/></Response>";
    // The flag is read as a signed number, so -1 must survive as it is.
    EXPECT_EQ(Business_DbState::UpdateFlg(dbState), -1);
    EXPECT_EQ(Business_DbState::ReplyDevCode(dbState), std::optional<QString>("12"));
    EXPECT_EQ(Business_DbState::UpdateFlg("<R Result=\"1\" UpdateFlg=\"2\"/>"), 2);
    // A missing attribute gives no value, while an empty one, as in the next check, gives an empty
    // string. Callers can tell the two apart only through the optional.
    EXPECT_FALSE(Business_DbState::ReplyDevCode("<R Result=\"1\" UpdateFlg=\"2\"/>").has_value());
    EXPECT_EQ(Business_DbState::ReplyDevCode("<R Result=\"1\" DevCode=\"\"/>"), std::optional<QString>(""));
    // A reply that does not say what changed has nothing to fetch.
    EXPECT_EQ(Business_DbState::UpdateFlg("<R Result=\"1\" DevCode=\"12\"/>"), Business_DbState::NothingToFetch);

    // DL: children.
    const QString login = "<Response Result=\"1\"><Msg/><UserName>张三</UserName><UserCode>1001</UserCode><DevCode>07</DevCode></Response>";
    EXPECT_EQ(Business_Login::ReplyUserName(login), "张三");
    EXPECT_EQ(Business_Login::ReplyUserCode(login), "1001");
    // Here the code comes from a child element, whereas the CXGX reply carries it as a root
    // attribute, so the two readers are not interchangeable.
    EXPECT_EQ(Business_Login::ReplyDevCode(login), std::optional<QString>("07"));
    EXPECT_FALSE(Business_Login::ReplyDevCode("<Response Result=\"1\"><UserCode>1</UserCode></Response>").has_value());

    // THKX and RVCount: the message carries a value.
    Business_CheckOpenTable thkx("A01");
    // The one reply in this test that is parsed into a command object: the call fills both the
    // success state and the message that the next checks read.
    thkx.ResponseXML("<Response Result=\"1\"><Msg>1</Msg></Response>");
    EXPECT_TRUE(thkx.isSucess());
    // Message 1 means the table is not open. Both 0 and an empty message answer false, so a reply
    // without text is not taken as a closed table.
    EXPECT_TRUE(Business_CheckOpenTable::isTableNotOpen(thkx.Msg()));
    EXPECT_FALSE(Business_CheckOpenTable::isTableNotOpen("0"));
    EXPECT_FALSE(Business_CheckOpenTable::isTableNotOpen(""));
    EXPECT_TRUE(Business_RVTip::hasNewReservations("1"));
    EXPECT_FALSE(Business_RVTip::hasNewReservations("0"));

    // Lists: children of any name under the named list, in document order.
    const QString tables = "<Response Result=\"1\"><Msg/><PointList><P Code=\"A01\" CurrStateFlg=\"3\"/>"
                           "<Point Code=\"A02\" CurrStateFlg=\"1\"/></PointList></Response>";
    const auto points = Business_TableRefreshState::ReplyList(tables);
    // Stops the test if the size is wrong, because the at() calls below need both entries to
    // exist.
    ASSERT_EQ(points.size(), 2);
    // The two entries are named P and Point, yet both are returned: the reader goes by the parent
    // list and not by the entry name. Each entry becomes a map from attribute name to text.
    EXPECT_EQ(points.at(0).value("Code"), "A01");
    EXPECT_EQ(points.at(1).value("CurrStateFlg"), "1");
    const QString bill = "<Response Result=\"1\"><Msg/><AllMoney>56.00</AllMoney><ItemList>"
                         "<Item Code=\"0101\" Name=\"鱼\" Count=\"2\" CSQty=\"0\"/></ItemList></Response>";
    EXPECT_EQ(Business_Bill::ReplyList(bill).at(0).value("Name"), "鱼");
    // Reads a single child beside the list. The value stays text, so 56.00 keeps its trailing
    // zeros.
    EXPECT_EQ(Business_Base::replyChild(bill, "AllMoney"), "56.00");
    EXPECT_EQ(Business_FindCoustomer::ReplyList("<R Result=\"1\"><CustomerList><C ID=\"9\"/></CustomerList></R>").at(0).value("ID"), "9");
    EXPECT_EQ(Business_RVBill::ReplyList("<R Result=\"1\"><BillList><B RvID=\"5\"/></BillList></R>").at(0).value("RvID"), "5");
    EXPECT_EQ(Business_RVItem::ReplyList("<R Result=\"1\"><ItemList><I Code=\"1\" Qty=\"2\"/></ItemList></R>").at(0).value("Qty"), "2");
    // A failed reply without the list element gives an empty list, so a caller can loop over the
    // result but must look at the reply's result to tell failure from nothing found.
    EXPECT_TRUE(Business_RefreshItem::ReplyList("<R Result=\"0\"><Msg>busy</Msg></R>").isEmpty());
}
