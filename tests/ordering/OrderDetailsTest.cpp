// The order details screen on the demo data: sections, numbering, totals and the row controls;
// the count keypad's rules; the dialogs it opens by request code and what their returns store;
// save to a table, order select and the whole-order remark; clear and back; the waiter login
// before the first submit in guest mode; and the detail popup's delete of the opened line.
#include "support/SettingsFixture.h"
#include "ordering/OrderingScreens.h"
#include "ordering/cells/Server_Add_Order_Details_Cell.h"
#include "ordering/cells/Server_Add_Order_OrderSelect_Cell.h"
#include "ordering/cells/list_item_multiple_choice.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/screens/ItemCountSelector.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_AddOrder_ItemDetails.h"
#include "ordering/screens/Server_AddOrder_SelMeal.h"
#include "ordering/screens/Server_Add_Order_Details.h"
#include "ordering/screens/Server_Add_Order_FullRemark.h"
#include "ordering/screens/Server_Add_Order_OrderSelect.h"
#include "ordering/screens/Server_Add_Order_Save.h"
#include "ordering/screens/Server_Add_Order_Submit.h"
#include "platform/AlertView.h"
#include "platform/KeyChain.h"
#include "system/DBHelper.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ui/login/Login.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kova::test {
namespace {

// Records what the details screen reports when it closes. Each return is appended as a
// (requestCode, resultCode) pair, so a test can check how often it was called as well as with
// what, while the data map holds just the newest return.
class Opener : public ControllerReturnDelegate {
public:
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override
    {
        reports << qMakePair(requestCode, resultCode);
        last = data;
    }
    QList<QPair<int, int>> reports;
    QVariantMap last;
};

// applyKey takes the text and a key and returns the new text, so the rules are checked without
// opening a keypad. Keys 0 to 9 are digits, 10 is the point, 11 drops the last character and 12
// empties the text; other codes such as 13 and -1 leave it as it is.
TEST(ItemCountKeypad, KeyRules)
{
    // The value may reach 1000 but not pass it: "99" and 9 give 999, but "999" and 9 would give
    // 9999 and is refused, and "1000." takes a 0 but not a 5. At most two decimals fit, a point
    // needs a digit before it and may occur once, and a leading zero stays, so "0" and 5 give
    // "05".
    struct Case {
        const char* before;
        int key;
        const char* after;
    } cases[] = {
        {"", 1, "1"},          {"100", 0, "1000"},     {"1000", 0, "1000"},  {"1000", 1, "1000"}, {"999", 9, "999"},
        {"99", 9, "999"},      {"1.2", 5, "1.25"},     {"1.25", 5, "1.25"},  {"", 10, ""},        {"1", 10, "1."},
        {"1.5", 10, "1.5"},    {"1.5", 11, "1."},      {"", 11, ""},         {"12.5", 12, ""},    {"7", 13, "7"},
        {"7", -1, "7"},        {"1000.", 0, "1000.0"}, {"1000.", 5, "1000."}, {"0", 5, "05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + key " + std::to_string(c.key));
        EXPECT_EQ(ItemCountSelector::applyKey(QString::fromUtf8(c.before), c.key), QString::fromUtf8(c.after));
    }
}

// The tests add lines through book, a separate ItemOrder on the same sys() as the screen, then
// compare the cells and labels with values read back by SQL. The screen does not follow changes
// made through book by itself: it has to be opened or refreshed afterwards.
class OrderDetailsTest : public SettingsUiTest {
protected:
    // The order matters. The base fixture comes first because sys() is used right after it, and
    // registerScreens() must run before registerSubmit(), since it also registers the real submit
    // dialog and would put that back over the stub.
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        OrderingScreens::registerScreens();
        sys()->setLoginMode(KOVASystem::LoginDemo);
        book = std::make_unique<ItemOrder>(sys());
        // The stub counts how often the submit dialog is asked for and returns a bare controller.
        // It carries ReqSubmit and the opener as delegate, so closing it runs through the screen's
        // own controllerReturn like a real dialog's return.
        Server_Add_Order_Details::registerSubmit([this](Server_Add_Order_Details& opener) -> kova::ViewController* {
            ++submits;
            auto* vc = new BaseViewController(Server_Add_Order_Details::ReqSubmit, &opener);
            vc->setView(new QWidget());
            return vc;
        });
    }
    // The registration outlives the test and its lambda holds this fixture's pointer, so it must
    // be replaced before the fixture goes away. The book is released before the base class takes
    // down what it was built on.
    void TearDown() override
    {
        OrderingScreens::registerScreens(); // the real submit dialog again
        book.reset();
        SettingsUiTest::TearDown();
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    QString scalar(const QString& sql, const QVariantList& args = {}) const
    {
        DBResultSet rs = db()->queryData(sql, args);
        return rs.next() ? rs.stringValue(0) : QStringLiteral("<none>");
    }
    // A failed ASSERT here leaves only this helper. The failure is recorded, but the calling test
    // carries on with its next line.
    void exec(const QString& sql, const QVariantList& args = {}) { ASSERT_TRUE(db()->execSql(sql, args)) << sql.toStdString(); }

    // Builds the screen through the launcher factory with request code 100 and the fixture's
    // opener as delegate. An empty orderNO means the order the book is on now, so lines added
    // beforehand are shown at once.
    Server_Add_Order_Details* open(int mode = 1, const QString& orderNO = QString())
    {
        LauncherScreenRequest r;
        r.requestCode = 100;
        r.controllerReturnDelegate = &opener;
        r.inputs.insert(QStringLiteral("mode"), mode);
        r.inputs.insert(QStringLiteral("OrderNO"), orderNO.isEmpty() ? book->OrderNO() : orderNO);
        auto* vc = qobject_cast<Server_Add_Order_Details*>(LauncherScreenFactory::make(QStringLiteral("Server_Add_Order_Details"), r));
        // Not an ASSERT, because GoogleTest's fatal checks need a function that returns void.
        EXPECT_NE(vc, nullptr);
        present(vc, ViewController::FullScreen);
        clock->advance(500);
        settle();
        screen = vc;
        return vc;
    }
    // A section is a dish class and a row is a line within it. The result is null when the table
    // gives no cell there or one of another type.
    Server_Add_Order_Details_Cell* cell(int section, int row) const
    {
        return dynamic_cast<Server_Add_Order_Details_Cell*>(screen->tabView()->cellForRowAtIndexPath(IndexPath::forRow(row, section)));
    }
    kova::ViewController* child() const { return screen->presentedViewController(); }
    // Closes the open dialog with a chosen answer. The code and data have to be set before
    // popupViewClose(), because closing is what reports them to the screen. With no dialog open it
    // only settles.
    void closeChild(int resultCode, const QVariantMap& data = {})
    {
        if (auto* vc = qobject_cast<BaseViewController*>(child())) {
            vc->set_returnCode(resultCode);
            vc->set_data(data);
            vc->popupViewClose(false);
        }
        settle();
    }
    // Finds the nth line of a dish code in the book's order, counting from 0 by line ID. Lines
    // with iSetMealFlg 2 are skipped, so a dish that is also part of a set meal is not picked up
    // from there. With no such line the result is 0.
    int soldIDOf(const QString& code, int nth = 0) const
    {
        return scalar("SELECT cSOLDID FROM KVB_SOLDItem WHERE cOrderNO = ? AND cCode = ? AND iSetMealFlg <> 2 ORDER BY cSOLDID LIMIT ?, 1",
                      {book->OrderNO(), code, nth})
            .toInt();
    }
    // The order: two lines of 东坡肉 (C1001; 1.5 and 2), 宫保鸡丁 (C1002), 商务套餐A (C6001, four lines).
    void fillOrder()
    {
        book->addItemByID(QStringLiteral("I0001"), 1.5);
        book->addItemByID(QStringLiteral("I0011"));
        book->addItemByID(QStringLiteral("I0113"));
        // Adding the same dish again makes a second line instead of raising the first one's count.
        // Although it is added last it is shown in section 0, which proves that lines are grouped
        // by class and not by the time they were added.
        book->addItemByID(QStringLiteral("I0001"), 2);
    }

    std::unique_ptr<ItemOrder> book;
    Opener opener;
    // A QPointer turns null once the screen is deleted, so testing it tells whether a screen still
    // exists.
    QPointer<Server_Add_Order_Details> screen;
    int submits = 0;
};

TEST_F(OrderDetailsTest, SectionsNumberingTitlesAndTotals)
{
    fillOrder();
    open();
    EXPECT_EQ(screen->clasIDs(), (QStringList{"C1001", "C1002", "C6001"}));
    ASSERT_EQ(screen->tabView()->numberOfSections(), 3);
    EXPECT_EQ(screen->tabView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(screen->tabView()->numberOfRowsInSection(1), 1);
    EXPECT_EQ(screen->tabView()->numberOfRowsInSection(2), 5); // head and its four lines
    const QString c1001 = scalar("SELECT cItemClasName FROM KVB_SOLDItem WHERE cItemClasID = 'C1001' LIMIT 1");
    // 1.5 + 2 = 3.5 shows its whole-number part; the head's own count is left out of its class.
    EXPECT_EQ(screen->titleForHeaderInSection(screen->tabView(), 0), QStringLiteral("  %1  (3)").arg(c1001));
    EXPECT_TRUE(screen->titleForHeaderInSection(screen->tabView(), 2).endsWith("  (4)"));

    // Flag 0 is a plain dish, 1 the head of a set meal and 2 one of the lines inside it. Numbers
    // run on across the sections instead of starting again: 1 and 2 in the first, 3 in the second
    // and 4 for the head, while the lines inside the meal have none.
    struct Row {
        int section, row;
        const char* number; // "" unnumbered
        int flag;
    } rows[] = {{0, 0, "1", 0}, {0, 1, "2", 0}, {1, 0, "3", 0}, {2, 0, "4", 1}, {2, 1, "", 2}, {2, 4, "", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.section) + ":" + std::to_string(r.row));
        Server_Add_Order_Details_Cell* c = cell(r.section, r.row);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->iSetMealFlg(), r.flag);
        // isVisibleTo(c) asks whether the widget would show if the cell did, so the result does
        // not depend on the cell itself being on screen at that moment.
        EXPECT_EQ(c->lblNo()->isVisibleTo(c), r.flag != 2);
        if (r.flag != 2) {
            EXPECT_EQ(c->lblNo()->text(), QString::fromLatin1(r.number));
        }
        // The controls by line kind.
        EXPECT_EQ(c->btnInc()->isVisibleTo(c), r.flag != 2);
        EXPECT_EQ(c->btnDec()->isVisibleTo(c), r.flag != 2);
        EXPECT_EQ(c->btnDel()->isVisibleTo(c), r.flag != 2);
        EXPECT_TRUE(c->btnDet()->isVisibleTo(c));
        EXPECT_EQ(c->btnCount()->isEnabled(), r.flag != 2);
        EXPECT_EQ(c->btnZS()->isVisibleTo(c), r.flag == 0);
        EXPECT_EQ(c->btnIncZS()->isVisibleTo(c), r.flag == 0);
        EXPECT_EQ(c->btnDecZS()->isVisibleTo(c), r.flag == 0);
        EXPECT_FALSE(c->imgSetMeal()->isVisibleTo(c));
        EXPECT_EQ(c->lblItemName()->font().bold(), r.flag != 2);
    }
    EXPECT_EQ(cell(0, 0)->btnItemPrice()->text(), QStringLiteral("￥ 58.0/份"));
    EXPECT_TRUE(cell(2, 1)->lblItemName()->text().startsWith(QLatin1String(ItemOrder::ComponentPrefix)));
    // Count: plain lines and set-meal lines (1.5 + 2 + 1 + 4); amount from the stored prices.
    EXPECT_EQ(screen->lblTotalQty()->text(), QStringLiteral("8.5"));
    // The expected amount adds up every stored line of the order, set-meal heads and their parts
    // included, and does not take the free-given msQty off.
    const double amount = scalar("SELECT SUM(mQty * mStdPr) FROM KVB_SOLDItem WHERE cOrderNO = ?", {book->OrderNO()}).toDouble();
    EXPECT_EQ(screen->lblTotalFee()->text(), QString::asprintf("￥ %.2f  ", amount));
    EXPECT_EQ(screen->naItemTitle()->text(), QStringLiteral("<临时> : %1").arg(book->OrderNO()));
    saveScreenshot("details");
}

TEST_F(OrderDetailsTest, TheAmountIsHiddenWhenTheSettingSaysSo)
{
    // The setting is written before each open() and the screen is closed again at the end of the
    // pass, so each value is met by a newly built screen. Only the amount and its caption depend
    // on it; the quantity is shown both times.
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        ASSERT_TRUE(sys()->w_ShowAddOrderCount(show));
        open();
        EXPECT_EQ(screen->lblTotalFee()->isVisibleTo(screen->view()), show);
        EXPECT_EQ(screen->lblCount()->isVisibleTo(screen->view()), show);
        EXPECT_TRUE(screen->lblTotalQty()->isVisibleTo(screen->view()));
        screen->btnBack();
        settle();
    }
}

TEST_F(OrderDetailsTest, RowButtonsChangeCountsOrAskBeforeDeleting)
{
    // Tags 0 and 1 take one off the count and add one, 2 and 3 do the same for the free-given
    // count. Minus goes from 3 to 2 without a question but asks at 1 and at 0.5, where nothing
    // would be left. The free-given count stops at 0 and never asks.
    struct Case {
        const char* name;
        double count, zs;
        int tag;
        const char* answer; // the delete question's button, "" when none is asked
        const char* stored; // "mQty/msQty" afterwards, "gone" when removed
    } cases[] = {
        {"minus", 3, 0, 0, "", "2.0/0.0"},
        {"plus", 1, 0, 1, "", "2.0/0.0"},
        {"free-given minus at 0 stays 0", 2, 0, 2, "", "2.0/0.0"},
        {"free-given minus", 2, 2, 2, "", "2.0/1.0"},
        {"free-given plus", 2, 0, 3, "", "2.0/1.0"},
        {"minus at 1 asks, cancel keeps", 1, 0, 0, "取消", "1.0/0.0"},
        {"minus at 1 asks, confirm removes", 1, 0, 0, "确定", "gone"},
        {"minus on a half portion asks", 0.5, 0, 0, "取消", "0.5/0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the order first keeps the new line alone in it, so it is always found at
        // section 0, row 0.
        book->clearOrder();
        const int id = book->addItemByID(QStringLiteral("I0011"), c.count);
        // The free-given count is written straight to the table, behind both the book and the
        // screen. The refreshView() below is what brings it into the cell before the button is
        // pressed.
        exec("UPDATE KVB_SOLDItem SET msQty = ? WHERE cSOLDID = ?", {c.zs, id});
        // Only the first pass opens the screen; later passes go on with the same one and rely on
        // the refresh.
        if (!screen)
            open();
        screen->refreshView();
        Server_Add_Order_Details_Cell* row = cell(0, 0);
        ASSERT_NE(row, nullptr);
        row->btnClicked(c.tag);
        settle();
        if (*c.answer) {
            EXPECT_EQ(ui.alertTitle(), QStringLiteral("提示"));
            EXPECT_EQ(ui.alertMessage(), QStringLiteral("确定要删除菜品[宫保鸡丁]吗?"));
            EXPECT_EQ(ui.alertButtons(), (QStringList{"确定", "取消"}));
            ASSERT_TRUE(ui.answerAlert(QString::fromUtf8(c.answer)));
            settle();
        } else {
            EXPECT_EQ(ui.topAlert(), nullptr);
        }
        const QString stored = scalar("SELECT printf('%.1f/%.1f', mQty, IFNULL(msQty, 0)) FROM KVB_SOLDItem WHERE cSOLDID = ?", {id});
        EXPECT_EQ(stored, QString::fromUtf8(c.stored) == QLatin1String("gone") ? QStringLiteral("<none>") : QString::fromUtf8(c.stored));
    }
}

TEST_F(OrderDetailsTest, KeypadOpensWithTheLineAndStoresAConfirmedCount)
{
    book->addItemByID(QStringLiteral("I0011"), 2);
    open();
    const int id = soldIDOf("100201");
    ui.tapWidget(cell(0, 0)->btnCount());
    settle();
    auto* keypad = qobject_cast<ItemCountSelector*>(child());
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->_requestCode(), 102);
    EXPECT_EQ(keypad->cID(), QString::number(id));
    // The present count is only the placeholder and the text starts empty, so the first key begins
    // a new count instead of adding digits to the old one.
    EXPECT_EQ(keypad->edtItemCount()->placeholderText(), cell(0, 0)->btnCount()->text());
    EXPECT_TRUE(keypad->edtItemCount()->text().isEmpty());
    QWidget* sheet = keypad->presentationContainer();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), QSize(330, 340));
    // "0" cannot be confirmed: the keypad stays open.
    ui.tapWidget(keypad->keyButton(0));
    keypad->btnOKClicked();
    settle();
    EXPECT_EQ(child(), keypad);
    // The 0 must be cleared first. The keypad keeps leading zeros, so the keys below would
    // otherwise build "012.5" and the text check would fail.
    keypad->btnOperClicked(ItemCountSelector::KeyClear);
    for (int key : {1, 2, int(ItemCountSelector::KeyPoint), 5})
        ui.tapWidget(keypad->keyButton(key));
    EXPECT_EQ(keypad->edtItemCount()->text(), QStringLiteral("12.5"));
    saveScreenshot("keypad");
    keypad->btnOKClicked();
    settle();
    EXPECT_EQ(child(), nullptr);
    EXPECT_EQ(scalar("SELECT mQty FROM KVB_SOLDItem WHERE cSOLDID = ?", {id}).toDouble(), 12.5);
    EXPECT_EQ(cell(0, 0)->btnCount()->text().toDouble(), 12.5);
}

TEST_F(OrderDetailsTest, DialogsByRequestCode)
{
    fillOrder();
    open();
    // 103 dish settings of the line.
    cell(1, 0)->btnSettingClicked();
    settle();
    auto* info = qobject_cast<AddOrder_Info*>(child());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->_requestCode(), 103);
    EXPECT_EQ(info->cItemID(), QStringLiteral("I0011"));
    EXPECT_EQ(info->iSOLDID(), soldIDOf("100201"));
    // Result 0 stores nothing, so the order filled at the start is still whole for each dialog
    // that follows.
    closeChild(0);
    // 105: a plain dish's popup can delete, a set-meal line's cannot, a head opens the choice as an edit.
    cell(1, 0)->btnDetailClicked();
    settle();
    auto* details = qobject_cast<Server_AddOrder_ItemDetails*>(child());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->_requestCode(), 105);
    EXPECT_TRUE(details->bAddOrder());
    EXPECT_EQ(details->cItemCode(), QStringLiteral("100201"));
    closeChild(0);
    cell(2, 1)->btnDetailClicked();
    settle();
    details = qobject_cast<Server_AddOrder_ItemDetails*>(child());
    ASSERT_NE(details, nullptr);
    EXPECT_FALSE(details->bAddOrder());
    closeChild(0);
    cell(2, 0)->btnDetailClicked();
    settle();
    auto* choice = qobject_cast<Server_AddOrder_SelMeal*>(child());
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->_requestCode(), 105);
    EXPECT_TRUE(choice->bModify());
    EXPECT_EQ(choice->iSOLDID(), soldIDOf("600101"));
    EXPECT_EQ(choice->cSetMealCode(), QStringLiteral("600101"));
    closeChild(0);
    // 100 remark, 104 save: centred sheets of their own sizes.
    struct Sheet {
        const char* button;
        int code;
        QSize size;
    } sheets[] = {{"btnFullRemark", 100, {380, 460}}, {"btnSave", 104, {360, 270}}};
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.button);
        ASSERT_TRUE(ui.tapWidget(screen->button(QString::fromLatin1(s.button))));
        settle();
        auto* vc = qobject_cast<BaseViewController*>(child());
        ASSERT_NE(vc, nullptr);
        EXPECT_EQ(vc->_requestCode(), s.code);
        EXPECT_EQ(vc->presentationContainer()->size(), s.size);
        const QRect r = vc->presentationContainer()->geometry();
        // The centre must fall at 512, 384, the middle of a 1024 by 768 area. For the 380 by 460
        // remark sheet that means x = 322 and y = 154, as 322 + 190 = 512 and 154 + 230 = 384.
        EXPECT_EQ(r.x() + r.width() / 2, 512);
        EXPECT_EQ(r.y() + r.height() / 2, 384);
        closeChild(0);
    }
    ui.tapWidget(screen->button("btnOrderSelect"));
    settle();
    ASSERT_NE(qobject_cast<Server_Add_Order_OrderSelect*>(child()), nullptr);
    EXPECT_EQ(child()->presentationContainer()->size(), QSize(410, 480));
    closeChild(0);
    // A return with result 0, or with a code outside 100..105, changes nothing.
    const QString before = book->OrderNO();
    screen->controllerReturn(104, 0, {});
    screen->controllerReturn(99, 1, {});
    screen->controllerReturn(106, 1, {});
    EXPECT_EQ(screen->itemOrder()->OrderNO(), before);
    // A keypad return is handed in directly. The line ID and both counts travel as text; ItemCount
    // goes to mQty and ItemZS to msQty of the line named by cSOLDID, which reads back as "3/1".
    screen->controllerReturn(102, 1, {{"cSOLDID", QString::number(soldIDOf("100201"))}, {"ItemCount", "3"}, {"ItemZS", "1"}});
    EXPECT_EQ(scalar("SELECT printf('%.0f/%.0f', mQty, msQty) FROM KVB_SOLDItem WHERE cSOLDID = ?", {soldIDOf("100201")}), "3/1");
}

// Both lines have the same dish code, so a delete that went by code could take the wrong one or
// both. Opened from the second row, it has to remove that line ID and leave the first line with
// its count of 1.
TEST_F(OrderDetailsTest, DetailPopupDeleteRemovesTheOpenedLine)
{
    book->addItemByID(QStringLiteral("I0001"), 1);
    book->addItemByID(QStringLiteral("I0001"), 2);
    const int first = soldIDOf("100101", 0);
    const int second = soldIDOf("100101", 1);
    open();
    ASSERT_EQ(cell(0, 1)->iSOLDID(), second);
    cell(0, 1)->btnDetailClicked();
    settle();
    auto* details = qobject_cast<Server_AddOrder_ItemDetails*>(child());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->btnOK()->text(), QStringLiteral("删除"));
    ui.tapWidget(details->btnOK());
    settle();
    EXPECT_EQ(child(), nullptr);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cSOLDID = ?", {second}), "0");
    EXPECT_EQ(scalar("SELECT mQty FROM KVB_SOLDItem WHERE cSOLDID = ?", {first}).toDouble(), 1.0);
    EXPECT_EQ(screen->tabView()->numberOfRowsInSection(0), 1);
}

TEST_F(OrderDetailsTest, WholeOrderRemarkIsChosenStoredAndReplaced)
{
    book->addItemByID(QStringLiteral("I0011"));
    open();
    ui.tapWidget(screen->button("btnFullRemark"));
    settle();
    auto* remark = qobject_cast<Server_Add_Order_FullRemark*>(child());
    ASSERT_NE(remark, nullptr);
    TableView* list = remark->tabView();
    ASSERT_EQ(list->numberOfRowsInSection(0), 6);
    // The cell is fetched anew at each call, so a check after a tap reads the list's present state
    // and not a pointer kept from before.
    auto row = [&](int i) { return dynamic_cast<list_item_multiple_choice*>(list->cellForRowAtIndexPath(IndexPath::forRow(i, 0))); };
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(row(0)->ID(), QStringLiteral("01"));
    EXPECT_EQ(row(0)->lblText()->text(), QStringLiteral("生日宴请"));
    // Row taps and tick taps toggle the same choice; twice leaves it out.
    ASSERT_TRUE(list->tapRowAtIndexPath(IndexPath::forRow(0, 0)));
    EXPECT_TRUE(row(0)->isChecked());
    row(2)->btnCheckedClicked();
    row(2)->btnCheckedClicked();
    EXPECT_FALSE(row(2)->isChecked());
    row(4)->btnCheckedClicked();
    list->tapRowAtIndexPath(IndexPath::forRow(3, 0));
    list->tapRowAtIndexPath(IndexPath::forRow(3, 0));
    // Rows 0 and 4 were toggled once and stay in, under the codes "01" and "05"; rows 2 and 3 were
    // toggled twice and are out again.
    EXPECT_EQ(remark->_data().keys(), (QStringList{"01", "05"}));
    ui.type("edtRemark", QStringLiteral("靠窗"));
    saveScreenshot("remark-list");
    remark->btnOKClicked();
    settle();
    EXPECT_EQ(child(), nullptr);
    // The typed text comes first and the ticked entries follow by code, joined with commas inside
    // one pair of angle brackets.
    EXPECT_EQ(screen->lblFullRemark()->text(), QStringLiteral("<靠窗,生日宴请,请尽快上菜>"));
    saveScreenshot("remark-stored");
    // A whole-order remark belongs to no single line, so its rows have cSOLDID 0 and iType 4 and
    // carry the order number in cID. The typed text is stored under code 0. The inner query sorts
    // by row ID so that the joined text shows the order in which the rows were stored.
    EXPECT_EQ(scalar("SELECT group_concat(cCode || '=' || cName, ';') FROM (SELECT * FROM KVB_SOLDItemDetails WHERE cSOLDID = 0 AND "
                     "iType = 4 AND cID = ? ORDER BY cSOLDDetailsID)",
                     {book->OrderNO()}),
              QStringLiteral("0=靠窗;01=生日宴请;05=请尽快上菜"));

    // Opened again nothing is ticked; a new choice replaces the old remark; nothing chosen clears it.
    ui.tapWidget(screen->button("btnFullRemark"));
    settle();
    remark = qobject_cast<Server_Add_Order_FullRemark*>(child());
    ASSERT_NE(remark, nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(dynamic_cast<list_item_multiple_choice*>(remark->tabView()->cellForRowAtIndexPath(IndexPath::forRow(i, 0)))->isChecked());
    remark->tabView()->tapRowAtIndexPath(IndexPath::forRow(1, 0));
    remark->btnOKClicked();
    settle();
    EXPECT_EQ(screen->lblFullRemark()->text(), QStringLiteral("<商务宴请>"));
    // An empty map is what a confirmed dialog with no choice amounts to: both the label and the
    // stored rows have to go.
    screen->storeFullRemark({});
    EXPECT_TRUE(screen->lblFullRemark()->text().isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails WHERE iType = 4 AND cID = ?", {book->OrderNO()}), "0");
}

TEST_F(OrderDetailsTest, SaveGivesTheTemporaryOrderATable)
{
    book->addItemByID(QStringLiteral("I0011"));
    const QString orderNO = book->OrderNO();
    open();
    ui.tapWidget(screen->button("btnSave"));
    settle();
    auto* save = qobject_cast<Server_Add_Order_Save*>(child());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->lblOrderNO()->text(), QStringLiteral("菜单编号: %1").arg(orderNO));
    saveScreenshot("save-opened");
    // OK without a table raises the error and must leave the dialog open, so the user can still
    // pick one after answering the alert.
    save->btnOKClicked();
    settle();
    EXPECT_EQ(ui.alertTitle(), QStringLiteral("错误"));
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("请选择餐台!"));
    ui.answerAlert(QStringLiteral("确定"));
    EXPECT_EQ(child(), save);
    ui.tapWidget(save->btnTablePointSelector());
    settle();
    // Called directly with a table code and name in place of a pick from the chooser. The field
    // shows the name, but both are written to the order on OK.
    save->SelectTable(QStringLiteral("A05"), QStringLiteral("大厅05"));
    EXPECT_EQ(save->edtPoint()->text(), QStringLiteral("大厅05"));
    saveScreenshot("save");
    save->btnOKClicked();
    settle();
    EXPECT_EQ(child(), nullptr);
    EXPECT_EQ(scalar("SELECT cPointCode || '/' || cPointName FROM KVB_Order WHERE cOrderNO = ?", {orderNO}), "A05/大厅05");
    // The screen moved to a new, empty temporary order; save on a bound order does nothing.
    EXPECT_NE(screen->itemOrder()->OrderNO(), orderNO);
    // Point code "0" marks an order that has no table yet, which is what makes it the temporary
    // one.
    EXPECT_EQ(screen->itemOrder()->PointCode(), QStringLiteral("0"));
    EXPECT_EQ(screen->tabView()->numberOfSections(), 0);
    // Going back to the saved order shows the table's name in the title where a temporary order
    // shows <临时>.
    screen->orderSelected(orderNO);
    EXPECT_EQ(screen->naItemTitle()->text(), QStringLiteral("大厅05 : %1").arg(orderNO));
    ui.tapWidget(screen->button("btnSave"));
    settle();
    EXPECT_EQ(child(), nullptr);
}

TEST_F(OrderDetailsTest, OrderSelectListsEveryOrderAndSwitches)
{
    book->addItemByID(QStringLiteral("I0011"));
    open();
    ui.tapWidget(screen->button("btnOrderSelect"));
    settle();
    auto* select = qobject_cast<Server_Add_Order_OrderSelect*>(child());
    ASSERT_NE(select, nullptr);
    TableView* list = select->tabOrderList();
    const int orders = scalar("SELECT COUNT(*) FROM KVB_Order").toInt();
    ASSERT_EQ(orders, 3); // two demo orders and the temporary one
    ASSERT_EQ(list->numberOfRowsInSection(0), orders);
    for (int i = 0; i < orders; ++i) {
        auto* row = dynamic_cast<Server_Add_Order_OrderSelect_Cell*>(list->cellForRowAtIndexPath(IndexPath::forRow(i, 0)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->lblRow()->text(), QString::number(i + 1));
        // The query has no ORDER BY, so row i of the list must be the i-th order just as the
        // database returns them. Adding a sort to the list would break this check.
        EXPECT_EQ(row->cOrderNO(), scalar("SELECT cOrderNO FROM KVB_Order LIMIT ?, 1", {i}));
        EXPECT_EQ(row->lblPointName()->text(), scalar("SELECT cPointName FROM KVB_Order LIMIT ?, 1", {i}));
    }
    saveScreenshot("order-select");
    ASSERT_TRUE(list->tapRowAtIndexPath(IndexPath::forRow(1, 0)));
    settle();
    EXPECT_EQ(child(), nullptr);
    EXPECT_EQ(screen->itemOrder()->OrderNO(), QStringLiteral("20261218-120510"));
    EXPECT_EQ(screen->itemOrder()->PointName(), QStringLiteral("芙蓉厅"));
    // Back hands the shown order to the opener under "OrderNO".
    ui.tapWidget(screen->button("btnReturn"));
    settle();
    ASSERT_EQ(opener.reports.size(), 1);
    // Back reports result 0 and still passes the order number, so an opener has to read the data
    // even though the code is 0.
    EXPECT_EQ(opener.reports.first(), qMakePair(100, 0));
    EXPECT_EQ(opener.last.value("OrderNO").toString(), QStringLiteral("20261218-120510"));
}

TEST_F(OrderDetailsTest, ClearAsksThenDeletesTheWholeOrder)
{
    fillOrder();
    const QString orderNO = book->OrderNO();
    open();
    // Cancel comes first. The second pass then needs the same question to appear again on the same
    // screen, and only the second answer deletes.
    for (const char* answer : {"取消", "确定"}) {
        SCOPED_TRACE(answer);
        ui.tapWidget(screen->button("btnClear"));
        settle();
        EXPECT_EQ(ui.alertMessage(), QStringLiteral("确定要删除该菜单吗?"));
        ASSERT_NE(ui.topAlert(), nullptr);
        EXPECT_EQ(ui.topAlert()->tag(), 1);
        ui.answerAlert(QString::fromUtf8(answer));
        settle();
    }
    // As the new temporary order takes over the same number, this also shows that no line of the
    // old order turned up in the new one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ?", {orderNO}), "0");
    // The manual clock gives the new temporary order the same number: it is a fresh, empty one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_Order WHERE cPointCode = '0'"), "1");
    EXPECT_EQ(screen->tabView()->numberOfSections(), 0);
    EXPECT_EQ(screen->lblTotalQty()->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->itemOrder()->PointCode(), QStringLiteral("0"));
}

// The live data: a copy of the demo data, so the waiter modes have dishes.
class OrderDetailsLiveTest : public OrderDetailsTest {
protected:
    void SetUp() override
    {
        OrderDetailsTest::SetUp();
        // The book of the demo set-up is released before the mode changes and the live file is
        // replaced, so no ItemOrder is left working on the earlier data.
        book.reset();
        sys()->setLoginMode(KOVASystem::LoginWaiter);
        // QFile::copy() does not overwrite, so an existing file has to be removed or the copy
        // would fail.
        QFile::remove(sys()->DataDB());
        ASSERT_TRUE(QFile::copy(sys()->DemoDataDB(), sys()->DataDB()));
        // The copy takes over the permissions of its source. If the demo data is read-only, the
        // live copy would be too and the tests could not add lines to it, so write access is set
        // explicitly.
        QFile(sys()->DataDB()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The data is reloaded once the new file is in place, and the book is built only after
        // that.
        sys()->refreshDB();
        book = std::make_unique<ItemOrder>(sys());
    }
};

TEST_F(OrderDetailsLiveTest, SubmitRefusesEmptyOrdersAndDemoMode)
{
    open();
    ui.tapWidget(screen->button("btnSubmit")); // nothing in the order
    settle();
    EXPECT_EQ(child(), nullptr);
    book->addItemByID(QStringLiteral("I0011"));
    // The dish was added through the test's own book, so without this refresh the screen would
    // still be showing an empty order.
    screen->refreshView();
    sys()->setLoginMode(KOVASystem::LoginDemo);
    screen->btnSubmitClicked();
    settle();
    EXPECT_EQ(child(), nullptr);
    sys()->setLoginMode(KOVASystem::LoginWaiter);
    screen->btnSubmitClicked();
    settle();
    // Exactly one call to the stub proves that neither the press on the empty order nor the one in
    // demo mode got as far as asking for the dialog.
    EXPECT_EQ(submits, 1);
    ASSERT_NE(child(), nullptr);
    EXPECT_EQ(qobject_cast<BaseViewController*>(child())->_requestCode(), 101);
    EXPECT_EQ(child()->presentationContainer()->size(), QSize(470, 300));
    // A sent order: the screen moves to the temporary order.
    book->deleteOrder();
    // Result 1 tells the screen that the order was sent. Its lines are already gone, so it must
    // move on to a temporary order that has its own row in KVB_Order, as the last check shows.
    closeChild(1);
    EXPECT_EQ(screen->tabView()->numberOfSections(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_Order WHERE cOrderNO = ?", {screen->itemOrder()->OrderNO()}), "1");
}

TEST_F(OrderDetailsLiveTest, SubmitOpensTheSubmitDialogOnTheScreensBook)
{
    // Replaces the stub from SetUp, so submits is not counted in this test.
    OrderingScreens::registerScreens(); // the real dialog
    book->addItemByID(QStringLiteral("I0011"));
    open();
    screen->btnSubmitClicked();
    settle();
    auto* submit = qobject_cast<Server_Add_Order_Submit*>(child());
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->_requestCode(), 101);
    // The same object, not merely the same order number: the dialog works on the screen's own
    // book.
    EXPECT_EQ(submit->itemOrder(), screen->itemOrder());
    EXPECT_EQ(submit->presentationContainer()->size(), Server_Add_Order_Submit::SheetSize);
    saveScreenshot("submit");
}

TEST_F(OrderDetailsLiveTest, GuestModeAsksForAWaiterLoginBeforeTheFirstSubmit)
{
    book->addItemByID(QStringLiteral("I0011"));
    sys()->setLoginMode(KOVASystem::LoginAdmin);
    open(2);
    ui.tapWidget(screen->button("btnSubmit"));
    settle();
    auto* login = qobject_cast<Login*>(child());
    ASSERT_NE(login, nullptr);
    // The login answers to the screen itself, which is why the test can call the screen's delegate
    // methods directly below. The cast gives the address of its LoginDelegate base, the pointer
    // that the login holds.
    EXPECT_EQ(login->delegate(), static_cast<LoginDelegate*>(screen.data()));
    EXPECT_EQ(login->presentationContainer()->size(), QSize(460, 280));
    EXPECT_EQ(submits, 0);
    // A demo answer does nothing.
    screen->DemoLoginSucess(login);
    settle();
    EXPECT_EQ(child(), login);
    // One successful waiter login does three things: it sets the login mode to waiter, moves the
    // screen from mode 2 to mode 1 and goes on to the submit dialog, so the user need not press
    // submit a second time.
    screen->ServerLoginSucess(login);
    settle();
    EXPECT_EQ(sys()->LoginMode(), int(KOVASystem::LoginWaiter));
    EXPECT_EQ(screen->mode(), 1);
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(qobject_cast<BaseViewController*>(child())->_requestCode(), 101);
    // Closed with 0 the order counts as not sent and keeps its dish; an emptied order would make
    // the next submit be refused.
    closeChild(0);
    // After the login the next submit goes straight to the dialog.
    screen->btnSubmitClicked();
    settle();
    EXPECT_EQ(submits, 2);
    EXPECT_EQ(qobject_cast<Login*>(child()), nullptr);
}

TEST_F(OrderDetailsLiveTest, GuestModeWaiterLoginAtTheServerLeadsToTheSubmitDialog)
{
    kova::KeyChain::setPassword(QStringLiteral("KOVAService"), QStringLiteral("DeviceID"),
                                QStringLiteral("00000000-0000-0000-0000-000000000007"));
    possim::Server* server = startServer(0);
    ASSERT_NE(server, nullptr);
    sys()->w_ServerIP(server->options().address);
    sys()->w_ServerPort(QStringLiteral("8009"));
    book->addItemByID(QStringLiteral("I0011"));
    sys()->setLoginMode(KOVASystem::LoginAdmin);
    open(2);
    ui.tapWidget(screen->button("btnSubmit"));
    settle();
    ASSERT_NE(qobject_cast<Login*>(child()), nullptr);
    ASSERT_TRUE(ui.type(QStringLiteral("edtUserCode"), QStringLiteral("001")));
    ASSERT_TRUE(ui.type(QStringLiteral("edtPWD"), QStringLiteral("1234")));
    saveScreenshot("login");
    ASSERT_TRUE(ui.tap(QStringLiteral("btnLogin")));
    // The login now goes through a server, so its answer comes at no fixed moment. The test waits
    // for the stub to be called, which is the last step of the chain, before it looks at the mode
    // and user.
    ASSERT_TRUE(spinUntil([&] { return submits == 1; }));
    EXPECT_EQ(sys()->LoginMode(), int(KOVASystem::LoginWaiter));
    EXPECT_EQ(sys()->userCode(), QStringLiteral("001"));
    EXPECT_EQ(screen->mode(), 1);
    EXPECT_EQ(qobject_cast<Login*>(child()), nullptr);
    EXPECT_EQ(qobject_cast<BaseViewController*>(child())->_requestCode(), 101);
}

// A plain TEST without the fixture: the controllers are only constructed and asked, never
// presented. The details screen and the save dialog accept the two landscape values, while the
// keypad, the order list and the remark accept all four.
TEST(OrderDetailsOrientations, LandscapeScreensAndDialogsForEveryOrientation)
{
    Server_Add_Order_Details details;
    Server_Add_Order_Save save;
    ItemCountSelector keypad;
    Server_Add_Order_OrderSelect select;
    Server_Add_Order_FullRemark remark;
    const int all[] = {InterfaceOrientationPortrait, InterfaceOrientationPortraitUpsideDown, InterfaceOrientationLandscapeLeft,
                       InterfaceOrientationLandscapeRight};
    for (int o : all) {
        const bool landscape = o == InterfaceOrientationLandscapeLeft || o == InterfaceOrientationLandscapeRight;
        EXPECT_EQ(details.shouldAutorotateToInterfaceOrientation(o), landscape);
        EXPECT_EQ(save.shouldAutorotateToInterfaceOrientation(o), landscape);
        EXPECT_TRUE(keypad.shouldAutorotateToInterfaceOrientation(o));
        EXPECT_TRUE(select.shouldAutorotateToInterfaceOrientation(o));
        EXPECT_TRUE(remark.shouldAutorotateToInterfaceOrientation(o));
    }
}

TEST_F(OrderDetailsTest, LauncherOpensItInGuestModeWithoutReporting)
{
    book->addItemByID(QStringLiteral("I0011"));
    // Neither an order number nor a delegate is given. The screen must then pick the order by
    // itself, and going back must close it with nobody to report to.
    LauncherScreenRequest r;
    r.inputs.insert(QStringLiteral("mode"), 2);
    auto* vc = qobject_cast<Server_Add_Order_Details*>(LauncherScreenFactory::make(QStringLiteral("Server_Add_Order_Details"), r));
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->mode(), 2);
    present(vc, ViewController::FullScreen);
    // Its own book starts on the temporary order, where the line is.
    EXPECT_EQ(vc->itemOrder()->OrderNO(), book->OrderNO());
    EXPECT_EQ(vc->tabView()->numberOfSections(), 1);
    vc->btnBack();
    settle();
    EXPECT_TRUE(nothingPresented());
    EXPECT_TRUE(opener.reports.isEmpty());
}

TEST_F(OrderDetailsTest, ReturnsOfTheSettingsAndDetailDialogsRefreshTheSameOrder)
{
    book->addItemByID(QStringLiteral("I0011"));
    open();
    const QString orderNO = screen->itemOrder()->OrderNO();
    for (int code : {103, 105}) {
        SCOPED_TRACE(code);
        // What the dialog stored behind the screen's back shows after its return.
        book->addItemByID(QStringLiteral("I0001"));
        // The return is passed in directly, with no dialog open. Both codes must reload the lines
        // and stay on the order being shown.
        screen->controllerReturn(code, 1, {});
        EXPECT_EQ(screen->itemOrder()->OrderNO(), orderNO);
        // Each pass adds one more I0001 line, so class C1001 has one row after code 103 and two
        // after code 105. The dish added at the start sits in C1002, and the list of classes stays
        // the same.
        EXPECT_EQ(screen->tabView()->numberOfRowsInSection(0), code == 103 ? 1 : 2);
        EXPECT_EQ(screen->clasIDs(), (QStringList{"C1001", "C1002"}));
    }
}

TEST_F(OrderDetailsTest, AddDishesScreenOpensItOnItsOrderAndGetsItBack)
{
    book->addItemByID(QStringLiteral("I0011"));
    auto* add = qobject_cast<Server_AddOrder*>(LauncherScreenFactory::make(QStringLiteral("Server_AddOrder"), {}));
    ASSERT_NE(add, nullptr);
    present(add, ViewController::FullScreen);
    clock->advance(1000);
    settle();
    add->OnMyOrderClicked();
    settle();
    auto* details = qobject_cast<Server_Add_Order_Details*>(add->presentedViewController());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->_requestCode(), 100);
    EXPECT_EQ(details->mode(), 1);
    EXPECT_EQ(details->itemOrder()->OrderNO(), add->itemOrder()->OrderNO());
    // Switching the order inside the details screen is what makes the hand-back visible: after
    // Back the add-dishes screen must be on this order and no longer on the one it opened the
    // details with.
    details->orderSelected(QStringLiteral("20261218-113025"));
    details->btnBack();
    settle();
    EXPECT_EQ(add->presentedViewController(), nullptr);
    EXPECT_EQ(add->itemOrder()->OrderNO(), QStringLiteral("20261218-113025"));
}

} // namespace
} // namespace kova::test
