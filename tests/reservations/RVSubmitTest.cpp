// The reservation submit dialog against the simulator: the reservation's order document (its
// lines, details, units and remark), the checks, the table check with the open-table dialog,
// the order command, the bill afterwards holding exactly the reservation's lines, the warning
// before a second send, and demo mode.
#include "support/SimulatorBill.h"
#include "tables/TableOpsTestSupport.h"
#include "reservations/models/ItemOrderOnline.h"
#include "reservations/screens/Server_RVAddOrder_Submit.h"
#include "reservations/screens/Server_RVAddOrder_SubmitDelegat.h"
#include "tables/screens/Server_Open_Table.h"
#include "platform/XmlElement.h"
#include "ui/widgets/UITextField_RightInfo.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace kova::test;

namespace {

// Plays both parts the dialog reports to: the opener passed to its constructor, whose returns are
// recorded, and the delegate told of a successful submit.
struct Opener : RecordingOpener, Server_RVAddOrder_SubmitDelegat {
    void sumbitSuccess() override { ++successes; }
    int successes = 0;
};

// The same reservation exists twice, in the simulator's state and in the local tables. The tests
// compare what the dialog makes of the local rows with what arrives at the simulator.
class RVSubmitTest : public TableOpsTest {
protected:
    void SetUp() override
    {
        TableOpsTest::SetUp();
        // Reservation RV2001 for A06 (its list entry names the table "A06-大厅06", its id P001 is A01):
        // 宫保鸡丁 given one free, 米饭 in the bucket of its unit group, 鱼香肉丝 with every kind of detail.
        rvID = server->state().addReservation(2, QStringLiteral("A06"), 4, QStringLiteral("王先生"),
                                              {{QStringLiteral("100201"), 2}, {QStringLiteral("400101"), 1}, {QStringLiteral("100202"), 1.5}});
        // The rows are written with RV2001 as a placeholder for the id the simulator gave out. The
        // fourth to sixth tables' worth of values differ on purpose: the free counts are 1, NULL
        // and 0, and only row 3 has details.
        QList<DBStatement> rows = {
            "DELETE FROM Online_RV", "DELETE FROM Online_RVItem", "DELETE FROM Online_RVItemDetails",
            "INSERT INTO Online_RV (cPointName, cPointID, cRvID, cRemark, iRvState, iType) VALUES ('A06-大厅06', 'P001', 'RV2001', '0', 1, 2)",
            "INSERT INTO Online_RVItem VALUES (1, 1, 'I0011', '宫保鸡丁', '100201', '份', 38, '', '', 2, 1, 'RV2001')",
            "INSERT INTO Online_RVItem VALUES (2, 2, 'I0071', '米饭', '400101', '桶', 15, '', '', 1, NULL, 'RV2001')",
            "INSERT INTO Online_RVItem VALUES (3, 3, 'I0012', '鱼香肉丝', '100202', '份', 32, '', '', 1.5, 0, 'RV2001')",
            "INSERT INTO Online_RVItemDetails VALUES (1, 3, '001', '加辣', '001', 2, 0)",
            "INSERT INTO Online_RVItemDetails VALUES (2, 3, '003', '少油少盐', '003', 2, 0)",
            "INSERT INTO Online_RVItemDetails VALUES (3, 3, '0', '多放葱', '0', 2, 0)",
            "INSERT INTO Online_RVItemDetails VALUES (4, 3, '0102', '微辣', '0102', 0, 0)",
            "INSERT INTO Online_RVItemDetails VALUES (5, 3, '0', '打包', '0', 1, 0)",
            "INSERT INTO Online_RVItemDetails VALUES (6, 3, '02', '叫起', '02', 3, 0)",
        };
        // Puts the real id into every statement before any of them runs. The statements without
        // the placeholder stay as they are.
        for (DBStatement& row : rows)
            row.sql.replace(QStringLiteral("RV2001"), rvID);
        ASSERT_TRUE(db()->execSqls(rows));
    }
    DBHelper* db() const { return sys()->getDataHelper(); }

    // The number 101 is what the opener gets back when the dialog returns, so a finished submit is
    // recorded as (101, 1). The default table id belongs to A01, not to the reservation's A06, so
    // a dialog that went by the id would show the wrong table.
    Server_RVAddOrder_Submit* openSubmit(const QString& pointID = QStringLiteral("P001"))
    {
        auto* dialog = new Server_RVAddOrder_Submit(101, &opener);
        dialog->setDelegate(&opener);
        dialog->setPointID(pointID);
        dialog->setCrVID(rvID);
        submit = presentSheet(dialog, Server_RVAddOrder_Submit::SheetSize);
        return dialog;
    }
    // Returns the first column of the first row, or -1 without a row. That keeps a missing order
    // record apart from a lock flag of 0.
    int count(const QString& sql) const
    {
        DBResultSet rs = db()->queryData(sql);
        return rs.next() ? rs.intValue(0) : -1;
    }
    // Adds up the reservation, its dishes, their details and its order record in KVB_Order.
    // Untouched this is 1 + 3 + 6 + 1 = 11, and after an accepted order it is 0.
    int reservationRows() const
    {
        return count("SELECT (SELECT COUNT(*) FROM Online_RV) + (SELECT COUNT(*) FROM Online_RVItem) + "
                     "(SELECT COUNT(*) FROM Online_RVItemDetails) + (SELECT COUNT(*) FROM KVB_Order WHERE cOrderNO = '" + rvID + "')");
    }
    // "code name count/free" of every line of the table's bill.
    QStringList bill(const QString& table) { return simulatorBillSummary(*server, table); }
    // Sets the table to 1, the state the closed-table test uses, and then to 3, in which an order
    // is accepted.
    void freshTable(const QString& code)
    {
        server->state().setTableState(code, 1);
        server->state().setTableState(code, 3);
    }

    // The id the simulator gave the reservation. The local rows, the dialog and the checks all use
    // it, so none of them depends on a fixed number.
    QString rvID;
    Opener opener;
    QPointer<Server_RVAddOrder_Submit> submit;
};

TEST_F(RVSubmitTest, TheDocumentCarriesTheReservationsLinesDetailsAndId)
{
    openSubmit();
    // The stored table text decides the table, not the table id (P001 is A01).
    EXPECT_EQ(submit->lblNumber()->text(), QStringLiteral("菜单编号 : %1").arg(rvID));
    EXPECT_EQ(submit->editTableNumber()->text(), QStringLiteral("A06"));
    // The stored text "A06-大厅06" is split at the dash: the code goes into the field and the name
    // into the label at its right.
    EXPECT_EQ(getRightInfo(submit->editTableNumber()), QStringLiteral("大厅06"));
    EXPECT_FALSE(submit->editAuthorCode()->isVisible());
    submit->editAuthorCode()->setText(QStringLiteral("8888"));
    submit->initOrderData();
    auto root = kova::XmlElement::parse(submit->xml());
    ASSERT_TRUE(root.has_value()) << submit->xml().toStdString();
    EXPECT_EQ(root->attribute("CMD"), QStringLiteral("DC"));
    QStringList names;
    for (const kova::XmlElement& child : root->children())
        names << child.name();
    // Compares the whole list, so an extra element, a missing one or a changed order fails.
    EXPECT_EQ(names, (QStringList{"IsPresent", "PointCode", "UserCode", "AuthNO", "RvID", "RemarkContent", "PDAIndex", "ItemList"}));
    EXPECT_EQ(root->childText("IsPresent"), QStringLiteral("0"));
    EXPECT_EQ(root->childText("PointCode"), QStringLiteral("A06"));
    EXPECT_EQ(root->childText("AuthNO"), QStringLiteral("8888")); // sent also with the gift switch off
    EXPECT_EQ(root->childText("RvID"), rvID);
    // The reservation id is sent a second time as PDAIndex. The simulator's orders can be found by
    // it, as the test of a repeated send does.
    EXPECT_EQ(root->childText("PDAIndex"), rvID);
    const kova::XmlElement* list = root->firstChild(QStringLiteral("ItemList"));
    ASSERT_NE(list, nullptr);
    // The third dish shows how details are put together. Codes are joined by commas, and free
    // text, stored with code '0', comes after them with an @ in front: 001, 003 and 多放葱 give
    // "001,003,@多放葱". A text without any code gives "@打包" alone.
    struct Want {
        const char *index, *code, *qty, *free, *serveWay, *make, *taste, *request;
    } want[] = {
        {"0", "100201", "2", "1", "", "", "", ""},
        {"1", "400102", "1", "0", "", "", "", ""}, // the bucket is the other member of the unit group
        {"2", "100202", "1.5", "0", "02", "001,003,@多放葱", "0102", "@打包"},
    };
    // Must stop the test on a mismatch, because the loop below reads the list by index.
    ASSERT_EQ(list->children().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const kova::XmlElement& item = list->children().at(int(i));
        EXPECT_EQ(item.attribute("LineIndex"), QString::fromUtf8(want[i].index));
        EXPECT_EQ(item.attribute("ItemCode"), QString::fromUtf8(want[i].code));
        // Compared as numbers, so "2" and "2.0" count as the same quantity.
        EXPECT_EQ(item.attribute("Quantity").toDouble(), QString::fromUtf8(want[i].qty).toDouble());
        // The free count of the second dish is NULL in its row and must arrive as 0.
        EXPECT_EQ(item.attribute("SgQuantity").toDouble(), QString::fromUtf8(want[i].free).toDouble());
        EXPECT_EQ(item.attribute("SetMealCode"), QString());
        EXPECT_EQ(item.attribute("ServeWay"), QString::fromUtf8(want[i].serveWay));
        EXPECT_EQ(item.attribute("MakeMeth"), QString::fromUtf8(want[i].make));
        EXPECT_EQ(item.attribute("TastText"), QString::fromUtf8(want[i].taste));
        EXPECT_EQ(item.attribute("RequText"), QString::fromUtf8(want[i].request));
        // These attributes must be missing altogether; an empty value would not do.
        for (const char* absent : {"Quantity_1", "ChangeFlg", "ReplacedItemCode", "Price"})
            EXPECT_FALSE(item.hasAttribute(QString::fromUtf8(absent))) << absent;
    }
}

TEST_F(RVSubmitTest, TheStoredRemarkIsSentAsStoredAndTheNoRemarkMarkAsNothing)
{
    struct Case {
        const char* stored;
        const char* sent;
    } cases[] = {
        {"0", ""},                    // the mark of "no remark", not a remark "0"
        {"", ""},
        {"生日宴,靠窗", "生日宴,靠窗"},
        {"1008号包厢", "1008号包厢"},  // no "00" taken out of a real remark
        {"00", "00"},
    };
    // One dialog serves all cases. The remark is changed in the table underneath it, so each build
    // has to read the stored value again.
    openSubmit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(db()->execSql("UPDATE Online_RV SET cRemark = ? WHERE cRvID = ?", {QString::fromUtf8(c.stored), rvID}));
        submit->initOrderData();
        submit->initOrderData(); // built afresh: a second press does not send it twice
        auto root = kova::XmlElement::parse(submit->xml());
        ASSERT_TRUE(root.has_value());
        // The text "(null)" is accepted as an empty remark here, so the check holds for either
        // form.
        EXPECT_EQ(root->childText("RemarkContent") == QStringLiteral("(null)") ? QString() : root->childText("RemarkContent"),
                  QString::fromUtf8(c.sent));
        EXPECT_EQ(submit->fullremark(), QString::fromUtf8(c.sent));
    }
}

TEST_F(RVSubmitTest, ChecksStopBeforeAnythingIsSent)
{
    // The first case breaks two rules at once, demo mode and an empty table, and expects the demo
    // message, so that check comes first. The case without dishes must stay last, because its
    // delete is not undone.
    struct Case {
        const char* what;
        int loginMode;
        const char* table;
        bool dishes;
        const char* message;
    } cases[] = {
        {"demo mode, even with an empty table", KOVASystem::LoginDemo, "", true, "当前为演示模式,不能发送请求!"},
        {"no table", KOVASystem::LoginWaiter, "", true, "客位不能为空!"},
        {"no dish", KOVASystem::LoginWaiter, "A06", false, "已点菜品列表为空!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the dialog opens, so the dialog works in this mode from the start.
        sys()->setLoginMode(c.loginMode);
        if (!c.dishes) {
            ASSERT_TRUE(db()->execSql("DELETE FROM Online_RVItem"));
        }
        openSubmit();
        submit->editTableNumber()->setText(QString::fromUtf8(c.table));
        ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
        ASSERT_TRUE(waitAlert());
        EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
        EXPECT_EQ(ui.alertMessage(), QString::fromUtf8(c.message));
        if (c.loginMode == KOVASystem::LoginDemo)
            saveScreenshot(QStringLiteral("demo"));
        ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
        // Leaves time for a request to go out, so that the zero below means something. It covers
        // both the table check THKX and the order DC.
        spinBriefly();
        EXPECT_EQ(sent(QStringLiteral("THKX")) + sent(QStringLiteral("DC")), 0);
        EXPECT_TRUE(submit);
        // Closes the dialog, which stays open after a failed check, before the next case opens its
        // own.
        submit->btnReturn();
        settle();
    }
}

TEST_F(RVSubmitTest, TheReservationReachesTheBillExactlyOnceAndItsRowsGo)
{
    freshTable(QStringLiteral("A06"));
    openSubmit();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("submit_dialog")).isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    // The table check has to be answered before the order command goes out, so the two are waited
    // for in this order.
    ASSERT_TRUE(answered(QStringLiteral("THKX"), 1));
    ASSERT_TRUE(answered(QStringLiteral("DC"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_TRUE(ui.alertMessage().startsWith(QStringLiteral("下单成功"))) << ui.alertMessage().toStdString();
    EXPECT_TRUE(lastDocument(QStringLiteral("DC")).contains(QStringLiteral("<RvID>%1</RvID>").arg(rvID)));
    EXPECT_FALSE(saveScreenshot(QStringLiteral("submit_accepted")).isEmpty());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    // The dialog may be deleted or only taken off the screen; either ends the wait.
    EXPECT_TRUE(spinUntil([&] { return submit.isNull() || top() == root(); }));
    // Comparing the whole list also shows that the opener was told exactly once.
    EXPECT_EQ(opener.returns, (QList<QPair<int, int>>{{101, 1}}));
    EXPECT_EQ(opener.successes, 1);
    // The local rows and the order record go only after the server has accepted the order; the
    // test of a failed send shows them kept.
    EXPECT_EQ(reservationRows(), 0);
    // The rice was reserved as 400101 but stands locally as 桶, so the bill shows the bucket's code
    // 400102.
    EXPECT_EQ(bill(QStringLiteral("A06")), (QStringList{"100201 宫保鸡丁 2/1", "400102 米饭 1/0", "100202 鱼香肉丝 1.5/0"}));
}

TEST_F(RVSubmitTest, AClosedTableGetsTheOpenTableDialogAndNoOrderGoesOut)
{
    server->state().setTableState(QStringLiteral("A06"), 1);
    openSubmit();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    ASSERT_TRUE(answered(QStringLiteral("THKX"), 1));
    // The open-table dialog comes up only after the answer to the table check, so the test waits
    // for it to be on top.
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<Server_Open_Table*>(top()) != nullptr; }));
    auto* open = qobject_cast<Server_Open_Table*>(top());
    EXPECT_EQ(open->edtTableCode()->text(), QStringLiteral("A06"));
    EXPECT_FALSE(saveScreenshot(QStringLiteral("open_table")).isEmpty());
    // Gives a wrongly sent order time to show up before the count is taken.
    spinBriefly();
    EXPECT_EQ(sent(QStringLiteral("DC")), 0);
    // The order record exists but is not locked, since no order was sent. Opening the table and
    // pressing OK again therefore brings no warning about a second send.
    EXPECT_EQ(count("SELECT iLockFlg FROM KVB_Order WHERE cOrderNO = '" + rvID + "'"), 0);
    // OK must be usable again, because the waiter comes back to this dialog once the table is
    // open.
    EXPECT_TRUE(submit->btnOK()->isEnabled());
    EXPECT_EQ(reservationRows(), 1 + 3 + 6 + 1);
}

TEST_F(RVSubmitTest, AFailedSendKeepsTheRowsAndTheNextOkWarnsBeforeSending)
{
    freshTable(QStringLiteral("A06"));
    openSubmit();
    // Only the next DC is refused, so the second attempt further down gets through.
    server->commands().refuse(QStringLiteral("DC"), QStringLiteral("厨房打印机故障"), 1);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    ASSERT_TRUE(answered(QStringLiteral("DC"), 1));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("厨房打印机故障"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(top(), submit.data());
    // The lock flag is set although the server refused. It records that an order was sent, and the
    // next OK takes its warning from it.
    EXPECT_EQ(count("SELECT iLockFlg FROM KVB_Order WHERE cOrderNO = '" + rvID + "'"), 1);
    EXPECT_EQ(reservationRows(), 1 + 3 + 6 + 1);
    EXPECT_TRUE(opener.returns.isEmpty());

    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    // The table check runs again before the warning, so the second press brings the number of THKX
    // to 2 while DC stays at 1.
    ASSERT_TRUE(answered(QStringLiteral("THKX"), 2));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("警告"));
    EXPECT_TRUE(ui.alertMessage().contains(QStringLiteral("当前菜单 %1 已经提交过").arg(rvID)));
    EXPECT_EQ(ui.alertButtons(), QStringList{QStringLiteral("提交")});
    // The warning must hold the order back; the second DC goes out only after 提交 is pressed.
    EXPECT_EQ(sent(QStringLiteral("DC")), 1);
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("提交")));
    ASSERT_TRUE(answered(QStringLiteral("DC"), 2));
    ASSERT_TRUE(waitAlert());
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    settle();
    EXPECT_EQ(opener.successes, 1);
    EXPECT_EQ(reservationRows(), 0);
    // Two commands were sent, but the simulator keeps a single order for this reservation id, and
    // its bill has three lines, not six.
    EXPECT_EQ(server->state().scalar(QStringLiteral("select count(*) from orders where pda_index = '%1'").arg(rvID)).toInt(), 1);
    EXPECT_EQ(bill(QStringLiteral("A06")).size(), 3);
}

TEST_F(RVSubmitTest, ThePickerOpensAfterTheTableStatesAreAppliedAndSetsTheTable)
{
    // With this setting on, pressing the picker button first asks the server for the table states.
    sys()->w_AutuRefreshPoint(true);
    server->state().setTableState(QStringLiteral("A04"), 3);
    openSubmit();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectPoint")));
    // Shows that the dialog is waiting for the refresh and not for an order.
    EXPECT_EQ(submit->Bus_Type(), Server_RVAddOrder_Submit::BusRefreshTable);
    EXPECT_FALSE(submit->btnOK()->isEnabled()); // held off until the states are in
    ASSERT_TRUE(answered(QStringLiteral("CTCX"), 1));
    // The picker's table appears only after the CTCX answer. By then the new state of A04 must be
    // in the local data, or the picker would show an old one.
    ASSERT_TRUE(spinUntil([&] { return ui.exists(QStringLiteral("tabView")); }));
    EXPECT_EQ(localState(QStringLiteral("A04")), 3);
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("picker")).isEmpty());
    // Calls the picker's callback directly with a code and a name. Both the visible field and the
    // order object must take them over, because the order is built from more than what is on the
    // screen.
    submit->SelectTable(QStringLiteral("A04"), QStringLiteral("大厅04"));
    EXPECT_EQ(submit->editTableNumber()->text(), QStringLiteral("A04"));
    EXPECT_EQ(getRightInfo(submit->editTableNumber()), QStringLiteral("大厅04"));
    EXPECT_EQ(submit->itemOrder()->PointCode(), QStringLiteral("A04"));
    EXPECT_EQ(submit->itemOrder()->PointName(), QStringLiteral("大厅04"));
    // A refused refresh shows the server's word and opens no picker.
    submit->handleDismissedPopoverController(nullptr);
    server->commands().refuse(QStringLiteral("CTCX"), QStringLiteral("餐台数据维护中"), 1);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnSelectPoint")));
    ASSERT_TRUE(waitAlert());
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("餐台数据维护中"));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    // After a refused refresh the button must be enabled again, so the user can try once more.
    EXPECT_TRUE(submit->btnSelectTableButton()->isEnabled());
}

} // namespace
