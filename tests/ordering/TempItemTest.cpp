// The temporary dish screen against the simulator: the four field checks in their order, the two
// pages with their push transitions, the class choice, "NEWTEMPITEM" then "TEMPITEM", and the
// local temporary dishes replaced as a whole.
#include "tables/TablesTestSupport.h"
#include "ordering/OrderingScreens.h"
#include "ordering/screens/Server_NewTempItem.h"
#include "ordering/screens/Server_TempItem.h"
#include "tables/screens/TableSheets.h"
#include "ui/base/LauncherScreenFactory.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace kova::test;

namespace {

// Drives the temporary dish form through its widgets against a simulated server, then compares
// alerts, sent requests, local KVB_Item rows and the result codes handed back to the opener. Each
// form test follows one path: open() presents the form, fill() types the texts, chooseClass()
// moves to the class page, and a step back returns to the form before OK is tapped. The opener,
// the current screen pointer, the local database and the simulator's state are shared within a
// test, so request counts and recorded returns add up across several openings.
struct Opener : ControllerReturnDelegate {
    void controllerReturn(int requestCode, int resultCode, const QVariantMap&) override { returns << qMakePair(requestCode, resultCode); }
    QList<QPair<int, int>> returns;
};

// GoogleTest builds a new fixture for each test, so the opener's recorded returns start empty
// every time.
class TempItemTest : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        OrderingScreens::registerScreens();
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    // Presents a new form on the root and makes it the current screen. The request code 103 comes
    // back as the first half of each pair in opener.returns.
    Server_NewTempItem* open()
    {
        auto* vc = new Server_NewTempItem(103, &opener);
        vc->setModalPresentationStyle(kova::ViewController::FormSheet);
        root()->presentViewController(vc, false);
        TableSheets::offset(vc, 55, 80, 430, 460);
        settle();
        screen = vc;
        return vc;
    }
    // Ordered by code like serverTempDishes(), so comparing the two lists checks the sequence as
    // well as the names.
    QStringList tempDishes()
    {
        QStringList names;
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT cName FROM KVB_Item WHERE iTempItemFlg = 1 ORDER BY cCode"));
        while (rs.next())
            names << rs.stringValue(0);
        return names;
    }
    // The server's temporary dishes, in the order of their codes.
    QStringList serverTempDishes()
    {
        QStringList names;
        const QString all = server->state().scalar(
            QStringLiteral("select group_concat(name, '|') from (select name from dishes where temporary = 1 order by code)")).toString();
        // With no rows group_concat gives NULL, which reads as an empty string. Splitting that
        // would yield one empty name instead of an empty list, hence the guard.
        if (!all.isEmpty())
            names = all.split(QLatin1Char('|'));
        return names;
    }
    // Leaves the class alone, because that field is set only by picking a row on the class page.
    void fill(const QString& name, const QString& unit, const QString& price)
    {
        ui.type(QStringLiteral("txtName"), name);
        ui.type(QStringLiteral("txtUnit"), unit);
        ui.type(QStringLiteral("txtPrice"), price);
    }
    // Ends with the class page still showing, where OK is hidden, so callers must go back before
    // they submit. A failed ASSERT leaves only this helper, not the calling test.
    void chooseClass(int row)
    {
        ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectClass")));
        settle();
        ASSERT_TRUE(ui.pickRow(QStringLiteral("classTableView"), kova::IndexPath::forRow(row, 0)));
        settle();
    }
    Opener opener;
    // Turns null when the screen is deleted, so it never dangles after a close. The next open()
    // points it at the new form.
    QPointer<Server_NewTempItem> screen;
};

TEST_F(TempItemTest, TheFourChecksComeInTheirOrderAndSendNothing)
{
    // The first row leaves all four fields blank and still expects the name message, which puts
    // that check ahead of the rest. Each other row leaves exactly one field blank, so its message
    // can come only from that field's check.
    struct Case {
        const char* what;
        QString name, unit, price;
        bool withClass;
        QString message;
    } cases[] = {
        {"all empty", "", "", "", false, "菜品名称不能为空!"},
        {"name empty, others filled", "", "份", "12", true, "菜品名称不能为空!"},
        {"unit empty", "时令菜", "", "12", true, "单位不能为空!"},
        {"price empty", "时令菜", "份", "", true, "菜品价格不能为空!"},
        {"class empty", "时令菜", "份", "12", false, "请选择菜品小类!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        fill(c.name, c.unit, c.price);
        if (c.withClass) {
            chooseClass(0);
            ASSERT_TRUE(ui.tap(QStringLiteral("btnBack")));
            settle();
        }
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
        ASSERT_TRUE(alertShown());
        EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
        EXPECT_EQ(ui.alertMessage(), c.message);
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
        // Gives a wrongly sent request time to reach the simulator before the count is read.
        spinBriefly();
        // The count covers all rounds so far, including those that opened the class page, so
        // choosing a class must not send a request either.
        EXPECT_EQ(server->soapRequests(), 0);
        // The form page is showing here, so going back closes the screen and the next round starts
        // with blank fields.
        screen->btnBackClicked();
        settle();
    }
}

TEST_F(TempItemTest, PagesPushBetweenTheFormAndTheClassListAndOnlyTheLastClassIsTicked)
{
    open();
    EXPECT_EQ(screen->navItem()->text(), QStringLiteral("新建临时菜"));
    fill(QStringLiteral("野生菌汤"), QStringLiteral("份"), QStringLiteral("26.5"));
    EXPECT_FALSE(saveScreenshot(QStringLiteral("temp_item_form")).isEmpty());
    // Drops the transitions recorded while the form was presented, so first() below is the push to
    // the class page.
    transitions.clear();
    chooseClass(0);
    EXPECT_TRUE(screen->classListShown());
    EXPECT_FALSE(screen->mainView()->isVisible());
    EXPECT_FALSE(screen->btnOK()->isVisible());
    EXPECT_EQ(screen->navItem()->text(), QStringLiteral("菜品小类"));
    ASSERT_FALSE(transitions.isEmpty());
    EXPECT_EQ(transitions.first(), qMakePair(kova::TransitionType::PushFromRight, Server_NewTempItem::PageMs));
    // Takes the first two second-level classes by code, which are expected to be rows 0 and 1 of
    // the list on screen.
    DBResultSet rs = db()->queryData(QStringLiteral("SELECT cCode, cName FROM KVB_ItemClass WHERE iLevel = 2 ORDER BY cCode LIMIT 2"));
    ASSERT_TRUE(rs.next());
    const QString first = rs.stringValue(0);
    ASSERT_TRUE(rs.next());
    const QString second = rs.stringValue(0), secondName = rs.stringValue(1);
    rs.close();
    EXPECT_EQ(screen->cItemClassCode(), first);
    // Picks another row without leaving the page, so the second choice has to replace the first.
    ASSERT_TRUE(ui.pickRow(QStringLiteral("classTableView"), kova::IndexPath::forRow(1, 0)));
    settle();
    EXPECT_EQ(screen->cItemClassCode(), second);
    // The two-argument arg() fills both places in one pass: a code 0102 named Soup would show as
    // 0102-Soup.
    EXPECT_EQ(screen->txtClass()->text(), QStringLiteral("%1-%2").arg(second, secondName));
    int ticked = 0;
    // findChildren also returns hidden buttons, so only those both visible and checked are
    // counted. A total of 1 shows that the tick on row 0 was cleared.
    for (QPushButton* b : screen->classTableView()->findChildren<QPushButton*>(QStringLiteral("btnSelect")))
        if (b->isVisible() && b->isChecked())
            ++ticked;
    EXPECT_EQ(ticked, 1);
    EXPECT_FALSE(saveScreenshot(QStringLiteral("temp_item_classes")).isEmpty());
    // Cleared again so that first() is the push back to the form.
    transitions.clear();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnBack")));
    settle();
    ASSERT_FALSE(transitions.isEmpty());
    EXPECT_EQ(transitions.first(), qMakePair(kova::TransitionType::PushFromLeft, Server_NewTempItem::PageMs));
    EXPECT_FALSE(screen->classListShown());
    EXPECT_TRUE(screen->btnOK()->isVisible());
    EXPECT_EQ(screen->txtName()->text(), QStringLiteral("野生菌汤")); // the form keeps its texts
    // Back on the form closes with result 0.
    ASSERT_TRUE(ui.tap(QStringLiteral("btnBack")));
    settle();
    EXPECT_TRUE(spinUntil([&] { return top() == root(); }));
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{103, 0}}));
}

TEST_F(TempItemTest, ANewDishReplacesTheLocalTemporaryDishesWithTheServersList)
{
    // A stale temporary dish the server no longer has.
    db()->execSql(QStringLiteral("INSERT INTO KVB_Item (cItemID, cCode, cName, iTempItemFlg) VALUES ('TMPOLD', '98888', '昨日临时菜', 1)"));
    // IFNULL counts rows without a flag as ordinary dishes. A bare NULL <> 1 is not true in SQL
    // and would leave them out.
    DBResultSet before = db()->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_Item WHERE IFNULL(iTempItemFlg, 0) <> 1"));
    ASSERT_TRUE(before.next());
    const int plain = before.intValue(0);
    before.close();
    open();
    fill(QStringLiteral("野生菌汤"), QStringLiteral("份"), QStringLiteral("26.5"));
    chooseClass(1);
    // Read while the form is still open, to be matched against the class code in the request sent
    // later.
    const QString cls = screen->cItemClassCode();
    screen->btnBackClicked();
    settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    ASSERT_TRUE(answered(QStringLiteral("NEWTEMPITEM"), 1));
    ASSERT_TRUE(answered(QStringLiteral("TEMPITEM"), 1));
    const QString doc = lastDocument(QStringLiteral("NEWTEMPITEM"));
    EXPECT_TRUE(doc.contains(QStringLiteral("<cItemName>野生菌汤</cItemName>"))) << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<cItemClassCode>%1</cItemClassCode>").arg(cls)));
    EXPECT_TRUE(doc.contains(QStringLiteral("<mPrice>26.5</mPrice>")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("更新完成."));
    const QStringList served = serverTempDishes();
    EXPECT_TRUE(served.contains(QStringLiteral("野生菌汤")));
    // Equality also proves that the stale dish inserted above is gone, not merely that the new one
    // was added.
    EXPECT_EQ(tempDishes(), served);
    DBResultSet rs = db()->queryData(QStringLiteral("SELECT cUnitName, mStdPr, iSetMealFlg, iStopFlg, iSelloutFlg, cKeyWD, cCode "
                                                    "FROM KVB_Item WHERE iTempItemFlg = 1 AND cName = '野生菌汤'"));
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringValue(0), QStringLiteral("份"));
    EXPECT_DOUBLE_EQ(rs.doubleValue(1), 26.5);
    // For flags of 0 or 1 the sum is 0 only when the set meal, stop and sold-out flags are all
    // clear.
    EXPECT_EQ(rs.intValue(2) + rs.intValue(3) + rs.intValue(4), 0);
    // Columns 5 and 6 are cKeyWD and cCode: a stored temporary dish carries its own code as key
    // word.
    EXPECT_EQ(rs.stringValue(5), rs.stringValue(6));
    rs.close();
    DBResultSet after = db()->queryData(QStringLiteral("SELECT COUNT(*) FROM KVB_Item WHERE IFNULL(iTempItemFlg, 0) <> 1"));
    ASSERT_TRUE(after.next());
    EXPECT_EQ(after.intValue(0), plain); // the menu itself untouched
    after.close();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("temp_item_done")).isEmpty());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_TRUE(spinUntil([&] { return top() == root(); }));
    // A completed save returns 1, where leaving the form by the back button returns 0.
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{103, 1}}));

    // A second dish: the list now holds both, the first kept by the server.
    open();
    fill(QStringLiteral("特供鲜笋"), QStringLiteral("例"), QStringLiteral("30"));
    chooseClass(0);
    screen->btnBackClicked();
    settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    // The first dish's request still counts, so the second dish brings the total to 2.
    ASSERT_TRUE(answered(QStringLiteral("TEMPITEM"), 2));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(tempDishes(), serverTempDishes());
    EXPECT_TRUE(tempDishes().contains(QStringLiteral("野生菌汤")));
    EXPECT_TRUE(tempDishes().contains(QStringLiteral("特供鲜笋")));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
}

TEST_F(TempItemTest, FailedRepliesShowTheServersWordAndChangeNothing)
{
    db()->execSql(QStringLiteral("INSERT INTO KVB_Item (cItemID, cCode, cName, iTempItemFlg) VALUES ('TMPOLD', '98888', '昨日临时菜', 1)"));
    // Holds at least the stale dish, so the later comparisons with it cannot pass merely because
    // both lists are empty.
    const QStringList before = tempDishes();
    open();
    // The price is not blank, so it passes the form's own checks and is refused only by the
    // server.
    fill(QStringLiteral("野生菌汤"), QStringLiteral("份"), QStringLiteral("abc"));
    chooseClass(0);
    screen->btnBackClicked();
    settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    ASSERT_TRUE(answered(QStringLiteral("NEWTEMPITEM"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("菜品价格不正确"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // A refused creation ends the chain: the list is not requested and the form stays open for
    // another try.
    EXPECT_EQ(sent(QStringLiteral("TEMPITEM")), 0);
    EXPECT_EQ(tempDishes(), before);
    EXPECT_EQ(top(), screen.data());
    EXPECT_EQ(screen->busType(), Server_NewTempItem::BusNewTempItem);
    // A refused list after a created dish: nothing is deleted either.
    server->commands().refuse(QStringLiteral("TEMPITEM"), QStringLiteral("临时菜列表不可用"), 1);
    // Only the price is retyped, since the form keeps its other texts and the chosen class after a
    // refusal.
    ui.type(QStringLiteral("txtPrice"), QStringLiteral("20"));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    ASSERT_TRUE(spinUntil([&] { return alertShown(); }));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("临时菜列表不可用"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(tempDishes(), before);
    // An empty list from the server removes every local temporary dish.
    server->faults().soap = possim::Faults::Soap::ReplaceReply;
    // Limits the replaced reply to the list command, so the creation before it still gets the
    // simulator's normal answer.
    server->faults().soapCommand = QStringLiteral("TEMPITEM");
    server->faults().soapReply = QStringLiteral("<Response Result=\"1\"><Msg>ok</Msg><ItemList/></Response>");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    // Waits for the message as well as the alert, so an alert with other text does not end the
    // wait.
    ASSERT_TRUE(spinUntil([&] { return alertShown() && ui.alertMessage() == QStringLiteral("更新完成."); }));
    // A successful reply with no items counts as the full list and clears the table, unlike the
    // refused reply above, which left it alone.
    EXPECT_TRUE(tempDishes().isEmpty());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
}

TEST_F(TempItemTest, TheFunctionListsOpenItByNameAndTheEmptyScreenStandsInEveryOrientation)
{
    LauncherScreenRequest r;
    // The cast gives null if the name yields another type or nothing at all. The screen is never
    // presented, so the test deletes it itself.
    auto* vc = qobject_cast<Server_NewTempItem*>(LauncherScreenFactory::make(QStringLiteral("Server_NewTempItem"), r));
    ASSERT_NE(vc, nullptr);
    delete vc;
    Server_TempItem plain;
    for (int orientation = 1; orientation <= 4; ++orientation)
        EXPECT_TRUE(plain.shouldAutorotateToInterfaceOrientation(orientation));
}

} // namespace
