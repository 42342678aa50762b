#include "support/ServedTerminalTest.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/NetWorkTransDelegate.h"
#include "link/transfer/WebClient.h"
#include "system/NumberText.h"
#include "platform/AlertView.h"
#include "support/Wait.h"
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <functional>

namespace {

bool spin(const std::function<bool()>& cond, int ms = 3000) { return kova::test::waitUntil(cond, ms); }

// A screen as the façade sees it: it owns its façade and is the receiver of its replies.
struct Screen : NetWorkTransDelegate {
    explicit Screen(int* told = nullptr) : told(told) {}
    void netWorkTransOnSuccess() override
    {
        ++successes;
        if (told)
            ++*told;
        lastSucess = business_Request.Sucess();
        lastMsg = business_Request.Msg();
        lastXML = business_Request.XML();
    }
    int* told;
    int successes = 0;
    bool lastSucess = false;
    QString lastMsg, lastXML;
    BusinessRequest business_Request{this};
};

class BusinessRequestTest : public kova::test::ServedTerminalTest {};

} // namespace

TEST_F(BusinessRequestTest, NothingSentReadsAsFailure)
{
    Screen screen;
    EXPECT_FALSE(screen.business_Request.Sucess());
    EXPECT_TRUE(screen.business_Request.Msg().isNull());
    EXPECT_TRUE(screen.business_Request.XML().isNull());
    EXPECT_EQ(screen.business_Request.business(), nullptr);
}

TEST_F(BusinessRequestTest, EveryOperationSendsItsCommandAndReadsTheReply)
{
    using Op = std::function<void(BusinessRequest&)>;
    const QList<QVariantMap> lines = {{{"ItemCode", "1001"}, {"Quantity", "1"}, {"SgQuantity", "0"}}};
    const QStringList codes = {QStringLiteral("1001")};
    const struct { const char* cmd; Op op; } cases[] = {
        {"DL", [](BusinessRequest& b) { b.Login("001", "1"); }},
        {"KT", [](BusinessRequest& b) { b.OpenTable("A02", "001", "", "", "2"); }},
        {"YDKT", [](BusinessRequest& b) { b.OpenTableBooked("A03", "001", "", "2"); }},
        {"CT", [](BusinessRequest& b) { b.CloseTable("A02"); }},
        {"HT", [](BusinessRequest& b) { b.ChangeTable("A02", "A04"); }},
        {"BT", [](BusinessRequest& b) { b.TransAccounts("A02", "A04"); }},
        {"CXZD", [](BusinessRequest& b) { b.Bill("A02", 0); }},
        {"DYDC", [](BusinessRequest& b) { b.PrintBill("A02"); }},
        {"KHYQ", [](BusinessRequest& b) { b.FullRemark("A02", QString::fromUtf8("少辣")); }},
        {"XGTT", [](BusinessRequest& b) { b.ChangePropQty("A02", "3"); }},
        {"DC", [](BusinessRequest& b) {
             b.AddOrder(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevID=\"%1\" DevCode=\"07\" CMD=\"DC\"><PointCode>A02</PointCode></Request>")
                            .arg(kova::test::kDevID));
         }},
        {"TC", [&](BusinessRequest& b) { b.CancelOrder("A02", "01", "", lines); }},
        {"CC", [&](BusinessRequest& b) { b.SpeedUpOrder("A02", codes); }},
        {"ZZCC", [](BusinessRequest& b) { b.SpeedUpOrder_ZZ("A02"); }},
        {"CLCC", [&](BusinessRequest& b) { b.SpeedUpOrder_DL("A02", codes); }},
        {"QC", [&](BusinessRequest& b) { b.RiseOrdeer("A02", codes); }},
        {"ZZQC", [](BusinessRequest& b) { b.RiseOrdeer_ZZ("A02"); }},
        {"DLQC", [&](BusinessRequest& b) { b.RiseOrdeer_DL("A02", codes); }},
        {"XGMM", [](BusinessRequest& b) { b.ChangePWD("001", "1", "1"); }},
        {"CXHY", [](BusinessRequest& b) { b.FindCustomer("13"); }},
        {"KHFW", [](BusinessRequest& b) { b.CustomerCall("A02", QString::fromUtf8("加水")); }},
        {"CTCX", [](BusinessRequest& b) { b.RefreshTable(); }},
        {"THKX", [](BusinessRequest& b) { b.CheckOpenTable("A02"); }},
        {"CHKU", [](BusinessRequest& b) { b.CheckUser("001", "1"); }},
        {"ITEM", [](BusinessRequest& b) { b.RefreshItem(); }},
        {"GQ", [](BusinessRequest& b) { b.RefreshItem_GQ(); }},
        {"XL", [](BusinessRequest& b) { b.RefreshItem_XL(); }},
        {"SJ", [](BusinessRequest& b) { b.RefreshItem_SJ(); }},
        {"TEMPITEM", [](BusinessRequest& b) { b.RefreshItem_TempItem(); }},
        {"RANKMM", [](BusinessRequest& b) { b.RefreshItem_RankingMM(); }},
        {"RANKWK", [](BusinessRequest& b) { b.RefreshItem_RankingWK(); }},
        {"NEWTEMPITEM", [](BusinessRequest& b) { b.NewTempItem(QString::fromUtf8("临时菜"), QString::fromUtf8("份"), "12", "0101"); }},
        {"RVCount", [](BusinessRequest& b) { b.getRvTips(); }},
        {"RVBill", [](BusinessRequest& b) { b.getRVBill(); }},
        {"RVItem", [](BusinessRequest& b) { b.getRVItem("1"); }},
        {"CXGX", [](BusinessRequest& b) { b.getDBState(); }},
        {"LINK", [](BusinessRequest& b) { b.LinkService(); }},
        {"GXZT", [](BusinessRequest& b) { b.notify("1", "1", "1"); }},
    };
    Screen screen;
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        c.op(screen.business_Request);
        ++expected;
        ASSERT_NE(screen.business_Request.business(), nullptr);
        EXPECT_TRUE(screen.business_Request.webClient()->requestXML().contains(QStringLiteral("CMD=\"%1\"").arg(QLatin1String(c.cmd))));
        ASSERT_TRUE(spin([&] { return screen.successes == expected; }));
        EXPECT_FALSE(screen.lastXML.isEmpty());
        EXPECT_TRUE(screen.lastXML.contains(QLatin1String("Result=")));
        EXPECT_EQ(screen.lastSucess, kova::leadingInt(Business_Base::replyAttribute(screen.lastXML, "Result")) == 1);
        EXPECT_EQ(screen.lastMsg, Business_Base::replyChild(screen.lastXML, "Msg"));
    }
    EXPECT_EQ(server->soapRequests(), expected);
    EXPECT_EQ(std::size(cases), 38u);
}

TEST_F(BusinessRequestTest, RefusalsAndFaultsStillReachTheReceiver)
{
    Screen screen;
    server->commands().refuse(QStringLiteral("LINK"), QString::fromUtf8("设备未登记"));
    screen.business_Request.LinkService();
    ASSERT_TRUE(spin([&] { return screen.successes == 1; }));
    EXPECT_FALSE(screen.lastSucess);
    EXPECT_EQ(screen.lastMsg, QString::fromUtf8("设备未登记"));

    server->faults().soap = possim::Faults::Soap::SoapFault;
    screen.business_Request.LinkService();
    ASSERT_TRUE(spin([&] { return screen.successes == 2; }));
    EXPECT_FALSE(screen.lastSucess);
    EXPECT_EQ(screen.lastMsg, QString(""));
    EXPECT_EQ(screen.lastXML, QString(""));
}

TEST_F(BusinessRequestTest, TheSecondOperationReplacesTheFirst)
{
    Screen screen;
    server->faults().slowMs = 300;
    screen.business_Request.CheckOpenTable("A01");
    ASSERT_TRUE(spin([&] { return server->soapRequests() == 1; }));
    server->faults().slowMs = 0;
    screen.business_Request.RefreshTable();
    ASSERT_TRUE(spin([&] { return screen.successes == 1; }));
    spin([] { return false; }, 600);
    EXPECT_EQ(screen.successes, 1);
    EXPECT_TRUE(screen.business_Request.XML().contains(QLatin1String("PointList")));
    EXPECT_EQ(screen.business_Request.business()->CMD(), QStringLiteral("CTCX"));
}

TEST_F(BusinessRequestTest, ADestroyedScreenIsNotCalled)
{
    int told = 0;
    server->faults().slowMs = 300;
    auto screen = std::make_unique<Screen>(&told);
    screen->business_Request.CloseTable("A01");
    ASSERT_TRUE(spin([&] { return server->soapRequests() == 1; }));
    screen.reset();
    spin([] { return false; }, 600);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
}
