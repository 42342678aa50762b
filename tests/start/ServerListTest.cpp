/*
 * Checks the server chooser by itself, with three fixed addresses put straight into the system's
 * list. A small opener screen presents it and records what it reports on closing. The tests tap
 * rows and press "完成", then compare the marks in the table and the recorded result.
 */
#include "start/ServerList.h"
#include "start/StartupFixture.h"
#include "platform/NavigationBar.h"
#include "platform/TableView.h"
#include <QLabel>

using namespace kova::test;

namespace {

// An opener that records the result and whether the chooser was still presented then.
class Opener : public BaseViewController, public ControllerReturnDelegate {
public:
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override
    {
        results.append({requestCode, resultCode});
        // Read inside the callback, because only there can closing before reporting be told from
        // the reverse order.
        stillPresented = presentedViewController() != nullptr;
        dataEmpty = data.isEmpty();
    }
    QList<QPair<int, int>> results;
    // Both flags start with the opposite of the expected value, so a callback that never comes
    // cannot pass.
    bool stillPresented = true;
    bool dataEmpty = false;
};

class ServerListTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The list is filled before the chooser is created, so its rows are known when the table
        // is first read.
        sys()->setArrayServerList({"127.0.0.2", "127.0.0.3", "127.0.0.4"});
        opener = new Opener();
        window.setRootViewController(opener);
        window.show();
        opener->view();
        // The 1 is the request code, which the opener gets back in controllerReturn().
        chooser = new ServerList(1, opener);
        opener->popupView(chooser, false);
    }
    // Collects the mark of each row, so a mark left behind on an old row is noticed as well.
    QList<kova::TableViewCell::AccessoryType> marks() const
    {
        QList<kova::TableViewCell::AccessoryType> out;
        for (int row = 0; row < chooser->tableView()->numberOfRowsInSection(0); ++row)
            out << chooser->tableView()->cellForRowAtIndexPath({0, row})->accessoryType();
        return out;
    }

    kova::Window window;
    Opener* opener = nullptr;
    ServerList* chooser = nullptr;
};

constexpr auto Mark = kova::TableViewCell::AccessoryCheckmark;
constexpr auto None = kova::TableViewCell::AccessoryNone;

} // namespace

TEST_F(ServerListTest, ListsTheServersWithOneMarkThatFollowsTheTouch)
{
    kova::TableView* table = chooser->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->textLabel()->text(), "127.0.0.3");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->reuseIdentifier(), "serverIPCellIdentifier");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->selectionStyle(), kova::TableViewCell::SelectionStyleNone);
    EXPECT_EQ(marks(), (QList<kova::TableViewCell::AccessoryType>{Mark, None, None}));
    ASSERT_TRUE(table->tapRowAtIndexPath({0, 2}));
    EXPECT_EQ(chooser->selectedRow(), 2);
    EXPECT_EQ(marks(), (QList<kova::TableViewCell::AccessoryType>{None, None, Mark}));
    // Portrait only, like every screen that keeps the base rule.
    EXPECT_TRUE(chooser->shouldAutorotateToInterfaceOrientation(kova::InterfaceOrientationPortrait));
    EXPECT_FALSE(chooser->shouldAutorotateToInterfaceOrientation(kova::InterfaceOrientationLandscapeLeft));
}

TEST_F(ServerListTest, DoneClosesFirstThenReportsTheMarkedRow)
{
    kova::BarButtonItem* done = chooser->navTitle()->rightBarButtonItem();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->title(), "完成");
    EXPECT_EQ(chooser->navTitle()->leftBarButtonItem(), nullptr); // no way out but "完成"
    chooser->tableView()->tapRowAtIndexPath({0, 1});
    done->trigger();
    ASSERT_EQ(opener->results.size(), 1);
    // The first number is the request code from SetUp, the second the index of the tapped row.
    EXPECT_EQ(opener->results[0], qMakePair(1, 1));
    EXPECT_FALSE(opener->stillPresented);
    EXPECT_TRUE(opener->dataEmpty);
}
