#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kova;
using kova::test::UiTest;

namespace {

// A list of sections of numbered rows; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    QList<int> counts = {1000};
    QStringList headers;
    QHash<IndexPath, int> heights;
    int made = 0;
    QList<IndexPath> selected;
    TableViewCell::SelectionStyle selection = TableViewCell::SelectionStyleBlue;
    IndexPath checked{-1, -1};

    int numberOfSections(TableView*) override { return counts.size(); }
    int numberOfRowsInSection(TableView*, int section) override { return counts[section]; }
    QString titleForHeaderInSection(TableView*, int section) override { return headers.value(section); }
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& p) override
    {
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

    table->setContentOffset(QPoint(0, 22000));
    const QList<IndexPath> visible = table->indexPathsForVisibleRows();
    EXPECT_EQ(visible.first(), IndexPath::forRow(500, 0));
    EXPECT_EQ(visible.last(), IndexPath::forRow(509, 0));
    EXPECT_EQ(rows.made, 10);   // all of them came from the pool
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(505, 0))->textLabel()->text(), "0-505");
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
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).top(), 44 + 44 + 80 + 10 + 44);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).left(), 10);   // grouped rows are inset
    auto* header = qobject_cast<QLabel*>(table->headerViewForSection(1));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(), "其他");
    EXPECT_EQ(table->indexPathForRowAtPoint(QPoint(50, 44 + 44 + 50)), IndexPath::forRow(1, 0));
    EXPECT_FALSE(table->indexPathForRowAtPoint(QPoint(50, 10)).isValid());
}

TEST_F(TableViewTest, PickingARowSelectsItTellsTheDelegateAndReloadShowsTheCheckMark)
{
    rows.counts = {300};
    TableView* table = makeTable();
    ASSERT_TRUE(ui.pickRow("tableView", IndexPath::forRow(250, 0)));
    EXPECT_EQ(rows.selected, QList<IndexPath>({IndexPath::forRow(250, 0)}));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(250, 0));
    TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath::forRow(250, 0));
    ASSERT_NE(cell, nullptr);   // scrolled into view
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryCheckmark);
    EXPECT_FALSE(ui.pickRow("tableView", IndexPath::forRow(300, 0)));
}

TEST_F(TableViewTest, AMouseTapOnACellSelectsItsRowButNotOnAButtonInside)
{
    rows.counts = {5};
    rows.selection = TableViewCell::SelectionStyleNone;
    TableView* table = makeTable();
    TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(cell->textLabel(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(rows.selected, QList<IndexPath>({IndexPath::forRow(2, 0)}));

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
    EXPECT_EQ(table->indexPathsForVisibleRows(),
              QList<IndexPath>({IndexPath::forRow(0, 0), IndexPath::forRow(0, 1), IndexPath::forRow(1, 1)}));
    EXPECT_EQ(rows.made, 3);
}

TEST_F(TableViewTest, DraggingScrollsAndAPullPastTheTopSpringsBack)
{
    TableView* table = makeTable();
    table->beginDrag();
    table->dragBy(QPoint(0, -440));
    table->endDrag();
    EXPECT_EQ(table->contentOffset(), QPoint(0, 440));
    EXPECT_EQ(table->indexPathsForVisibleRows().first(), IndexPath::forRow(10, 0));

    table->setContentOffset(QPoint(0, 0));
    table->beginDrag();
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
    bool canEditRowAtIndexPath(TableView*, const IndexPath& p) override { return p.row != 0; }
    void commitEditingStyle(TableView* t, int style, const IndexPath& p) override
    {
        if (style == TableView::EditingStyleDelete) {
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
    auto deleteButton = [&](int row) {
        auto* b = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0))->findChild<QPushButton*>("deleteButton");
        return b && b->isVisibleTo(table) ? b : nullptr;
    };
    // A swipe to the left over row 1 (the first row cannot be edited).
    TableViewCell* row1 = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    QTest::mousePress(row1->textLabel(), Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(row1->textLabel(), QPoint(200, 22));
    QTest::mouseMove(row1->textLabel(), QPoint(100, 22));
    QTest::mouseRelease(row1->textLabel(), Qt::LeftButton, {}, QPoint(100, 22));
    EXPECT_EQ(table->swipedRow(), IndexPath::forRow(1, 0));
    ASSERT_NE(deleteButton(1), nullptr);
    EXPECT_EQ(deleteButton(1)->text(), "删除");
    EXPECT_EQ(deleteButton(2), nullptr);
    deleteButton(1)->click();
    EXPECT_EQ(dishes.items, QStringList({"宫保鸡丁", "麻婆豆腐"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);

    table->setEditing(true);
    EXPECT_EQ(deleteButton(0), nullptr);
    EXPECT_NE(deleteButton(1), nullptr);
    table->setEditing(false);
    EXPECT_EQ(deleteButton(1), nullptr);
}

} // namespace
