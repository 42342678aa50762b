/*
 * Checks a scrolling table that asks a data source for row counts and cells and keeps cells only
 * for the rows in view. Each test data source fills a cell taken from the pool or makes a new one,
 * and several count what they make to prove that cells are reused. Tests scroll, tap, swipe, edit
 * or reload the table and compare visible rows, geometry and selection with values worked out from
 * row heights. The later tests call back into the table from focus events and from cell building,
 * in the middle of a pass, and use expectConsistent to compare everything shown with the current
 * offset and data.
 */
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <functional>

using namespace kova;
using kova::test::UiTest;

namespace {

// A list of sections of numbered rows; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    QList<int> counts = {1000};
    QStringList headers;
    // Rows without an entry report -1, which makes the table use its standard height of 44. The
    // default 1000 rows therefore give a content height of 44000.
    QHash<IndexPath, int> heights;
    int made = 0;
    QList<IndexPath> selected;
    TableViewCell::SelectionStyle selection = TableViewCell::SelectionStyleBlue;
    // Matches no real row, so no check mark shows until a row has been picked.
    IndexPath checked{-1, -1};

    int numberOfSections(TableView*) override { return counts.size(); }
    int numberOfRowsInSection(TableView*, int section) override { return counts[section]; }
    // value() gives an empty string past the end of the list, so a section without an entry simply
    // has no title.
    QString titleForHeaderInSection(TableView*, int section) override { return headers.value(section); }
    // Sets text, style and accessory on every call, not just for new cells, because a reused cell
    // still carries those of the row it showed before.
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& p) override
    {
        // The identifier has to equal the one given to the constructor below. With a different one
        // the pool would never have a match, and made would grow with each scroll.
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            cell = new TableViewCell(TableViewCell::StyleValue1, "Row");
            ++made;
        }
        cell->textLabel()->setText(QString("%1-%2").arg(p.section).arg(p.row));
        cell->setSelectionStyle(selection);
        cell->setAccessoryType(p == checked ? TableViewCell::AccessoryCheckmark : TableViewCell::AccessoryNone);
        return cell;
    }
    int heightForRowAtIndexPath(TableView*, const IndexPath& p) override { return heights.value(p, -1); }
    // Moves the check mark in the data and reloads from inside the callback, so the table has to
    // cope with a reload while it is still reporting a selection.
    void didSelectRowAtIndexPath(TableView* table, const IndexPath& p) override
    {
        selected.append(p);
        checked = p;
        table->reloadData();
    }
};

class TableViewTest : public UiTest {
protected:
    TableView* makeTable(TableView::Style style = TableView::Plain)
    {
        QWidget* rootView = window->rootViewController()->view();
        auto* table = new TableView(style, rootView);
        table->setObjectName("tableView");
        table->setDataSource(&rows);
        table->setTableDelegate(&rows);
        // 440 pixels hold exactly ten rows of 44, the number the visible-row checks are built on.
        // The root view is the table's parent and deletes it.
        table->setGeometry(0, 0, 400, 440);
        table->show();
        return table;
    }
    Rows rows;
};

TEST_F(TableViewTest, OnlyVisibleRowsAreBuiltAndCellsAreReused)
{
    TableView* table = makeTable();
    EXPECT_EQ(table->contentSize().height(), 44000);
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 10);
    EXPECT_EQ(table->indexPathsForVisibleRows().first(), IndexPath::forRow(0, 0));
    EXPECT_EQ(rows.made, 10);

    // 22000 / 44 = 500, so the view now covers rows 500 to 509. None of them was visible before,
    // so all ten old cells can be handed over.
    table->setContentOffset(QPoint(0, 22000));
    const QList<IndexPath> visible = table->indexPathsForVisibleRows();
    EXPECT_EQ(visible.first(), IndexPath::forRow(500, 0));
    EXPECT_EQ(visible.last(), IndexPath::forRow(509, 0));
    EXPECT_EQ(rows.made, 10);   // all of them came from the pool
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(505, 0))->textLabel()->text(), "0-505");
    // Asking for a row out of view gives null and does not build a cell for it.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)), nullptr);

    // Half rows at both ends are visible rows too.
    table->setContentOffset(QPoint(0, 22022));
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 11);
    EXPECT_LE(rows.made, 11);
}

TEST_F(TableViewTest, SectionsHeadersAndRowHeightsPlaceTheRows)
{
    rows.counts = {2, 3};
    rows.headers = {"常用设置", "其他"};
    rows.heights.insert(IndexPath::forRow(1, 0), 80);
    TableView* table = makeTable(TableView::Grouped);
    // Grouped: header 44 when titled, footer 10.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).top(), 44);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)).height(), 80);
    // Header 44, rows 44 and 80, footer 10 and the next header 44 put the first row of section 1
    // at 222.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).top(), 44 + 44 + 80 + 10 + 44);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).left(), 10);   // grouped rows are inset
    auto* header = qobject_cast<QLabel*>(table->headerViewForSection(1));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), "其他");
    // y = 138 falls in row 1, which spans 88 to 168. The point at y = 10 lies in the header and
    // yields an invalid path.
    EXPECT_EQ(table->indexPathForRowAtPoint(QPoint(50, 44 + 44 + 50)), IndexPath::forRow(1, 0));
    EXPECT_FALSE(table->indexPathForRowAtPoint(QPoint(50, 10)).isValid());
}

TEST_F(TableViewTest, PickingARowSelectsItTellsTheDelegateAndReloadShowsTheCheckMark)
{
    rows.counts = {300};
    TableView* table = makeTable();
    // Row 250 starts at 11000, far below the 440 pixels in view, so picking it has to scroll
    // first.
    ASSERT_TRUE(ui.pickRow("tableView", IndexPath::forRow(250, 0)));
    EXPECT_EQ(rows.selected, QList<IndexPath>({IndexPath::forRow(250, 0)}));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(250, 0));
    // Fetched after the pick, because the delegate's reload may have given the row another cell.
    // The selection itself has to survive that reload.
    TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath::forRow(250, 0));
    ASSERT_NE(cell, nullptr);   // scrolled into view
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryCheckmark);
    // With 300 rows the last index is 299, so this row does not exist and the pick must report
    // failure.
    EXPECT_FALSE(ui.pickRow("tableView", IndexPath::forRow(300, 0)));
}

TEST_F(TableViewTest, AMouseTapOnACellSelectsItsRowButNotOnAButtonInside)
{
    rows.counts = {5};
    // This style only takes away the highlight; the tap must still select the row and reach the
    // delegate.
    rows.selection = TableViewCell::SelectionStyleNone;
    TableView* table = makeTable();
    TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    ASSERT_NE(cell, nullptr);
    // The click lands on the label inside the cell, so it also shows that a child without click
    // handling of its own does not swallow the tap.
    QTest::mouseClick(cell->textLabel(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rows.selected, QList<IndexPath>({IndexPath::forRow(2, 0)}));

    // Looked up after the first tap, since the reload it triggers may have dealt the cells out
    // anew.
    TableViewCell* other = table->cellForRowAtIndexPath(IndexPath::forRow(3, 0));
    auto* button = new QPushButton("催菜", other->contentView());
    button->setGeometry(200, 5, 60, 30);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rows.selected.size(), 1);
}

TEST_F(TableViewTest, ReloadDataAsksTheDataSourceAgain)
{
    rows.counts = {3};
    TableView* table = makeTable();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    rows.counts = {1, 2};
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 2);
    // Visible rows are listed across sections in order: one from section 0, two from section 1.
    // They total three again, so the cells of the first load are enough and made stays at 3.
    EXPECT_EQ(table->indexPathsForVisibleRows(),
              QList<IndexPath>({IndexPath::forRow(0, 0), IndexPath::forRow(0, 1), IndexPath::forRow(1, 1)}));
    EXPECT_EQ(rows.made, 3);
}

TEST_F(TableViewTest, DraggingScrollsAndAPullPastTheTopSpringsBack)
{
    TableView* table = makeTable();
    table->beginDrag();
    // Dragging up by 440 moves the content on by ten rows, and letting go adds no glide: the
    // offset is exactly 440.
    table->dragBy(QPoint(0, -440));
    table->endDrag();
    EXPECT_EQ(table->contentOffset(), QPoint(0, 440));
    EXPECT_EQ(table->indexPathsForVisibleRows().first(), IndexPath::forRow(10, 0));

    table->setContentOffset(QPoint(0, 0));
    table->beginDrag();
    // A downward pull at the top drives the offset below zero while the drag lasts; endDrag()
    // brings it back to exactly 0.
    table->dragBy(QPoint(0, 100));
    EXPECT_LT(table->contentOffset().y(), 0);   // rubber band
    table->endDrag();
    EXPECT_EQ(table->contentOffset(), QPoint(0, 0));
}

} // namespace

namespace {

// A cell with widgets of its own in its content view, as layouts of cells provide.
class SettingCell : public TableViewCell {
public:
    // The labels get no geometry here. They belong to the content view, and layoutSubviews()
    // places them whenever the size is known or changes.
    SettingCell() : TableViewCell(StyleDefault, "SettingCell")
    {
        name = new QLabel(contentView());
        name->setObjectName("lblName");
        value = new QLabel(contentView());
        value->setObjectName("lblValue");
        setSelectionStyle(SelectionStyleGray);
    }
    void layoutSubviews() override
    {
        // Runs first, so that the widths read below are the ones the base layout leaves after
        // making room for the accessory. In a content view 400 wide the value label then runs from
        // 200 to 390.
        TableViewCell::layoutSubviews();
        name->setGeometry(10, 0, contentView()->width() / 2, height());
        value->setGeometry(contentView()->width() / 2, 0, contentView()->width() / 2 - 10, height());
    }
    QLabel* name;
    QLabel* value;
};

class Settings : public TableViewDataSource, public TableViewDelegate {
public:
    int numberOfSections(TableView*) override { return 2; }
    int numberOfRowsInSection(TableView*, int s) override { return s == 0 ? 4 : 1; }
    QString titleForHeaderInSection(TableView*, int s) override { return s == 0 ? "常用设置" : "关于"; }
    TableViewCell* cellForRowAtIndexPath(TableView* t, const IndexPath& p) override
    {
        // The cast holds because cells with this identifier are made only below, and always as
        // SettingCell. A null result stays null and leads to a new cell.
        auto* cell = static_cast<SettingCell*>(t->dequeueReusableCellWithIdentifier("SettingCell"));
        if (!cell)
            cell = new SettingCell;
        cell->name->setText(p.section == 0 ? QString("第%1项").arg(p.row + 1) : "关于");
        cell->value->setText(p.section == 1 ? "V2.4.1" : QString());
        cell->setAccessoryType(TableViewCell::AccessoryDisclosureIndicator);
        return cell;
    }
    void didSelectRowAtIndexPath(TableView* t, const IndexPath& p) override
    {
        picked.append(p);
        // Clears the selection right after recording it, so a row acts like a button and can be
        // picked again.
        t->deselectRowAtIndexPath(p, true);
    }
    QList<IndexPath> picked;
};

TEST_F(TableViewTest, GroupedSectionsWithCustomCells)
{
    Settings settings;
    QWidget* rootView = window->rootViewController()->view();
    auto* table = new TableView(TableView::Grouped, rootView);
    table->setDataSource(&settings);
    table->setTableDelegate(&settings);
    table->setGeometry(0, 0, 540, 620);
    table->show();
    // In view without scrolling: header 44, four rows of 44, footer 10 and the second header 44
    // put this row at 274, within the 620 pixels. A row out of view would give null here.
    auto* about = static_cast<SettingCell*>(table->cellForRowAtIndexPath(IndexPath::forRow(0, 1)));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->value->text(), "V2.4.1");
    const QRect row = table->rectForRowAtIndexPath(IndexPath::forRow(0, 1));
    EXPECT_GT(row.left(), 0);   // the group is inset
    EXPECT_EQ(about->contentView()->width(), row.width() - 32);   // room for the arrow
    ASSERT_TRUE(ui.pickRow(IndexPath::forRow(0, 1)));
    EXPECT_EQ(settings.picked, QList<IndexPath>({IndexPath::forRow(0, 1)}));
    EXPECT_FALSE(table->indexPathForSelectedRow().isValid());   // deselected again by the delegate
    EXPECT_FALSE(about->isSelected());
}

} // namespace

namespace {

class Deletable : public TableViewDataSource {
public:
    QStringList items = {"宫保鸡丁", "鱼香肉丝", "麻婆豆腐"};
    int numberOfRowsInSection(TableView*, int) override { return int(items.size()); }
    TableViewCell* cellForRowAtIndexPath(TableView* t, const IndexPath& p) override
    {
        TableViewCell* cell = t->dequeueReusableCellWithIdentifier("Dish");
        if (!cell)
            cell = new TableViewCell(TableViewCell::StyleDefault, "Dish");
        cell->textLabel()->setText(items[p.row]);
        return cell;
    }
    // Keeps the first row from being edited, which gives the tests a row that must never offer a
    // delete button.
    bool canEditRowAtIndexPath(TableView*, const IndexPath& p) override { return p.row != 0; }
    void commitEditingStyle(TableView* t, int style, const IndexPath& p) override
    {
        if (style == TableView::EditingStyleDelete) {
            // The item has to leave the list before the table hears of it, because the table goes
            // by the data source's new count. The other way round it would still be told the old
            // number of rows.
            items.removeAt(p.row);
            t->deleteRowsAtIndexPaths({p});
        }
    }
};

TEST_F(TableViewTest, SwipeOrEditingModeOffersDeleteOnEditableRows)
{
    Deletable dishes;
    QWidget* rootView = window->rootViewController()->view();
    auto* table = new TableView(rootView);
    table->setDataSource(&dishes);
    table->setGeometry(0, 0, 400, 300);
    table->show();
    // Looks the button up anew on each call, as cells may change hands after a deletion. A button
    // that exists but is hidden counts as none. The row must be in view, since its cell is used
    // without a null check.
    auto deleteButton = [&](int row) {
        auto* b = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0))->findChild<QPushButton*>("deleteButton");
        return b && b->isVisibleTo(table) ? b : nullptr;
    };
    // A swipe to the left over row 1 (the first row cannot be edited).
    TableViewCell* row1 = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    // Press at 300, then two moves to 100: 200 pixels to the left and only 2 down, clearly
    // sideways and not a scroll. The positions are relative to the label.
    QTest::mousePress(row1->textLabel(), Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(row1->textLabel(), QPoint(200, 22));
    QTest::mouseMove(row1->textLabel(), QPoint(100, 22));
    QTest::mouseRelease(row1->textLabel(), Qt::LeftButton, {}, QPoint(100, 22));
    EXPECT_EQ(table->swipedRow(), IndexPath::forRow(1, 0));
    ASSERT_NE(deleteButton(1), nullptr);
    EXPECT_EQ(deleteButton(1)->text(), "删除");
    EXPECT_EQ(deleteButton(2), nullptr);
    // The click travels through commitEditingStyle(), which removes the item and the row. The
    // former row 2 moves up to row 1, which the editing checks below use.
    deleteButton(1)->click();
    EXPECT_EQ(dishes.items, QStringList({"宫保鸡丁", "麻婆豆腐"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);

    // Editing mode offers the button on editable rows without a swipe, so row 1 gets one while row
    // 0 still does not.
    table->setEditing(true);
    EXPECT_EQ(deleteButton(0), nullptr);
    EXPECT_NE(deleteButton(1), nullptr);
    table->setEditing(false);
    EXPECT_EQ(deleteButton(1), nullptr);
}

} // namespace

namespace {

// Rows with a text field each, as the settings screens have; a field's focus events can act
// on the table while it is in the middle of a reload or a scroll.
class Fields : public TableViewDataSource, public QObject {
public:
    int count = 100;
    // None keeps the filter idle, so a test can build the table and place the focus before it arms
    // the action.
    QEvent::Type actOn = QEvent::None;
    std::function<void()> action;
    int fired = 0;
    std::function<void(const IndexPath&)> onCell;

    int numberOfRowsInSection(TableView*, int) override { return count; }
    TableViewCell* cellForRowAtIndexPath(TableView* t, const IndexPath& p) override
    {
        // Catches a table that goes on with an old row count after the data has shrunk.
        EXPECT_LT(p.row, count) << "asked for a row it does not have";
        TableViewCell* cell = t->dequeueReusableCellWithIdentifier("Field");
        if (!cell) {
            cell = new TableViewCell(TableViewCell::StyleDefault, "Field");
            auto* field = new QLineEdit(cell->contentView());
            field->setObjectName("field");
            field->setGeometry(10, 5, 200, 30);
            // Done only for a new cell; the filter stays with the field through every reuse.
            field->installEventFilter(this);
        }
        // Records which row the cell was last filled for, so expectConsistent() can spot a cell
        // that sits at one row with the contents of another.
        cell->setTag(p.row);
        cell->findChild<QLineEdit*>("field")->setText(QString::number(p.row));
        // Called before the cell is returned, so whatever it does reaches the table in the middle
        // of a pass.
        if (onCell)
            onCell(p);
        return cell;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once is enough to hit the pass; more would only repeat it.
        if (event->type() == actOn && action && fired++ == 0)
            action();
        return QObject::eventFilter(watched, event);
    }
};

// The table shows exactly the rows under its offset, each by one shown cell at its place,
// and nothing else; the focus is not left in a cell that went back to the pool.
void expectConsistent(TableView* table)
{
    const int top = table->contentOffset().y();
    const int bottom = top + table->height();
    QList<IndexPath> expected;
    for (int s = 0; s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            const QRect rect = table->rectForRowAtIndexPath(IndexPath::forRow(r, s));
            // A row that merely touches an edge is out: at offset 440, row 9 spans 396 to 440 and
            // does not count. The sum is used because QRect::bottom() would be one less.
            if (rect.top() < bottom && rect.top() + rect.height() > top)
                expected.append(IndexPath::forRow(r, s));
        }
    EXPECT_EQ(table->indexPathsForVisibleRows(), expected);
    QSet<TableViewCell*> shown;
    for (const IndexPath& p : expected) {
        TableViewCell* cell = table->cellForRowAtIndexPath(p);
        // Ends only this function when it fails; the calling test goes on.
        ASSERT_NE(cell, nullptr) << p.row;
        EXPECT_FALSE(shown.contains(cell)) << "one cell at two rows, " << p.row;
        shown.insert(cell);
        EXPECT_TRUE(cell->isVisibleTo(table)) << p.row;
        EXPECT_EQ(cell->tag(), p.row);
        EXPECT_EQ(table->subviewFrame(cell), table->rectForRowAtIndexPath(p)) << p.row;
    }
    // Pooled cells may stay children of the viewport as long as they are hidden. A visible one
    // that no row accounts for is a leftover of an interrupted pass.
    for (TableViewCell* cell : table->viewport()->findChildren<TableViewCell*>(Qt::FindDirectChildrenOnly)) {
        if (cell->isVisibleTo(table)) {
            EXPECT_TRUE(shown.contains(cell)) << "a shown cell no row owns, tag " << cell->tag();
        }
    }
    // Climbs from the focused widget to the cell around it, since the focus sits in a field and
    // not in the cell. Without a focused widget the loop does not run.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* cell = qobject_cast<TableViewCell*>(w)) {
            EXPECT_TRUE(shown.contains(cell)) << "focus left in a pooled cell";
        }
    }
}

struct NestedCase {
    const char* name;
    bool scrollFirst;          // the pass: a scroll to 2200 (row 0 leaves), else reloadData()
    QEvent::Type actOn;        // the focus event of a field that acts
    int actionScrollTo;        // the action: a scroll there, or reloadData() when < 0
    // The offset after both the pass and the action. An action that scrolls has the last word, one
    // that reloads keeps the offset of the pass.
    int expectedOffset;
    bool expectFired;          // focus-in must not fire: the focus is not handed on
};

TEST_F(TableViewTest, FocusHandlersActingDuringAPassLeaveTheTableConsistent)
{
    // Row 0 holds the focus at the start. In the last case the pass scrolls to 2200, row 0 leaves
    // and its field loses the focus, the action scrolls to 4400, and 4400 must stand. In the
    // FocusIn cases the action is armed but must not run, so the offset is that of the pass alone.
    const NestedCase cases[] = {
        {"reload, next field scrolls", false, QEvent::FocusIn, 2200, 0, false},
        {"reload, focus-out scrolls", false, QEvent::FocusOut, 2200, 2200, true},
        {"reload, focus-out reloads", false, QEvent::FocusOut, -1, 0, true},
        {"scroll, next field scrolls back", true, QEvent::FocusIn, 0, 2200, false},
        {"scroll, focus-out reloads", true, QEvent::FocusOut, -1, 2200, true},
        {"scroll, focus-out scrolls on", true, QEvent::FocusOut, 4400, 4400, true},
    };
    for (const NestedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the table and outliving it: the table is deleted at the end of each
        // round, while its data source and the filter of its fields still exist.
        Fields fields;
        QWidget* rootView = window->rootViewController()->view();
        auto* table = new TableView(rootView);
        table->setDataSource(&fields);
        table->setGeometry(0, 0, 400, 440);
        table->show();
        // A widget has the keyboard focus only in an active window; without this the check of
        // hasFocus() below could fail.
        window->activateWindow();
        QLineEdit* first = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0))->findChild<QLineEdit*>("field");
        first->setFocus();
        ASSERT_TRUE(first->hasFocus());
        // Armed only after setFocus(), as the focus-in of that call would otherwise use up the one
        // run of the action.
        fields.actOn = c.actOn;
        fields.action = [table, &c] {
            if (c.actionScrollTo >= 0)
                table->setContentOffset(QPoint(0, c.actionScrollTo));
            else
                table->reloadData();
        };
        if (c.scrollFirst)
            table->setContentOffset(QPoint(0, 2200));
        else
            table->reloadData();
        EXPECT_EQ(fields.fired > 0, c.expectFired);
        EXPECT_EQ(table->contentOffset(), QPoint(0, c.expectedOffset));
        expectConsistent(table);
        // Work put off to the event loop could still move cells or the focus, so the state is
        // checked once more after it has run.
        settle();
        expectConsistent(table);
        delete table;
    }
}

TEST_F(TableViewTest, AReloadAskedForWhileCellsAreBuiltRunsOnceAfterwards)
{
    Fields fields;
    fields.count = 100;
    QWidget* rootView = window->rootViewController()->view();
    auto* table = new TableView(rootView);
    table->setDataSource(&fields);
    table->setGeometry(0, 0, 400, 440);
    table->show();
    bool shrunk = false;
    // Row 3 is among the five rows left and is built again in the deferred pass. The flag keeps
    // that second visit from asking for yet another reload.
    fields.onCell = [&](const IndexPath& p) {
        // The data shrinks while row 3 is being built.
        if (p.row == 3 && !shrunk) {
            shrunk = true;
            fields.count = 5;
            table->reloadData();
        }
    };
    // Showing the table has already requested cells, so only the difference counts. Rows 0 to 3
    // make 4 requests, and rows 0 to 4 make 5 more.
    const int before = table->cellRequests();
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    EXPECT_EQ(table->contentSize().height(), 5 * 44);
    // The first pass stopped after row 3; the deferred one built the five rows left.
    EXPECT_EQ(table->cellRequests() - before, 4 + 5);
    expectConsistent(table);
}

} // namespace

// Cells of two kinds through dequeueOrMake: made only while the pool of their identifier is
// empty, each identifier reusing its own kind.
TEST_F(TableViewTest, DequeueOrMakeReusesCellsOfTheirOwnIdentifier)
{
    // Adds nothing but a type of its own, by which a dynamic_cast can tell the two kinds apart.
    class Tagged : public TableViewCell {
    public:
        explicit Tagged(const QString& id) : TableViewCell(StyleDefault, id) {}
    };
    struct TwoKinds : TableViewDataSource {
        int madePlain = 0, madeTagged = 0;
        // Collects the identifier whose pool handed out a wrong cell, so a single check at the end
        // covers every row built.
        QSet<QString> wrongKind;
        int numberOfSections(TableView*) override { return 1; }
        int numberOfRowsInSection(TableView*, int) override { return 400; }
        TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& p) override
        {
            // Odd and even rows take different kinds, so each screenful draws on both pools.
            if (p.row % 2) {
                // The maker runs only when the pool has no cell, which makes the counter a count
                // of real creations. It builds the cell under the identifier it is given, so the
                // cell later returns to the same pool.
                auto* cell = table->dequeueOrMake<Tagged>("Tagged", [&](const QString& id) {
                    ++madeTagged;
                    return new Tagged(id);
                });
                // The step up to the base class is needed: a dynamic_cast from Tagged* to Tagged*
                // is settled at compile time and would pass for any object.
                if (cell->reuseIdentifier() != "Tagged" || !dynamic_cast<Tagged*>(static_cast<TableViewCell*>(cell)))
                    wrongKind << "Tagged";
                cell->textLabel()->setText(QString("t%1").arg(p.row));
                return cell;
            }
            auto* cell = table->dequeueOrMake<TableViewCell>("Plain", [&](const QString& id) {
                ++madePlain;
                return new TableViewCell(TableViewCell::StyleDefault, id);
            });
            if (cell->reuseIdentifier() != "Plain" || dynamic_cast<Tagged*>(cell))
                wrongKind << "Plain";
            cell->textLabel()->setText(QString("p%1").arg(p.row));
            return cell;
        }
    } kinds;
    TableView* table = makeTable();
    // Replaces the fixture's rows, whose cells were already built when the table was shown; the
    // reload below swaps them for the two kinds.
    table->setDataSource(&kinds);
    table->setTableDelegate(nullptr);
    table->reloadData();
    settle();
    const int plainFirst = kinds.madePlain, taggedFirst = kinds.madeTagged;
    EXPECT_GT(plainFirst, 0);
    EXPECT_GT(taggedFirst, 0);
    EXPECT_LT(plainFirst + taggedFirst, 40); // only the visible rows
    // A step of 400 is no multiple of 44, so more rows can be in view than at first. At 400, rows
    // 9 to 19 show: six odd and five even ones, against five of each at the top. The allowance of
    // two per kind covers this, while a table without reuse would go far past it.
    for (int y = 0; y < 8000; y += 400) {
        table->setContentOffset(QPoint(0, y), false);
        settle();
    }
    EXPECT_LE(kinds.madePlain, plainFirst + 2);
    EXPECT_LE(kinds.madeTagged, taggedFirst + 2);
    EXPECT_TRUE(kinds.wrongKind.isEmpty());
}
