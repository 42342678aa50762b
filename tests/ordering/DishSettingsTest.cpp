// The dish settings sheet and its five panes on the demo data: what each pane shows for a stored
// line, what the sheet writes when confirmed (and in which order), the count filter and
// steppers, single-choice classes, fee texts, collapsing sections, the serve way for a whole
// order, and the mends: no details without a line, free text stored as typed.
#include "app/KOVAMenuAppDelegate.h"
#include "ordering/cells/AddOrder_MakeMeth_Cell.h"
#include "ordering/cells/AddOrder_MakeMeth_Header.h"
#include "ordering/cells/AddOrder_Request_Cell.h"
#include "ordering/cells/AddOrder_Serveway_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/panes/AddOrder_Count.h"
#include "ordering/panes/AddOrder_MakeMeth.h"
#include "ordering/panes/AddOrder_Request.h"
#include "ordering/panes/AddOrder_Serveway.h"
#include "ordering/screens/AddOrder_Info.h"
#include "platform/AlertView.h"
#include "platform/NavigationBar.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "support/EditFilterCases.h"
#include "support/UiTest.h"
#include "OrderingTestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace kova;
using namespace kova::test;

namespace {

// Joining with line breaks lets a failed comparison print both lists one entry per line. An empty
// list and a list holding one empty string both come out as "", so tests that care about the
// difference check isEmpty() or size() instead.
std::string text(const QStringList& list) { return list.join('\n').toStdString(); }

// Stands in for the screen that opens the sheet. It keeps the request and result codes in the
// order they arrive, so a test can tell a confirmed sheet (result 1) from a closed one (result 0),
// and both from a sheet that is still open and has reported nothing.
class Opener : public ControllerReturnDelegate {
public:
    void controllerReturn(int requestCode, int resultCode, const QVariantMap&) override { reports.append({requestCode, resultCode}); }
    QList<QPair<int, int>> reports;
};

// Tests work at two levels. pane() builds one pane directly on a line and calls its methods, while
// openSheet() and confirm() drive the whole sheet as a user would. Results are read back with SQL
// through details() and lines(), not from the objects that wrote them.
class DishSettingsTest : public DemoOrderTest {
protected:
    // The pointer is dropped before the base class takes its fixture down, so nothing here can
    // reach a sheet from that point on. This does not delete the sheet.
    void TearDown() override
    {
        sheet = nullptr;
        DemoOrderTest::TearDown();
    }

    // Pass -1 as soldID for a dish that has no line yet; confirming then creates the line. The
    // dish, line and order are all set before the sheet is presented, because its panes are filled
    // from them. The 104 is an arbitrary request code that must come back unchanged in the
    // opener's reports.
    AddOrder_Info* openSheet(const QString& itemID, int soldID)
    {
        sheet = new AddOrder_Info(104, &opener);
        sheet->setCItemID(itemID);
        sheet->setISOLDID(soldID);
        sheet->setItemOrder(order.get());
        sheet->setModalPresentationStyle(ViewController::FormSheet);
        window->rootViewController()->presentViewController(sheet, false);
        settle();
        return sheet;
    }
    // The line's details as "type:code:name", in id order.
    QStringList details(int soldID) const
    {
        QStringList out;
        // The cast makes the order numeric even where ids are held as text, in which "10" would
        // sort before "9". Tests rely on this to check the order in which the panes wrote their
        // rows.
        DBResultSet rs = db()->queryData(
            "SELECT iType, cCode, cName, cID FROM KVB_SOLDItemDetails WHERE cSOLDID = ? ORDER BY CAST(cSOLDDetailsID AS INTEGER)", {soldID});
        while (rs.next()) {
            EXPECT_EQ(rs.stringValue(1), rs.stringValue(3));   // cID carries the code
            // Code and name go in through one two-argument call, so a percent sign inside a stored
            // name is not taken for another placeholder.
            out << QString("%1:%2:%3").arg(rs.intValue(0)).arg(rs.stringValue(1), rs.stringValue(2));
        }
        return out;
    }
    // Counts the rows of all lines in all orders, so a comparison before and after also catches
    // rows written under a wrong or missing line.
    int detailCount() const { return scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails").toInt(); }
    // Lines of the bound order as "code qty/given unit price".
    QStringList lines() const
    {
        QStringList out;
        // Restricted to the bound order, since the demo data holds other orders too. A result such
        // as "400101 2.5/1 碗 2" reads as code 400101, count 2.5, given 1, unit 碗, unit price 2.
        DBResultSet rs = db()->queryData("SELECT cCode, mQty, msQty, cUnitName, mStdPr FROM KVB_SOLDItem WHERE cOrderNO = ? "
                                         "ORDER BY CAST(cSOLDID AS INTEGER)",
                                         {order->OrderNO()});
        while (rs.next())
            out << QString("%1 %2/%3 %4 %5").arg(rs.stringValue(0)).arg(rs.doubleValue(1)).arg(rs.doubleValue(2)).arg(rs.stringValue(3)).arg(rs.doubleValue(4));
        return out;
    }
    // The assertion returns from this helper alone, so a test carries on after a missing button
    // and its later checks fail as well.
    void confirm()
    {
        ASSERT_TRUE(ui.tapButtonTitled("完成"));
        settle();
    }
    // A pane made from its layout on one line.
    template <class Pane>
    Pane* pane(int soldID, const QString& itemID = QString(), int type = 0)
    {
        // Each call makes a further pane under the root view and leaves the earlier ones in place.
        // Tests that loop, or that want a fresh reading of the same line, delete the old pane
        // themselves.
        auto* p = AddOrder_Info_Base::loadFromLayout<Pane>(window->rootViewController()->view());
        p->setGeometry(0, 0, 460, 760);   // tall enough to show every row
        // These branches are settled at compile time, so a pane class without the setter still
        // compiles. It also means that type matters to the request pane alone, and itemID to the
        // count and making-method panes alone.
        if constexpr (std::is_same_v<Pane, AddOrder_Request>)
            p->setIType(type);
        if constexpr (std::is_same_v<Pane, AddOrder_Count> || std::is_same_v<Pane, AddOrder_MakeMeth>)
            p->setCItemID(itemID);
        p->setISOLDID(soldID);
        p->show();
        // Comes after the setters because this is the step that loads the stored line into the
        // pane; an id set later would not show until the next refresh.
        p->refreshView();
        return p;
    }
    static QString cellText(TableView* table, int row, int section)
    {
        // The cell's class decides how it is read. A missing cell is null, fails all three casts
        // and gives an empty string, so a wrong row shows up as a text mismatch and not as a
        // crash.
        TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, section));
        // isHidden() asks whether the price label itself was hidden, whatever the state of its
        // parents; isVisible() would also be false when some parent is not shown.
        if (auto* c = qobject_cast<AddOrder_MakeMeth_Cell*>(cell))
            return c->lblName()->text() + (c->lblPrice()->isHidden() ? QString() : " | " + c->lblPrice()->text());
        if (auto* c = qobject_cast<AddOrder_Request_Cell*>(cell))
            return c->lblName()->text() + (c->btnSelect()->isChecked() ? " ✓" : "");
        if (auto* c = qobject_cast<AddOrder_Serveway_Cell*>(cell))
            return c->lblName()->text() + (c->btnSelect()->isChecked() ? " ✓" : "");
        return QString();
    }
    static QStringList headerTexts(TableView* table)
    {
        // Whether a section is open is read from the checked state of its disclosure button. A
        // section without a header gives "? closed", which keeps the list as long as the number of
        // sections.
        QStringList out;
        for (int s = 0; s < table->numberOfSections(); ++s) {
            auto* header = table->headerViewForSection(s);
            QLabel* name = header ? header->findChild<QLabel*>("lblName") : nullptr;
            auto* disclosure = header ? header->findChild<QPushButton*>("btnDisclosure") : nullptr;
            out << (name ? name->text() : "?") + (disclosure && disclosure->isChecked() ? " open" : " closed");
        }
        return out;
    }

    Opener opener;
    // A guarded pointer: it turns null by itself once the sheet is destroyed, so it cannot dangle
    // after the sheet is closed.
    QPointer<AddOrder_Info> sheet;
};

// ---------------------------------------------------------------- count pane

TEST(CountFilter, DecidesOnTheWholeResultingText)
{
    // Each row holds the text before the edit, the start and length of the replaced range, the new
    // text and the expected verdict. For example {"1.5", 1, 0, "23"} inserts at position 1 and is
    // judged as "123.5", while the same digits at position 3 give "1.523" and are refused. The
    // last row lets the Return key through although a line break is not a digit.
    expectEdits({
        {"", 0, 0, "7", true},
        {"12", 2, 0, ".", true},
        {"", 0, 0, ".", true},
        {"1.", 2, 0, ".", false},          // a second point
        {"1.5", 3, 0, "5", true},
        {"1.55", 4, 0, "5", false},        // a third decimal
        {"1.55", 0, 0, "2", true},         // before the point: 21.55 is fine
        {"1.5", 1, 0, "23", true},         // 123.5
        {"1.5", 3, 0, "23", false},        // pasted: 1.523
        {"", 0, 0, "12.5", true},          // pasted whole
        {"", 0, 0, "1.2.3", false},
        {"12", 1, 0, "a", false},
        {"12", 0, 0, "-", false},
        {"12", 2, 0, "１", false},          // digits 0-9 only
        {"1.5", 0, 3, ".", true},          // the whole text replaced by a point
        {"12.5", 1, 1, "", true},          // deleting is always taken
        {"1.25", 1, 1, "", true},
        {"3", 1, 0, "\n", true},
    }, &AddOrder_Count::acceptsEdit);
}

TEST(CountFilter, NumberTextShowsOnlyTheDecimalsNeeded)
{
    // 10.1 has no exact binary form, so it checks that the rounding noise is cut off; 2 and 0
    // check that no point or trailing zeros remain.
    const QList<QPair<double, QString>> cases = {{2, "2"}, {2.5, "2.5"}, {2.25, "2.25"}, {0, "0"}, {0.5, "0.5"}, {10.1, "10.1"}};
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(AddOrder_Count::numberText(value), shown) << value;
}

TEST_F(DishSettingsTest, CountPaneTypingIsFilteredKeyByKey)
{
    auto* count = pane<AddOrder_Count>(-1, "I0001");
    // Key by key: "12.3" is taken, the second point is refused, 4 gives "12.34", and then 5 (a
    // third decimal), a and 6 are refused. A refused key leaves the text as it was and does not
    // stop the keys after it.
    ASSERT_TRUE(ui.type("edtItemCount", "12.3.45a6"));
    EXPECT_EQ(count->edtItemCount()->text(), "12.34");
    QLineEdit* field = count->edtItemCount();
    field->setCursorPosition(0);
    QTest::keyClicks(field, "9");   // before the point, at two decimals already
    EXPECT_EQ(field->text(), "912.34");
    // The cursor still stands behind the 9 just typed, so without End the Backspace would remove
    // that 9 and not the last decimal. It also puts the cursor at the end for the pastes that
    // follow.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "912.3");
    // A paste is one edit: refused as a whole when the result would carry three decimals.
    QApplication::clipboard()->setText("45");
    // The result would be "912.345". The paste is not shortened to the part that would fit.
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "912.3");
    QApplication::clipboard()->setText("5");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "912.35");
}

TEST_F(DishSettingsTest, CountPaneRestoresTheLineAndItsUnits)
{
    // Binds the order to one already in the demo data, whose line numbers the panes below use.
    order->refreshOrderNO("20261218-113025");
    // 米饭, line 3: two bowls; its group lists bowl (main) and bucket.
    auto* rice = pane<AddOrder_Count>(3, "I0071");
    // Stored values appear as placeholders while the fields themselves stay empty. That is how the
    // pane tells a value the user typed from one that was merely there before.
    EXPECT_EQ(rice->edtItemCount()->placeholderText(), "2");
    EXPECT_EQ(rice->edtItemZS()->placeholderText(), "0");
    EXPECT_TRUE(rice->edtItemCount()->text().isEmpty());
    EXPECT_EQ(text(rice->unitArray()), text({"￥2.0 / 碗", "￥15.0 / 桶"}));
    EXPECT_EQ(rice->unitPickerView()->selectedRowInComponent(0), 0);
    // A new dish without unit group: one row of its own price and unit, placeholders 1 and 0.
    auto* pork = pane<AddOrder_Count>(-1, "I0001");
    EXPECT_EQ(pork->edtItemCount()->placeholderText(), "1");
    EXPECT_EQ(pork->edtItemZS()->placeholderText(), "0");
    EXPECT_EQ(text(pork->unitArray()), text({"￥58.0 / 份"}));
    // A line in the second unit selects that row.
    db()->execSql("UPDATE KVB_SOLDItem SET cUnitName = '桶', mStdPr = 15 WHERE cSOLDID = 3");
    delete rice;
    delete pork;
    auto* bucket = pane<AddOrder_Count>(3, "I0071");
    EXPECT_EQ(bucket->unitPickerView()->selectedRowInComponent(0), 1);
    saveScreenshot("units");
}

TEST_F(DishSettingsTest, CountPaneSteppers)
{
    auto* count = pane<AddOrder_Count>(-1, "I0001");
    // A null typedCount leaves the field as the previous step left it, whereas "" clears it so
    // that the press starts from the placeholder. An empty expected text means that field is not
    // checked in this step.
    struct Step {
        void (AddOrder_Count::*press)();
        const char* typedCount;
        const char* typedZS;
        const char* count;
        const char* zs;
    } steps[] = {
        {&AddOrder_Count::btnCountDecClicked, "", "", "1", ""},          // at 1 it stays
        {&AddOrder_Count::btnCountIncClicked, "", "", "2", ""},
        {&AddOrder_Count::btnCountDecClicked, "1.5", "", "0.5", ""},     // 1.5 - 1
        {&AddOrder_Count::btnCountDecClicked, nullptr, "", "0.5", ""},   // and no further
        {&AddOrder_Count::btnZSDecClicked, "", "0.5", "", "0.5"},        // below 1: unchanged
        {&AddOrder_Count::btnZSDecClicked, "", "1", "", "0"},
        {&AddOrder_Count::btnZSIncClicked, "", "", "", "1"},
        {&AddOrder_Count::btnCountIncClicked, "2.25", "", "3.25", ""},
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        if (s.typedCount)
            count->edtItemCount()->setText(QString::fromUtf8(s.typedCount));
        count->edtItemZS()->setText(QString::fromUtf8(s.typedZS));
        (count->*s.press)();
        if (*s.count) {
            EXPECT_EQ(count->edtItemCount()->text(), s.count);
        }
        if (*s.zs) {
            EXPECT_EQ(count->edtItemZS()->text(), s.zs);
        }
    }
    // The buttons are the layout's.
    count->edtItemCount()->clear();
    // The steps above call the slots directly; this tap shows that the button is connected to its
    // slot. The field is empty, so the count goes from the placeholder 1 to 2.
    ASSERT_TRUE(ui.tap("btnCountInc"));
    EXPECT_EQ(count->edtItemCount()->text(), "2");
}

TEST_F(DishSettingsTest, CountPaneSavesPlainLinesHeadsAndComponents)
{
    // An empty field and a typed 0 are different input: the first keeps the line's count of 1, the
    // second stores 0. In the last case the unit row changes the price along with the unit name,
    // from 2 to 15.
    struct Case {
        const char* name;
        const char* count;
        const char* zs;
        int unitRow;   // -1: keep
        const char* line;
    } cases[] = {
        {"nothing typed", "", "", -1, "400101 1/0 碗 2"},
        {"a typed 0 is saved as 0", "0", "", -1, "400101 0/0 碗 2"},
        {"count and given", "2.5", "1", -1, "400101 2.5/1 碗 2"},
        {"another unit", "3", "", 1, "400101 3/0 桶 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new order for every case, so that lines() returns exactly the one line added below.
        order->deleteOrder();
        order->newOrderNO();
        const int id = order->addItemByID("I0071");
        auto* count = pane<AddOrder_Count>(id, "I0071");
        count->edtItemCount()->setText(QString::fromUtf8(c.count));
        count->edtItemZS()->setText(QString::fromUtf8(c.zs));
        if (c.unitRow >= 0) {
            ASSERT_TRUE(count->unitPickerView()->pickRow(c.unitRow));
        }
        // The pane was given a line id and no order object, so save() has to find and update the
        // line by that id alone.
        count->save();
        EXPECT_EQ(text(lines()), c.line);
        delete count;
    }
    // A set-meal head: every line scales by its own per-set amount; given counts stay.
    order->deleteOrder();
    order->newOrderNO();
    order->addItemByID("I0113");
    // The head gets the lowest id of its set meal and the four components follow at head + 1 to
    // head + 4. The tests address the components by these offsets.
    const int head = scalar("SELECT MIN(cSOLDID) FROM KVB_SOLDItem WHERE cOrderNO = ?", {order->OrderNO()}).toInt();
    // Makes one component differ from the rest, with 2 per set and 1 given. Without it a save that
    // wrote the head's count to all lines would pass as well.
    db()->execSql("UPDATE KVB_SOLDItem SET msQty = 1, mQty_1 = 2, mQty = 2 WHERE cSOLDID = ?", {head + 3});
    const QStringList before = lines();
    auto* headPane = pane<AddOrder_Count>(head, "I0113");
    headPane->edtItemCount()->setText("2");
    // This given count is expected to have no effect: the head still shows 0 given afterwards, and
    // the altered component keeps its 1.
    headPane->edtItemZS()->setText("5");
    headPane->save();
    EXPECT_EQ(headPane->iSetMealFlg(), 1);
    QStringList doubled;
    DBResultSet rs = db()->queryData("SELECT mQty, mQty_1, msQty FROM KVB_SOLDItem WHERE cOrderNO = ? ORDER BY cSOLDID", {order->OrderNO()});
    while (rs.next())
        doubled << QString("%1=%2x2 given %3").arg(rs.doubleValue(0)).arg(rs.doubleValue(1)).arg(rs.doubleValue(2));
    // The quantity is recomputed as the per-set amount times the typed count: 1 x 2 = 2 for four
    // of the lines and 2 x 2 = 4 for the altered one.
    EXPECT_EQ(text(doubled), text({"2=1x2 given 0", "2=1x2 given 0", "2=1x2 given 0", "4=2x2 given 1", "2=1x2 given 0"}));
    // A component line writes nothing.
    const QStringList afterHead = lines();
    auto* component = pane<AddOrder_Count>(head + 1, "I0015");
    component->edtItemCount()->setText("9");
    component->save();
    // The flag is 1 on the head of a set meal and 2 on a component, and save() behaves differently
    // for the two.
    EXPECT_EQ(component->iSetMealFlg(), 2);
    EXPECT_EQ(text(lines()), text(afterHead));
    // Guards the comparison above: the head's save did change the lines, so equal lists after the
    // component's save mean something.
    EXPECT_NE(text(before), text(afterHead));
}

// ---------------------------------------------------------------- making methods

TEST_F(DishSettingsTest, MakingMethodSectionsFeesAndHiddenCharges)
{
    // 清蒸鲈鱼: four own methods and one linked; its own section first and open, classes closed.
    auto* fish = pane<AddOrder_MakeMeth>(-1, "I0027");
    // The bracketed number in a header counts the section's methods even while it is closed and
    // shows no rows.
    TableView* table = fish->tabView();
    EXPECT_EQ(text(headerTexts(table)), text({"<专有> [5] open", "常用做法 [3] closed", "加料 [4] closed", "打包 [2] closed"}));
    QStringList own;
    for (int r = 0; r < table->numberOfRowsInSection(0); ++r)
        own << cellText(table, r, 0);
    // The "[ x 数量]" suffix marks fees charged per piece of the dish; fees without it are charged
    // once.
    EXPECT_EQ(text(own), text({"清蒸 | ￥0.00", "红烧 | ￥10.00", "糖醋 | ￥10.00", "豉汁蒸 | ￥8.00", "打包盒 | ￥1.00    [ x 数量]"}));

    // 东坡肉 has none: no own section, the first class open.
    auto* pork = pane<AddOrder_MakeMeth>(-1, "I0001");
    EXPECT_EQ(text(headerTexts(pork->tabView())), text({"常用做法 [3] open", "加料 [4] closed", "打包 [2] closed"}));
    // Opening a section that started closed shows its fees; 加芝士 (charge mode 1) shows none.
    ASSERT_TRUE(ui.tapWidget(pork->tabView()->headerViewForSection(1)));
    // The rows can be read only after the tap above, because a closed section reports no rows at
    // all. The entry without a " | " part is the one whose price label is hidden.
    QStringList extras;
    for (int r = 0; r < pork->tabView()->numberOfRowsInSection(1); ++r)
        extras << cellText(pork->tabView(), r, 1);
    EXPECT_EQ(text(extras), text({"加蛋 | ￥3.00    [ x 数量]", "加肉 | ￥8.00    [ x 数量]", "加面 | ￥5.00", "加芝士"}));
}

TEST_F(DishSettingsTest, MakingMethodTicksToggleAndSectionsFold)
{
    order->refreshOrderNO("20261218-113025");
    // 宫保鸡丁, line 2, has 加辣 stored; its own section lists the two linked methods.
    auto* chicken = pane<AddOrder_MakeMeth>(2, "I0011");
    // The list holds method codes and starts from what is stored for the line.
    EXPECT_EQ(text(chicken->makewayList()), "001");
    TableView* table = chicken->tabView();
    auto* first = static_cast<AddOrder_MakeMeth_Cell*>(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    EXPECT_TRUE(first->btnSelect()->isChecked());
    ASSERT_TRUE(table->tapRowAtIndexPath(IndexPath::forRow(1, 0)));   // 免辣
    ASSERT_TRUE(table->tapRowAtIndexPath(IndexPath::forRow(0, 0)));   // 加辣 off
    ASSERT_TRUE(table->tapRowAtIndexPath(IndexPath::forRow(0, 0)));   // and on again
    // Codes stay in the order they were ticked: 001 is stored, 002 is added behind it, 001 is
    // removed and then added again at the end, which gives 002, 001.
    EXPECT_EQ(text(chicken->makewayList()), text({"002", "001"}));

    // Closing the open section removes its rows; reopening puts exactly them back.
    ASSERT_TRUE(ui.tapWidget(table->headerViewForSection(0)));
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(chicken->clasArr().at(0).bOpen);
    // While a section is closed, indexPaths remembers the rows that were taken out. Reopening
    // inserts those and empties the list, so a second fold starts clean and cannot put rows back
    // twice.
    EXPECT_EQ(chicken->clasArr().at(0).indexPaths.size(), 2);
    ASSERT_TRUE(ui.tapWidget(table->headerViewForSection(0)));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_TRUE(chicken->clasArr().at(0).indexPaths.isEmpty());
    EXPECT_EQ(cellText(table, 1, 0), "免辣 | ￥0.00");

    // A stored free text comes back into the field.
    db()->execSql("INSERT INTO KVB_SOLDItemDetails (cSOLDDetailsID, cSOLDID, iType, cCode, cName, cID) VALUES (90, 2, 2, '0', '切小块', '0')");
    // Among the making methods, code "0" marks free text. Its name goes into the text field and
    // the code stays out of makewayList, or saving would write it once as a tick and once as text.
    // A new pane is needed because the first one had loaded before the insert.
    auto* again = pane<AddOrder_MakeMeth>(2, "I0011");
    EXPECT_EQ(again->texMakeText()->text(), "切小块");
    EXPECT_EQ(text(again->makewayList()), "001");
}

// ---------------------------------------------------------------- tastes and requests

TEST_F(DishSettingsTest, TasteAndRequestPanesListTheirOwnClassesAndStoredTicks)
{
    order->refreshOrderNO("20261218-113025");
    struct Case {
        int type, soldID;
        const char* headers;
        const char* ticked;
    } cases[] = {
        {AddOrder_Request::TypeTaste, 2, "辣度 [4] open\n口味 [5] open\n忌口 [4] open", "RC01:0102"},
        {AddOrder_Request::TypeRequest, 2, "上菜要求 [4] open\n其他要求 [4] open", ""},
        {AddOrder_Request::TypeRequest, 10, "上菜要求 [4] open\n其他要求 [4] open", "RC04:0401"},
        {AddOrder_Request::TypeTaste, 10, "辣度 [4] open\n口味 [5] open\n忌口 [4] open", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("type %1 line %2").arg(c.type).arg(c.soldID).toStdString());
        auto* p = pane<AddOrder_Request>(c.soldID, QString(), c.type);
        EXPECT_EQ(headerTexts(p->tabView()).join('\n').toStdString(), c.headers);
        QStringList ticked;
        // Ticks are collected from the model together with their class, so a code filed under the
        // wrong class fails by its prefix.
        for (const RequestClass& rc : p->requestClassList())
            for (const QString& code : rc.selectedList)
                ticked << rc.ID + ":" + code;
        EXPECT_EQ(ticked.join(' ').toStdString(), c.ticked);
        delete p;
    }
}

TEST_F(DishSettingsTest, SingleChoiceClassesKeepOneTickOrdinaryOnesKeepTheOrder)
{
    auto* tastes = pane<AddOrder_Request>(-1, QString(), AddOrder_Request::TypeTaste);
    TableView* table = tastes->tabView();
    // Reads the pane's list anew at each call, so it reflects the taps made since the last one.
    auto ticks = [&](int section) { return text(tastes->requestClassList().at(section).selectedList); };
    ASSERT_TRUE(table->tapRowAtIndexPath(IndexPath::forRow(0, 0)));   // 不辣
    ASSERT_TRUE(table->tapRowAtIndexPath(IndexPath::forRow(2, 0)));   // 中辣 moves the tick
    EXPECT_EQ(ticks(0), "0103");
    EXPECT_EQ(cellText(table, 0, 0), "不辣");
    EXPECT_EQ(cellText(table, 2, 0), "中辣 ✓");
    ASSERT_TRUE(table->tapRowAtIndexPath(IndexPath::forRow(2, 0)));   // and off
    // A single-choice class may end up empty: tapping the ticked row clears it, unlike the serve
    // way, where a chosen row stays chosen.
    EXPECT_EQ(ticks(0), "");
    // Tapped out of row order on purpose. The list keeps the order of the taps (row 3, row 0, row
    // 1) and is not sorted by code.
    for (int row : {3, 0, 1})
        ASSERT_TRUE(table->tapRowAtIndexPath(IndexPath::forRow(row, 1)));
    EXPECT_EQ(ticks(1), text({"0204", "0201", "0202"}));
    // Folding keeps the ticks.
    ASSERT_TRUE(ui.tapWidget(table->headerViewForSection(1)));
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    ASSERT_TRUE(ui.tapWidget(table->headerViewForSection(1)));
    // The rows were removed and put back in between, so the tick must come from the class's
    // selected list and not from the old cell.
    EXPECT_EQ(cellText(table, 3, 1), "多醋 ✓");
}

// ---------------------------------------------------------------- serve way

TEST_F(DishSettingsTest, ServeWayShowsTheStoredOneAndTheTickMoves)
{
    order->refreshOrderNO("20261218-113025");
    auto* stored = pane<AddOrder_Serveway>(1);
    EXPECT_EQ(stored->cCode(), "01");
    EXPECT_EQ(cellText(stored->tabView(), 0, 0), "即起 ✓");
    EXPECT_FALSE(stored->bInAllOrder());
    auto* none = pane<AddOrder_Serveway>(2);
    EXPECT_TRUE(none->cCode().isEmpty());
    EXPECT_EQ(none->tabView()->numberOfRowsInSection(0), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(cellText(none->tabView(), r, 0).endsWith("✓")) << r;
    ASSERT_TRUE(none->tabView()->tapRowAtIndexPath(IndexPath::forRow(2, 0)));
    ASSERT_TRUE(none->tabView()->tapRowAtIndexPath(IndexPath::forRow(2, 0)));   // stays chosen
    EXPECT_EQ(none->cCode(), "03");
    EXPECT_EQ(cellText(none->tabView(), 2, 0), "加急 ✓");
    // Calling the slot sets both the flag and the button's checked state. The real click that
    // follows turns both off again and shows that the button leads to the same slot.
    none->btnAllClicked();
    EXPECT_TRUE(none->bInAllOrder());
    EXPECT_TRUE(none->btnAll()->isChecked());
    none->btnAll()->click();
    EXPECT_FALSE(none->bInAllOrder());
    // With no serve ways to choose from, a newly loaded pane must come up with an empty table and
    // not fail.
    db()->execSql("DELETE FROM KVB_ServeWay");
    auto* empty = pane<AddOrder_Serveway>(2);
    EXPECT_EQ(empty->tabView()->numberOfRowsInSection(0), 0);
}

// ---------------------------------------------------------------- the sheet

TEST_F(DishSettingsTest, TheSheetShowsEveryPaneAndSavesThemInOrder)
{
    openSheet("I0011", -1);   // 宫保鸡丁, not yet ordered
    QWidget* container = sheet->presentationContainer();
    ASSERT_NE(container, nullptr);
    // The form sheet is 460 by 500 with its centre at (512, 384), which is the middle of a 1024 by
    // 768 area.
    EXPECT_EQ(container->geometry(), QRect(282, 134, 460, 500));
    EXPECT_EQ(sheet->navItem()->title(), "宫保鸡丁");
    EXPECT_EQ(sheet->shownPane(), AddOrder_Info::SegCount);

    sheet->countView()->edtItemCount()->setText("2");
    saveScreenshot("count");
    // The count pane is showing from the start, so no segment is tapped for it; segment1 to
    // segment4 lead to the other four panes in order.
    const char* segments[] = {"segment1", "segment2", "segment3", "segment4"};
    ASSERT_TRUE(ui.tap(segments[0]));
    EXPECT_EQ(sheet->shownPane(), AddOrder_Info::SegMakeMeth);
    EXPECT_TRUE(sheet->makeMethView()->isVisible());
    // Switching hides the previous pane but keeps what was entered in it: the count of 2 typed
    // earlier is still saved when the sheet is confirmed.
    EXPECT_FALSE(sheet->countView()->isVisible());
    sheet->makeMethView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(1, 0));   // 免辣
    sheet->makeMethView()->texMakeText()->setText("少放花生");
    saveScreenshot("makemeth");
    ASSERT_TRUE(ui.tap(segments[1]));
    sheet->servewayView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(1, 0));   // 叫起
    saveScreenshot("serveway");
    ASSERT_TRUE(ui.tap(segments[2]));
    sheet->tasteView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(1, 0));   // 微辣
    sheet->tasteView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(0, 2));   // 不要香菜
    saveScreenshot("taste");
    ASSERT_TRUE(ui.tap(segments[3]));
    sheet->requestView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(0, 0));   // 先上
    sheet->requestView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(0, 1));   // 分盘
    saveScreenshot("request");
    // An unknown index must leave the current pane in place and visible, not blank the sheet.
    sheet->refreshViews(5);   // no such pane
    EXPECT_EQ(sheet->shownPane(), AddOrder_Info::SegRequest);
    EXPECT_TRUE(sheet->requestView()->isVisible());

    // Taken before confirming, as the id the first new detail row should get.
    const int firstDetail = scalar("SELECT MAX(cSOLDDetailsID) FROM KVB_SOLDItemDetails").toInt() + 1;
    confirm();
    EXPECT_EQ(opener.reports, (QList<QPair<int, int>>{{104, 1}}));
    EXPECT_EQ(text(lines()), "100201 2/0 份 32");
    const int line = order->itemSOLDIDByID("I0011");
    // Count, making methods (ticked, then the free text), serve way, tastes, requests.
    EXPECT_EQ(text(details(line)), text({"2:002:免辣", "2:0:少放花生", "3:02:叫起", "0:0102:微辣", "0:0301:不要香菜", "1:0401:先上", "1:0501:分盘"}));
    EXPECT_EQ(scalar("SELECT MIN(cSOLDDetailsID) FROM KVB_SOLDItemDetails WHERE cSOLDID = ?", {line}).toInt(), firstDetail);
    // Seven rows whose ids span 6 have no gaps, so the panes drew their ids one after another
    // without wasting or sharing any.
    EXPECT_EQ(scalar("SELECT MAX(cSOLDDetailsID) - MIN(cSOLDDetailsID) FROM KVB_SOLDItemDetails WHERE cSOLDID = ?", {line}).toInt(), 6);

    // Reopened and confirmed unchanged: the same rows again.
    openSheet("I0011", line);
    EXPECT_EQ(sheet->countView()->edtItemCount()->placeholderText(), "2");
    EXPECT_EQ(sheet->makeMethView()->texMakeText()->text(), "少放花生");
    confirm();
    // Still seven rows and not fourteen: each pane replaces what it had stored for the line
    // instead of adding to it.
    EXPECT_EQ(text(details(line)), text({"2:002:免辣", "2:0:少放花生", "3:02:叫起", "0:0102:微辣", "0:0301:不要香菜", "1:0401:先上", "1:0501:分盘"}));
}

TEST_F(DishSettingsTest, ANewDishConfirmedAsItIsBecomesOneBareLineAndClosingAddsNothing)
{
    openSheet("I0001", -1);
    ASSERT_TRUE(ui.tapButtonTitled("关闭"));
    settle();
    // Opening a new dish writes nothing to the order; its line comes into being on confirming.
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(opener.reports, (QList<QPair<int, int>>{{104, 0}}));
    openSheet("I0001", -1);
    confirm();
    // The count of 1 comes from the placeholder, since nothing was typed.
    EXPECT_EQ(text(lines()), "100101 1/0 份 58");
    EXPECT_TRUE(details(order->itemSOLDIDByID("I0001")).isEmpty());
}

TEST_F(DishSettingsTest, TheServeWayCanGoToTheWholeOrder)
{
    const int plain = order->addItemByID("I0001");
    order->addItemByID("I0113");   // head and four lines
    const int other = order->addItemByID("I0011");
    // One line starts with another serve way, so the test shows that it is replaced. If the new
    // one were merely added, that line would read "01,02".
    order->updateSOLDetail(plain, ItemOrder::DetailServeWay, order->newSODLDeailsID(), "01", "即起");
    auto serveWays = [&] {
        QStringList out;
        // The iType test belongs in the join condition. In the WHERE clause it would drop the
        // lines that have no serve way, which have to appear here as "-".
        DBResultSet rs = db()->queryData("SELECT l.cSOLDID, IFNULL(GROUP_CONCAT(d.cCode), '-') FROM KVB_SOLDItem l LEFT JOIN "
                                         "KVB_SOLDItemDetails d ON d.cSOLDID = l.cSOLDID AND d.iType = 3 WHERE l.cOrderNO = ? "
                                         "GROUP BY l.cSOLDID ORDER BY l.cSOLDID",
                                         {order->OrderNO()});
        while (rs.next())
            out << rs.stringValue(1);
        return out;
    };
    openSheet("I0011", other);
    sheet->servewayView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(1, 0));   // 叫起
    sheet->servewayView()->btnAllClicked();
    confirm();
    // One plain dish, a set meal of five lines and the dish on the sheet make seven, and set-meal
    // components are included.
    EXPECT_EQ(text(serveWays()), text(QStringList(7, "02")));

    // Switch on and nothing chosen: every line loses its serve way.
    db()->execSql("DELETE FROM KVB_SOLDItemDetails WHERE cSOLDID = ? AND iType = 3", {other});
    openSheet("I0011", other);
    EXPECT_TRUE(sheet->servewayView()->cCode().isEmpty());
    sheet->servewayView()->btnAllClicked();
    confirm();
    EXPECT_EQ(text(serveWays()), text(QStringList(7, "-")));
}

TEST_F(DishSettingsTest, RequestsCopiedToTheSetMealTakeFreshIdsEachTime)
{
    // With this setting on, requests saved on a set-meal head are copied to its components.
    sys()->w_SetMealRequest(true);
    order->addItemByID("I0113");
    const int head = scalar("SELECT MIN(cSOLDID) FROM KVB_SOLDItem WHERE cOrderNO = ?", {order->OrderNO()}).toInt();
    openSheet("I0113", head);
    sheet->requestView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(0, 0));   // 先上
    sheet->requestView()->tabView()->tapRowAtIndexPath(IndexPath::forRow(1, 1));   // 打包
    confirm();
    // Two requests on each of five lines make ten. BETWEEN includes both ends, so the range covers
    // the head and its four components.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails WHERE iType = 1 AND cSOLDID BETWEEN ? AND ?", {head, head + 4}).toInt(), 10);
    // Compared over the whole table, so a copied row that reused the id of its original, or of a
    // row in another order, would make the distinct count smaller.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT cSOLDDetailsID) FROM KVB_SOLDItemDetails").toInt(), detailCount());
}

TEST_F(DishSettingsTest, NoDetailsAreWrittenWithoutTheirLine)
{
    // The line went while the sheet was open (another screen removed the dish).
    const int line = order->addItemByID("I0001");
    openSheet("I0001", line);
    sheet->makeMethView()->texMakeText()->setText("切小块");
    order->deleteItemByID("I0001");
    // Counted after the deletion, so that details removed together with the line do not affect the
    // comparison.
    const int before = detailCount();
    confirm();
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_FALSE(ui.alertMessage().isEmpty());
    // The alert has to be answered before the sheet's own buttons are used again further down.
    ASSERT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(detailCount(), before);
    EXPECT_TRUE(opener.reports.isEmpty());   // still open
    EXPECT_EQ(window->rootViewController()->presentedViewController(), sheet.data());

    // A dish the menu does not hold: an empty sheet, and confirming adds no orphan rows.
    ASSERT_TRUE(ui.tapButtonTitled("关闭"));
    settle();
    openSheet("NO-SUCH-DISH", -1);
    // Without a menu item the panes are not created, so code that reaches for a pane of the sheet
    // has to allow for null.
    EXPECT_EQ(sheet->countView(), nullptr);
    EXPECT_TRUE(sheet->navItem()->title().isEmpty());
    // Asked for before confirming: this is the id a new line would take, and detail rows written
    // without their line would be likely to land under it. The total count below covers the
    // remaining ids.
    const int nextLine = order->NewSOLDID();
    confirm();
    ASSERT_TRUE(ui.answerAlert("确定"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails WHERE cSOLDID = ?", {nextLine}).toInt(), 0);
    EXPECT_EQ(detailCount(), before);
}

TEST_F(DishSettingsTest, TheFreeTextMakingMethodIsStoredAsTyped)
{
    // Leading and trailing spaces show that the text is not trimmed. The quotes and the embedded
    // statement would break or change the SQL if the text were pasted into it instead of being
    // bound as a value.
    const QStringList texts = {"  少放'辣椒' ", "x'); DELETE FROM KVB_SOLDItem; --", "\"双引号\" 100%"};
    for (const QString& typed : texts) {
        SCOPED_TRACE(typed.toStdString());
        const int line = order->addItemByID("I0001");
        openSheet("I0001", line);
        ui.find<QLineEdit>("texMakeText")->setText(typed);
        confirm();
        EXPECT_EQ(text(details(line)), text({"2:0:" + typed}));
    }
    // The same dish was added three times and gave three separate lines, and none was lost to the
    // DELETE contained in the second text.
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(DishSettingsTest, APaneWithoutLayoutHasNoSystemAndABarePaneWritesNothing)
{
    // Built by its constructor and not by loadFromLayout, which is what supplies the system.
    // Refreshing and saving such a pane must cope with the null and with the missing fields.
    auto* bare = new AddOrder_Count(window->rootViewController()->view());
    EXPECT_EQ(bare->kvSystem(), nullptr);
    bare->setISOLDID(1);
    bare->refreshView();
    bare->save();
    EXPECT_TRUE(bare->unitArray().isEmpty());
    // The base class can be loaded by itself. It receives the system, but its own refreshView()
    // and save() add no detail rows; that work belongs to the derived panes.
    auto* base = AddOrder_Info_Base::loadFromLayout<AddOrder_Info_Base>(window->rootViewController()->view());
    EXPECT_EQ(base->kvSystem(), sys());
    const int before = detailCount();
    base->setISOLDID(1);
    base->refreshView();
    base->save();
    EXPECT_EQ(detailCount(), before);
}

} // namespace
