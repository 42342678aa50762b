// The table picker: rows and badges by area and state, the consumption areas (server-made
// filters, OR among them), flips, the choice reported and the popover left open.
#include "TablesTestSupport.h"
#include "tables/cells/TableSelectorCell.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/TableSelector.h"
#include "tables/screens/TableSelectorDelegate.h"
#include "platform/ImageButton.h"
#include "platform/PopoverController.h"
#include "platform/TabBar.h"
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace kova::test;

namespace {

// Shows the table picker in a popover and compares its rows and badges with counts queried
// straight from KVB_Point. The state tabs and the chosen consumption area filter the list
// together, and the area button flips between tables and areas. Picked rows reach Picks, which
// stores them in order, duplicates included, while the inherited transitions list records the
// flips. A test must call open before using the row, badge or tab helpers, because they all read
// the picker it creates; settings that affect the rows are changed before that.
struct Picks : TableSelectorDelegate {
    void SelectTable(const QString& code, const QString& cPointName) override { picks << qMakePair(code, cPointName); }
    QList<QPair<QString, QString>> picks;
};

class TableSelectorTest : public TablesTest {
protected:
    // The delegate and the content size are set before the popover appears. Presenting without
    // animation and then settling lets a test read rows and badges at once.
    TableSelector* open()
    {
        picker = new TableSelector();
        picker->setDelegate(&picks);
        popover = std::make_unique<kova::PopoverController>(picker);
        popover->setPopoverContentSize(TableSelector::ContentSize);
        popover->presentPopoverFromRect(QRect(10, 10, 10, 10), root()->view(), kova::PopoverArrowDirectionLeft, false);
        settle();
        return picker;
    }
    // Scrolls the row into view before asking for its cell. The result is null when the cell is
    // missing or of another type, so the first uses are guarded by ASSERT_NE.
    TableSelectorCell* row(int r) const
    {
        picker->tabView()->scrollToRowAtIndexPath(kova::IndexPath::forRow(r, 0), kova::TableView::ScrollPositionNone, false);
        return qobject_cast<TableSelectorCell*>(picker->tabView()->cellForRowAtIndexPath(kova::IndexPath::forRow(r, 0)));
    }
    QStringList badges() const
    {
        QStringList out;
        for (kova::TabBarItem* item : picker->tabBar()->items())
            out << item->badgeValue();
        return out;
    }
    // Builds the expected badges in tab order, not in numeric state order. State 0 stands for the
    // tab with all states and adds no condition, and a count of zero gives an empty badge. Counts
    // of 6, 4, 2, 0, 0, 0 would give "6,4,2,,,".
    QString badgesExpected(const QString& area) const
    {
        QStringList out;
        for (const int s : {0, 1, 3, 2, 4, 5}) {
            // The state is appended with "and", so an area filter containing "or" must arrive in
            // its own parentheses.
            const int n = localCount(area + (s ? QStringLiteral(" and iCurrStateFlg = %1").arg(s) : QString()));
            out << (n ? QString::number(n) : QString());
        }
        return out.join(QLatin1Char(','));
    }
    // Takes the place in the bar, not the state: position 2 is the tab with tag 3.
    void tapTab(int position) { ASSERT_TRUE(ui.tapWidget(picker->tabBar()->buttonFor(picker->tabBar()->itemAt(position)))); }
    Picks picks;
    TableSelector* picker = nullptr;
    // Declared after picks and therefore destroyed before it, so the delegate outlives the
    // popover.
    std::unique_ptr<kova::PopoverController> popover;
};

// Checks the tabs, a full row, a row without an area, one state filter and an empty state, all
// with one open picker.
TEST_F(TableSelectorTest, TablesByStateTabWithBadgesInTabOrder)
{
    open();
    EXPECT_EQ(picker->showModeType(), TableSelector::ShowTables);
    QStringList titles, tags;
    for (kova::TabBarItem* item : picker->tabBar()->items()) {
        titles << item->title();
        tags << QString::number(item->tag());
    }
    EXPECT_EQ(titles, (QStringList{"全部", "空闲", "占用", "清扫", "预订", "埋单"}));
    // The tag is the state a tab filters on. Cleaning (2) comes after in use (3), so position and
    // tag differ there.
    EXPECT_EQ(tags, (QStringList{"0", "1", "3", "2", "4", "5"}));
    EXPECT_EQ(picker->tabBar()->selectedItem(), picker->tabBar()->itemAt(0));
    EXPECT_EQ(badges().join(QLatin1Char(',')), badgesExpected(QStringLiteral("1=1")));
    EXPECT_EQ(picker->rowCount(), localCount());

    // The first row: code, hyphen and name; its area; its state label on its picture.
    TableSelectorCell* first = row(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textLabel()->text(), QStringLiteral("A01-大厅01"));
    EXPECT_EQ(first->lblAreaName()->text(), QStringLiteral("大厅"));
    EXPECT_EQ(first->cPointCode, QStringLiteral("A01"));
    // The expected label is derived from the stored state, so the check does not depend on which
    // state the data file gives A01.
    EXPECT_EQ(first->btnState()->text(), TableState::label(localState(QStringLiteral("A01"))));
    EXPECT_FALSE(first->btnState()->backgroundImage().isNull());
    // A table whose area is missing shows no area name.
    TableSelectorCell* last = row(picker->rowCount() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->cPointCode, QStringLiteral("T01"));
    EXPECT_TRUE(last->lblAreaName()->text().isEmpty());
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("picker")).isEmpty());

    tapTab(2); // in use
    // The list shrinks to state 3, while the badges keep counting each state over the whole area.
    EXPECT_EQ(picker->rowCount(), localCount(QStringLiteral("iCurrStateFlg = 3")));
    for (int r = 0; r < picker->rowCount(); ++r)
        EXPECT_EQ(localState(row(r)->cPointCode), 3);
    // Badges never follow the chosen state.
    EXPECT_EQ(badges().join(QLatin1Char(',')), badgesExpected(QStringLiteral("1=1")));

    // No booked table: an empty list and no badge on the booked tab.
    sys()->getDataHelper()->execSql(QStringLiteral("update KVB_Point set iCurrStateFlg = 1 where iCurrStateFlg = 4"));
    tapTab(4);
    EXPECT_EQ(picker->rowCount(), 0);
    EXPECT_EQ(picker->tabView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(picker->tabBar()->itemAt(4)->badgeValue().isEmpty());
}

TEST_F(TableSelectorTest, WithoutTheCodeSettingARowReadsOnlyTheName)
{
    // Set before open, so the rows are built without the code; with the setting on, the same row
    // reads "A01-大厅01".
    sys()->w_ShowPointCode(false);
    open();
    EXPECT_EQ(row(0)->textLabel()->text(), QStringLiteral("大厅01"));
}

TEST_F(TableSelectorTest, AConsumptionAreaWithOrNarrowsTablesAndBadges)
{
    open();
    ASSERT_TRUE(ui.tapWidget(picker->btnBarArea()));
    EXPECT_EQ(picker->showModeType(), TableSelector::ShowAreas);
    // The button names the list it leads to: tables while the areas show, and areas while the
    // tables show.
    EXPECT_EQ(picker->btnBarArea()->text(), QStringLiteral("餐台"));
    ASSERT_FALSE(transitions.isEmpty());
    // Each record holds the flip type and its length in milliseconds. Going to the areas flips
    // from the left, coming back flips from the right.
    EXPECT_EQ(transitions.last(), qMakePair(kova::TransitionType::FlipFromLeft, 500));
    EXPECT_EQ(picker->rowCount(), 3);
    QStringList names;
    for (int r = 0; r < picker->rowCount(); ++r)
        names << picker->tabView()->cellForRowAtIndexPath(kova::IndexPath::forRow(r, 0))->textLabel()->text();
    EXPECT_EQ(names, (QStringList{"一楼消费区", "包厢雅座区", "外卖"}));
    settle();
    EXPECT_FALSE(saveScreenshot(QStringLiteral("areas")).isEmpty());

    ASSERT_TRUE(picker->tabView()->tapRowAtIndexPath(kova::IndexPath::forRow(0, 0)));
    settle();
    EXPECT_EQ(picker->showModeType(), TableSelector::ShowTables);
    EXPECT_EQ(picker->btnBarArea()->text(), QStringLiteral("消费区域"));
    EXPECT_EQ(picker->lblAreaName()->text(), QStringLiteral("一楼消费区"));
    EXPECT_EQ(transitions.last(), qMakePair(kova::TransitionType::FlipFromRight, 500));
    // The parentheses decide the result. AND binds tighter than OR, so without them "01 or 03 and
    // state 3" would count the tables of area 01 in any state.
    const QString area = QStringLiteral("(cAreaID = '01' or cAreaID = '03')");
    EXPECT_EQ(picker->rowCount(), localCount(area));
    EXPECT_EQ(badges().join(QLatin1Char(',')), badgesExpected(area));
    // The state joins the whole area filter, not its last alternative.
    for (const int position : {1, 2, 5}) {
        SCOPED_TRACE(position);
        tapTab(position);
        // Positions 1, 2 and 5 give the states 1, 3 and 5.
        const int state = picker->tabBar()->itemAt(position)->tag();
        EXPECT_EQ(picker->rowCount(), localCount(area + QStringLiteral(" and iCurrStateFlg = %1").arg(state)));
        for (int r = 0; r < picker->rowCount(); ++r) {
            const QString code = row(r)->cPointCode;
            // The two areas joined by the filter hold codes starting with A or C, so a row from
            // elsewhere fails here and a row in the wrong state fails on the next check.
            EXPECT_TRUE(code.startsWith(QLatin1Char('A')) || code.startsWith(QLatin1Char('C'))) << code.toStdString();
            EXPECT_EQ(localState(code), state) << code.toStdString();
        }
    }
    // No entry for all areas: back on the area list and again on the tables, still narrowed.
    ASSERT_TRUE(ui.tapWidget(picker->btnBarArea()));
    ASSERT_TRUE(ui.tapWidget(picker->btnBarArea()));
    EXPECT_EQ(picker->showModeType(), TableSelector::ShowTables);
    // Returning to the tab with tag 0 drops the state condition, which leaves the area filter
    // alone to be measured.
    tapTab(0);
    EXPECT_EQ(picker->rowCount(), localCount(area));
}

TEST_F(TableSelectorTest, ATapFlipsTheRowReportsItEveryTimeAndLeavesThePopoverOpen)
{
    open();
    // Taps the same row twice to show that a repeated choice is reported again and not dropped.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(picker->tabView()->tapRowAtIndexPath(kova::IndexPath::forRow(1, 0)));
    settle();
    ASSERT_EQ(picks.picks.size(), 2);
    EXPECT_EQ(picks.picks[0], qMakePair(QStringLiteral("A02"), QStringLiteral("大厅02")));
    EXPECT_EQ(picks.picks[1], picks.picks[0]);
    EXPECT_EQ(transitions.last(), qMakePair(kova::TransitionType::FlipFromLeft, 500));
    EXPECT_TRUE(popover->isPopoverVisible());
    // The row's flip has the same type and length as the one to the area list, so the mode is
    // checked to tell them apart.
    EXPECT_EQ(picker->showModeType(), TableSelector::ShowTables);
}

// Checks the picker as a dialog sets it up: popover size, arrow direction and the dialog itself as
// delegate.
TEST_F(TableSelectorTest, AClientShowsItBesideItsButtonWithTheArrowToTheLeft)
{
    auto* dialog = new Server_Open_Table();
    dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
    root()->presentViewController(dialog, false);
    settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("btnTableSelector")));
    ASSERT_NE(dialog->popover(), nullptr);
    EXPECT_TRUE(dialog->popover()->isPopoverVisible());
    EXPECT_EQ(dialog->popover()->popoverContentSize(), QSize(300, 500));
    EXPECT_EQ(dialog->popover()->popoverArrowDirection(), int(kova::PopoverArrowDirectionLeft));
    auto* shown = qobject_cast<TableSelector*>(dialog->popover()->contentViewController());
    ASSERT_NE(shown, nullptr);
    // The cast gives the dialog's address as a TableSelectorDelegate, the type that delegate
    // returns.
    EXPECT_EQ(shown->delegate(), static_cast<TableSelectorDelegate*>(dialog));
    // A second tap replaces the popover with a fresh picker.
    ASSERT_TRUE(ui.tapWidget(dialog->btnTableSelector()));
    EXPECT_NE(dialog->popover()->contentViewController(), shown);
}

} // namespace
