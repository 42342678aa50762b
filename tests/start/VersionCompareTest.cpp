/*
 * Checks the version comparison directly with a table of pairs, then checks what a terminal start
 * makes of the server's information document: an offer, silence or a warning. Three of the
 * VersionOfferTest tests let a simulator answer a real launch through startAndLaunch, one hands
 * ready-made replies straight to requestFinished, and one launches against an address where
 * nothing listens. Several tests also look at the stored server port, because the same document
 * carries it and it shows whether the document was accepted.
 */
#include "start/StartupFixture.h"

using namespace kova::test;

TEST(VersionCompare, OnlyTheFirstThreePartsCountByTheirLeadingInteger)
{
    struct Case {
        const char* own;
        const char* offered;
        bool offer;
    };
    const Case cases[] = {
        {"2.4.1", "2.5", true},
        {"3.0", "2.5", false},
        {"2.4", "2.4.1", true},          // the missing third part counts as 0
        {"2.4.1.9", "2.4.1.10", false},  // only three parts count
        {"2.4.1", "2.4.1", false},
        {"2.4.1", "2.4.0", false},
        {"2.4.1", "2.4.2", true},
        {"2.4.1", "2.10", true},         // numbers, not texts
        {"2.10", "2.9.9", false},
        {"2.4.1", "2.4.1b", false},      // "1b" counts as 1
        {"2.4.1", "2.4.2rc", true},
        {"2.4.1", "x.y.z", false},       // no leading integer: 0
        {"2.4.1", "", false},
        {"", "0.0.1", true},
        {"2.4.1", "10", true},
        {"2.4.1", "2..5", false},        // empty part counts as 0
    };
    // isNewerVersion takes the offered version first and the terminal's own second, the reverse of
    // the table's columns. For own "2.4.1" and offered "2.5" the first parts tie at 2, then 5
    // against 4 decides, so the missing third part plays no role.
    for (const Case& c : cases)
        EXPECT_EQ(KOVAMenuVC::isNewerVersion(QString::fromLatin1(c.offered), QString::fromLatin1(c.own)), c.offer)
            << "own " << c.own << ", offered " << c.offered;
}

namespace {

class VersionOfferTest : public StartupTest {
protected:
    possim::Server* startAndLaunch(const QString& offered)
    {
        possim::Server* server = startServer(SlotServer, [&](possim::Options& o) {
            o.offeredVersion = offered;
            // Only the address is written to the terminal below, so this port can reach it through
            // the server's document alone.
            o.soapPort = 8015;
        });
        sys()->w_ServerIP(loopback(SlotServer));
        launch();
        EXPECT_TRUE(spinUntil([&] { return server->httpRequests("/info.xml") == 1; }));
        // The request is counted when the server is asked, which can be before the terminal has
        // dealt with the answer. Without this extra spin, a check that no alert appeared could
        // pass too early.
        spinBriefly();
        return server;
    }
};

} // namespace

TEST_F(VersionOfferTest, NewerVersionIsOfferedAndUpdateHandsTheManifestToTheSystem)
{
    startAndLaunch("2.5");
    ASSERT_EQ(kova::AlertView::visibleAlerts().size(), 1);
    kova::AlertView* offer = kova::AlertView::topAlert();
    EXPECT_EQ(offer->tag(), 1);
    EXPECT_EQ(offer->title(), "提示");
    EXPECT_EQ(offer->message(), "发现新版本 2.5 ，是否进行更新？");
    EXPECT_EQ(offer->buttonTitles(), (QStringList{"立即更新", "暂不更新"}));
    // The server information also brings the command port.
    EXPECT_EQ(sys()->r_ServerPort(), "8015");
    offer->clickButton(0);
    EXPECT_EQ(openedUrls, QStringList{QStringLiteral("itms-services://?action=download-manifest&url=http://%1:9000/ios/KOVAMenu/KOVAMenu.plist")
                                          .arg(loopback(SlotServer))});
}

TEST_F(VersionOfferTest, NotNowOnlyClosesTheOffer)
{
    startAndLaunch("3.0.0");
    ASSERT_EQ(kova::AlertView::visibleAlerts().size(), 1);
    kova::AlertView::topAlert()->clickButton(1);
    EXPECT_TRUE(openedUrls.isEmpty());
}

TEST_F(VersionOfferTest, SameVersionOffersNothing)
{
    // Offering the bundle's own version keeps the test valid when that version changes. The port
    // check below proves that the document was handled, so the missing alert is not just a missing
    // answer.
    startAndLaunch(KOVAMenuVC::bundleVersion());
    EXPECT_TRUE(alertMessages().isEmpty());
    EXPECT_EQ(sys()->r_ServerPort(), "8015");
}

TEST_F(VersionOfferTest, DocumentsWithoutAnOfferOrUnreadable)
{
    KOVAMenuVC start;
    start.setKvSystem(sys());
    sys()->w_ServerIP(QStringLiteral("127.0.0.9"));
    struct Case {
        const char* what;
        int status;
        QByteArray body;
        QString port;
    };
    // The cases share one stored port and depend on their order. The second stores 8102, and each
    // later one must leave it alone: 70000 exceeds 65535, the truncated document must not yield
    // its 8103, and the 404 reply counts for nothing although its body is well formed and offers
    // version 9.
    const QList<Case> cases = {
        {"no version element", 200, "<S port=\"8101\"><version><ios/></version></S>", "8101"},
        {"no version attribute", 200, "<S port=\"8102\"><version><ios><KOVAMenu/></ios></version></S>", "8102"},
        {"port that would change the host", 200, "<S port=\"8105@127.0.0.66\"/>", "8102"},
        {"port out of range", 200, "<S port=\"70000\"/>", "8102"},
        {"unreadable", 200, "<S port=\"8103\"><version>", "8102"},
        {"not found", 404, "<S port=\"8104\"><version><ios><KOVAMenu version=\"9\"/></ios></version></S>", "8102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kova::HttpResponse reply;
        reply.status = c.status;
        reply.body = c.body;
        start.requestFinished(reply, KOVAMenuVC::RequestKind::ServerInfo);
        EXPECT_TRUE(alertMessages().isEmpty());
        EXPECT_EQ(sys()->r_ServerPort(), c.port);
    }
}

TEST_F(VersionOfferTest, UnreachableServerIsReportedInAWarning)
{
    sys()->w_ServerIP(loopback(SlotStranger)); // nothing listens there
    launch();
    ASSERT_TRUE(spinUntil([&] { return !alertMessages().isEmpty(); }));
    EXPECT_EQ(kova::AlertView::topAlert()->title(), "警告");
    EXPECT_EQ(alertMessages().value(0),
              QStringLiteral("连接 %1 失败。\n请确认接收程序是否开启，并且参数设置是否正确！").arg(loopback(SlotStranger)));
}
