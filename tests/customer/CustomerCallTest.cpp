// The guest's call for service against the simulator: the phrase list, the refusal without a
// table, the confirmation, "KHFW" with table and phrase, and the server's message shown as it
// came; with a screenshot of the call list as the launcher shows it.
#include "../tables/TablesTestSupport.h"
#include "customer/CustomerScreens.h"
#include "customer/screens/CorpInfo.h"
#include "customer/screens/Customer_Call.h"
#include "customer/screens/DiscountInfo.h"
#include "customer/panes/PagesView.h"
#include "launcher/KOVAMenuMain.h"
#include "platform/NavigationBar.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QAbstractButton>
#include <QLabel>

namespace kova::test {
namespace {

// Runs the call screen against the simulator and counts the "KHFW" requests that arrive there.
// Tests set the table code and the phrase rows first, then open the screen, pick a row and answer
// the alerts.
class CustomerCallTest : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        // open() asks the factory for the screen by name, so the guest screens must be registered
        // before any test body runs.
        CustomerScreens::registerScreens();
    }
    // Opens the screen as the launcher's call button does.
    Customer_Call* open()
    {
        auto* call = qobject_cast<Customer_Call*>(LauncherScreenFactory::make(QStringLiteral("Customer_Call"), {}));
        EXPECT_NE(call, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded above and null is returned for the caller to check.
        if (!call)
            return nullptr;
        call->setModalPresentationStyle(ViewController::FormSheet);
        root()->presentViewController(call, false);
        if (QWidget* container = call->presentationContainer()) {
            const QRect r = container->geometry();
            // Gives the sheet the 370 x 500 size that the launcher test at the end expects from
            // the real button.
            container->setGeometry(r.x() + 85, r.y() + 60, 370, 500);
        }
        settle();
        return call;
    }
    QStringList rows(Customer_Call* call) const
    {
        QStringList texts;
        const int n = call->tabView()->numberOfRowsInSection(0);
        for (int r = 0; r < n; ++r) {
            TableViewCell* cell = call->tabView()->cellForRowAtIndexPath(IndexPath{0, r});
            // A row without a cell gets its own text, so it cannot be confused with an empty
            // phrase, which is a valid row.
            texts << (cell ? cell->textLabel()->text() : QStringLiteral("<none>"));
        }
        return texts;
    }
    // Picks the row and confirms the call; waits for the answer's alert.
    bool callWith(int row)
    {
        // Counting from the present number lets a test call several times: with one request
        // already sent, the wait is for the second.
        const int before = sent(QStringLiteral("KHFW"));
        // The alert is not answered if the row could not be picked.
        if (!ui.pickRow(QStringLiteral("tabView"), IndexPath{0, row}) || !ui.answerAlert(QStringLiteral("确定")))
            return false;
        return answered(QStringLiteral("KHFW"), before + 1) && waitAlert();
    }
};

TEST_F(CustomerCallTest, ListsThePhrasesAndTitlesTheTable)
{
    // The title contains the table code, so the code is set before the screen is opened.
    sys()->w_PointCode(QStringLiteral("A01"));
    Customer_Call* call = open();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->naItem()->title(), "呼叫服务<A01>");
    // Nine phrases, from the setting rows 6 to 14; list row 0 is setting 6 and list row 8 is
    // setting 14.
    EXPECT_EQ(rows(call), (QStringList{"请帮我加水", "请加一套餐具", "请帮我们结账", "请催一下菜", "请帮我打包", "请送些纸巾",
                                       "请换一下骨碟", "我要开发票", "请服务员过来一下"}));
    EXPECT_TRUE(call->cCallText().isEmpty());
    settle();
    saveScreenshot(QStringLiteral("call-list"));
}

TEST_F(CustomerCallTest, OnlyRowsSixToFourteenInTheirOrder)
{
    DBHelper* db = sys()->getDataHelper();
    db->execSql(QStringLiteral("DELETE FROM KVB_SysSet WHERE iSysParmID IN (7, 8, 10, 11, 12, 13)"));
    // Moves the old row 14 to -14, which frees the number for the insert below and leaves a row
    // beneath the range. Together with row 15 this tests both ends.
    db->execSql(QStringLiteral("UPDATE KVB_SysSet SET iSysParmID = -iSysParmID WHERE iSysParmID = 14"));
    db->execSql(QStringLiteral("INSERT INTO KVB_SysSet (iSysParmID, cSysValue) VALUES (14, '最后一条')"));
    db->execSql(QStringLiteral("INSERT INTO KVB_SysSet (iSysParmID, cSysValue) VALUES (15, '不在其中')"));
    // A NULL phrase keeps its place as an empty row instead of being dropped.
    db->execSql(QStringLiteral("UPDATE KVB_SysSet SET cSysValue = NULL WHERE iSysParmID = 9"));
    Customer_Call* call = open();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->naItem()->title(), "呼叫服务") << "no table set: the layout's title";
    // Of the range, rows 6, 9 and 14 are left, shown in that order.
    EXPECT_EQ(rows(call), (QStringList{"请帮我加水", "", "最后一条"}));
}

TEST_F(CustomerCallTest, NoTableRefusesAndSendsNothing)
{
    sys()->w_PointCode(QString());
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 2}));
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_EQ(ui.alertMessage(), "您呼叫的餐台号不能为空!请联系服务员切换到您所在的餐台号。");
    EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // Leaves time for a request sent by mistake to arrive; counting at once could miss it.
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("KHFW")), 0);
    EXPECT_EQ(AlertView::topAlert(), nullptr);
}

TEST_F(CustomerCallTest, ConfirmedCallsReachTheServerEachTime)
{
    sys()->w_PointCode(QStringLiteral("A02"));
    Customer_Call* call = open();
    ASSERT_NE(call, nullptr);

    ASSERT_TRUE(ui.pickRow(QStringLiteral("tabView"), IndexPath{0, 3}));
    // The phrase is stored when the row is picked, before the guest has confirmed anything.
    EXPECT_EQ(call->cCallText(), "请催一下菜");
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_EQ(ui.alertMessage(), "确定对 <A02> 进行呼叫服务吗?");
    EXPECT_EQ(ui.alertButtons(), (QStringList{"确定", "取消"}));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("取消")));
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("KHFW")), 0) << "cancel sends nothing";

    // After the cancel the row has to be picked again, which callWith does; this is the first
    // request that is sent.
    ASSERT_TRUE(callWith(3));
    const QString doc = lastDocument(QStringLiteral("KHFW"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<PointCode>A02</PointCode>"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<Contact>请催一下菜</Contact>"))) << doc.toStdString();
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_EQ(ui.alertMessage(), "已通知服务员,请稍候");
    EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("KHFW")), 1) << "the answer's button sends nothing";

    // The table is read again for each call; the screen stays open for the next one.
    sys()->w_PointCode(QStringLiteral("A01"));
    // The last phrase under another table code: the request must carry both new values, although
    // the screen was opened while A02 was set.
    ASSERT_TRUE(callWith(8));
    EXPECT_TRUE(lastDocument(QStringLiteral("KHFW")).contains(QStringLiteral("<PointCode>A01</PointCode>")));
    EXPECT_TRUE(lastDocument(QStringLiteral("KHFW")).contains(QStringLiteral("<Contact>请服务员过来一下</Contact>")));
    EXPECT_EQ(ui.alertMessage(), "已通知服务员,请稍候");
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(root()->presentedViewController(), call);
    // Two confirmed calls make two requests; the cancelled one is not among them.
    EXPECT_EQ(sent(QStringLiteral("KHFW")), 2);
}

TEST_F(CustomerCallTest, ServerRefusalIsShownAsItCame)
{
    sys()->w_PointCode(QStringLiteral("Z99"));
    ASSERT_NE(open(), nullptr);
    // A refusal is an answer as well, so callWith succeeds here; the difference shows in the
    // alert's message, which names the table.
    ASSERT_TRUE(callWith(0));
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_EQ(ui.alertMessage(), "台位[Z99]不存在");
    EXPECT_EQ(ui.alertButtons(), QStringList{"确定"});
}

TEST_F(CustomerCallTest, EmptyPhraseIsSentAsEmptyText)
{
    // Setting 6 is list row 0, so the row picked below has no phrase.
    sys()->getDataHelper()->execSql(QStringLiteral("UPDATE KVB_SysSet SET cSysValue = NULL WHERE iSysParmID = 6"));
    sys()->w_PointCode(QStringLiteral("A01"));
    ASSERT_NE(open(), nullptr);
    Customer_Call* call = qobject_cast<Customer_Call*>(root()->presentedViewController());
    ASSERT_NE(call, nullptr);
    // A row with an empty phrase can be picked and confirmed like the others.
    ASSERT_TRUE(callWith(0));
    EXPECT_EQ(call->cCallText(), "");
    const QString doc = lastDocument(QStringLiteral("KHFW"));
    // Empty text goes out as the command layer writes every empty value.
    EXPECT_TRUE(doc.contains(QStringLiteral("<Contact>(null)</Contact>"))) << doc.toStdString();
    EXPECT_EQ(ui.alertMessage(), "已通知服务员,请稍候");
}

TEST_F(CustomerCallTest, CallsInDemoModeToo)
{
    sys()->setLoginMode(KOVASystem::LoginDemo);
    sys()->w_PointCode(QStringLiteral("A01"));
    ASSERT_NE(open(), nullptr);
    // callWith waits for the request to be counted, so this shows that demo mode sends the call
    // too instead of just showing an answer.
    ASSERT_TRUE(callWith(1));
    EXPECT_EQ(ui.alertMessage(), "已通知服务员,请稍候");
}

TEST_F(CustomerCallTest, CloseButtonEndsTheScreen)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(ui.tapButtonTitled(QStringLiteral("关闭")));
    // Lets the time of the closing transition pass before the presented screen is looked at.
    advance(1000);
    settle();
    EXPECT_EQ(root()->presentedViewController(), nullptr);
}

TEST_F(CustomerCallTest, LauncherButtonsReachTheGuestScreens)
{
    DBHelper* menu = sys()->getMenuHelper();
    // Two pages of type 0 and one of type 1, added before the launcher opens; the page counts
    // below follow from these rows.
    for (const auto& [id, type] : {std::pair{"corp-1", 0}, std::pair{"corp-2", 0}, std::pair{"off-1", 1}})
        menu->execSql(QStringLiteral("INSERT INTO KMK_Page (cGuid, iType) VALUES (?, ?)"), {QString::fromLatin1(id), type});
    sys()->w_PointCode(QStringLiteral("A01"));
    auto* launcher = new KOVAMenuMain();
    root()->presentViewController(launcher, false);
    settle();

    ASSERT_TRUE(ui.tap(QStringLiteral("btnCorpInfo")));
    settle();
    auto* corp = qobject_cast<CorpInfo*>(ui.topScreen());
    ASSERT_NE(corp, nullptr);
    EXPECT_EQ(corp->pageType(), 0);
    EXPECT_EQ(corp->pageView()->pageCount(), 2);
    EXPECT_EQ(corp->btnPageIndex()->text(), "1 / 2");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnClose")));
    advance(1000);
    settle();
    // The launcher must be on top again, since the next button to be tapped belongs to it.
    EXPECT_EQ(ui.topScreen(), launcher);

    ASSERT_TRUE(ui.tap(QStringLiteral("btnDiscountInfo")));
    settle();
    auto* discount = qobject_cast<DiscountInfo*>(ui.topScreen());
    ASSERT_NE(discount, nullptr);
    EXPECT_EQ(discount->pageType(), 1);
    // This screen's text ends in a space, unlike the "1 / 2" above, and the comparison is exact.
    EXPECT_EQ(discount->btnPageIndex()->text(), "1 / 1 ");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnClose")));
    advance(1000);
    settle();
    EXPECT_EQ(ui.topScreen(), launcher);

    ASSERT_TRUE(ui.tap(QStringLiteral("btnCall")));
    settle();
    auto* call = qobject_cast<Customer_Call*>(ui.topScreen());
    ASSERT_NE(call, nullptr);
    // Here the launcher itself sizes the sheet; open() copies this size for the other tests.
    EXPECT_EQ(call->presentationContainer()->size(), QSize(370, 500));
    // List row 4 is setting 10, the phrase expected in the request below.
    ASSERT_TRUE(callWith(4));
    EXPECT_TRUE(lastDocument(QStringLiteral("KHFW")).contains(QStringLiteral("<Contact>请帮我打包</Contact>")));
    EXPECT_EQ(ui.alertMessage(), "已通知服务员,请稍候");
}

} // namespace
} // namespace kova::test
