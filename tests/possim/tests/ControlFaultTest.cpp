// Fault rules posted to the control interface hit exactly the exchanges they name, and the
// exchange log shows which.
#include "ControlTestSupport.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace control_test;

namespace {

// Adds ready-made request documents and a log reader to the control fixture, so that a test can
// compare what it sent with what was logged.
class ControlFaultTest : public ControlFixture {
protected:
    // Unlike standard(), this document carries no DevID. The same text is compared with the logged
    // request later, so both uses must come from here.
    QString ctcx() const { return command_test::doc(QStringLiteral("<Request CMD=\"CTCX\" DevCode=\"07\"/>")); }
    // The device code can be varied to aim at rules that match on "devCode"; the device ID stays
    // that of the fixture device.
    QString link(const char* devCode = "07")
    {
        return command_test::standard("LINK", QStringLiteral("<DevType>1</DevType>"), command_test::kDevId, devCode);
    }
    // The query is appended to the path as it is, so it must bring its own "?". The status check
    // is an EXPECT because ASSERT cannot be used in a function that returns a value; a reply
    // without "entries" yields an empty array.
    QJsonArray log(const QByteArray& query)
    {
        const Answer a = control("GET", "/sim/log" + query);
        EXPECT_EQ(a.status, 200);
        return a.json.value("entries").toArray();
    }
};

TEST_F(ControlFaultTest, ARuleHitsItsCommandOnlyAndExpires)
{
    // With "next" 2 the sequence CTCX, LINK, CTCX, CTCX runs as dropped, passed, dropped,
    // answered: the LINK in between must not use up the rule.
    const Answer added = post("/sim/faults", {{"cmd", "CTCX"}, {"fault", "soap-drop"}, {"next", 2}});
    ASSERT_EQ(added.status, 201) << added.raw.body.toStdString();
    EXPECT_EQ(added.json.value("channel").toString(), QStringLiteral("soap"));

    // Status 0 stands for an exchange that brought no HTTP response.
    EXPECT_EQ(soap(ctcx()).status, 0);                  // dropped, not executed
    EXPECT_TRUE(command(link()).ok());                  // another command passes
    EXPECT_EQ(soap(ctcx()).status, 0);
    EXPECT_FALSE(replyOf(soap(ctcx())).list("PointList").isEmpty()); // the rule is used up

    const QJsonArray hits = log("?channel=soap&cmd=CTCX");
    ASSERT_EQ(hits.size(), 3);
    // Entries come oldest first, so 0 and 1 are the dropped ones and 2 is the answered one.
    // Dropped exchanges are logged with their full request and status 0.
    for (int i = 0; i < 3; ++i) {
        const QJsonObject e = hits[i].toObject();
        EXPECT_EQ(e.value("cmd").toString(), QStringLiteral("CTCX"));
        EXPECT_EQ(e.value("request").toString(), ctcx());
        EXPECT_EQ(e.value("fault").toString().startsWith(QLatin1String("rule 1")), i < 2) << e.value("line").toString().toStdString();
        EXPECT_EQ(e.value("status").toInt(), i < 2 ? 0 : 200);
    }
    EXPECT_TRUE(hits[2].toObject().value("reply").toString().contains(QLatin1String("PointList")));
    EXPECT_EQ(log("?channel=soap&cmd=CTCX&faulted=1").size(), 2);
    EXPECT_EQ(log("?cmd=LINK").size(), 1);
    // "since" leaves out the entry it names: four SOAP exchanges were made, and asking from the
    // first one's number returns the three after it.
    EXPECT_EQ(log("?since=" + QByteArray::number(qint64(hits[0].toObject().value("seq").toDouble())) + "&channel=soap").size(), 3);
    EXPECT_EQ(server->commandDocuments().size(), 2); // LINK and the last CTCX ran

    const QJsonArray rules = control("GET", "/sim/faults").json.value("rules").toArray();
    ASSERT_EQ(rules.size(), 1);
    // A used-up rule stays in the listing, with two applications counted and no uses left.
    EXPECT_EQ(rules[0].toObject().value("applied").toInt(), 2);
    EXPECT_EQ(rules[0].toObject().value("uses").toInt(), 0);
}

TEST_F(ControlFaultTest, WhenAndMatchPickTheExchange)
{
    // The second LINK is refused with a message; the first and third pass.
    ASSERT_EQ(post("/sim/faults", {{"match", QJsonObject{{"cmd", "LINK"}}}, {"when", QJsonObject{{"nth", 2}}},
                                   {"action", QJsonObject{{"refuse", "维护中"}}}}).status, 201);
    // "nth" counts the exchanges that match the rule, so LINK number 1 passes, number 2 is refused
    // and number 3 passes again.
    EXPECT_TRUE(command(link()).ok());
    const ParsedReply refused = command(link());
    EXPECT_EQ(refused.result(), QStringLiteral("0"));
    EXPECT_EQ(refused.msg, QStringLiteral("维护中"));
    EXPECT_TRUE(command(link()).ok());
    // Each stage starts without rules; one left over could answer in place of the next stage's.
    ASSERT_EQ(control("DELETE", "/sim/faults").status, 200);

    // Only device "08" is hit, with an odd "Result"; rules apply in the order added.
    ASSERT_EQ(post("/sim/faults", {{"devCode", "08"}, {"result", "01"}, {"msg", "甲"}}).status, 201);
    // A JSON null removes the "Result" attribute altogether, which differs from sending it empty.
    // This rule names no device, so a LINK from "08" matches it as well as the rule before.
    ASSERT_EQ(post("/sim/faults", {{"cmd", "LINK"}, {"result", QJsonValue::Null}, {"msg", "乙"}}).status, 201);
    // Both rules match here and the first one added decides: "01" with 甲. The LINK from "07" below
    // matches just the second.
    const ParsedReply odd = command(link("08"));
    EXPECT_EQ(odd.result(), QStringLiteral("01"));
    EXPECT_EQ(odd.msg, QStringLiteral("甲"));
    const ParsedReply missing = command(link("07"));
    EXPECT_FALSE(missing.rootAttrs.contains(QStringLiteral("Result"))) << missing.text.toStdString();
    EXPECT_EQ(missing.msg, QStringLiteral("乙"));
    EXPECT_TRUE(terminalOnly("CTCX").ok());
    ASSERT_EQ(control("DELETE", "/sim/faults").status, 200);

    // The HTTP channel by path: the menu file fails, the data file and "info.xml" do not.
    ASSERT_EQ(post("/sim/faults", {{"path", "/db/KOVAMenu.db"}, {"fault", "http-404"}}).status, 201);
    auto head = [&](const QByteArray& path) {
        return exchange(options.httpPort, "HEAD " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").status;
    };
    EXPECT_EQ(head("/db/KOVAMenu.db"), 404);
    EXPECT_EQ(head("/db/KOVAData.db"), 200);
    EXPECT_EQ(head("/info.xml"), 200);
    // Three HEAD requests were made, and the filter leaves the one that the rule changed.
    EXPECT_EQ(log("?channel=http&faulted=1").size(), 1);
}

TEST_F(ControlFaultTest, ProbabilityDrawsRepeatFromTheSeed)
{
    // Posts a fresh rule, sends 24 LINKs and writes "x" for a refused and "." for an accepted one.
    // Deleting the rule at the end lets the next call start its draws from the seed again.
    auto pattern = [&] {
        EXPECT_EQ(post("/sim/faults", {{"cmd", "LINK"}, {"probability", 0.5}, {"seed", 7}, {"refuse", "x"}}).status, 201);
        QString hits;
        for (int i = 0; i < 24; ++i) hits += command(link()).ok() ? QLatin1Char('.') : QLatin1Char('x');
        EXPECT_EQ(control("DELETE", "/sim/faults").status, 200);
        return hits;
    };
    const QString first = pattern();
    EXPECT_EQ(pattern(), first);
    // Equal patterns would also come from a rule that hits all or nothing, so both marks must
    // occur. At 0.5, 24 equal draws have a chance of 2 in 2^24, about 1 in 8 million.
    EXPECT_TRUE(first.contains(QLatin1Char('x'))) << first.toStdString();
    EXPECT_TRUE(first.contains(QLatin1Char('.'))) << first.toStdString();
}

TEST_F(ControlFaultTest, StandingFaultsAndActionsOverTheOtherChannels)
{
    // A delay with the command executed first (the reply comes late), then the statistics
    // endpoint's refusal and a silent discovery.
    ASSERT_EQ(post("/sim/faults", {{"cmd", "CTCX"}, {"fault", QJsonArray{"slow=300"}}, {"next", 1}}).status, 201);
    // Taken before the request, so that the comparison holds whatever ran earlier.
    const int before = int(server->commandDocuments().size());
    EXPECT_EQ(soap(ctcx()).status, 200);
    EXPECT_EQ(int(server->commandDocuments().size()), before + 1);
    EXPECT_EQ(log("?cmd=CTCX").last().toObject().value("delayMs").toInt(), 300);

    // No "next" here: the rule stays in force until the DELETE further down.
    ASSERT_EQ(post("/sim/faults", {{"fault", "stats-error"}}).status, 201);
    const transport_test::Reply stats = exchange(options.statisticsPort,
        "POST /mq7server/ipad/insertmachineid HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
        "Connection: close\r\n\r\n{}");
    // The refusal is read from the JSON body's errorCode, not from the HTTP status.
    EXPECT_EQ(QJsonDocument::fromJson(stats.body).object().value("errorCode").toInt(), 500);

    const Answer silent = post("/sim/faults", {{"fault", "discovery-silent"}});
    ASSERT_EQ(silent.status, 201);
    EXPECT_TRUE(silent.json.value("standing").toBool());
    // A standing fault is not tied to single exchanges, so combining it with "nth" is refused.
    EXPECT_EQ(post("/sim/faults", {{"fault", "discovery-silent"}, {"nth", 2}}).status, 400);
    QUdpSocket asker;
    // Port 0 lets the system choose a free port; the socket must be bound to receive an answer.
    ASSERT_TRUE(asker.bind(QHostAddress(kova::test::uniqueLoopbackAddress(1)), 0));
    asker.writeDatagram("getServiceIP", QHostAddress(address()), options.discoveryPort);
    // Waiting for the log entry proves that the question arrived. Without it, the missing answer
    // checked next could just mean that the datagram was not handled yet.
    ASSERT_TRUE(transport_test::waitUntil([&] { return !log("?channel=udp").isEmpty(); }));
    EXPECT_FALSE(asker.hasPendingDatagrams());
    EXPECT_FALSE(log("?channel=udp&faulted=1").isEmpty());

    // Removing the faults brings every channel back.
    ASSERT_EQ(control("DELETE", "/sim/faults").status, 200);
    // The first question got no answer, so it has to be asked again.
    asker.writeDatagram("getServiceIP", QHostAddress(address()), options.discoveryPort);
    ASSERT_TRUE(transport_test::waitUntil([&] { return asker.hasPendingDatagrams(); }));
    EXPECT_EQ(asker.receiveDatagram().data(), address().toLatin1());
}

TEST_F(ControlFaultTest, BadRulesAreRefusedAndResetClearsRules)
{
    // Each rule has one thing wrong, noted where it is not plain, so a 400 points at that check.
    const QJsonObject bad[] = {
        {{"fault", "no-such-fault"}},
        {{"cmd", "DC"}},                                   // no action
        {{"fault", "soap-drop"}, {"colour", "red"}},      // unknown field
        {{"fault", "soap-drop"}, {"channel", "smtp"}},
        {{"fault", "soap-drop"}, {"probability", 2}},
        {{"refuse", "x"}, {"document", "<Response/>"}},   // two replies
        {{"path", "/info.xml"}, {"refuse", "x"}},         // a reply document on HTTP
        {{"fault", "soap-drop"}, {"uses", 0}},
    };
    // EXPECT keeps the loop going, so one run reports all the rules that were wrongly accepted.
    for (const QJsonObject& rule : bad) {
        const Answer a = post("/sim/faults", rule);
        EXPECT_EQ(a.status, 400) << QJsonDocument(rule).toJson().toStdString();
        EXPECT_FALSE(a.json.value("error").toString().isEmpty());
    }
    // A refused rule must leave nothing behind, not even in part.
    EXPECT_TRUE(control("GET", "/sim/faults").json.value("rules").toArray().isEmpty());

    ASSERT_EQ(post("/sim/faults", {{"fault", "soap-fault"}}).status, 201);
    EXPECT_EQ(soap(ctcx()).status, 500);
    ASSERT_EQ(post("/sim/reset").status, 200);
    EXPECT_EQ(soap(ctcx()).status, 200);
    // Reset empties the log too: the exchange that got the 500 is gone and the one sent after the
    // reset remains.
    EXPECT_EQ(log("?channel=soap").size(), 1);
}

} // namespace
