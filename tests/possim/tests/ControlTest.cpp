// Every control request changes what later command replies show.
#include "ControlTestSupport.h"

#include <QCryptographicHash>
#include <QProcess>

using namespace control_test;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ControlTest : public ControlFixture {};

// The table code goes into the XML unescaped, which suits the plain codes used here.
QString point(const char* code) { return QStringLiteral("<PointCode>%1</PointCode>").arg(QLatin1String(code)); }

TEST_F(ControlTest, TableStatesKeepTheBillAndBookingRules)
{
    // State 1 is a free table. The refusals below are judged against this starting point.
    ASSERT_EQ(tableState(QStringLiteral("A01")), 1);
    // In use needs a waiter for its bill; an unknown waiter or table and a state out of range are refused.
    EXPECT_EQ(post("/sim/tables/A01", {{"state", 3}}).status, 409);
    // The statuses tell the causes apart: 409 for a state that lacks its waiter, 400 for a bad
    // value, 404 for a table that does not exist.
    EXPECT_EQ(post("/sim/tables/A01", {{"state", 3}, {"waiter", "777"}}).status, 400);
    EXPECT_EQ(post("/sim/tables/A01", {{"state", 9}, {"waiter", "001"}}).status, 400);
    EXPECT_EQ(post("/sim/tables/ZZ9", {{"state", 1}}).status, 404);
    // There is no waiter here either, which alone gave 409 above; the 400 shows that unknown
    // fields are turned down before that rule is looked at.
    EXPECT_EQ(post("/sim/tables/A01", {{"state", 3}, {"colour", "red"}}).status, 400);
    // None of the refused requests may have changed the table.
    EXPECT_EQ(tableState(QStringLiteral("A01")), 1);

    const Answer opened = post("/sim/tables/A01", {{"state", 3}, {"waiter", "002"}, {"people", 4}});
    ASSERT_EQ(opened.status, 200) << opened.raw.body.toStdString();
    EXPECT_EQ(tableState(QStringLiteral("A01")), 3);
    // THKX reports the table in its message: "0" while the bill is open, and "1" once it has been
    // settled below.
    EXPECT_EQ(standard("THKX", point("A01")).msg, QStringLiteral("0")); // open
    // The bill number returned by the control request must turn up in what a terminal reads, so
    // both sides speak of the same bill.
    const ParsedReply bill = standard("CXZD", point("A01") + QStringLiteral("<BillType>0</BillType>"));
    EXPECT_TRUE(bill.ok()) << bill.text.toStdString();
    EXPECT_TRUE(bill.text.contains(opened.json.value("bill").toString())) << bill.text.toStdString();

    // The front desk settles it: free again, and a second settle finds nothing.
    EXPECT_EQ(post("/sim/bills/A01/settle").status, 200);
    EXPECT_EQ(tableState(QStringLiteral("A01")), 1);
    EXPECT_EQ(standard("THKX", point("A01")).msg, QStringLiteral("1"));
    // A known table without an open bill is a conflict (409), while an unknown table is not found
    // (404).
    EXPECT_EQ(post("/sim/bills/A01/settle").status, 409);
    EXPECT_EQ(post("/sim/bills/ZZ9/settle").status, 404);

    // A booking takes a free table to 4 and back; an occupied table cannot be booked.
    const Answer booked = post("/sim/bookings", {{"table", "A04"}, {"guest", "钱女士"}, {"phone", "13900000001"}, {"people", 5}});
    ASSERT_EQ(booked.status, 201) << booked.raw.body.toStdString();
    EXPECT_EQ(tableState(QStringLiteral("A04")), 4);
    // A04 is now in state 4, no longer free, so a second booking conflicts.
    EXPECT_EQ(post("/sim/bookings", {{"table", "A04"}}).status, 409);
    // The ID is a JSON number and has to become text for the path.
    const QByteArray id = QByteArray::number(booked.json.value("id").toInteger());
    EXPECT_EQ(control("DELETE", "/sim/bookings/" + id).status, 200);
    EXPECT_EQ(tableState(QStringLiteral("A04")), 1);
    // The booking is gone after the first DELETE, so the same ID is no longer found.
    EXPECT_EQ(control("DELETE", "/sim/bookings/" + id).status, 404);
}

TEST_F(ControlTest, DishesReservationsAndDevices)
{
    // Sends the list command anew on each call and looks for the dish by "cCode". An empty map
    // means that the dish is not listed, which is what the isEmpty() checks rely on.
    auto item = [&](const char* list, const char* code) {
        for (const auto& i : standard(list).list("ItemList"))
            if (i.value(QStringLiteral("cCode")) == QLatin1String(code)) return i;
        return QMap<QString, QString>();
    };
    // The dish must start on the menu and off the GQ list, or the changes below would prove
    // nothing.
    ASSERT_FALSE(item("ITEM", "100101").isEmpty());
    EXPECT_TRUE(item("GQ", "100101").isEmpty());
    ASSERT_EQ(post("/sim/dishes/100101", {{"price", 61.5}, {"soldOut", true}}).status, 200);
    // Prices are listed with two decimals, so 61.5 reads "61.50"; the remaining quantity below is
    // plain "3".
    EXPECT_EQ(item("ITEM", "100101").value(QStringLiteral("mStdPr")), QStringLiteral("61.50"));
    EXPECT_FALSE(item("GQ", "100101").isEmpty());
    // One request may change several fields: this one takes the dish off the GQ list and puts a
    // limit on its sales.
    ASSERT_EQ(post("/sim/dishes/100101", {{"soldOut", false}, {"saleLimit", true}, {"remaining", 3}}).status, 200);
    EXPECT_TRUE(item("GQ", "100101").isEmpty());
    EXPECT_EQ(item("ITEM", "100101").value(QStringLiteral("mCurrSaleQty")), QStringLiteral("3"));
    EXPECT_EQ(item("ITEM", "100101").value(QStringLiteral("mStdPr")), QStringLiteral("61.50")); // untouched fields stay
    EXPECT_EQ(post("/sim/dishes/NOPE", {{"price", 1}}).status, 404);
    EXPECT_EQ(post("/sim/dishes/100101", {{"price", "cheap"}}).status, 400);

    // A new reservation is news to every device and lists with its dishes until withdrawn.
    terminalOnly("RVBill"); // the device has seen the fixture's reservations
    // The RVBill above marked the existing reservations as seen, so the count starts at 0 and the
    // 1 expected later can come just from the new one.
    EXPECT_EQ(terminalOnly("RVCount").msg, QStringLiteral("0"));
    const Answer rv = post("/sim/reservations", {{"table", "A09"}, {"channel", 1}, {"people", 3}, {"person", "钱先生"},
                                                 {"items", QJsonArray{QJsonObject{{"code", "100102"}, {"qty", 2}}}}});
    ASSERT_EQ(rv.status, 201) << rv.raw.body.toStdString();
    const QString id = rv.json.value("id").toString();
    EXPECT_EQ(terminalOnly("RVCount").msg, QStringLiteral("1"));
    // Fetches the list again on each call, so the same lambda shows the reservation before the
    // DELETE and its absence after.
    auto listed = [&] {
        for (const auto& b : terminalOnly("RVBill").list("BillList"))
            if (b.value(QStringLiteral("RvID")) == id) return b;
        return QMap<QString, QString>();
    };
    EXPECT_EQ(listed().value(QStringLiteral("RvMan")), QStringLiteral("钱先生"));
    EXPECT_EQ(listed().value(QStringLiteral("Type")), QStringLiteral("1"));
    // The dishes are not read from the bill list; RVItem fetches them by reservation ID.
    const auto dishes = terminalOnly("RVItem", QStringLiteral("<RvID>%1</RvID>").arg(id)).list("ItemList");
    ASSERT_EQ(dishes.size(), 1);
    EXPECT_EQ(dishes[0].value(QStringLiteral("Code")), QStringLiteral("100102"));
    EXPECT_EQ(dishes[0].value(QStringLiteral("Qty")), QStringLiteral("2"));
    // One unknown dish code is enough to refuse the whole reservation.
    EXPECT_EQ(post("/sim/reservations", {{"table", "A09"}, {"items", QJsonArray{QJsonObject{{"code", "NOPE"}}}}}).status, 400);
    EXPECT_EQ(control("DELETE", "/sim/reservations/" + id.toLatin1()).status, 200);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(control("DELETE", "/sim/reservations/" + id.toLatin1()).status, 404);

    // A registered device gets its code in "CXGX"; a code held by another device is refused.
    ASSERT_EQ(post("/sim/devices/new-pad-1", {{"code", "42"}, {"name", "吧台iPad"}}).status, 200);
    // Registered in lower case and polling in upper case with an empty code: the device ID is
    // matched without regard to case.
    const ParsedReply poll = standard("CXGX", QString(), "NEW-PAD-1", "");
    EXPECT_EQ(poll.rootAttrs.value(QStringLiteral("DevCode")), QStringLiteral("42")) << poll.text.toStdString();
    // "07" belongs to the fixture device.
    EXPECT_EQ(post("/sim/devices/other-pad", {{"code", "07"}}).status, 409);
    ASSERT_EQ(post("/sim/devices/new-pad-1", {{"code", "43"}}).status, 200);
    // The device still sends its old code "42" and is told "43", so the answer follows the device
    // ID and not the code it sent.
    EXPECT_EQ(standard("CXGX", QString(), "NEW-PAD-1", "42").rootAttrs.value(QStringLiteral("DevCode")), QStringLiteral("43"));
}

TEST_F(ControlTest, ClockDayCloseSettingsAndReset)
{
    // The clock is set before the table is opened, because the bill takes its creation time from
    // it.
    ASSERT_EQ(post("/sim/clock", {{"now", "2026-03-01 12:00:00"}}).status, 200);
    ASSERT_EQ(post("/sim/tables/A01", {{"state", 3}, {"waiter", "001"}}).status, 200);
    auto created = [&] { return standard("CXZD", point("A01") + QStringLiteral("<BillType>0</BillType>")).value("Create"); };
    EXPECT_EQ(created(), QStringLiteral("2026-03-01 12:00:00"));
    // 5400 seconds are an hour and a half: 12:00:00 becomes 13:30:00.
    const Answer shifted = post("/sim/clock", {{"shiftSeconds", 5400}});
    EXPECT_EQ(shifted.json.value("now").toString(), QStringLiteral("2026-03-01 13:30:00"));
    EXPECT_EQ(post("/sim/clock", {{"now", "tomorrow"}}).status, 400);

    // A setting changes how a command behaves: printing no longer moves the table to 5.
    ASSERT_EQ(post("/sim/settings", {{"print_sets_paying", false}}).status, 200);
    EXPECT_TRUE(standard("DYDC", point("A01")).ok());
    // The table was put into state 3 above and must still be there after the successful print.
    EXPECT_EQ(tableState(QStringLiteral("A01")), 3);
    // Not everything can be changed while running: the SOAP port is refused as a setting.
    EXPECT_EQ(post("/sim/settings", {{"soap_port", 1}}).status, 400);

    // Day close ends every open bill.
    ASSERT_GT(tableState(QStringLiteral("A02")), 2);
    // Two kinds of open bill are covered: A01 was opened by this test, A02 came with the fixture.
    ASSERT_EQ(post("/sim/dayclose").status, 200);
    EXPECT_EQ(tableState(QStringLiteral("A01")), 1);
    EXPECT_EQ(tableState(QStringLiteral("A02")), 1);

    // Reset: the fixture, the real clock, the default settings, an empty log.
    ASSERT_EQ(post("/sim/reset").status, 200);
    // A02 was freed by the day close, so finding it in state 3 shows that the fixture data was
    // loaded again.
    EXPECT_EQ(tableState(QStringLiteral("A02")), 3);
    // Read directly from the server's state, which adds no exchange to the log that is counted
    // below.
    EXPECT_EQ(server->state().setting(QStringLiteral("print_sets_paying")), QStringLiteral("1"));
    EXPECT_NE(server->state().now().date(), QDate(2026, 3, 1));
    // The count depends on the order above: tableState() sent one CTCX since the reset, and
    // another command in between would make it 2.
    EXPECT_EQ(server->exchangeEntries(QStringLiteral("soap")).size(), 1); // the CTCX just sent
}

TEST_F(ControlTest, StateShowsWhatCommandsDid)
{
    ASSERT_EQ(post("/sim/tables/A01", {{"state", 3}, {"waiter", "003"}, {"people", 6}}).status, 200);
    const Answer s = control("GET", "/sim/state");
    ASSERT_EQ(s.status, 200);
    QJsonObject bill;
    // A table may have several bills in the dump, so both the table and the "open" status are
    // needed to find the one just opened.
    for (const QJsonValue& b : s.json.value("bills").toArray())
        if (b.toObject().value("table_code") == QStringLiteral("A01") && b.toObject().value("status") == QStringLiteral("open"))
            bill = b.toObject();
    EXPECT_EQ(bill.value("waiter_code").toString(), QStringLiteral("003"));
    EXPECT_EQ(bill.value("people").toInt(), 6);
    EXPECT_TRUE(bill.value("lines").isArray());
    // Checks that the sections exist, not what they hold; the part's name is printed when one is
    // missing.
    for (const char* part : {"devices", "tables", "orders", "dishes", "reservations", "publications", "bookings", "settings"})
        EXPECT_TRUE(s.json.contains(QLatin1String(part))) << part;
    // No password material leaves the simulator.
    EXPECT_FALSE(s.raw.body.contains("pwhash"));
    EXPECT_FALSE(s.raw.body.contains("salt"));
}

TEST_F(ControlTest, PublishingMakesANewGenerationThatIsOfferedAndServed)
{
    // Lower-case hex, the form in which the control interface reports its checksums.
    auto sha = [](const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex()); };
    // Extra headers are placed before the last one, so each must end with its own CRLF.
    auto get = [&](const QByteArray& path, const QByteArray& headers = {}) {
        return exchange(options.httpPort, "GET " + path + " HTTP/1.1\r\nHost: x\r\n" + headers + "Connection: close\r\n\r\n", 10000);
    };
    // "-1" means that nothing is offered; it turns to "0" once the data file is published.
    EXPECT_EQ(standard("CXGX").rootAttrs.value(QStringLiteral("UpdateFlg")), QStringLiteral("-1"));
    const transport_test::Reply before = get("/db/KOVAData.db");
    ASSERT_EQ(before.status, 200);
    // The body is hashed and compared below, so a transfer cut short would mislead.
    ASSERT_TRUE(before.complete);

    // The price change makes the next data file differ from the first; without it the comparison
    // of the two bodies would have nothing to find.
    ASSERT_EQ(post("/sim/dishes/100101", {{"price", 99.5}}).status, 200);
    // One unknown name refuses the whole request. The generation of 2 checked below confirms that
    // nothing was published here, as otherwise it would be 3.
    EXPECT_EQ(post("/sim/publish", {{"files", QJsonArray{"KOVAData.db", "other.db"}}}).status, 400);
    const Answer published = post("/sim/publish", {{"files", QJsonArray{"KOVAData.db"}}});
    ASSERT_EQ(published.status, 200) << published.raw.body.toStdString();
    const QJsonObject data = published.json.value("publications").toArray().at(0).toObject();
    EXPECT_EQ(data.value("file").toString(), QStringLiteral("KOVAData.db"));
    EXPECT_EQ(data.value("generation").toInt(), 2);
    EXPECT_EQ(data.value("previous").toObject().value("generation").toInt(), 1);
    // The previous entry must describe the very bytes downloaded before publishing.
    EXPECT_EQ(data.value("previous").toObject().value("sha256").toString(), sha(before.body));
    // The answer lists the other file too, still at generation 1 because it was not asked for.
    EXPECT_EQ(published.json.value("publications").toArray().at(1).toObject().value("generation").toInt(), 1);

    // Offered (data file only), then served as published.
    EXPECT_EQ(standard("CXGX").rootAttrs.value(QStringLiteral("UpdateFlg")), QStringLiteral("0"));
    const transport_test::Reply after = get("/db/KOVAData.db");
    ASSERT_TRUE(after.complete);
    EXPECT_EQ(sha(after.body), data.value("sha256").toString());
    EXPECT_NE(after.body, before.body);

    // A resumed range names the old generation: answered whole, unless If-Range is ignored on
    // purpose, when the tail comes from the new generation.
    const qint64 from = before.body.size() / 2;
    // Asks for the second half under the old ETag: for an old file of 1000 bytes this would be
    // "bytes=500-". The ETag no longer matches after publishing, so the range must not be
    // honoured.
    const QByteArray resume = "Range: bytes=" + QByteArray::number(from) + "-\r\nIf-Range: " + before.header("etag") + "\r\n";
    EXPECT_EQ(get("/db/KOVAData.db", resume).status, 200);
    ASSERT_EQ(post("/sim/faults", {{"fault", "http-ignore-if-range"}, {"path", "/db/KOVAData.db"}, {"next", 1}}).status, 201);
    // The same request now gets 206 with the new file's bytes from that offset. A client that
    // joined them to its old first half would hold a mix of two generations.
    const transport_test::Reply spliced = get("/db/KOVAData.db", resume);
    EXPECT_EQ(spliced.status, 206);
    EXPECT_EQ(spliced.body, after.body.mid(from));
    EXPECT_EQ(get("/db/KOVAData.db", resume).status, 200); // the rule was for one exchange
}

TEST_F(ControlTest, RequestsThatAreNotForTheControlInterface)
{
    EXPECT_EQ(control("GET", "/sim/nothing").status, 404);
    EXPECT_EQ(control("GET", "/other").status, 404);
    // A known path with the wrong method gives 405, an unknown path 404.
    EXPECT_EQ(control("GET", "/sim/reset").status, 405);
    EXPECT_EQ(control("POST", "/sim/state").status, 405);
    // Bodies are JSON objects, sent as such.
    const QByteArray head = "POST /sim/tables/A01 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    // The body is valid JSON of exactly 11 bytes, so the content type is the one reason for the
    // 415.
    EXPECT_EQ(exchange(options.controlPort, head + "Content-Type: text/plain\r\nContent-Length: 11\r\n\r\n{\"state\":1}").status, 415);
    // Well-formed JSON, but an array where an object is required.
    EXPECT_EQ(exchange(options.controlPort, head + "Content-Type: application/json\r\nContent-Length: 5\r\n\r\n[1,2]").status, 400);
    EXPECT_EQ(exchange(options.controlPort, head + "Content-Type: application/json\r\nContent-Length: 3\r\n\r\n{{{").status, 400);
    // A browser page cannot reach it.
    EXPECT_EQ(control("POST", "/sim/reset", {}, false, "Origin: http://example.com\r\n").status, 403);
    EXPECT_EQ(tableState(QStringLiteral("A02")), 3);
}

// Not a fixture test, because it needs a simulator started with its own options.
TEST(ControlOptions, PortZeroRunsNoControlInterface)
{
    const auto s = kova::test::startSimulator(2, [](possim::Options& o) { o.controlPort = 0; });
    // startSimulator() may record test failures of its own, so stop here before s is used.
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(s->controlPort(), 0);
    QTcpSocket probe;
    probe.connectToHost(s->options().address, 9099);
    EXPECT_FALSE(probe.waitForConnected(2000)); // refused at once on loopback
}

#ifdef POSSIM_EXECUTABLE
// Runs the built program itself to cover its command line; compiled just when the build defines
// the path to the executable.
TEST(ControlProgram, ListensOnTheGivenControlPort)
{
    // A loopback address of its own keeps the program apart from simulators that other tests run.
    const QString address = kova::test::uniqueLoopbackAddress(3);
    QProcess p;
    p.start(QStringLiteral(POSSIM_EXECUTABLE), {QStringLiteral("--address"), address, QStringLiteral("--control-port"),
                                                 QStringLiteral("9199"), QStringLiteral("--soap-port"), QStringLiteral("8019")});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray out;
    // Output may arrive in pieces, so it is collected until the start-up line shows. The program
    // is not asked anything before that.
    ASSERT_TRUE(transport_test::waitUntil([&] { out += p.readAllStandardOutput(); return out.contains("possim on"); }, 10000));
    EXPECT_TRUE(out.contains("control 9199")) << out.toStdString();
    transport_test::Client c;
    ASSERT_TRUE(c.connectTo(address, 9199));
    c.send("GET /sim/state HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const transport_test::Reply r = c.read(10000);
    // Beyond the printed port, this shows that the interface really answers there.
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(r.body).object().contains(QStringLiteral("tables")));
    p.terminate();
    // The program has 10 seconds to end after being asked to. If an ASSERT above leaves the test
    // early, the QProcess destructor kills it.
    EXPECT_TRUE(p.waitForFinished(10000));
}
#endif

} // namespace
