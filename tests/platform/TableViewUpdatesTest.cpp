/*
 * Drives a TableView through single and batched row changes and checks that its counts, header
 * positions, cells and selection follow the data source. One Folding object serves as both data
 * source and delegate. A test edits its sections first and then tells the table of the change,
 * because the table asks the data source again after an update and logs counts that do not add up.
 */
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QLabel>

using namespace kova;
using kova::test::UiTest;

namespace {

// Sections that open and close: a closed section answers no rows.
class Folding : public TableViewDataSource, public TableViewDelegate {
public:
    // The texts stay stored while a section is closed, so opening it again only has to flip the
    // flag.
    struct Section {
        QStringList rows;
        bool open = true;
    };
    QList<Section> sections = {{{"不辣", "微辣", "中辣"}}, {{"少盐", "少油"}}, {{"先上", "后上", "加急", "慢上"}}};
    int numberOfSections(TableView*) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView*, int s) override { return sections[s].open ? int(sections[s].rows.size()) : 0; }
    QString titleForHeaderInSection(TableView*, int s) override { return QString("class %1").arg(s); }
    TableViewCell* cellForRowAtIndexPath(TableView* t, const IndexPath& p) override
    {
        auto* cell = t->dequeueOrMake<TableViewCell>("Row", [](const QString& id) { return new TableViewCell(TableViewCell::StyleDefault, id); });
        cell->textLabel()->setText(sections[p.section].rows[p.row]);
        return cell;
    }
    // Closing: the rows the table shows go; opening: they come back.
    QList<IndexPath> close(TableView* t, int s)
    {
        // The flag flips before the table is told. The loop below still sees the old rows because
        // it asks the table, not this object: for section 0 the table answers 3 while the data
        // source already answers 0.
        sections[s].open = false;
        QList<IndexPath> shown;
        for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
            shown.append(IndexPath::forRow(r, s));
        if (!shown.isEmpty())
            t->deleteRowsAtIndexPaths(shown, TableView::RowAnimationAutomatic);
        return shown;
    }
    void open(TableView* t, int s, const QList<IndexPath>& rows)
    {
        // Set before the insertion, so the data source already answers the larger count when the
        // table asks for it.
        sections[s].open = true;
        t->insertRowsAtIndexPaths(rows, TableView::RowAnimationMiddle);
    }
};

class TableViewUpdatesTest : public UiTest {
protected:
    TableView* makeTable()
    {
        auto* table = new TableView(window->rootViewController()->view());
        table->setDataSource(&data);
        table->setTableDelegate(&data);
        // The selection test holds three rows selected at once.
        table->setAllowsMultipleSelection(true);
        table->setGeometry(0, 0, 400, 600);
        table->show();
        return table;
    }
    static QString textAt(TableView* t, int row, int section)
    {
        TableViewCell* c = t->cellForRowAtIndexPath(IndexPath::forRow(row, section));
        // A null cell becomes an empty string, so a comparison fails instead of crashing the test.
        return c ? c->textLabel()->text() : QString();
    }
    // GoogleTest builds a new fixture for each test, so edits to the sections do not carry over.
    Folding data;
};

TEST_F(TableViewUpdatesTest, ClosingAndReopeningASectionRemovesAndRestoresExactlyItsRows)
{
    TableView* table = makeTable();
    const int headerTop2 = table->rectForHeaderInSection(2).top();
    const QList<IndexPath> removed = data.close(table, 0);
    EXPECT_EQ(removed.size(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->rectForHeaderInSection(2).top(), headerTop2 - 3 * table->rowHeight());
    EXPECT_EQ(textAt(table, 0, 1), "少盐");

    data.open(table, 0, removed);
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(textAt(table, 2, 0), "中辣");
    EXPECT_EQ(table->rectForHeaderInSection(2).top(), headerTop2);
    // Closing a section that shows nothing removes nothing.
    data.sections[1].open = false;
    // The reload makes the table take over the count 0 for section 1, so close finds no rows to
    // collect and skips the deletion.
    table->reloadData();
    EXPECT_TRUE(data.close(table, 1).isEmpty());
}

TEST_F(TableViewUpdatesTest, SelectionsMoveWithTheirRowsAndADeletedRowLosesIt)
{
    TableView* table = makeTable();
    table->selectRowAtIndexPath(IndexPath::forRow(1, 2), false, TableView::ScrollPositionNone);
    table->selectRowAtIndexPath(IndexPath::forRow(3, 2), false, TableView::ScrollPositionNone);
    table->selectRowAtIndexPath(IndexPath::forRow(0, 1), false, TableView::ScrollPositionNone);

    // Row 1 of the last section goes and a new first row comes, in one batch.
    data.sections[2].rows.removeAt(1);
    data.sections[2].rows.prepend("立即上");
    table->beginUpdates();
    // The deleted path counts in the rows before the batch, the inserted one in the rows after it.
    // 先上, 后上, 加急, 慢上 becomes 立即上, 先上, 加急, 慢上, so the selected row 3 moves up one and down one and
    // ends at 3. The selected row 1 is the one deleted.
    table->deleteRowsAtIndexPaths({IndexPath::forRow(1, 2)});
    table->insertRowsAtIndexPaths({IndexPath::forRow(0, 2)});
    table->endUpdates();
    QList<IndexPath> selected = table->indexPathsForSelectedRows();
    // Sorted so that the check does not depend on the order in which selections are reported.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, QList<IndexPath>({IndexPath::forRow(0, 1), IndexPath::forRow(3, 2)}));
    EXPECT_EQ(textAt(table, 3, 2), "慢上");
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(3, 2))->isSelected());
}

TEST_F(TableViewUpdatesTest, ADataSourceWhoseCountsDoNotMatchTheUpdateIsLogged)
{
    TableView* table = makeTable();
    data.sections[0].rows.append("特辣");   // added, but the table is told of a deletion
    table->deleteRowsAtIndexPaths({IndexPath::forRow(0, 0)});
    // Three rows less the one deletion gives the expected 2, while the data source now holds 3 + 1
    // = 4.
    EXPECT_TRUE(logs->contains("table view: section 0 has 4 rows after the update, 2 expected"));
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);   // the table shows what the data source says
}

} // namespace
