/*
 * Presents popovers over the fixture's window and checks where the panel lands, who is told when
 * it closes, and who owns the content. The anchor rectangle is given in the coordinates of the
 * view passed with it, and the panel is placed from there. A tap outside closes the popover and
 * informs the delegate, while closing it from code is silent. Destroying the popover takes the
 * content controller with it.
 */
#include "platform/PopoverController.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kova;
using kova::test::UiTest;

namespace {

class Listener : public PopoverControllerDelegate {
public:
    void popoverControllerDidDismissPopover(PopoverController* p) override { dismissed.append(p); }
    QList<PopoverController*> dismissed;
};

class Picker : public ViewController {
protected:
    void setupLayout(QWidget* view) override
    {
        auto* b = new QPushButton("1号桌", view);
        // The name lets a test find the popover's content through the ui helper.
        b->setObjectName("btnPick");
    }
};

class PopoverTest : public UiTest {
protected:
    QWidget* anchorView()
    {
        QWidget* rootView = window->rootViewController()->view();
        auto* button = new QPushButton("选桌", rootView);
        // The panel position expected in the first test is derived from this x of 100.
        button->setGeometry(100, 300, 80, 40);
        button->show();
        return button;
    }
};

TEST_F(PopoverTest, ShownBesideTheRectWithItsContentSizeAndOnTop)
{
    auto popover = std::make_unique<PopoverController>(new Picker);
    popover->setPopoverContentSize(QSize(300, 500));
    QWidget* anchor = anchorView();
    popover->presentPopoverFromRect(QRect(10, 10, 10, 10), anchor, PopoverArrowDirectionLeft, true);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(popover->popoverArrowDirection(), int(PopoverArrowDirectionLeft));
    const QRect panel = popover->panel()->geometry();
    // The rectangle starts 10 into the button and is 10 wide, so its right edge is at 100 + 20.
    // The arrow points left, which puts the panel on the right.
    EXPECT_EQ(panel.left(), 100 + 20);      // right of the anchor rect
    EXPECT_EQ(panel.height(), 500);
    // Height must match exactly, but the panel may be wider than the content size asked for.
    EXPECT_GE(panel.width(), 300);
    EXPECT_EQ(ui.topScreen(), popover->contentViewController());
    EXPECT_TRUE(ui.exists("btnPick"));
}

TEST_F(PopoverTest, TapOutsideDismissesAndTellsTheDelegateCodeDismissalDoesNot)
{
    // Declared before the popover so that it outlives it; the popover still refers to its delegate
    // until it is destroyed.
    Listener listener;
    auto popover = std::make_unique<PopoverController>(new Picker);
    popover->setDelegate(&listener);
    popover->setPopoverContentSize(QSize(300, 500));
    popover->presentPopoverFromRect(QRect(10, 10, 10, 10), anchorView(), PopoverArrowDirectionLeft, false);

    // A tap inside the panel leaves it open.
    QTest::mouseClick(popover->panel(), Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_TRUE(popover->isPopoverVisible());

    // The point is in the coordinates of the panel's parent, which receives the clicks that miss
    // the panel.
    QTest::mouseClick(popover->panel()->parentWidget(), Qt::LeftButton, {}, QPoint(900, 700));
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(listener.dismissed, QList<PopoverController*>({popover.get()}));

    // The same popover can be shown again after it was dismissed.
    popover->presentPopoverFromRect(QRect(10, 10, 10, 10), anchorView(), PopoverArrowDirectionAny, false);
    EXPECT_TRUE(popover->isPopoverVisible());
    popover->dismissPopoverAnimated(true);
    EXPECT_FALSE(popover->isPopoverVisible());
    // Still the one entry from the tap outside.
    EXPECT_EQ(listener.dismissed.size(), 1);
    EXPECT_EQ(ui.topScreen(), window->rootViewController());
}

TEST_F(PopoverTest, ThePopoverOwnsItsContentAndStaysInsideTheWindow)
{
    auto* picker = new Picker;
    // Watches the content without owning it, so it can be checked after the popover is gone.
    QPointer<ViewController> content(picker);
    auto popover = std::make_unique<PopoverController>(picker);
    popover->setPopoverContentSize(QSize(300, 500));
    // Anchored near the bottom right, pointing up would overflow: it slides inside.
    popover->presentPopoverFromRect(QRect(1000, 740, 10, 10), window->rootViewController()->view(), PopoverArrowDirectionAny, false);
    // Tests the whole panel, not just a corner: placed straight from x 1000, a width of 300 would
    // reach 1300.
    EXPECT_TRUE(window->rect().contains(popover->panel()->geometry()));
    popover.reset();
    // Gives a deferred deletion of the content the chance to run before the check.
    settle();
    EXPECT_TRUE(content.isNull());
}

} // namespace
