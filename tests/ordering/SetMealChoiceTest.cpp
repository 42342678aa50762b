// The set-meal choice on the demo data: components in both layouts, replacements through the
// popover list and back, optional items and their counts, the prices, and the rows the order
// book holds after adding, editing and a save that fails.
#include "app/KOVAMenuAppDelegate.h"
#include "ordering/cells/Server_AddOrder_NewCell_View.h"
#include "ordering/cells/Server_AddOrder_New_Replace_Cell.h"
#include "ordering/cells/Server_AddOrder_SelMeal_Cell.h"
#include "ordering/cells/Server_AddOrder_SelMeal_Cell_View.h"
#include "ordering/cells/Server_AddOrder_SelMeal_Replace_Cell.h"
#include "ordering/OrderingScreens.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_AddOrder_SelMeal.h"
#include "ordering/screens/Server_AddOrder_SelMeal_Replace.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui/base/LauncherScreenFactory.h"
#include "platform/AlertView.h"
#include "platform/NavigationBar.h"
#include "platform/Paths.h"
#include "support/UiTest.h"
#include "OrderingTestSupport.h"
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

using namespace kova;
using namespace kova::test;

namespace {

// Lists compare as one text per line, so a failure reads as the rows themselves.
std::string text(const QStringList& list) { return list.join('\n').toStdString(); }

struct Report {
    int request;
    int result;
};

// Stands in for the screen that opened the choice. It keeps each report in order, so a test can
// check the codes and also that there was one report or none.
class Opener : public ControllerReturnDelegate {
public:
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override
    {
        Q_UNUSED(data);
        reports.append({requestCode, resultCode});
    }
    QList<Report> reports;
};

// Opens the choice on the fixture's own order book, works it through its views or its methods, and
// compares the stored lines as text. The component helpers need open() first, because they read
// the layout from the screen.
class SetMealChoiceTest : public DemoOrderTest {
protected:
    void TearDown() override
    {
        // The fixture doesn't own the screen, so the pointer is dropped before the base class
        // takes the window down.
        screen = nullptr;
        DemoOrderTest::TearDown();
    }

    // ASSERT in a helper leaves just the helper, so the test itself goes on after a failed
    // statement; the SQL is printed to show which one it was.
    void exec(const QString& sql) { ASSERT_TRUE(db()->execSql(sql)) << sql.toStdString(); }

    // Opens the choice as the add-dishes screen does (adding) or the order details (editing).
    Server_AddOrder_SelMeal* open(const QString& code, bool modify = false, int soldID = -1)
    {
        // 105 stands for editing and 102 for adding. The code comes back in the report, so the
        // tests can tell which road was taken.
        screen = new Server_AddOrder_SelMeal(modify ? 105 : 102, &opener);
        screen->setCSetMealCode(code);
        screen->setBModify(modify);
        screen->setISOLDID(soldID);
        // The order book is lent, not handed over: the fixture keeps it and releases it in
        // dropBeforeSystem. All inputs are set before the screen is presented.
        screen->setItemOrder(order.get());
        window->rootViewController()->presentViewController(screen, false);
        settle();
        clock->advance(1); // pictures come on the next turn
        return screen;
    }

    // The view that shows component `index` of a section (scrolled into view).
    Server_AddOrder_SelMeal_Cell_View* componentView(int section, int index)
    {
        // A row holds rowCount() components, so the index splits into a row and a place in it.
        // With two to a row, index 3 is row 1, place 1; with four it is row 0, place 3.
        const int perRow = screen->rowCount();
        const IndexPath path{section, index / perRow};
        screen->tableSetMeal()->scrollToRowAtIndexPath(path, TableView::ScrollPositionTop, false);
        settle();
        auto* cell = qobject_cast<Server_AddOrder_SelMeal_Cell*>(screen->tableSetMeal()->cellForRowAtIndexPath(path));
        // Null when the row has no cell or the place doesn't exist. An unused place in the last
        // row still gives a view, but a hidden one. Fetch the view again after a reload, since the
        // cell may show another component by then.
        return cell ? cell->viewArray().value(index % perRow) : nullptr;
    }

    // Works through the button on the view, so it also covers the wiring. Null means that no
    // popover opened, as for a component without replacements.
    Server_AddOrder_SelMeal_Replace* openReplacements(Server_AddOrder_SelMeal_Cell_View* view)
    {
        view->findChild<QPushButton*>("btnReplace")->click();
        settle();
        clock->advance(1);
        PopoverController* popover = view->currentPopover();
        return popover ? static_cast<Server_AddOrder_SelMeal_Replace*>(popover->contentViewController()) : nullptr;
    }

    // "name|marked" of each replacement row (two-view rows).
    static QStringList replacementRows(Server_AddOrder_SelMeal_Replace* list)
    {
        QStringList out;
        for (int r = 0; r < list->iRepCount(); ++r) {
            auto* row = qobject_cast<Server_AddOrder_SelMeal_Replace_Cell*>(list->tableView()->cellForRowAtIndexPath({0, r}));
            out << (row ? row->lblName()->text() + (row->itmSelectedView()->isHidden() ? "" : "|marked") : "<none>");
        }
        return out;
    }

    // The bound order's lines in id order: "id|name|code|flag|change|replaced|setmeal|dtid|sno|price|qty|sqty|qty_1".
    QStringList lines() const
    {
        QStringList out;
        // printf fixes the numbers at two decimals, so the comparison doesn't depend on how a
        // floating-point value is written. Id order is the order of writing, with the head before
        // its components.
        DBResultSet rs = db()->queryData(
            "SELECT cSOLDID, cName, cCode, iSetMealFlg, iChangeFlg, cReplacedItemCode, cSetMealCode, cSetMealDTID, iSno, "
            "printf('%.2f', mStdPr), printf('%.2f', mQty), printf('%.2f', msQty), printf('%.2f', mQty_1), cItemID, cUnitName, "
            "cItemClasID, cPointCode FROM KVB_SOLDItem WHERE cOrderNO = ? ORDER BY cSOLDID",
            {order->OrderNO()});
        while (rs.next()) {
            QStringList f;
            // The text takes the first 13 columns; the last four selected ones are left out of it.
            for (int i = 0; i < 13; ++i)
                f << rs.stringValue(i);
            out << f.join('|');
        }
        return out;
    }
    // A screenshot with the list at its top.
    void shotFromTop(const QString& name)
    {
        // componentView scrolls the table, so it is put back to the top to give the same picture
        // whatever was looked at before.
        screen->tableSetMeal()->setContentOffset(QPoint(0, 0));
        settle();
        clock->advance(1);
        saveScreenshot(name);
    }
    // The highest id over all orders plus one, or 1 for an empty table. Take it before the save,
    // because the expected ids are counted from it.
    int nextLine() const { return scalar("SELECT IFNULL(MAX(cSOLDID), 0) + 1 FROM KVB_SOLDItem").toInt(); }
    // Compares pointers without using the screen, so it can be asked after the screen has closed.
    bool presented() const { return window->rootViewController()->presentedViewController() == screen; }

    Opener opener;
    Server_AddOrder_SelMeal* screen = nullptr;
};

// 商务套餐A (600101): four default components, three optional ones, optional counts allowed.
TEST_F(SetMealChoiceTest, DefaultAndOptionalSectionsInTheTwoViewLayout)
{
    open("600101");
    EXPECT_EQ(screen->naItem()->title(), "商务套餐A");
    EXPECT_EQ(screen->rowCount(), 2);
    const SetMeal& m = screen->setMeal();
    QStringList defs, opts;
    for (const SetMealItem& c : m.DefItems)
        defs << c.cSetMealDTID + ":" + c.cItemName;
    for (const SetMealItem& c : m.OptItems)
        opts << c.cSetMealDTID + ":" + c.cItemName;
    EXPECT_EQ(text(defs), text({"SD001:红烧肉", "SD002:清炒时蔬", "SD003:米饭", "SD004:例汤"}));
    // By ascending added price.
    EXPECT_EQ(text(opts), text({"SO001:可乐", "SO003:生煎包", "SO002:鲜榨橙汁"}));

    TableView* table = screen->tableSetMeal();
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    // Three optional components at two to a row need two rows, and the second has an empty place.
    EXPECT_EQ(table->numberOfRowsInSection(1), 2);
    EXPECT_EQ(screen->titleForHeaderInSection(table, 0), "默认品项");
    EXPECT_EQ(screen->titleForHeaderInSection(table, 1), "可选品项");
    EXPECT_EQ(screen->lblCount()->text(), "1");
    EXPECT_EQ(screen->lblStdPr()->text(), "￥58.00");
    EXPECT_EQ(screen->lblAddPrice()->text(), "￥0.00");
    // The price of the set is its own 58.00 plus the added prices. A component's own price, such
    // as 48.00 for the first, is shown but doesn't enter the sum.
    EXPECT_EQ(screen->lblAllPrice()->text(), "￥58.00");

    Server_AddOrder_SelMeal_Cell_View* meat = componentView(0, 0);
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(meat->itemIndex(), 0);
    EXPECT_EQ(meat->lblcName()->text(), "红烧肉");
    EXPECT_EQ(meat->lblPrice()->text(), "￥48.00/份");
    EXPECT_EQ(meat->lblCount()->text(), "1.0");
    EXPECT_FALSE(meat->imgCanReplace()->isHidden());
    EXPECT_TRUE(meat->lblOptionAddPro()->isHidden()); // added price 0
    EXPECT_TRUE(meat->btnSelect()->isHidden());
    EXPECT_TRUE(meat->btnInc()->isHidden());
    // The quantity label stands at 300 without count buttons and moves to 340 where they are
    // shown, as for the cola below.
    EXPECT_EQ(meat->lblCount()->x(), 300);
    EXPECT_FALSE(meat->txtItemDesc()->toPlainText().isEmpty());
    EXPECT_FALSE(meat->imgItem()->pixmap().isNull());
    Server_AddOrder_SelMeal_Cell_View* rice = componentView(0, 2);
    EXPECT_EQ(rice->lblcName()->text(), "米饭");
    EXPECT_TRUE(rice->imgCanReplace()->isHidden()); // no replacements
    // The index is the component's position in its section, not its place in the row: this is the
    // first view of the second row.
    EXPECT_EQ(rice->itemIndex(), 2);
    shotFromTop("defaults");

    Server_AddOrder_SelMeal_Cell_View* cola = componentView(1, 0);
    EXPECT_EQ(cola->lblcName()->text(), "可乐");
    EXPECT_FALSE(cola->btnSelect()->isHidden());
    EXPECT_FALSE(cola->btnSelect()->isChecked());
    EXPECT_FALSE(cola->btnInc()->isHidden());
    EXPECT_FALSE(cola->lblOptionAddPro()->isHidden());
    EXPECT_EQ(cola->lblOptionAddPro()->text(), "￥6.00/罐");
    EXPECT_EQ(cola->lblCount()->x(), 340);
    // The third optional component shares its row with an empty place.
    Server_AddOrder_SelMeal_Cell_View* juice = componentView(1, 2);
    EXPECT_EQ(juice->lblcName()->text(), "鲜榨橙汁");
    EXPECT_TRUE(componentView(1, 3)->isHidden());
    saveScreenshot("optionals");
}

TEST_F(SetMealChoiceTest, SectionsAndButtonsFollowTheSetMeal)
{
    struct Case {
        const char* code;
        int sections;
        bool countButtons; // EditOptQtyFlg
    } cases[] = {
        {"600104", 1, false}, // 儿童套餐: no optional components
        {"600102", 2, false}, // 商务套餐B: one optional, fixed quantity
        {"600201", 2, true},  // 四人精选套餐
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        open(c.code);
        // ASSERT, because the steps below use the first optional component without checking that
        // its view exists. A meal without optional components has no second section at all.
        ASSERT_EQ(screen->tableSetMeal()->numberOfSections(), c.sections);
        if (c.sections == 2) {
            Server_AddOrder_SelMeal_Cell_View* opt = componentView(1, 0);
            EXPECT_EQ(!opt->btnInc()->isHidden(), c.countButtons);
            EXPECT_EQ(!opt->btnDec()->isHidden(), c.countButtons);
            EXPECT_EQ(opt->lblCount()->x(), c.countButtons ? 340 : 300);
        }
        // Each case presents a new screen from the same root controller, so this one has to leave
        // first.
        screen->CloseView();
        settle();
    }
}

// Display style 4: four tiles to a row, the quantity label at 48 / 100, positions across rows.
TEST_F(SetMealChoiceTest, FourTilesToARowWithStyleFour)
{
    // The style is set before the screen opens, since it decides how many components go in a row
    // and which view class shows them.
    sys()->w_OrderStyle(4);
    open("600201"); // six default components, two optional
    EXPECT_EQ(screen->rowCount(), 4);
    // Six components at four to a row make two rows, the second with two empty places; the two
    // optional ones fit in one.
    EXPECT_EQ(screen->tableSetMeal()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(screen->tableSetMeal()->numberOfRowsInSection(1), 1);
    Server_AddOrder_SelMeal_Cell_View* first = componentView(0, 0);
    EXPECT_NE(qobject_cast<Server_AddOrder_NewCell_View*>(first), nullptr);
    EXPECT_EQ(first->width(), 250);
    EXPECT_EQ(first->lblCount()->x(), 48);
    Server_AddOrder_SelMeal_Cell_View* fifth = componentView(0, 4);
    EXPECT_EQ(fifth->itemIndex(), 4); // the second row's first tile
    EXPECT_EQ(fifth->lblcName()->text(), "西湖牛肉羹");
    EXPECT_TRUE(componentView(0, 6)->isHidden());
    Server_AddOrder_SelMeal_Cell_View* opt = componentView(1, 0);
    EXPECT_EQ(opt->lblCount()->x(), 100);
    shotFromTop("four");
}

TEST_F(SetMealChoiceTest, ReplacingAndTheWayBackThroughThePopover)
{
    open("600101");
    Server_AddOrder_SelMeal_Cell_View* meat = componentView(0, 0);
    Server_AddOrder_SelMeal_Replace* list = openReplacements(meat);
    ASSERT_NE(list, nullptr);
    // The view that opened the list keeps it while the table reloads behind it.
    QPointer<Server_AddOrder_SelMeal_Cell_View> owner(meat);
    PopoverController* popover = meat->currentPopover();
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverContentSize(), QSize(387, 360));
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirectionLeft); // left column
    // The list opens beside the 175-point square at x 250 of the view, to its right.
    EXPECT_GE(popover->panel()->x(), meat->mapTo(window.get(), QPoint(250 + 175, 0)).x());
    EXPECT_EQ(text(replacementRows(list)), text({"宫保鸡丁", "糖醋里脊"}));

    // The chosen row leads back from now on, so the list keeps its length: the component's own
    // dish takes the place of the chosen one, marked and labelled as the original.
    ASSERT_TRUE(list->tableView()->tapRowAtIndexPath({0, 1}));
    settle();
    const SetMealItem& c = screen->setMeal().DefItems[0];
    EXPECT_EQ(c.cItemName, "糖醋里脊");
    EXPECT_TRUE(c.isReplaced());
    EXPECT_EQ(screen->lblAddPrice()->text(), "￥5.00");
    // 58.00 for the set plus 5.00 for this replacement.
    EXPECT_EQ(screen->lblAllPrice()->text(), "￥63.00");
    // The marked row now leads back to the component's own dish.
    EXPECT_EQ(text(replacementRows(list)), text({"宫保鸡丁", "红烧肉[原始]|marked"}));
    // The table has reloaded, so the view is fetched again before its texts are read.
    meat = componentView(0, 0);
    EXPECT_EQ(meat->lblcName()->text(), "糖醋里脊[替换]");
    EXPECT_TRUE(meat->lblcName()->styleSheet().contains("#c81e1e"));
    EXPECT_FALSE(meat->lblOptionAddPro()->isHidden());
    EXPECT_EQ(meat->lblOptionAddPro()->text(), "￥5.00/份");
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->currentPopover() && owner->currentPopover()->isPopoverVisible()); // the list stays open
    clock->advance(1);
    saveScreenshot("popover");

    // A tap outside closes the list and the view forgets it.
    owner->currentPopover()->tapOutside();
    settle();
    EXPECT_EQ(owner->currentPopover(), nullptr);

    // Opened again: the replacement is marked; a tap on another dish replaces again.
    list = openReplacements(meat);
    EXPECT_EQ(text(replacementRows(list)), text({"宫保鸡丁", "红烧肉[原始]|marked"}));
    list->tableView()->tapRowAtIndexPath({0, 0});
    settle();
    // A second replacement works straight from the first, without a step back. 糖醋里脊 returns to its
    // own row and the way back moves to row 0, where the newly chosen dish was.
    EXPECT_EQ(screen->setMeal().DefItems[0].cItemName, "宫保鸡丁");
    EXPECT_EQ(text(replacementRows(list)), text({"红烧肉[原始]|marked", "糖醋里脊"}));
    // This dish has no added price. The 5.00 of the one before is gone, so added prices are worked
    // out afresh and not piled up.
    EXPECT_EQ(screen->lblAddPrice()->text(), "￥0.00");

    // The way back.
    list->tableView()->tapRowAtIndexPath({0, 0});
    settle();
    // Taking the marked row clears the replacement, and the list is back to its first state with
    // no row marked.
    EXPECT_FALSE(screen->setMeal().DefItems[0].isReplaced());
    EXPECT_EQ(screen->setMeal().DefItems[0].cItemName, "红烧肉");
    EXPECT_EQ(text(replacementRows(list)), text({"宫保鸡丁", "糖醋里脊"}));
    meat = componentView(0, 0);
    EXPECT_EQ(meat->lblcName()->text(), "红烧肉");
    EXPECT_FALSE(meat->lblcName()->styleSheet().contains("#c81e1e"));

    // The right column opens its list to the left; a component without replacements opens none.
    for (Server_AddOrder_SelMeal_Cell_View* v : screen->view()->findChildren<Server_AddOrder_SelMeal_Cell_View*>())
        if (v->currentPopover())
            v->currentPopover()->tapOutside();
    settle();
    Server_AddOrder_SelMeal_Cell_View* greens = componentView(0, 1);
    ASSERT_NE(openReplacements(greens), nullptr);
    EXPECT_EQ(greens->currentPopover()->popoverArrowDirection(), PopoverArrowDirectionRight);
    // The panel has to end left of the view; opened to the right it would not fit beside the right
    // column.
    EXPECT_LE(greens->currentPopover()->panel()->geometry().right(), greens->mapTo(window.get(), QPoint(0, 0)).x());
    clock->advance(1);
    saveScreenshot("popover-right");
    EXPECT_EQ(openReplacements(componentView(0, 2)), nullptr);
}

TEST_F(SetMealChoiceTest, NarrowPopoverWithTextRowsInStyleFour)
{
    sys()->w_OrderStyle(4);
    open("600101");
    Server_AddOrder_SelMeal_Cell_View* greens = componentView(0, 1); // odd position: still to the right
    Server_AddOrder_SelMeal_Replace* list = openReplacements(greens);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(greens->currentPopover()->popoverContentSize(), QSize(200, 367));
    EXPECT_EQ(greens->currentPopover()->popoverArrowDirection(), PopoverArrowDirectionLeft);
    auto* row = qobject_cast<Server_AddOrder_New_Replace_Cell*>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->lblName()->text(), "蒜蓉西兰花");
    EXPECT_EQ(row->lblOptionAddPro()->text(), "￥2.00/份");
    EXPECT_EQ(row->lblCount()->text(), "1 份");
    EXPECT_TRUE(row->imgFlag()->isHidden());
    list->tableView()->tapRowAtIndexPath({0, 0});
    settle();
    // The list reloads after the choice, so the row is fetched again before its flag and name are
    // checked.
    row = qobject_cast<Server_AddOrder_New_Replace_Cell*>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    EXPECT_FALSE(row->imgFlag()->isHidden());
    EXPECT_EQ(row->lblName()->text(), "清炒时蔬[原始]");
    EXPECT_EQ(screen->lblAddPrice()->text(), "￥2.00");
    // A second tap on replace gives a fresh list.
    Server_AddOrder_SelMeal_Replace* again = openReplacements(greens);
    EXPECT_NE(again, nullptr);
    // The view must point to the new list. If it kept the old popover, later taps would go to a
    // list that is no longer the current one.
    EXPECT_EQ(greens->currentPopover()->contentViewController(), again);
    clock->advance(1);
    saveScreenshot("popover-four");
}

TEST_F(SetMealChoiceTest, OptionalCountsAndChoice)
{
    open("600101");
    Server_AddOrder_SelMeal_Cell_View* cola = componentView(1, 0);
    // The count of an optional component stops at 1.0; leaving it out is done with the select
    // button, not by counting down to zero.
    cola->btnDec()->click(); // at 1.0: nothing
    EXPECT_EQ(cola->lblCount()->text(), "1.0");
    EXPECT_EQ(screen->setMeal().OptItems[0].mCount, 1.0);
    cola->btnInc()->click();
    EXPECT_EQ(cola->lblCount()->text(), "2.0");
    // The count can be changed before the component is chosen and is kept, so choosing it later
    // starts from 2.0.
    EXPECT_EQ(screen->setMeal().OptItems[0].mCount, 2.0);
    // Not chosen yet: the count does not enter the price.
    EXPECT_EQ(screen->lblAddPrice()->text(), "￥0.00");
    cola->btnSelect()->click();
    EXPECT_TRUE(cola->btnSelect()->isChecked());
    EXPECT_TRUE(screen->setMeal().OptItems[0].bSelected);
    EXPECT_EQ(screen->lblAddPrice()->text(), "￥12.00"); // 6 per quantity
    cola->btnDec()->click();
    EXPECT_EQ(cola->lblCount()->text(), "1.0");
    EXPECT_EQ(screen->lblAddPrice()->text(), "￥6.00");
    cola->btnSelect()->click();
    EXPECT_FALSE(screen->setMeal().OptItems[0].bSelected);
    // Giving the cola up takes its whole added price out again.
    EXPECT_EQ(screen->lblAddPrice()->text(), "￥0.00");
    // Set count: never below 1; the prices stay those of one set.
    screen->OnDecClick();
    EXPECT_EQ(screen->lblCount()->text(), "1");
    screen->OnIncClick();
    screen->OnIncClick();
    EXPECT_EQ(screen->lblCount()->text(), "3");
    // Three sets are ordered, yet the labels still show the price of one.
    EXPECT_EQ(screen->lblAllPrice()->text(), "￥58.00");
}

TEST_F(SetMealChoiceTest, AddedPriceRuleWithAndWithoutQuantity)
{
    struct Case {
        const char* name;
        // Says whether the added price of 3.00 is multiplied by the component's quantity. With 1
        // and quantity 2 the result is 2 x 3.00 = 6.00; with 0 it stays 3.00 whatever the
        // quantity.
        int relate;
        double count;
        const char* added;
    } cases[] = {
        {"per quantity, 2", 1, 2, "￥6.00"},
        {"per quantity, 1", 1, 1, "￥3.00"},
        {"once, 2", 0, 2, "￥3.00"},
        {"once, 1", 0, 1, "￥3.00"},
    };
    exec("INSERT INTO KVB_Item (cItemID, cCode, cName, cUnitName, cItemClasID, mStdPr, iSetMealFlg, EditOptQtyFlg) "
         "VALUES ('TS1', '690001', '测试套餐', '套', 'C6001', 40, 1, 1)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse one component id, so the previous row has to go before the next is
        // inserted.
        exec("DELETE FROM SetMeal_Def WHERE cSetMealID = 'TS1'");
        exec(QString("INSERT INTO SetMeal_Def (cSetMealDTID, cSetMealID, cItemID, cCode, cName, cUnitName, mQty, mStdPr, "
                     "mOptionAddPr, iAddPriRelateQtyFlg, iRepCount) VALUES ('TD1', 'TS1', 'I0015', '100205', '红烧肉', '份', "
                     "%1, 48, 3, %2, 0)").arg(c.count).arg(c.relate));
        // The meal is opened after its definition has been written, because the prices are worked
        // out from what is stored then.
        open("690001");
        EXPECT_EQ(screen->lblAddPrice()->text(), c.added);
        screen->CloseView();
        settle();
    }
}

// Two sets, the soup replaced (+6 per quantity), cola chosen twice (+6 per quantity).
TEST_F(SetMealChoiceTest, AddingWritesTheHeadAndItsLinesInOneGroup)
{
    // Taken before the save. The head gets this id, and its components the ones that follow.
    const int n = nextLine();
    open("600101");
    screen->defItemReplace(3, "300103");
    screen->optItemSelect(0, true);
    screen->optItemCountChange(0, 2);
    screen->OnIncClick();
    // 58.00 for the set, 6.00 for the soup and 2 x 6.00 for the cola. The two sets ordered don't
    // change the figure, which is the price of one.
    EXPECT_EQ(screen->lblAllPrice()->text(), "￥76.00");
    ui.tap("btnOK");
    settle();
    ASSERT_EQ(opener.reports.size(), 1);
    EXPECT_EQ(opener.reports[0].request, 102);
    EXPECT_EQ(opener.reports[0].result, 1);
    EXPECT_FALSE(presented());
    const QString s = QString::number(n);
    auto id = [n](int k) { return QString::number(n + k); };
    // The head carries the whole price and the components 0.00, so nothing is counted twice. All
    // rows share the head's id as iSno. The quantity is sets times the count in one set, 2 x 2 =
    // 4.00 for the cola, with the 2.00 for one set in the last column. The replaced soup keeps the
    // code of the original dish, 300108, beside its own.
    EXPECT_EQ(text(lines()), text({
                           id(0) + "|商务套餐A|600101|1|0||600101||" + s + "|76.00|2.00|0.00|1.00",
                           id(1) + "|  >红烧肉|100205|2|0|100205|600101|SD001|" + s + "|0.00|2.00|0.00|1.00",
                           id(2) + "|  >清炒时蔬|100208|2|0|100208|600101|SD002|" + s + "|0.00|2.00|0.00|1.00",
                           id(3) + "|  >米饭|400101|2|0|400101|600101|SD003|" + s + "|0.00|2.00|0.00|1.00",
                           id(4) + "|  >[替]番茄蛋汤|300103|2|1|300108|600101|SD004|" + s + "|0.00|2.00|0.00|1.00",
                           id(5) + "|  >[选]可乐|500201|2|2|500201|600101|SO001|" + s + "|0.00|4.00|0.00|2.00",
                       }));
    // Lines carry the set meal's class and the order's table; the replacement its own id and unit.
    EXPECT_EQ(scalar("SELECT cItemID || '/' || cUnitName || '/' || cItemClasID || '/' || cPointCode FROM KVB_SOLDItem "
                     "WHERE cSOLDID = ?", {n + 4}),
              "I0065/份/C6001/0");
}

TEST_F(SetMealChoiceTest, ASetMealWithoutComponentsWritesItsHeadAlone)
{
    exec("INSERT INTO KVB_Item (cItemID, cCode, cName, cUnitName, cItemClasID, mStdPr, iSetMealFlg) "
         "VALUES ('TS0', '690002', '空套餐', '套', 'C6001', 25, 1)");
    const int n = nextLine();
    open("690002");
    // The section for default components stays even when it is empty; just the optional one is
    // left out.
    EXPECT_EQ(screen->tableSetMeal()->numberOfSections(), 1);
    EXPECT_EQ(screen->tableSetMeal()->numberOfRowsInSection(0), 0);
    screen->btnOKClicked();
    settle();
    // The same number fills both places of the pattern, since a head's iSno is its own id.
    EXPECT_EQ(text(lines()), text({QString("%1|空套餐|690002|1|0||690002||%1|25.00|1.00|0.00|1.00").arg(n)}));
}

// The demo order on A03 holds a 商务套餐A (head 4) with its soup replaced and a cola added.
TEST_F(SetMealChoiceTest, EditingRestoresTheStoredChoicesAndReplacesTheGroup)
{
    // Binds the order book to a stored demo order; the setup starts with the temporary one.
    order->refreshOrderNO("20261218-113025");
    exec("INSERT INTO KVB_SOLDItemDetails (cSOLDDetailsID, cSOLDID, iType, cCode, cName, cID) VALUES (50, 6, 0, '0102', '微辣', '0102')");
    exec("UPDATE KVB_SOLDItem SET mQty = mQty * 2, msQty = 1 WHERE iSno = 4 AND iSetMealFlg = 1");
    open("600101", true, 4);
    EXPECT_EQ(screen->naItem()->title(), "商务套餐A [修改]");
    EXPECT_EQ(screen->sno(), 4);
    const SetMeal& m = screen->setMeal();
    EXPECT_EQ(m.mQty, 2);
    EXPECT_EQ(m.msQty, 1);
    EXPECT_EQ(m.DefItems[3].cItemName, "番茄蛋汤");
    EXPECT_TRUE(m.DefItems[3].isReplaced());
    EXPECT_TRUE(m.OptItems[0].bSelected);
    EXPECT_EQ(m.OptItems[0].mCount, 1);
    EXPECT_FALSE(m.OptItems[1].bSelected);
    // The price of one set with the stored choices: 58.00, plus 6.00 for the soup and 6.00 for the
    // cola. The two sets don't enter it.
    EXPECT_EQ(screen->lblAllPrice()->text(), "￥70.00");
    EXPECT_EQ(componentView(0, 3)->lblcName()->text(), "番茄蛋汤[替换]");
    EXPECT_TRUE(componentView(1, 0)->btnSelect()->isChecked());
    shotFromTop("edit");

    // Soup back to its own dish, cola dropped, 生煎包 (+10 once) chosen.
    screen->defItemCancelReplace(3);
    screen->optItemSelect(0, false);
    // Optional components are sorted by added price, so index 1 is 生煎包 and not the second one by
    // id.
    screen->optItemSelect(1, true);
    // The old group is still in the table here, so the new ids start after it. They are not reused
    // although its rows are removed by the save.
    const int n = nextLine();
    screen->btnOKClicked();
    settle();
    ASSERT_EQ(opener.reports.size(), 1);
    EXPECT_EQ(opener.reports[0].request, 105);
    EXPECT_EQ(opener.reports[0].result, 1);
    auto id = [n](int k) { return QString::number(n + k); };
    EXPECT_EQ(text(lines()), text({
                           "1|东坡肉|100101|0|0||||1|58.00|1.00|0.00|1.00",
                           "2|宫保鸡丁|100201|0|0||||2|32.00|1.00|0.00|1.00",
                           "3|米饭|400101|0|0||||3|2.00|2.00|0.00|1.00",
                           id(0) + "|商务套餐A|600101|1|0||600101||4|68.00|2.00|1.00|1.00",
                           id(1) + "|  >红烧肉|100205|2|0|100205|600101|SD001|4|0.00|2.00|0.00|1.00",
                           id(2) + "|  >清炒时蔬|100208|2|0|100208|600101|SD002|4|0.00|2.00|0.00|1.00",
                           id(3) + "|  >米饭|400101|2|0|400101|600101|SD003|4|0.00|2.00|0.00|1.00",
                           id(4) + "|  >例汤|300108|2|0|300108|600101|SD004|4|0.00|2.00|0.00|1.00",
                           id(5) + "|  >[选]生煎包|400109|2|2|400109|600101|SO003|4|0.00|2.00|0.00|1.00",
                       }));
    // The old rows' details went with them; the other lines keep theirs; the lines stay on A03.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails WHERE cSOLDID = 6"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItemDetails WHERE cSOLDID IN (1, 2)"), "3");
    // Another order in the same table, which shows that the replacement is limited to the bound
    // order.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KVB_SOLDItem WHERE cOrderNO = '20261218-120510'"), "3");
}

TEST_F(SetMealChoiceTest, AFailedSaveSaysWhyAndLeavesTheOrderAsItWas)
{
    order->refreshOrderNO("20261218-113025");
    // The trigger hits optional lines alone, and these come last in the group. By then the head
    // and the default components have been inserted, so an unchanged result needs the whole
    // transaction rolled back.
    const QStringList before = lines();
    // The optional line fails half way through the transaction.
    exec("CREATE TRIGGER fail_optional BEFORE INSERT ON KVB_SOLDItem WHEN NEW.iChangeFlg = 2 "
         "BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
    open("600101", true, 4);
    // Changes the count to 2, so there is something to lose: the retry below has to save this
    // value.
    screen->OnIncClick();
    ui.tap("btnOK");
    settle();
    EXPECT_EQ(ui.alertTitle(), "提示");
    EXPECT_TRUE(ui.alertMessage().contains("磁盘已满")) << ui.alertMessage().toStdString();
    EXPECT_TRUE(ui.alertMessage().contains("订单未改变"));
    EXPECT_EQ(text(lines()), text(before));
    EXPECT_TRUE(opener.reports.isEmpty());
    // Nothing is reported and the screen stays open with its choices, so the user can try again
    // without starting over.
    EXPECT_TRUE(presented());
    saveScreenshot("failed");
    // The alert has to be answered before the OK button is tapped again.
    ASSERT_TRUE(ui.answerAlert("确定"));

    // Mended, the same choice goes through.
    exec("DROP TRIGGER fail_optional");
    ui.tap("btnOK");
    settle();
    ASSERT_EQ(opener.reports.size(), 1);
    EXPECT_EQ(opener.reports[0].result, 1);
    // Two sets, from the count raised before the failure: the failed save left the choice on the
    // screen as it was.
    EXPECT_EQ(scalar("SELECT printf('%.2f', mQty) FROM KVB_SOLDItem WHERE iSno = 4 AND iSetMealFlg = 1 AND cOrderNO = ?",
                     {order->OrderNO()}),
              "2.00");
}

TEST_F(SetMealChoiceTest, LeavingWithoutOKWritesNothing)
{
    const QStringList before = lines();
    open("600101");
    // Replacements and choices live in the screen's own copy of the meal until OK, so going back
    // needs no undo in the order book.
    screen->defItemReplace(0, "100204");
    screen->optItemSelect(2, true);
    ASSERT_TRUE(ui.tapButtonTitled("返回"));
    settle();
    ASSERT_EQ(opener.reports.size(), 1);
    // Leaving still reports once, but with 0, where a saved choice reports 1.
    EXPECT_EQ(opener.reports[0].result, 0);
    EXPECT_EQ(text(lines()), text(before));
}

TEST_F(SetMealChoiceTest, DishesWithoutAPictureShowTheDefaultOne)
{
    EXPECT_EQ(Server_AddOrder_SelMeal_Cell::smallPictureFile("nosuchdish"), Paths::bundleFile("images/item_def_small.png"));
    // Just the end of the path is compared, because the folder in front depends on where the tests
    // run.
    EXPECT_TRUE(Server_AddOrder_SelMeal_Cell::smallPictureFile("100205").endsWith("DemoData/KOVAData/SmallImages/100205.jpg"));
}

// The whole road: a tap on the set meal in the add-dishes screen, a replacement and an optional
// item chosen on screen, OK, and the add-dishes screen's own order book holds the group.
TEST_F(SetMealChoiceTest, ChosenFromTheAddDishesScreen)
{
    // Registers the real children, so the tap further down opens the real choice and not a
    // recorder.
    OrderingScreens::registerScreens();
    LauncherScreenRequest request;
    request.inputs.insert(QStringLiteral("mode"), 1);
    QPointer<Server_AddOrder> add = qobject_cast<Server_AddOrder*>(LauncherScreenFactory::make(QStringLiteral("Server_AddOrder"), request));
    ASSERT_TRUE(add);
    window->rootViewController()->presentViewController(add, false);
    settle();
    clock->advance(1000);
    settle();
    // Taken once the add-dishes screen is open but before the tap, so everything the choice writes
    // starts at this id.
    const int n = nextLine();
    add->itemSelected(QStringLiteral("600101"));
    settle();
    // Stored in the fixture's member because componentView and its kin work on that screen, even
    // though open() didn't make it here.
    screen = qobject_cast<Server_AddOrder_SelMeal*>(add->presentedViewController());
    ASSERT_NE(screen, nullptr);
    // The choice has to write into the opener's own order book; with a separate one the opener
    // would not know about the new lines.
    EXPECT_EQ(screen->itemOrder(), add->itemOrder());
    EXPECT_FALSE(screen->bModify());
    clock->advance(1);

    Server_AddOrder_SelMeal_Cell_View* soup = componentView(0, 3);
    Server_AddOrder_SelMeal_Replace* list = openReplacements(soup);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->tableView()->tapRowAtIndexPath({0, 0}));
    settle();
    // The list stays open after a replacement, so it is closed by a tap outside before the work
    // goes on behind it.
    soup->currentPopover()->tapOutside();
    settle();
    componentView(1, 2)->btnSelect()->click(); // 鲜榨橙汁, +12 per quantity
    ASSERT_TRUE(ui.tap(QStringLiteral("btnOK")));
    settle();
    EXPECT_EQ(add->presentedViewController(), nullptr);
    const QString s = QString::number(n);
    auto id = [n](int k) { return QString::number(n + k); };
    // 58.00 for the set, 6.00 for the soup and 12.00 for the juice make 76.00. The rows are read
    // through the fixture's order book, which sees them because both books are on the temporary
    // order.
    EXPECT_EQ(text(lines()), text({
                                 id(0) + "|商务套餐A|600101|1|0||600101||" + s + "|76.00|1.00|0.00|1.00",
                                 id(1) + "|  >红烧肉|100205|2|0|100205|600101|SD001|" + s + "|0.00|1.00|0.00|1.00",
                                 id(2) + "|  >清炒时蔬|100208|2|0|100208|600101|SD002|" + s + "|0.00|1.00|0.00|1.00",
                                 id(3) + "|  >米饭|400101|2|0|400101|600101|SD003|" + s + "|0.00|1.00|0.00|1.00",
                                 id(4) + "|  >[替]番茄蛋汤|300103|2|1|300108|600101|SD004|" + s + "|0.00|1.00|0.00|1.00",
                                 id(5) + "|  >[选]鲜榨橙汁|500203|2|2|500203|600101|SO002|" + s + "|0.00|1.00|0.00|1.00",
                             }));
    EXPECT_TRUE(add->itemOrder()->existsItemByCode(QStringLiteral("600101")));
    screen = nullptr;
}

} // namespace
