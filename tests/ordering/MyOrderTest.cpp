// The my-order list on the demo data: its classes with their dish counts and quantities, the
// lines of the chosen class (set-meal components included) with their texts and pictures, the
// class filter as a bound value, and the dish settings sheet of a line with the reload after it.
#include "support/SettingsFixture.h"
#include "ordering/OrderingScreens.h"
#include "ordering/cells/Server_MyOrder_Cell.h"
#include "ordering/cells/Server_MyOrder_Class_Cell.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/screens/Server_MyOrder.h"
#include "ordering/screens/Server_MyOrder_Class.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/DBHelper.h"
#include "ui/base/LauncherScreenFactory.h"
#include "ordering/panes/AddOrder_MakeMeth.h"
#include "platform/NavigationBar.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kova::test {
namespace {

// The tests write order lines through their own ItemOrder, open the screen by name and read the
// drawn cells back. The screen works with a second ItemOrder on the same temporary order, so the
// two meet only in the tables. Lines should be added before open(), because the list is drawn then
// and later changes to the tables don't show until it reloads. After an action the clock is
// advanced a little and the events settled, since pictures arrive on a later turn.
class MyOrderTest : public SettingsUiTest {
protected:
    // The screens have to be registered before open() can ask the factory for one by name, and the
    // login mode is set before the order object is built on the system.
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        OrderingScreens::registerScreens();
        sys()->setLoginMode(KOVASystem::LoginDemo);
        book = std::make_unique<ItemOrder>(sys());
    }
    void TearDown() override
    {
        // The order object was built on sys(), so it is released before the base class tears down.
        book.reset();
        SettingsUiTest::TearDown();
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    QString scalar(const QString& sql, const QVariantList& args = {}) const
    {
        DBResultSet rs = db()->queryData(sql, args);
        return rs.next() ? rs.stringValue(0) : QStringLiteral("<none>");
    }
    void exec(const QString& sql, const QVariantList& args = {}) { ASSERT_TRUE(db()->execSql(sql, args)) << sql.toStdString(); }
    int soldIDOf(const QString& code, int nth = 0) const
    {
        return scalar("SELECT cSOLDID FROM KVB_SOLDItem WHERE cOrderNO = ? AND cCode = ? ORDER BY cSOLDID LIMIT ?, 1", {book->OrderNO(), code, nth})
            .toInt();
    }

    Server_MyOrder* open()
    {
        // The cast gives null when the factory returns nothing or a screen of another type. The
        // expectation after it records that but doesn't stop the function.
        auto* vc = qobject_cast<Server_MyOrder*>(LauncherScreenFactory::make(QStringLiteral("Server_MyOrder"), LauncherScreenRequest()));
        EXPECT_NE(vc, nullptr);
        present(vc, ViewController::FullScreen);
        clock->advance(10); // the pictures of the shown rows
        settle();
        // Set at the very end, so the helpers that go through screen can be used only once open()
        // has returned.
        screen = vc;
        return vc;
    }
    Server_MyOrder_Class* classes() const { return screen->myOrderClass(); }
    TableView* classTable() const { return classes()->clasTableView(); }
    // Null when the row has no cell at the moment or the cell is of another type, so callers check
    // the result before using it.
    Server_MyOrder_Class_Cell* classCell(int row) const
    {
        return dynamic_cast<Server_MyOrder_Class_Cell*>(classTable()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    }
    // The cell of a line, scrolled into view.
    Server_MyOrder_Cell* line(int row) const
    {
        const IndexPath path = IndexPath::forRow(row, 0);
        screen->tabMyOrder()->scrollToRowAtIndexPath(path, TableView::ScrollPositionNone, false);
        return dynamic_cast<Server_MyOrder_Cell*>(screen->tabMyOrder()->cellForRowAtIndexPath(path));
    }
    int lineCount() const { return screen->tabMyOrder()->numberOfRowsInSection(0); }
    int classCount() const { return classTable()->numberOfRowsInSection(0); }
    // "name info" of every class row, the chosen one marked with "*".
    QStringList classRows() const
    {
        QStringList rows;
        // A row without a cell is left out, so it shows up as a shorter list in the comparison
        // instead of a crash.
        for (int r = 0; r < classCount(); ++r)
            if (Server_MyOrder_Class_Cell* c = classCell(r))
                rows << QStringLiteral("%1%2|%3").arg(c->isChosen() ? "*" : "", c->lblName()->text(), c->lblInfo()->text());
        return rows;
    }
    // The dish names of the listed lines, in list order.
    QStringList lineNames() const
    {
        QStringList names;
        for (int r = 0; r < lineCount(); ++r)
            if (Server_MyOrder_Cell* c = line(r))
                names << c->lblName()->text();
        return names;
    }
    // A failed tap ends only this helper. The test goes on with the old class still chosen, so the
    // expectations after it may fail as a consequence.
    void chooseClass(int row)
    {
        ASSERT_TRUE(classTable()->tapRowAtIndexPath(IndexPath::forRow(row, 0)));
        clock->advance(10);
        settle();
    }
    // Row of the class list that shows this class name.
    int classRowNamed(const QString& name) const
    {
        for (int r = 0; r < classCount(); ++r)
            if (classCell(r) && classCell(r)->lblName()->text() == name)
                return r;
        return -1;
    }

    std::unique_ptr<ItemOrder> book;
    // A QPointer turns null by itself when the screen object is destroyed, so no stale address
    // remains after closing.
    QPointer<Server_MyOrder> screen;
};

// Joins a list into one string so that a failed comparison prints readable names. The separator
// has to stay the same as the one given to group_concat in the class count test.
std::string text(const QStringList& list) { return list.join(" / ").toStdString(); }

TEST_F(MyOrderTest, ItIsOpenedByNameAndStandsInLandscapeOnly)
{
    open();
    ASSERT_NE(screen, nullptr);
    // The screen has its own order object; equal numbers show that both are bound to the same
    // temporary order and that the class list was handed that number.
    EXPECT_EQ(screen->itemOrder()->OrderNO(), book->OrderNO());
    EXPECT_EQ(classes()->cOrderNO(), book->OrderNO());
    EXPECT_EQ(classes()->view()->parentWidget(), screen->vClass());
    // The class list is a separate controller whose view sits inside vClass and has to fill it
    // from the corner.
    EXPECT_EQ(classes()->view()->geometry(), QRect(QPoint(0, 0), screen->vClass()->size()));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(1));   // portrait
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(3));    // landscape
    // The embedded class list accepts portrait; the restriction to landscape lies with the outer
    // screen.
    EXPECT_TRUE(classes()->shouldAutorotateToInterfaceOrientation(1));
    // Without a delete action the rows show none.
    EXPECT_EQ(screen->view()->findChild<QPushButton*>(QStringLiteral("btnDelete")), nullptr);
    ASSERT_TRUE(ui.tap(QStringLiteral("btnReturn")));
    settle();
    EXPECT_TRUE(nothingPresented());
}

TEST_F(MyOrderTest, EmptyOrdersShowNothing)
{
    struct Case {
        const char* name;
        bool setMeal; // a set meal whose head is gone: components only
    } cases[] = {{"no lines", false}, {"set-meal components only", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same order is reused for both cases, so lines from an earlier round have to go
        // first.
        book->clearOrder();
        if (c.setMeal) {
            book->addItemByID(QStringLiteral("I0113"));
            // Flag 1 marks the head; the components with flag 2 stay behind.
            exec("DELETE FROM KVB_SOLDItem WHERE cOrderNO = ? AND iSetMealFlg = 1", {book->OrderNO()});
            // Guards the set-up: with no components left, this case would merely repeat the first
            // one.
            ASSERT_GT(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ?", {book->OrderNO()}).toInt(), 0);
        }
        open();
        EXPECT_TRUE(classes()->clasDic().isEmpty());
        EXPECT_EQ(classCount(), 0);
        // With no classes there isn't even an "<全部>" row. The index is -1 and the filter is empty,
        // which differs from the all-classes filter that goes with row 0. An empty filter lists
        // nothing, even though component lines are stored in the second case.
        EXPECT_EQ(classes()->rowIndex(), -1);
        EXPECT_TRUE(screen->cClassFilter().isEmpty());
        EXPECT_EQ(lineCount(), 0);
        EXPECT_TRUE(screen->lblEmpty()->isVisible());
        saveScreenshot(QString::fromUtf8(c.setMeal ? "components" : "empty"));
        // Each round presents a new screen, so the current one has to be closed first.
        screen->btnBackClicked();
        settle();
    }
}

TEST_F(MyOrderTest, ClassesCountDishesAndSumTheirQuantities)
{
    // 东坡肉 twice (1.5 and 2), 宫保鸡丁 and 鱼香肉丝, and 商务套餐A: its head and its four
    // components stand in the set meal's class, and the components count there.
    book->addItemByID(QStringLiteral("I0001"), 1.5);
    book->addItemByID(QStringLiteral("I0011"));
    book->addItemByID(QStringLiteral("I0113"));
    book->addItemByID(QStringLiteral("I0001"), 2);
    book->addItemByID(QStringLiteral("I0012"));
    const QString orderNO = book->OrderNO();
    // Confirms that the four components are stored under the set meal's class and not under their
    // own dishes' classes; the expected counts below depend on it.
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ? AND iSetMealFlg = 2 AND cItemClasID = 'C6001'", {orderNO}), "4");
    open();
    // The dictionary holds real classes only. The "<全部>" row is added in front of them, so row
    // numbers are one higher than positions in this list.
    EXPECT_EQ(classes()->clasDic().keys(), QStringList({"C1001", "C1002", "C6001"}));
    // Dishes are counted once each, while quantities add up: 东坡肉 on two lines is 1 种 with 1.5 + 2
    // = 3.50. The set meal's class has its head and four components, 5 种, each with quantity 1,
    // which gives 5.00.
    EXPECT_EQ(text(classRows()),
              text({"*<全部>|", "招牌菜| 1 种 , 3.50 份 ", "江南小炒| 2 种 , 2.00 份 ", "商务套餐| 5 种 , 5.00 份 "}));
    EXPECT_EQ(classes()->rowIndex(), 0);
    EXPECT_EQ(screen->cClassFilter(), MyOrderClassFilter::all());
    EXPECT_FALSE(screen->lblEmpty()->isVisible());
    // "<全部>": every line of the order, components too, in the order they were written.
    EXPECT_EQ(text(lineNames()), "东坡肉 / 宫保鸡丁 / 商务套餐A /   >红烧肉 /   >清炒时蔬 /   >米饭 /   >例汤 / 东坡肉 / 鱼香肉丝");
    // The subquery yields one string that is already joined. Wrapping it in a list of one element
    // lets text() pass it through unchanged.
    EXPECT_EQ(text(lineNames()), text(QStringList(scalar("SELECT group_concat(cName, ' / ') FROM KVB_SOLDItem WHERE cOrderNO = ?", {orderNO}))));
}

TEST_F(MyOrderTest, AChosenClassFiltersTheLinesAndMovesTheDot)
{
    book->addItemByID(QStringLiteral("I0001"), 1.5);
    book->addItemByID(QStringLiteral("I0011"));
    book->addItemByID(QStringLiteral("I0001"), 2);
    book->addItemByID(QStringLiteral("I0113"));
    open();
    // A null lines entry means that only the number of rows is compared with the table, as for
    // "<全部>".
    struct Case {
        const char* clas;
        const char* lines;
    } cases[] = {
        {"招牌菜", "东坡肉 / 东坡肉"},
        {"商务套餐", "商务套餐A /   >红烧肉 /   >清炒时蔬 /   >米饭 /   >例汤"},
        {"<全部>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clas);
        const int row = classRowNamed(QString::fromUtf8(c.clas));
        ASSERT_GE(row, 0);
        chooseClass(row);
        EXPECT_EQ(classes()->rowIndex(), row);
        // Checks every row, so a dot left behind on the previously chosen class is noticed too.
        for (int r = 0; r < classCount(); ++r)
            EXPECT_EQ(classCell(r)->imgDot()->isVisible(), r == row) << r;
        if (c.lines)
            EXPECT_EQ(text(lineNames()), c.lines);
        else
            EXPECT_EQ(lineCount(), scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ?", {book->OrderNO()}).toInt());
    }
    EXPECT_EQ(screen->cClassFilter(), MyOrderClassFilter::all());
    chooseClass(classRowNamed("招牌菜"));
    // The filter carries the class id, not the name shown in the row.
    EXPECT_EQ(screen->cClassFilter(), MyOrderClassFilter::ofClass("C1001"));
    saveScreenshot(QStringLiteral("class-chosen"));
}

TEST_F(MyOrderTest, TheClassIdIsAValueNotPartOfTheStatement)
{
    book->addItemByID(QStringLiteral("I0001"));
    book->addItemByID(QStringLiteral("I0011"));
    // A class id that would widen a spliced condition to every line.
    exec("UPDATE KVB_SOLDItem SET cItemClasID = ? WHERE cSOLDID = ?", {"C1001' OR '1'='1", soldIDOf("100101")});
    open();
    // "<全部>", the class with the altered id and the class of 宫保鸡丁. The altered line keeps its
    // class name, so it can still be found by it below.
    ASSERT_EQ(classCount(), 3);
    chooseClass(classRowNamed("招牌菜"));
    // Spliced into the statement, the id would bring in 宫保鸡丁 as well. Bound as a value it matches
    // just the one line that holds this exact text.
    EXPECT_EQ(text(lineNames()), "东坡肉");
    // Nothing was logged under "SQL" either, as a statement upset by the quote might have caused.
    EXPECT_EQ(logs->count("SQL"), 0);
}

TEST_F(MyOrderTest, LineTextsAndPictures)
{
    const int pork = book->addItemByID(QStringLiteral("I0001"), 1.5);
    book->addItemByID(QStringLiteral("I0120")); // 时令野菜: no picture file
    // Details by type: serve way (3), making method (2), taste (0) -> taste first.
    book->updateSOLDetail(pork, 3, 900, "01", "即起");
    book->updateSOLDetail(pork, 2, 901, "001", "加辣");
    book->updateSOLDetail(pork, 0, 902, "0101", "不辣");
    // The picture cache has emptied the picture columns: the list reads the cached file.
    exec("UPDATE KVB_ItemPic SET bPic1 = NULL, bPic2 = NULL");
    open();
    ASSERT_EQ(lineCount(), 2);
    Server_MyOrder_Cell* first = line(0);
    ASSERT_NE(first, nullptr);
    // Row labels count from 1 while index paths count from 0.
    EXPECT_EQ(first->lblRow()->text(), "1");
    EXPECT_EQ(first->lblName()->text(), "东坡肉");
    EXPECT_EQ(first->lblPrice()->text(), "￥ 58.0/份");
    EXPECT_EQ(first->lblCount()->text(), "1.5");
    EXPECT_EQ(first->lblInfo()->text(), "不辣,加辣,即起");
    EXPECT_EQ(first->iSOLDID(), pork);
    EXPECT_EQ(first->cItemID(), "I0001");
    Server_MyOrder_Cell* second = line(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->lblRow()->text(), "2");
    EXPECT_EQ(second->lblName()->text(), "时令野菜");
    EXPECT_EQ(second->lblInfo()->text(), "");
    // A line without details hides the label instead of showing it empty.
    EXPECT_FALSE(second->lblInfo()->isVisible());

    // The comparison pictures have to be made at the cell's own size and corner radius, otherwise
    // the images could not be equal.
    const QSize size = first->imgItem()->size();
    const QImage dish = DishArt::smallTile(sys(), "100101", false, size, Server_MyOrder_Cell::PictureRadius).toImage();
    const QImage fallback = DishArt::smallTile(sys(), "T0001", false, size, Server_MyOrder_Cell::PictureRadius).toImage();
    // If the dish picture and the fallback were the same, the two comparisons after this would
    // pass whichever one a cell showed.
    ASSERT_NE(dish, fallback);
    EXPECT_EQ(first->imgItem()->pixmap().toImage(), dish);
    EXPECT_EQ(second->imgItem()->pixmap().toImage(), fallback);
    saveScreenshot(QStringLiteral("lines"));
}

TEST_F(MyOrderTest, ThePictureComesOnALaterTurnForTheLineTheCellShowsThen)
{
    book->addItemByID(QStringLiteral("I0001"));
    open();
    Server_MyOrder_Cell* cell = line(0);
    ASSERT_NE(cell, nullptr);
    // Clears the picture left by open(), so that the null check after loadItemImage() really shows
    // that nothing was drawn during the call itself.
    cell->imgItem()->clear();
    cell->setCCode("100201");
    cell->loadItemImage();
    EXPECT_TRUE(cell->imgItem()->pixmap().isNull());
    clock->advance(10);
    settle();
    // The property names the dish the picture was made for. It is the code set just before
    // loading, not the one the row was drawn with.
    EXPECT_EQ(cell->imgItem()->property("pictureCode").toString(), "100201");
    EXPECT_FALSE(cell->imgItem()->pixmap().isNull());
}

TEST_F(MyOrderTest, TheSettingButtonOpensTheLinesDishSettingsAndAResultReloads)
{
    book->addItemByID(QStringLiteral("I0001"));
    // The second line is used, so a sheet opened for the first line by mistake would show the
    // wrong id and dish.
    const int chicken = book->addItemByID(QStringLiteral("I0011"));
    open();
    Server_MyOrder_Cell* cell = line(1);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(ui.tapWidget(cell->btnSetting()));
    settle();
    auto* info = qobject_cast<AddOrder_Info*>(screen->presentedViewController());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->_requestCode(), Server_MyOrder::ReqSetting);
    EXPECT_EQ(info->iSOLDID(), chicken);
    EXPECT_EQ(info->cItemID(), "I0011");
    // The sheet works on the very same order object as the list, not on another one with the same
    // number.
    EXPECT_EQ(info->itemOrder(), screen->itemOrder());
    EXPECT_EQ(info->modalPresentationStyle(), ViewController::FormSheet);
    ASSERT_NE(info->presentationContainer(), nullptr);
    // The standard 540 x 620 sheet, moved by (40, 60) and made 460 x 500: centred on the screen.
    EXPECT_EQ(info->presentationContainer()->geometry(), QRect((1024 - 460) / 2, (768 - 500) / 2, 460, 500));
    EXPECT_EQ(info->navItem()->title(), "宫保鸡丁");
    saveScreenshot(QStringLiteral("dish-settings"));

    // Closed without a result: the list stays as drawn, though the line changed meanwhile.
    exec("UPDATE KVB_SOLDItem SET mQty = 3 WHERE cSOLDID = ?", {chicken});
    info->btnOKClicked();
    settle();
    // The table already holds 3 at this point. The old 1.0 proves that closing without a result
    // triggers no reload.
    EXPECT_EQ(line(1)->lblCount()->text(), "1.0");

    // "完成" with a making method chosen: the line is drawn again with it.
    ASSERT_TRUE(ui.tapWidget(line(1)->btnSetting()));
    settle();
    info = qobject_cast<AddOrder_Info*>(screen->presentedViewController());
    ASSERT_NE(info, nullptr);
    // The text is typed into the making-method pane and reaches the line through complete(), which
    // also closes the sheet with a result.
    info->makeMethView()->texMakeText()->setText(QStringLiteral("少放糖"));
    info->complete();
    settle();
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(line(1)->lblInfo()->text(), "少放糖");
    // The quantity changed in the table earlier appears only now, so the result made the list read
    // its lines again instead of patching in the new detail.
    EXPECT_EQ(line(1)->lblCount()->text(), "3.0");
}

} // namespace
} // namespace kova::test
