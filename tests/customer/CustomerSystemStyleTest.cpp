// The one-dish-per-page guest menu on the demo data: the two class bars over the standard and
// the custom tree, the pages of a sub-class with their labels and pictures, the order button
// and the round trip through the guest's order; with screenshots of a dish page.
#include "customer/GuestMenuFixture.h"
#include "customer/panes/Customer_ItemClass.h"
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesView.h"
#include "customer/screens/Customer_SystemStyle.h"
#include "link/transfer/ImageCaches.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace kova::test {
namespace {

// The helpers reduce the screen's widgets to plain lists, so that a bar of buttons is compared
// with the database as a whole, length and order included. A dish picture is recognised by the
// cItemID property on its label.
class CustomerSystemStyleTest : public GuestMenuTest<Customer_SystemStyle> {
protected:
    // The name passed here is the one the last test expects in opened after a tap on btnMyOrder.
    CustomerSystemStyleTest() : GuestMenuTest({"Server_Add_Order_Details"}) {}
    // This overload hides the base class's column, so the call inside has to be qualified;
    // unqualified, it would not find the version that takes a database.
    QStringList column(const QString& sql, const QVariantList& args = {}) const { return GuestMenuTest::column(data(), sql, args); }
    static QStringList titles(const QList<QPushButton*>& buttons)
    {
        QStringList t;
        for (QPushButton* b : buttons)
            t << b->text();
        return t;
    }
    // A button without the property counts as not selected, because an unset property reads as
    // false.
    static QList<bool> selection(const QList<QPushButton*>& buttons)
    {
        QList<bool> s;
        for (QPushButton* b : buttons)
            s << b->property("selected").toBool();
        return s;
    }
    // onlyAt(2, 4) gives false, false, true, false. With n at or past size no entry is set, so
    // onlyAt(0, 0) is the empty list that matches a bar without buttons. A negative n is not
    // guarded against.
    static QList<bool> onlyAt(int n, int size)
    {
        QList<bool> s(size, false);
        if (n < size)
            s[n] = true;
        return s;
    }
    // Null stands for three cases alike: no page view, no overlay on it, or an overlay that is not
    // a label. Tests can therefore check for an empty page without looking at the view first.
    QLabel* picture(MenuView* view) const { return view ? qobject_cast<QLabel*>(view->overlay()) : nullptr; }
    QLabel* currentPicture() const { return picture(screen->pageView()->currentMenuView()); }
    // Settles before returning, since the callers read the page's dish and labels straight
    // afterwards.
    void goTo(int index)
    {
        screen->pageView()->selectPage(index, false);
        settle();
    }
};

// The same checks run once per tree. Expected values are queried from the tree's own table and
// order, so the test depends on how the bars follow the data and not on particular demo classes.
TEST_F(CustomerSystemStyleTest, ClassBarsFollowTheirTreeAndTheNthButtonSelectsTheNthClass)
{
    // The table, order, view and column names are joined into the SQL text, as identifiers cannot
    // be bound; the class ids go in as bound arguments.
    struct Case {
        const char* name;
        bool custom;
        QString table;
        QString order;
        QString view;
        QString filterColumn;
    } cases[] = {
        {"standard tree by code", false, "KVB_ItemClass", "cCode", "ItemView", "cItemClasID"},
        {"custom tree by its own order", true, "KVB_ItemClass_Custom", "iOrder", "ItemView_Custom", "cItemClasID_Custom"},
    };
    // The custom tree's order runs against its codes, so that following the codes would fail.
    ASSERT_TRUE(data()->execSql("UPDATE KVB_ItemClass_Custom SET iOrder = 10 - iOrder"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is written before open(), so that the screen of this pass comes up on the
        // tree the case names: "1" for custom, "0" for standard.
        ASSERT_TRUE(data()->execSql("UPDATE KVB_SysSet SET cSysValue = ? WHERE iSysParmID = 29", {c.custom ? "1" : "0"}));
        open();
        Customer_ItemClass* bars = screen->itemClass();
        EXPECT_EQ(bars->bCustomClass(), c.custom);
        EXPECT_EQ(screen->CustomStyle(), c.custom);
        // Ids and names are read with the same filter and order, so position n means the same
        // class in both lists and on the bar.
        const QStringList bigIds = column("SELECT cItemClasID FROM " + c.table + " WHERE iLevel = 1 ORDER BY " + c.order);
        const QStringList bigNames = column("SELECT cName FROM " + c.table + " WHERE iLevel = 1 ORDER BY " + c.order);
        // Stops here with fewer than three classes, because buttons 1 and 2 are indexed directly
        // below.
        ASSERT_GE(bigIds.size(), 3);
        EXPECT_EQ(titles(bars->bigClassButtons()), bigNames);
        // Buttons are 130 wide and stand side by side: four classes make a content width of 520,
        // and the second button starts at x = 130.
        EXPECT_EQ(bars->scrollViewBigClass()->contentSize().width(), 130 * bigIds.size());
        EXPECT_EQ(bars->bigClassButtons()[1]->geometry(), QRect(130, 0, 130, 40));
        // At start the first class and its first sub-class are chosen and shown.
        EXPECT_EQ(bars->bigClassID(), bigIds[0]);
        QStringList smallIds =
            column("SELECT cItemClasID FROM " + c.table + " WHERE iLevel = 2 AND cPItemClasID = ? ORDER BY " + c.order, {bigIds[0]});
        // A class without sub-classes gives an empty id through value(0), which is then also what
        // the bar has to report.
        EXPECT_EQ(bars->smallClassID(), smallIds.value(0));
        EXPECT_EQ(selection(bars->bigClassButtons()), onlyAt(0, int(bigIds.size())));
        EXPECT_EQ(screen->sClassFilter(), " " + c.filterColumn + " = ? ");
        // The n-th button of each bar selects the n-th class of the same order.
        for (int n : {2, 1}) {
            ASSERT_TRUE(ui.tapWidget(bars->bigClassButtons()[n]));
            settle();
            EXPECT_EQ(bars->bigClasIndex(), n);
            EXPECT_EQ(bars->bigClassID(), bigIds[n]);
            EXPECT_EQ(selection(bars->bigClassButtons()), onlyAt(n, int(bigIds.size())));
            // Overwrites the outer list on purpose: after the loop it holds the sub-classes of the
            // class tapped last.
            smallIds = column("SELECT cItemClasID FROM " + c.table + " WHERE iLevel = 2 AND cPItemClasID = ? ORDER BY " + c.order,
                              {bigIds[n]});
            const QStringList smallNames =
                column("SELECT cName FROM " + c.table + " WHERE iLevel = 2 AND cPItemClasID = ? ORDER BY " + c.order, {bigIds[n]});
            EXPECT_EQ(titles(bars->smallClassButtons()), smallNames);
            EXPECT_EQ(bars->smallClassID(), smallIds.value(0));
            EXPECT_EQ(selection(bars->smallClassButtons()), onlyAt(0, int(smallIds.size())));
        }
        // With a single sub-class the last button would be the one already selected, and the tap
        // below would prove nothing.
        ASSERT_GE(bars->smallClassButtons().size(), 2);
        const int last = int(smallIds.size()) - 1;
        ASSERT_TRUE(ui.tapWidget(bars->smallClassButtons()[last]));
        settle();
        EXPECT_EQ(bars->smallClasIndex(), last);
        EXPECT_EQ(bars->smallClassID(), smallIds[last]);
        EXPECT_EQ(selection(bars->smallClassButtons()), onlyAt(last, int(smallIds.size())));
        // The pages are the dishes of that sub-class, one per page.
        const QString countSql = "SELECT COUNT(*) FROM " + c.view + " WHERE " + c.filterColumn + " = ?";
        EXPECT_EQ(screen->pageView()->pageCount(), column(countSql, {smallIds[last]}).value(0).toInt());
        EXPECT_EQ(screen->pageView()->pageIndex(), 0);
        // The first page must follow the view's own order: iOrder for the custom view, cCode for
        // the standard one.
        const QString first =
            column("SELECT cItemID FROM " + c.view + " WHERE " + c.filterColumn + " = ? ORDER BY " + (c.custom ? "iOrder" : "cCode"),
                   {smallIds[last]})
                .value(0);
        EXPECT_EQ(screen->cItemID(), first);
        ASSERT_NE(currentPicture(), nullptr);
        // Checks the picture apart from the screen's dish id, as the two could drift apart when
        // the pages are rebuilt.
        EXPECT_EQ(currentPicture()->property("cItemID").toString(), first);
        saveScreenshot(c.custom ? "custom-tree" : "standard-tree");
        // Closes the menu and whatever the root still presents, so that the next case opens its
        // screen from the root again.
        screen->dismissViewControllerAnimated(false);
        root()->dismissViewControllerAnimated(false);
        settle();
    }
}

// Covers the two ways a class can end up without dishes: its sub-class holds none, or it has no
// sub-class to select. Both have to clear what the previous class left on the page.
TEST_F(CustomerSystemStyleTest, ASubClassWithoutDishesGivesEmptyPagesAndNothingToOrder)
{
    // A class of its own with an empty sub-class, and one with no sub-class at all.
    ASSERT_TRUE(data()->execSql("INSERT INTO KVB_ItemClass (cItemClasID, cCode, cName, iLevel, cPItemClasID) VALUES "
                                  "('C70', '70', '时令新品', 1, ''), ('C7001', '7001', '即将上市', 2, 'C70'), "
                                  "('C80', '80', '外卖', 1, '')"));
    open();
    Customer_ItemClass* bars = screen->itemClass();
    // The start must show dishes; otherwise the empty state below would not be a change.
    ASSERT_GT(screen->pageView()->pageCount(), 0);
    ASSERT_NE(currentPicture(), nullptr);
    const int count = int(bars->bigClassButtons().size());
    // The new classes are addressed from the end of the bar, which requires their codes 70 and 80
    // to sort after the demo ones. With six buttons, button 4 has one empty sub-class and button 5
    // has none.
    struct Case {
        int button;
        int smallButtons;
    } cases[] = {{count - 2, 1}, {count - 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(ui.tapWidget(bars->bigClassButtons()[c.button]));
        settle();
        EXPECT_EQ(bars->smallClassButtons().size(), c.smallButtons);
        EXPECT_EQ(screen->pageView()->pageCount(), 0);
        EXPECT_EQ(currentPicture(), nullptr);
        EXPECT_EQ(screen->cItemID(), QString());
        // An empty label passes too, since Qt treats a null and an empty string as equal in
        // comparisons.
        EXPECT_EQ(ui.text("lblName"), QString());
        EXPECT_EQ(ui.text("lblPrice"), QString());
        EXPECT_FALSE(ui.find("btnAddOrder")->isEnabled());
        EXPECT_FALSE(ui.find("imgChecked")->isVisible());
        EXPECT_TRUE(ui.find("lblEmpty")->isVisible());
        // With no pages, paging on must leave the index at 0 instead of moving to a page that does
        // not exist.
        screen->pageView()->nextView();
        EXPECT_EQ(screen->pageView()->pageIndex(), 0);
    }
    saveScreenshot("empty-class");
    // Back on a class with dishes, the pages and the order button return.
    ASSERT_TRUE(ui.tapWidget(bars->bigClassButtons()[0]));
    settle();
    EXPECT_GT(screen->pageView()->pageCount(), 0);
    EXPECT_NE(currentPicture(), nullptr);
    EXPECT_TRUE(ui.find("btnAddOrder")->isEnabled());
    EXPECT_FALSE(ui.find("lblEmpty")->isVisible());
}

// Walks the sub-class row by row, the row number being the page index, and then follows one dish
// through order, removal and reorder.
TEST_F(CustomerSystemStyleTest, EachPageNamesItsDishAndTheOrderButtonTogglesIt)
{
    open();
    const QString cls = screen->itemClass()->smallClassID();
    // The reads below go by column position: 0 id, 1 code, 2 name, 3 price, 4 unit, 5 description.
    // A change to the select list has to be carried through to them.
    DBResultSet rs = data()->queryData("SELECT cItemID, cCode, cName, mStdPr, cUnitName, cDesp FROM ItemView WHERE cItemClasID = ? ORDER BY cCode",
                                       {cls});
    int index = 0;
    while (rs.next()) {
        SCOPED_TRACE(rs.stringValue(1).toStdString());
        goTo(index);
        EXPECT_EQ(screen->pageIndex(), index);
        EXPECT_EQ(screen->cItemID(), rs.stringValue(0));
        EXPECT_EQ(ui.text("lblName"), rs.stringValue(1) + " - " + rs.stringValue(2));
        // The price is shown with two decimals: 58 with the unit 份 becomes ￥58.00/份.
        EXPECT_EQ(ui.text("lblPrice"), QString::asprintf("￥%.2f/", rs.doubleValue(3)) + rs.stringValue(4));
        EXPECT_EQ(ui.text("txtDesp"), rs.stringValue(5));
        EXPECT_EQ(ui.text("btnAddOrder"), "点菜");
        // The picture is the dish's own cached one, not the default.
        ASSERT_NE(currentPicture(), nullptr);
        EXPECT_EQ(currentPicture()->property("cItemID").toString(), rs.stringValue(0));
        // The picture file is found by the dish's code, while the label carries its id.
        EXPECT_TRUE(QFile::exists(ImageCaches::demoBigImagePath(rs.stringValue(1))));
        // The whole picture sits left of the details: its middle row holds the file's pixels, not the default's.
        const QImage shown = currentPicture()->pixmap().toImage();
        EXPECT_EQ(shown.size(), ui.find("bgView")->size());
        const QImage file(ImageCaches::demoBigImagePath(rs.stringValue(1)));
        // Asks for a code that no dish has, to obtain the default picture for the comparison.
        const QImage fallback = DishArt::bigPicture(sys(), QStringLiteral("no-such-dish"), false);
        ASSERT_FALSE(file.isNull());
        // The two centres must differ, or the colour check below could not tell the dish's picture
        // from the default.
        EXPECT_NE(file.pixel(file.width() / 2, file.height() / 2), fallback.pixel(fallback.width() / 2, fallback.height() / 2));
        // Leaves a margin of 20 on each side of the space left of the panel. With the panel at x =
        // 700 and a height of 748 the area is 660 by 708, and its centre is (349, 373).
        const QRect area(20, 20, ui.find("infoPanel")->x() - 40, shown.height() - 40);
        const QColor mid = shown.pixelColor(area.center());
        const QColor want = file.pixelColor(file.width() / 2, file.height() / 2);
        // The three channel differences are added up and must stay below 40, which leaves room for
        // scaling: 10 + 12 + 9 = 31 passes, while an unrelated colour would normally exceed the
        // limit.
        EXPECT_LT(qAbs(mid.red() - want.red()) + qAbs(mid.green() - want.green()) + qAbs(mid.blue() - want.blue()), 40);
        ++index;
    }
    // Guards against a result so short that the loop checked little or nothing, and against the
    // missing second page that goTo(1) needs.
    ASSERT_GE(index, 2);
    EXPECT_EQ(screen->pageView()->pageCount(), index);
    // Order the second dish, take it out, order it again.
    goTo(1);
    const QString dish = screen->cItemID();
    // The odd number of taps matters: the dish is left ordered, and the checks on paging away and
    // back rely on that.
    for (bool ordered : {true, false, true}) {
        ASSERT_TRUE(ui.tap("btnAddOrder"));
        settle();
        EXPECT_EQ(screen->itemOrder()->existsItemByID(dish), ordered);
        EXPECT_EQ(ui.text("btnAddOrder"), ordered ? "取消" : "点菜");
        EXPECT_EQ(ui.find("imgChecked")->isVisible(), ordered);
    }
    saveScreenshot("ordered");
    // The neighbour is not ordered; coming back shows the order again.
    goTo(0);
    EXPECT_EQ(ui.text("btnAddOrder"), "点菜");
    EXPECT_FALSE(ui.find("imgChecked")->isVisible());
    // Comes back by nextView rather than goTo, so that this way of turning the page also has to
    // refresh the button and the check mark.
    screen->pageView()->nextView();
    settle();
    EXPECT_EQ(ui.text("btnAddOrder"), "取消");
    EXPECT_TRUE(ui.find("imgChecked")->isVisible());
    // One line and not two: the removal in between must really have deleted the first one.
    EXPECT_EQ(column("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = ? AND cItemID = ?", {screen->itemOrder()->OrderNO(), dish}),
              QStringList{"1"});
}

TEST_F(CustomerSystemStyleTest, ASwipeTurnsToTheNextDishWhosePictureWasLaidOutBeforehand)
{
    open();
    const QStringList dishes = column("SELECT cItemID FROM ItemView WHERE cItemClasID = ? ORDER BY cCode", {screen->itemClass()->smallClassID()});
    // Three dishes are needed because, after one swipe, the third is expected as the next
    // neighbour.
    ASSERT_GE(dishes.size(), 3);
    PagesView* pages = screen->pageView();
    // At rest the neighbour already shows the next dish, so that the swipe reveals it.
    ASSERT_NE(picture(pages->nextMenuView()), nullptr);
    EXPECT_EQ(picture(pages->nextMenuView())->property("cItemID").toString(), dishes[1]);
    kova::ScrollView* sv = pages->pageScrollView();
    // The drag goes left in two steps before the release. The page may advance by one in total,
    // not once per step.
    sv->beginDrag();
    sv->dragBy(QPoint(-300, 0));
    sv->dragBy(QPoint(-400, 0));
    sv->endDrag();
    settle();
    EXPECT_EQ(pages->pageIndex(), 1);
    EXPECT_EQ(screen->cItemID(), dishes[1]);
    EXPECT_EQ(currentPicture()->property("cItemID").toString(), dishes[1]);
    // Takes the code in front of the separator: "1001 - 东坡肉" gives "1001".
    EXPECT_EQ(ui.text("lblName").section(" - ", 0, 0), column("SELECT cCode FROM KVB_Item WHERE cItemID = ?", {dishes[1]}).value(0));
    ASSERT_NE(picture(pages->nextMenuView()), nullptr);
    EXPECT_EQ(picture(pages->nextMenuView())->property("cItemID").toString(), dishes[2]);
    EXPECT_EQ(picture(pages->prevMenuView())->property("cItemID").toString(), dishes[0]);
}

TEST_F(CustomerSystemStyleTest, MyOrderOpensTheGuestsOrderAndComesBackToTheSamePage)
{
    open();
    ASSERT_GE(screen->pageView()->pageCount(), 3);
    goTo(2);
    const QString dish = screen->cItemID();
    // The dish is ordered before leaving, so that its missing mark after the return shows that the
    // menu no longer reads the old order.
    ASSERT_TRUE(ui.tap("btnAddOrder"));
    ASSERT_TRUE(ui.tap("btnMyOrder"));
    settle();
    ASSERT_EQ(opened, QStringList{"Server_Add_Order_Details"});
    EXPECT_EQ(request.requestCode, 100);
    // The menu names itself as the receiver of the return, which is how it gets to reload its
    // pages when the details close.
    EXPECT_EQ(request.controllerReturnDelegate, screen);
    EXPECT_EQ(request.inputs.value("mode").toInt(), 2);
    // The page is remembered when the details open; the reload on return could otherwise leave the
    // guest on the first dish.
    EXPECT_EQ(screen->pageIndexTmp(), 2);
    // The guest's order is sent while the details are open: it moves to a table.
    ASSERT_NO_FATAL_FAILURE(returnFromSentOrder());
    EXPECT_EQ(screen->pageView()->pageIndex(), 2);
    EXPECT_EQ(screen->cItemID(), dish);
    // The dish was on the order that went to the table, so the page has to offer it for ordering
    // again.
    EXPECT_EQ(ui.text("btnAddOrder"), "点菜");
    EXPECT_FALSE(ui.find("imgChecked")->isVisible());
    ASSERT_NE(currentPicture(), nullptr);
    EXPECT_EQ(currentPicture()->property("cItemID").toString(), dish);
    // The neighbours were laid out again for the reloaded pages.
    EXPECT_NE(picture(screen->pageView()->prevMenuView()), nullptr);
    EXPECT_NE(picture(screen->pageView()->nextMenuView()), nullptr);
}

} // namespace
} // namespace kova::test
