// Every command code answers a literal request on the fixture restaurant.
#include "CommandSupport.h"

using namespace command_test;

namespace {

// One row of the catalogue: a request and what its reply has to show.
struct Case {
    // Serves three checks: it labels failures, counts towards the covered codes and must open the
    // processor's summary.
    const char* cmd;
    QString document;
    const char* expectResult;
    // Compared in full as UTF-8, so a changed wording or count in the reply fails the row.
    const char* expectMsg;   // nullptr: any
    // A leading "@" means an attribute of the reply root; otherwise the name may be a list or a
    // single value. nullptr skips the check.
    const char* expectPart;  // a reply part that must be there: a list, a value, or a root attribute
};

// Builds the short request form that carries only the device code and the command. The two
// branches also put the attributes in opposite orders, so the command must be found wherever it
// stands in the tag.
QString terminalOnly(const char* cmd, const QString& children = QString())
{
    if (children.isEmpty())
        return doc(QStringLiteral("<Request DevCode=\"07\" CMD=\"%1\"/>").arg(QLatin1String(cmd)));
    return doc(QStringLiteral("<Request CMD=\"%1\" DevCode=\"07\">%2</Request>").arg(QLatin1String(cmd), children));
}

// The values are inserted without escaping, so they must not contain XML special characters.
QString login(const char* user, const char* pwd)
{
    return doc(QStringLiteral("<Request DevVersion=\"2.4.1\" CMD=\"DL\" DevNote=\"iPad平板点餐系统2.0\" DevCode=\"\" DevID=\"%1\">"
                              "<UserCode>%2</UserCode><PWD>%3</PWD></Request>")
                   .arg(QLatin1String(kDevId), QLatin1String(user), QLatin1String(pwd)));
}

// A single order line with quantity 1.00 on table A05, which is why the DC row expects a message
// naming 1 dish. Two fields hold the literal text "(null)", and the test checks that no reply
// repeats it.
const QString kOrder = QStringLiteral(
    "<IsPresent>0</IsPresent><PointCode>A05</PointCode><UserCode>001</UserCode><AuthNO>(null)</AuthNO>"
    "<RemarkContent>(null)</RemarkContent><PDAIndex>20240301-063000</PDAIndex><ItemList>"
    "<Item LineIndex=\"0\" ItemCode=\"10103\" Quantity=\"1.00\" Quantity_1=\"1\" SgQuantity=\"0\" SetMealCode=\"\" ChangeFlg=\"0\" "
    "ReplacedItemCode=\"\" ServeWay=\"01\" MakeMeth=\"\" TastText=\"\" RequText=\"\"/></ItemList>");

// Built on each call, so the helpers run inside the test and not during static initialisation.
std::vector<Case> catalogue()
{
    // The rows assume an untouched fixture and are not meant to run one after another on the same
    // state: HT moves table A05 to A02, yet later rows still address A05, and CT closes A06 just
    // before BT transfers a bill to it. THKX and RVCount return a bare number as their message.
    return {
        {"DL", login("001", "1234"), "1", "登录成功", "UserName"},
        {"LINK", standard("LINK", QStringLiteral("<DevType>1</DevType>")), "1", "连接成功", nullptr},
        {"CXGX", standard("CXGX", QString()), "1", nullptr, "@UpdateFlg"},
        {"GXZT", standard("GXZT", QStringLiteral("<ArchVer>1</ArchVer><PicVer>1</PicVer><State>1</State>")), "1", nullptr, nullptr},
        {"XGMM", standard("XGMM", QStringLiteral("<UserCode>002</UserCode><OldPWD>2345</OldPWD><NewPWD>6789</NewPWD>")), "1",
         "密码修改成功", nullptr},
        {"CHKU", standard("CHKU", QStringLiteral("<UserCode>003</UserCode><PWD>3456</PWD>")), "1", "验证通过", nullptr},
        {"CTCX", terminalOnly("CTCX"), "1", nullptr, "PointList"},
        {"THKX", standard("THKX", QStringLiteral("<PointCode>A05</PointCode>")), "1", "0", nullptr},
        {"KT", standard("KT", QStringLiteral("<PointCode>A01</PointCode><PeopQty> 4</PeopQty><UserCode>001</UserCode>"
                                             "<SellEmpCode>(null)</SellEmpCode><CustomerID>M0001</CustomerID>")),
         "1", "开台成功", nullptr},
        {"YDKT", standard("YDKT", QStringLiteral("<PointCode>A08</PointCode><PeopQty>6</PeopQty><UserCode>002</UserCode>"
                                                 "<SellEmpCode>101</SellEmpCode>")),
         "1", "预定开台成功", nullptr},
        {"CT", standard("CT", QStringLiteral("<PointCode>A06</PointCode>")), "1", "关台成功", nullptr},
        {"HT", standard("HT", QStringLiteral("<PointCode>A05</PointCode><DestPointCode>A02</DestPointCode>")), "1", "换台成功", nullptr},
        {"BT", standard("BT", QStringLiteral("<PointCode>A05</PointCode><DestPointCode>A06</DestPointCode>")), "1", "转账成功", nullptr},
        {"XGTT", standard("XGTT", QStringLiteral("<PointCode>A05</PointCode><PeopQty>3</PeopQty>")), "1", "修改人数成功", nullptr},
        {"CXZD", standard("CXZD", QStringLiteral("<PointCode>A05</PointCode><BillType/>")), "1", nullptr, "ItemList"},
        {"DYDC", standard("DYDC", QStringLiteral("<PointCode>A05</PointCode>")), "1", nullptr, nullptr},
        {"KHYQ", standard("KHYQ", QStringLiteral("<PointCode>A05</PointCode><RemarkContent>0102多放醋</RemarkContent>")), "1",
         nullptr, nullptr},
        {"DC", standard("DC", kOrder), "1", "下单成功,共1个菜品", nullptr},
        {"TC", standard("TC", QStringLiteral("<PointCode>A05</PointCode><AuthNO>(null)</AuthNO><PDAIndex>0720240301063000</PDAIndex>"
                                             "<ItemList><Item ItemCode=\"10101\" Quantity=\"1.00\" SgQuantity=\"0.00\" "
                                             "CancReasCode=\"01\"/></ItemList>")),
         "1", "退菜成功", nullptr},
        {"QC", standard("QC", QStringLiteral("<PointCode>A05</PointCode><ItemList><Item Code=\"10101\"/></ItemList>")), "1",
         "起菜成功", nullptr},
        {"CC", standard("CC", QStringLiteral("<PointCode>A05</PointCode><ItemList><Item Code=\"10102\"/></ItemList>")), "1",
         "催菜成功", nullptr},
        {"ZZQC", standard("ZZQC", QStringLiteral("<PointCode>A05</PointCode>")), "1", "起菜成功", nullptr},
        {"ZZCC", standard("ZZCC", QStringLiteral("<PointCode>A05</PointCode>")), "1", "催菜成功", nullptr},
        {"DLQC", standard("DLQC", QStringLiteral("<PointCode>A05</PointCode><ClasList><Clas Code=\"01\"/></ClasList>")), "1",
         "起菜成功", nullptr},
        {"CLCC", standard("CLCC", QStringLiteral("<PointCode>A05</PointCode><ClasList><Clas Code=\"0101\"/></ClasList>")), "1",
         "催菜成功", nullptr},
        {"ITEM", standard("ITEM", QString()), "1", nullptr, "ItemList"},
        {"GQ", standard("GQ", QString()), "1", nullptr, "ItemList"},
        {"XL", standard("XL", QString()), "1", nullptr, "ItemList"},
        {"SJ", standard("SJ", QString()), "1", nullptr, "ItemList"},
        {"TEMPITEM", standard("TEMPITEM", QString()), "1", nullptr, "ItemList"},
        {"NEWTEMPITEM", standard("NEWTEMPITEM", QStringLiteral("<cItemName>鱼香茄子</cItemName><cUnitName>份</cUnitName>"
                                                               "<cItemClassCode>0101</cItemClassCode><mPrice>22.5</mPrice>")),
         "1", "新建临时菜成功", nullptr},
        {"RANKMM", standard("RANKMM", QString()), "1", nullptr, "ItemList"},
        {"RANKWK", standard("RANKWK", QString()), "1", nullptr, "ItemList"},
        {"CXHY", standard("CXHY", QStringLiteral("<CustomerFilter>138</CustomerFilter>")), "1", nullptr, "CustomerList"},
        {"KHFW", standard("KHFW", QStringLiteral("<PointCode>A01</PointCode><Contact>加水</Contact>")), "1", nullptr, nullptr},
        {"RVCount", terminalOnly("RVCount"), "1", "1", nullptr},
        {"RVBill", terminalOnly("RVBill"), "1", nullptr, "BillList"},
        {"RVItem", terminalOnly("RVItem", QStringLiteral("<RvID>RV0001</RvID>")), "1", nullptr, "ItemList"},
    };
}

} // namespace

// Sends every row and compares result, message and the named part, then checks that the rows and
// the processor's own list of codes are the same set. A new command therefore needs a row here.
TEST_F(CommandTest, EveryCatalogueCodeAnswersItsLiteralRequest)
{
    QStringList covered;
    for (const Case& c : catalogue()) {
        // The framework has already run SetUp once before the body; calling it again discards what
        // the previous row changed.
        SetUp(); // each command on a fresh restaurant
        const ParsedReply r = send(c.document);
        SCOPED_TRACE(c.cmd);
        covered << QString::fromLatin1(c.cmd);
        EXPECT_EQ(r.rootName, QStringLiteral("Response"));
        EXPECT_EQ(r.result(), QString::fromLatin1(c.expectResult)) << r.text.toStdString();
        // Fixes the exact opening of the reply text, including Result as the first root attribute,
        // which a comparison of parsed values would not notice.
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response Result=\"")));
        // Requests may carry "(null)" as a field text; it must not leak back into a reply.
        EXPECT_FALSE(r.text.contains(QStringLiteral("(null)"))) << r.text.toStdString();
        if (c.expectMsg) {
            EXPECT_EQ(r.msg, QString::fromUtf8(c.expectMsg)) << r.text.toStdString();
        }
        if (c.expectPart) {
            const QString part = QString::fromLatin1(c.expectPart);
            // Looks up the part by its prefix: "@UpdateFlg" is searched among the root attributes,
            // "ItemList" among lists and then values.
            const bool present = part.startsWith(QLatin1Char('@')) ? r.rootAttrs.contains(part.mid(1))
                                                                   : r.lists.contains(part) || r.values.contains(part);
            EXPECT_TRUE(present) << r.text.toStdString();
        }
        // The summary must name the same command and report success, for example "KT ok", so the
        // log line agrees with the reply.
        EXPECT_TRUE(processor->lastSummary().startsWith(QString::fromLatin1(c.cmd) + QStringLiteral(" ok")))
            << processor->lastSummary().toStdString();
    }
    // The comparison depends on order, so commandCodes has to return its codes sorted the same
    // way. A code listed twice in the catalogue fails too.
    covered.sort();
    EXPECT_EQ(covered, possim::CommandProcessor::commandCodes());
    // The fixed count catches a command dropped from both the processor and the catalogue, which
    // the comparison above would let pass. It must be changed together with them.
    EXPECT_EQ(covered.size(), 38);
}

// Checks attribute names, not values: each entry of each list must carry the named attributes,
// while additional ones are allowed. The rows share one restaurant, with no reset between them.
TEST_F(CommandTest, ListEntriesCarryEveryAttributeTheirReadersNeed)
{
    // The names are case-sensitive and differ between lists: a dish is "Code" in CXZD and RVItem,
    // "cCode" in ITEM, GQ, XL and SJ, and "cItemID" in RANKMM.
    const struct {
        const char* cmd;
        QString document;
        const char* list;
        QStringList attrs;
    } lists[] = {
        {"CTCX", terminalOnly("CTCX"), "PointList", {"Code", "CurrStateFlg"}},
        {"CXZD", standard("CXZD", QStringLiteral("<PointCode>A05</PointCode><BillType>1</BillType>")), "ItemList",
         {"Code", "Name", "UnitName", "Price", "Count", "CSQty", "AlMoney", "ProfMode", "ServWay", "ServInfo", "cRequestText"}},
        {"ITEM", standard("ITEM", QString()), "ItemList", {"cCode", "mStdPr", "iSaleLimitFlg", "mCurrSaleQty", "iSelloutFlg", "iStopFlg"}},
        {"GQ", standard("GQ", QString()), "ItemList", {"cCode"}},
        {"XL", standard("XL", QString()), "ItemList", {"cCode", "mCurrSaleQty"}},
        {"SJ", standard("SJ", QString()), "ItemList", {"cCode", "mStdPr"}},
        {"RANKMM", standard("RANKMM", QString()), "ItemList", {"cItemID", "mAllCount"}},
        {"CXHY", standard("CXHY", QStringLiteral("<CustomerFilter>vip</CustomerFilter>")), "CustomerList",
         {"ID", "Code", "Name", "Sex", "Type", "Telephone", "Mobile"}},
        {"RVBill", terminalOnly("RVBill"), "BillList", {"Name", "PointID", "PeopQty", "Phone", "RvMan", "RvTime", "RvNo", "RvID", "Type"}},
        {"RVItem", terminalOnly("RVItem", QStringLiteral("<RvID>RV0002</RvID>")), "ItemList", {"Code", "Qty"}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.cmd);
        const ParsedReply r = send(l.document);
        // A failed ASSERT leaves the whole test, so the rows after it and the checks below the
        // loop do not run.
        ASSERT_TRUE(r.ok()) << r.text.toStdString();
        const auto entries = r.list(l.list);
        // Without this check an empty list would pass, because the loop below would have nothing
        // to test. The fixture must therefore supply at least one entry for every query here.
        ASSERT_FALSE(entries.isEmpty()) << r.text.toStdString();
        for (const auto& e : entries)
            for (const QString& a : l.attrs)
                EXPECT_TRUE(e.contains(a)) << a.toStdString() << " in " << r.text.toStdString();
    }
    // The table list holds the fixture restaurant: 21 tables, every state 1-5 present.
    const auto points = send(terminalOnly("CTCX")).list("PointList");
    EXPECT_EQ(points.size(), 21);
    // The set drops repeats, so comparing it shows that each state from 1 to 5 occurs at least
    // once and that no other value does.
    QSet<QString> states;
    for (const auto& p : points)
        states.insert(p.value(QStringLiteral("CurrStateFlg")));
    EXPECT_EQ(states, (QSet<QString>{"1", "2", "3", "4", "5"}));
    // Five members match "vip"; the search is a case-insensitive substring.
    EXPECT_EQ(send(standard("CXHY", QStringLiteral("<CustomerFilter>vip</CustomerFilter>"))).list("CustomerList").size(), 5);
    // The opposite case: a search that ignored its filter and returned every member would fail
    // here.
    EXPECT_EQ(send(standard("CXHY", QStringLiteral("<CustomerFilter>zzz</CustomerFilter>"))).list("CustomerList").size(), 0);
}
