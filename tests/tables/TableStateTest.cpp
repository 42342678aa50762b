// The table-state value set, the conditions on KVB_Point and the one apply step of "CTCX".
#include "TablesTestSupport.h"
#include "tables/models/TableState.h"
#include "tables/styles/TablesArt.h"

using namespace kova::test;

namespace {

// Checks the fixed values of a table state, the building of SQL conditions, and the writing of a
// server reply into KVB_Point. The first two groups are plain tests without a fixture. The apply
// tests need the whole application, since the database that getDataHelper returns depends on the
// login mode. They set known states first, pass reply text to TableStateRefresh and read the rows
// back, so no command is sent.
TEST(TableStateValues, LabelsPicturesAndBadgeNames)
{
    struct Case {
        int state;
        const char* label;
        const char* picture;
        const char* badge;
    } cases[] = {
        {1, "空闲", "tablestate_free", "Free"},       {2, "清扫", "tablestate_cleaning", "Clearing"},
        {3, "占用", "tablestate_inuse", "InUse"},     {4, "预订", "tablestate_booked", "Booked"},
        {5, "埋单", "tablestate_buybill", "BuyBill"}, {0, "", "", ""},
        {6, "", "", ""},                              {-1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(TableState::label(c.state), QString::fromUtf8(c.label));
        EXPECT_EQ(TableState::pictureName(c.state), QString::fromUtf8(c.picture));
        EXPECT_EQ(TableState::badgeName(c.state), QString::fromUtf8(c.badge));
        // The label column also says whether the state is known: its first character is the
        // terminating zero only when the label is empty. States 0, 6 and -1 therefore expect no
        // label, no picture and no badge name.
        EXPECT_EQ(TableState::isKnown(c.state), *c.label != 0);
        EXPECT_EQ(TablesArt::picture(QString::fromUtf8(c.picture)).isNull(), *c.label == 0);
    }
}

TEST(TableConditions, EachSideStaysInItsParentheses)
{
    // The server's text contains an OR, so it has to be wrapped before the state is joined with
    // AND; otherwise the state would apply to area 03 alone.
    const TableCondition orFilter = TableCondition::serverWhere(QStringLiteral("cAreaID='01' OR cAreaID='03'"));
    const TableCondition joined = TableCondition::both(orFilter, TableCondition::state(3));
    EXPECT_EQ(joined.sql, QStringLiteral("(cAreaID='01' OR cAreaID='03') AND (iCurrStateFlg = ?)"));
    // The state travels as a bound argument, and the SQL text holds only its placeholder.
    EXPECT_EQ(joined.args, QVariantList{3});
    // Two empty sides still give a condition that is true for each row, and a single empty side
    // drops out together with its AND.
    EXPECT_EQ(TableCondition::both({}, {}).sql, QStringLiteral("1=1"));
    EXPECT_EQ(TableCondition::both(TableCondition::area(QStringLiteral("02")), {}).sql, QStringLiteral("(cAreaID = ?)"));
    EXPECT_EQ(TableCondition::both(TableCondition::area(QStringLiteral("02")), {}).args, QVariantList{QStringLiteral("02")});
    EXPECT_TRUE(TableCondition::all().whereClause().isEmpty());
}

class TableStateApplyTest : public TablesTest {
protected:
    // Puts the points after an empty message element. The result goes into the XML only;
    // applyReply gets its success flag as a separate argument.
    static QString reply(const QString& points, int result = 1)
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Response Result=\"%1\"><Msg/>%2</Response>").arg(result).arg(points);
    }
    // Needed because localState gives 0 both for a stored 0 and for no value. A code that does not
    // exist gives false.
    bool isNull(const QString& code) const
    {
        DBResultSet rs = sys()->getDataHelper()->queryData(QStringLiteral("select iCurrStateFlg is null from KVB_Point where cCode = ?"), {code});
        return rs.next() && rs.intValue(0) == 1;
    }
};

TEST_F(TableStateApplyTest, RepliesAndTheirEffects)
{
    struct Case {
        const char* what;
        bool success;
        QString xml;
        QList<QPair<QString, int>> expected; // after the step (all tables start at 1)
        // The default suits the rows in which A01 keeps or receives a number; the row with a
        // missing state attribute sets it to true.
        bool a01Null = false;
    } cases[] = {
        {"plain list", true, reply(QStringLiteral("<PointList><Point Code=\"A01\" CurrStateFlg=\"3\"/><Point Code=\"A02\" CurrStateFlg=\"5\"/></PointList>")),
         {{"A01", 3}, {"A02", 5}, {"A03", 1}}},
        {"later element wins", true, reply(QStringLiteral("<PointList><Point Code=\"A01\" CurrStateFlg=\"3\"/><Point Code=\"A01\" CurrStateFlg=\"4\"/></PointList>")),
         {{"A01", 4}}},
        {"unknown code", true, reply(QStringLiteral("<PointList><Point Code=\"ZZ9\" CurrStateFlg=\"3\"/><Point Code=\"A02\" CurrStateFlg=\"2\"/></PointList>")),
         {{"A01", 1}, {"A02", 2}}},
        {"no state writes no value", true, reply(QStringLiteral("<PointList><Point Code=\"A01\"/></PointList>")), {{"A02", 1}}, true},
        {"no code changes nothing", true, reply(QStringLiteral("<PointList><Point CurrStateFlg=\"3\"/></PointList>")), {{"A01", 1}, {"A02", 1}}},
        {"state kept as the integer", true, reply(QStringLiteral("<PointList><Point Code=\"A01\" CurrStateFlg=\"6\"/><Point Code=\"A02\" CurrStateFlg=\"0\"/></PointList>")),
         {{"A01", 6}, {"A02", 0}}},
        {"reply without success", false, reply(QStringLiteral("<PointList><Point Code=\"A01\" CurrStateFlg=\"3\"/></PointList>"), 0), {{"A01", 1}}},
        {"success without list", true, reply(QString()), {{"A01", 1}}},
        {"not XML", true, QStringLiteral("<Response"), {{"A01", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the states back to 1, so no row sees what an earlier reply wrote and an expected 1
        // means "unchanged".
        setAllLocal(1);
        TableStateRefresh::applyReply(sys()->getDataHelper(), c.success, c.xml);
        // Compares just the codes listed in the row; the null check on A01 below runs for each
        // reply.
        for (const auto& [code, state] : c.expected)
            EXPECT_EQ(localState(code), state) << code.toStdString();
        EXPECT_EQ(isNull(QStringLiteral("A01")), c.a01Null);
        // Even an unknown code or text that is not XML must pass without an alert.
        EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
    }
}

TEST_F(TableStateApplyTest, AFailingUpdateIsReportedAndTheOthersStillApply)
{
    // Must run before the trigger exists, because the trigger would abort this update as well when
    // it reached A02.
    setAllLocal(1);
    ASSERT_TRUE(sys()->getDataHelper()->execSql(QStringLiteral(
        "create trigger lockA02 before update on KVB_Point when new.cCode = 'A02' begin select raise(abort, 'A02 locked'); end")));
    const int applied = TableStateRefresh::applyReply(
        sys()->getDataHelper(), true,
        reply(QStringLiteral("<PointList><Point Code=\"A01\" CurrStateFlg=\"3\"/><Point Code=\"A02\" CurrStateFlg=\"3\"/>"
                             "<Point Code=\"A03\" CurrStateFlg=\"4\"/></PointList>")));
    // The return value counts the updates that succeeded: three points, one aborted, leaves 2. A03
    // stands after the failing point and still gets its state.
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(localState(QStringLiteral("A01")), 3);
    EXPECT_EQ(localState(QStringLiteral("A02")), 1);
    EXPECT_EQ(localState(QStringLiteral("A03")), 4);
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("错误"));
    // The alert carries the database's own error text, here the message raised by the trigger.
    EXPECT_TRUE(ui.alertMessage().contains(QStringLiteral("A02 locked")));
}

TEST_F(TableStateApplyTest, DemoModeWritesTheDemoCopy)
{
    // The mode is switched first, because from then on getDataHelper returns the demo database for
    // both the preparation and the reply.
    sys()->setLoginMode(KOVASystem::LoginDemo);
    sys()->getDataHelper()->execSql(QStringLiteral("update KVB_Point set iCurrStateFlg = 1 where cCode = 'A02'"));
    TableStateRefresh::applyReply(sys()->getDataHelper(), true,
                                  reply(QStringLiteral("<PointList><Point Code=\"A02\" CurrStateFlg=\"5\"/></PointList>")));
    DBResultSet demo = sys()->DemoDataDBHelper()->queryData(QStringLiteral("select iCurrStateFlg from KVB_Point where cCode = 'A02'"));
    ASSERT_TRUE(demo.next());
    EXPECT_EQ(demo.intValue(0), 5);
    // Reads the live database directly, past the login mode, to show that the 5 did not reach it.
    DBResultSet live = sys()->DataDBHelper()->queryData(QStringLiteral("select iCurrStateFlg from KVB_Point where cCode = 'A02'"));
    ASSERT_TRUE(live.next());
    EXPECT_NE(live.intValue(0), 5);
}

TEST_F(TableStateApplyTest, MarkInUseBindsTheCode)
{
    setAllLocal(1);
    // True means that the statement ran, not that a row changed: no table has this code and none
    // goes to state 3. As bound text, the quotes have no effect on the condition.
    EXPECT_TRUE(TableStateRefresh::markInUse(sys()->getDataHelper(), QStringLiteral("A05' or '1'='1")));
    EXPECT_EQ(localCount(QStringLiteral("iCurrStateFlg = 3")), 0);
    EXPECT_TRUE(TableStateRefresh::markInUse(sys()->getDataHelper(), QStringLiteral("A05")));
    EXPECT_EQ(localState(QStringLiteral("A05")), 3);
    // Exactly one table is in use, so the update touched A05 and no other row.
    EXPECT_EQ(localCount(QStringLiteral("iCurrStateFlg = 3")), 1);
}

} // namespace
