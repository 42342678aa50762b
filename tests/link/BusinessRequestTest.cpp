/*
 * Runs the BusinessRequest façade against the server that the test fixture provides. A Screen owns
 * a façade and is its receiver: an operation builds a command and sends it, and the answer comes
 * back later through netWorkTransOnSuccess, where the screen copies the result. Tests therefore
 * start an operation, wait with spin for a counter or dialog to change, and only then check. The
 * server's fault settings produce slow answers and SOAP faults, which show what happens when an
 * operation is replaced, its screen is destroyed or no usable answer arrives.
 */
#include "support/ServedTerminalTest.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/NetWorkTransDelegate.h"
#include "link/transfer/WebClient.h"
#include "system/NumberText.h"
#include "platform/AlertView.h"
#include "support/TestEnv.h"
#include "support/Wait.h"
#include "platform/XmlElement.h"
#include <QCoreApplication>
#include <QSet>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Returns whether the condition came true within the limit, three seconds by default. With a
// condition that is never true it serves as a plain wait, used below to show that nothing more
// arrives.
bool spin(const std::function<bool()>& cond, int ms = 3000) { return kova::test::waitUntil(cond, ms); }

// A screen as the façade sees it: it owns its façade and is the receiver of its replies.
struct Screen : NetWorkTransDelegate {
    explicit Screen(int* told = nullptr) : told(told) {}
    // Called for refusals as well as for successes, so the successes counter counts answers;
    // whether the server agreed is in lastSucess.
    void netWorkTransOnSuccess() override
    {
        ++successes;
        if (told)
            ++*told;
        // The values are copied during the callback, so a test can compare them later even after
        // the façade has moved on to another operation.
        lastSucess = business_Request.Sucess();
        lastMsg = business_Request.Msg();
        lastXML = business_Request.XML();
    }
    // Points to a counter outside the screen, which can still be read once the screen is gone. It
    // is null when a test has no need of it, and the pointed-to counter must outlive the screen.
    int* told;
    int successes = 0;
    bool lastSucess = false;
    QString lastMsg, lastXML;
    // Declared last, so it is built after the fields that the callback writes to and destroyed
    // before them.
    BusinessRequest business_Request{this};
};

class BusinessRequestTest : public kova::test::ServedTerminalTest {};

// The fields of a request document, in document order: "Name=text" for a child with text,
// "Path@Attr=value" for attributes, nested names joined by "/". The identity every command
// carries (DevID, DevCode, DevVersion, DevNote, CMD) and the time-made PDAIndex are left out.
QStringList fieldsOf(const kova::XmlElement& e, const QString& path = QString())
{
    static const QStringList identity = {"DevID", "DevCode", "DevVersion", "DevNote", "CMD", "PDAIndex"};
    QStringList out;
    // Identity names are skipped at the root only, where the path is empty; an attribute of the
    // same name on a nested element would be listed.
    for (const auto& a : e.attributes())
        if (!path.isEmpty() || !identity.contains(a.first))
            out << path + QLatin1Char('@') + a.first + QLatin1Char('=') + a.second;
    for (const kova::XmlElement& child : e.children()) {
        // Covers identity values sent as child elements of the root, such as PDAIndex, whose
        // changing value could not be compared with a fixed list.
        if (path.isEmpty() && identity.contains(child.name()))
            continue;
        const QString childPath = path.isEmpty() ? child.name() : path + QLatin1Char('/') + child.name();
        // A child without attributes or children becomes one entry, so an empty BillType element
        // gives "BillType=". Any other child is descended into and its own text is not listed: an
        // Item with Code I1 inside ItemList gives "ItemList/Item@Code=I1".
        if (child.children().isEmpty() && child.attributes().isEmpty())
            out << childPath + QLatin1Char('=') + child.text();
        else
            out << fieldsOf(child, childPath);
    }
    return out;
}

} // namespace

TEST_F(BusinessRequestTest, NothingSentReadsAsFailure)
{
    Screen screen;
    EXPECT_FALSE(screen.business_Request.Sucess());
    // Before the first operation the texts are null, not merely empty, and there is no command
    // object to ask.
    EXPECT_TRUE(screen.business_Request.Msg().isNull());
    EXPECT_TRUE(screen.business_Request.XML().isNull());
    EXPECT_EQ(screen.business_Request.business(), nullptr);
}

// Every operation sends its command with each argument in its own field (each value is
// distinct, so a swapped pair shows) and its reply is read back through the façade.
TEST_F(BusinessRequestTest, EveryOperationSendsItsArgumentsInTheirFieldsAndReadsTheReply)
{
    using Op = std::function<void(BusinessRequest&)>;
    // The cancelled lines hold no reason code. CancelOrder takes it as a separate argument, and
    // the TC case expects it as CancReasCode on the item.
    const QList<QVariantMap> lines = {{{"ItemCode", "I1"}, {"Quantity", "Q1"}, {"SgQuantity", "S1"}}};
    // AddOrder takes a finished document, not single values, so the test builds the complete
    // request including the identity attributes.
    const QString order = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Request DevID=\"%1\" DevCode=\"07\" "
                                         "CMD=\"DC\"><PointCode>T1</PointCode></Request>")
                              .arg(kova::test::kDevID);
    const struct {
        const char* cmd;
        Op op;
        // Compared as an ordered list, so the order of elements matters too. It follows the
        // document and not the arguments: OpenTable takes N1 last, yet PeopQty is expected second.
        QStringList fields;
    } cases[] = {
        {"DL", [](BusinessRequest& b) { b.Login("U1", "P1"); }, {"UserCode=U1", "PWD=P1"}},
        {"KT", [](BusinessRequest& b) { b.OpenTable("T1", "U1", "E1", "C1", "N1"); },
         {"PointCode=T1", "PeopQty=N1", "UserCode=U1", "SellEmpCode=E1", "CustomerID=C1"}},
        {"YDKT", [](BusinessRequest& b) { b.OpenTableBooked("T1", "U1", "E1", "N1"); },
         {"PointCode=T1", "PeopQty=N1", "UserCode=U1", "SellEmpCode=E1"}},
        {"CT", [](BusinessRequest& b) { b.CloseTable("T1"); }, {"PointCode=T1"}},
        {"HT", [](BusinessRequest& b) { b.ChangeTable("T1", "D1"); }, {"PointCode=T1", "DestPointCode=D1"}},
        {"BT", [](BusinessRequest& b) { b.TransAccounts("T1", "D1"); }, {"PointCode=T1", "DestPointCode=D1"}},
        {"CXZD", [](BusinessRequest& b) { b.Bill("T1", 1); }, {"PointCode=T1", "BillType=1"}},
        {"CXZD", [](BusinessRequest& b) { b.Bill("T1", 7); }, {"PointCode=T1", "BillType="}},
        {"DYDC", [](BusinessRequest& b) { b.PrintBill("T1"); }, {"PointCode=T1"}},
        {"KHYQ", [](BusinessRequest& b) { b.FullRemark("T1", QString::fromUtf8("少辣")); }, {"PointCode=T1", QString::fromUtf8("RemarkContent=少辣")}},
        {"XGTT", [](BusinessRequest& b) { b.ChangePropQty("T1", "Q9"); }, {"PointCode=T1", "PeopQty=Q9"}},
        {"DC", [&](BusinessRequest& b) { b.AddOrder(order); }, {"PointCode=T1"}},
        {"TC", [&](BusinessRequest& b) { b.CancelOrder("T1", "R1", "A1", lines); },
         {"PointCode=T1", "AuthNO=A1", "ItemList/Item@ItemCode=I1", "ItemList/Item@Quantity=Q1", "ItemList/Item@SgQuantity=S1",
          "ItemList/Item@CancReasCode=R1"}},
        {"CC", [](BusinessRequest& b) { b.SpeedUpOrder("T1", {"I1", "I2"}); },
         {"PointCode=T1", "ItemList/Item@Code=I1", "ItemList/Item@Code=I2"}},
        {"ZZCC", [](BusinessRequest& b) { b.SpeedUpOrder_ZZ("T1"); }, {"PointCode=T1"}},
        {"CLCC", [](BusinessRequest& b) { b.SpeedUpOrder_DL("T1", {"K1", "K2"}); },
         {"PointCode=T1", "ClasList/Clas@Code=K1", "ClasList/Clas@Code=K2"}},
        {"QC", [](BusinessRequest& b) { b.RiseOrdeer("T1", {"I1", "I2"}); },
         {"PointCode=T1", "ItemList/Item@Code=I1", "ItemList/Item@Code=I2"}},
        {"ZZQC", [](BusinessRequest& b) { b.RiseOrdeer_ZZ("T1"); }, {"PointCode=T1"}},
        {"DLQC", [](BusinessRequest& b) { b.RiseOrdeer_DL("T1", {"K1", "K2"}); },
         {"PointCode=T1", "ClasList/Clas@Code=K1", "ClasList/Clas@Code=K2"}},
        {"XGMM", [](BusinessRequest& b) { b.ChangePWD("U1", "O1", "W1"); }, {"UserCode=U1", "OldPWD=O1", "NewPWD=W1"}},
        {"CXHY", [](BusinessRequest& b) { b.FindCustomer("F1"); }, {"CustomerFilter=F1"}},
        {"KHFW", [](BusinessRequest& b) { b.CustomerCall("T1", QString::fromUtf8("加水")); }, {"PointCode=T1", QString::fromUtf8("Contact=加水")}},
        {"CTCX", [](BusinessRequest& b) { b.RefreshTable(); }, {}},
        {"THKX", [](BusinessRequest& b) { b.CheckOpenTable("T1"); }, {"PointCode=T1"}},
        {"CHKU", [](BusinessRequest& b) { b.CheckUser("U1", "P1"); }, {"UserCode=U1", "PWD=P1"}},
        {"ITEM", [](BusinessRequest& b) { b.RefreshItem(); }, {}},
        {"GQ", [](BusinessRequest& b) { b.RefreshItem_GQ(); }, {}},
        {"XL", [](BusinessRequest& b) { b.RefreshItem_XL(); }, {}},
        {"SJ", [](BusinessRequest& b) { b.RefreshItem_SJ(); }, {}},
        {"TEMPITEM", [](BusinessRequest& b) { b.RefreshItem_TempItem(); }, {}},
        {"RANKMM", [](BusinessRequest& b) { b.RefreshItem_RankingMM(); }, {}},
        {"RANKWK", [](BusinessRequest& b) { b.RefreshItem_RankingWK(); }, {}},
        {"NEWTEMPITEM", [](BusinessRequest& b) { b.NewTempItem(QString::fromUtf8("临时菜"), QString::fromUtf8("份"), "9.5", "K1"); },
         {QString::fromUtf8("cItemName=临时菜"), QString::fromUtf8("cUnitName=份"), "cItemClassCode=K1", "mPrice=9.5"}},
        {"RVCount", [](BusinessRequest& b) { b.getRvTips(); }, {}},
        {"RVBill", [](BusinessRequest& b) { b.getRVBill(); }, {}},
        {"RVItem", [](BusinessRequest& b) { b.getRVItem("V1"); }, {"RvID=V1"}},
        {"CXGX", [](BusinessRequest& b) { b.getDBState(); }, {}},
        {"LINK", [](BusinessRequest& b) { b.LinkService(); }, {"DevType=1"}},
        {"GXZT", [](BusinessRequest& b) { b.notify("A1", "P1", "S1"); }, {"ArchVer=A1", "PicVer=P1", "State=S1"}},
    };
    // One screen serves all cases, so each operation also replaces the finished command of the one
    // before on the same façade.
    Screen screen;
    int expected = 0;
    // A set, because CXZD appears twice, once with bill type 1 and once with 7, which is sent as
    // an empty field. The 39 cases thus make 38 distinct commands.
    QSet<QString> commands;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        commands << QLatin1String(c.cmd);
        c.op(screen.business_Request);
        ++expected;
        ASSERT_NE(screen.business_Request.business(), nullptr);
        // The document can be read from the client right after the call, without waiting for the
        // answer.
        const QString sent = screen.business_Request.webClient()->requestXML();
        const std::optional<kova::XmlElement> doc = kova::XmlElement::parse(sent);
        ASSERT_TRUE(doc.has_value()) << sent.toStdString();
        EXPECT_EQ(doc->attribute("CMD"), QLatin1String(c.cmd));
        EXPECT_EQ(fieldsOf(*doc), c.fields) << sent.toStdString();
        // Stops the test if the answer does not come, since a late one would be counted for the
        // next case.
        ASSERT_TRUE(spin([&] { return screen.successes == expected; }));
        EXPECT_FALSE(screen.lastXML.isEmpty());
        EXPECT_TRUE(screen.lastXML.contains(QLatin1String("Result=")));
        // The expected outcome is worked out from the raw reply, so the case holds whether the
        // server accepts or refuses the command; only the façade's reading of it is tested.
        EXPECT_EQ(screen.lastSucess, kova::leadingInt(Business_Base::replyAttribute(screen.lastXML, "Result")) == 1);
        EXPECT_EQ(screen.lastMsg, Business_Base::replyChild(screen.lastXML, "Msg"));
    }
    // The order document goes out as the caller wrote it.
    EXPECT_TRUE(server->commandDocuments().contains(order));
    // One request for each case, 39 in all: nothing was sent twice or left out.
    EXPECT_EQ(server->soapRequests(), expected);
    EXPECT_EQ(commands.size(), 38); // every operation of the façade
}

// A refusal is an answer and reaches the receiver; a SOAP fault answers nothing and ends in
// the retry dialog instead.
TEST_F(BusinessRequestTest, RefusalsReachTheReceiverFaultsDoNot)
{
    Screen screen;
    // Makes the server answer LINK with this message as a refusal, which must arrive like any
    // other answer.
    server->commands().refuse(QStringLiteral("LINK"), QString::fromUtf8("设备未登记"));
    screen.business_Request.LinkService();
    ASSERT_TRUE(spin([&] { return screen.successes == 1; }));
    EXPECT_FALSE(screen.lastSucess);
    EXPECT_EQ(screen.lastMsg, QString::fromUtf8("设备未登记"));

    server->faults().soap = possim::Faults::Soap::SoapFault;
    // Set only after the refusal has been received, so the faults affect the second LinkService
    // call alone.
    server->faults().soapFaultsLeft = 3;
    screen.business_Request.LinkService();
    ASSERT_TRUE(spin([&] {
        // There is no alert until the operation has failed, so the pointer is checked before its
        // message is read.
        kova::AlertView* top = kova::AlertView::topAlert();
        return top && top->message() == QStringLiteral("网络连接失败,是否重试?");
    }));
    EXPECT_EQ(screen.successes, 1);
    // Pressing this button must close the dialog and end the operation: no alert remains and the
    // receiver is not called.
    kova::AlertView::topAlert()->clickButton(1);
    // Leaves time for a late callback to show itself before the counter is checked again.
    kova::test::waitFor(50);
    EXPECT_EQ(screen.successes, 1);
    // The screen still holds the message of the earlier refusal, which shows that the fault did
    // not overwrite it.
    EXPECT_EQ(screen.lastMsg, QString::fromUtf8("设备未登记"));
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
}

TEST_F(BusinessRequestTest, TheSecondOperationReplacesTheFirst)
{
    Screen screen;
    // The first answer is delayed by 300 ms so that the second operation can start while it is
    // still outstanding.
    server->faults().slowMs = 300;
    screen.business_Request.CheckOpenTable("A01");
    // Waits until the server has counted the first request. Without this the second operation
    // could replace the first before it was ever sent, and the delay could be reset too early.
    ASSERT_TRUE(spin([&] { return server->soapRequests() == 1; }));
    server->faults().slowMs = 0;
    screen.business_Request.RefreshTable();
    ASSERT_TRUE(spin([&] { return screen.successes == 1; }));
    // 600 ms is twice the delay of the first answer, so a reply that was wrongly still delivered
    // would raise the counter within this wait.
    spin([] { return false; }, 600);
    EXPECT_EQ(screen.successes, 1);
    EXPECT_TRUE(screen.business_Request.XML().contains(QLatin1String("PointList")));
    // Both the kept reply and the current command must belong to the second operation, not to
    // CheckOpenTable.
    EXPECT_EQ(screen.business_Request.business()->CMD(), QStringLiteral("CTCX"));
}

TEST_F(BusinessRequestTest, ADestroyedScreenIsNotCalled)
{
    int told = 0;
    server->faults().slowMs = 300;
    // Held by pointer so that the screen and its façade can be destroyed in the middle of the
    // test, while the counter lives on.
    auto screen = std::make_unique<Screen>(&told);
    screen->business_Request.CloseTable("A01");
    // The request must have reached the server first; otherwise the test would not cover an answer
    // that comes back after its receiver is gone.
    ASSERT_TRUE(spin([&] { return server->soapRequests() == 1; }));
    screen.reset();
    spin([] { return false; }, 600);
    EXPECT_EQ(told, 0);
    // Dropping the operation must not be taken for a network failure either, so no retry dialog
    // may appear.
    EXPECT_TRUE(kova::AlertView::visibleAlerts().isEmpty());
}


// A character XML cannot carry (a control character typed into a remark) is left out of its
// field; the rest of the command reaches the server.
TEST_F(BusinessRequestTest, ACharacterXmlCannotCarryIsDroppedAndTheCommandGoesOut)
{
    // Created before the operation so that the message logged while the command is built or sent
    // is captured.
    kova::test::LogCapture log;
    Screen screen;
    // One control character sits in the middle and one at the end, so both positions are covered.
    // Together they are the two characters that the log line below counts.
    screen.business_Request.FullRemark("A01", QString::fromUtf8("少辣\x01加冰\x1B"));
    ASSERT_TRUE(spin([&] { return screen.successes == 1; }));
    // The server read the command (the table is simply not open), not an empty request.
    EXPECT_EQ(screen.lastMsg, QString::fromUtf8("台位[A01]未开台"));
    // Stops here if the server received nothing, because taking the last entry of an empty list is
    // not allowed.
    ASSERT_FALSE(server->commandDocuments().isEmpty());
    const QString received = server->commandDocuments().last();
    // The text on both sides of the removed character closes up, with no blank or substitute in
    // its place.
    EXPECT_TRUE(received.contains(QString::fromUtf8("<RemarkContent>少辣加冰</RemarkContent>"))) << received.toStdString();
    EXPECT_TRUE(received.contains(QLatin1String("CMD=\"KHYQ\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("dropped 2 character(s) XML cannot carry")));
}
