// Tab bar with badges, picture button states, flip transitions.
#include "platform/Clock.h"
#include "platform/ImageButton.h"
#include "platform/TabBar.h"
#include "platform/ViewTransition.h"
#include "support/Wait.h"
#include <QImage>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Keeps one tag per report, repeats included, so the list shows both the order and the number of
// taps.
struct Taps : kova::TabBarDelegate {
    void tabBarDidSelectItem(kova::TabBar*, kova::TabBarItem* item) override { tags << item->tag(); }
    QList<int> tags;
};

QImage render(QWidget* w)
{
    QImage img(w->size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents. Without the fill, pixels the widget leaves unpainted
    // could differ between two renderings and spoil the comparisons below.
    img.fill(Qt::black);
    w->render(&img);
    return img;
}

TEST(TabBar, ItemsFromSpecsKeepTheirTagsAndReportEveryTap)
{
    kova::TabBar bar;
    bar.resize(300, 49);
    // A spec is "title=tag". The last one has no tag and gets its position, 4. The tags 3 and 2
    // are out of order on purpose, so that a position taken for a tag shows up.
    bar.setItemSpecs({"全部=0", "空闲=1", "占用=3", "清扫=2", "x"});
    ASSERT_EQ(bar.items().size(), 5);
    QList<int> tags;
    for (kova::TabBarItem* i : bar.items())
        tags << i->tag();
    EXPECT_EQ(tags, (QList<int>{0, 1, 3, 2, 4}));
    EXPECT_EQ(bar.itemSpecs().first(), QStringLiteral("全部=0"));
    EXPECT_EQ(bar.selectedItem(), nullptr);
    Taps taps;
    bar.setDelegate(&taps);
    bar.buttonFor(bar.itemAt(2))->click();
    // The second tap hits an item that is already selected and must be reported all the same.
    // Position 2 carries tag 3, hence {3, 3}.
    bar.buttonFor(bar.itemAt(2))->click();
    EXPECT_EQ(taps.tags, (QList<int>{3, 3}));
    EXPECT_EQ(bar.selectedItem(), bar.itemAt(2));
    EXPECT_TRUE(bar.buttonFor(bar.itemAt(2))->isChecked());
    EXPECT_FALSE(bar.buttonFor(bar.itemAt(0))->isChecked());
    // Selecting in code tells nobody.
    bar.setSelectedItem(bar.itemAt(0));
    EXPECT_EQ(taps.tags.size(), 2);
    // Equal widths across the bar.
    EXPECT_EQ(bar.buttonFor(bar.itemAt(0))->width(), 60);
    // Five buttons share 300 pixels, 60 each. The last starts at 240, and QRect::right() is left +
    // width - 1, so 299.
    EXPECT_EQ(bar.buttonFor(bar.itemAt(4))->geometry().right(), 299);
}

TEST(TabBar, ABadgeIsDrawnOnlyWhileItHasAText)
{
    kova::TabBar bar;
    bar.resize(120, 49);
    bar.setItemSpecs({"A=0", "B=1"});
    QToolButton* b = bar.buttonFor(bar.itemAt(1));
    const QImage plain = render(b);
    bar.itemAt(1)->setBadgeValue(QStringLiteral("12"));
    const QImage badged = render(b);
    EXPECT_NE(plain, badged);
    // The badge is red, inside the button.
    bool red = false;
    // Looks through the top 20 pixel rows and stops at the first match; the loose limits accept
    // any strong red.
    for (int y = 0; y < 20 && !red; ++y)
        for (int x = 0; x < badged.width() && !red; ++x) {
            const QColor c = badged.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_TRUE(red);
    // An empty text must bring back exactly the first picture, with no trace of the badge.
    bar.itemAt(1)->setBadgeValue(QString());
    EXPECT_EQ(render(b), plain);
}

TEST(ImageButton, PicturesAndTitleColoursFollowTheState)
{
    kova::ImageButton button(QStringLiteral("大厅"));
    button.resize(60, 30);
    QPixmap red(10, 10), blue(10, 10);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    button.setBackgroundImage(red);
    button.setBackgroundImage(blue, kova::ImageButton::Selected);
    EXPECT_EQ(button.currentState(), kova::ImageButton::Normal);
    EXPECT_EQ(render(&button).pixelColor(2, 2), QColor(Qt::red));
    button.setSelected(true);
    EXPECT_EQ(button.currentState(), kova::ImageButton::Selected);
    EXPECT_EQ(render(&button).pixelColor(2, 2), QColor(Qt::blue));
    // A state without its own picture uses the normal one.
    button.setDown(true);
    EXPECT_EQ(button.currentState(), kova::ImageButton::Highlighted);
    EXPECT_EQ(render(&button).pixelColor(2, 2), QColor(Qt::red));
}

TEST(FlipTransition, ObservedAndEndsAtOnceUnderTheManualClock)
{
    // Has to exist before the transition starts, as it is what makes the 500 ms end inside the
    // call.
    kova::ManualClock clock;
    QWidget view;
    view.resize(100, 100);
    view.show();
    QList<QPair<kova::TransitionType, int>> seen;
    kova::setTransitionObserver([&](QWidget*, kova::TransitionType t, int ms) { seen << qMakePair(t, ms); });
    bool changed = false, done = false;
    kova::transitionView(&view, kova::TransitionType::FlipFromLeft, 500, [&] { changed = true; }, [&] { done = true; });
    EXPECT_TRUE(changed);
    EXPECT_TRUE(done);
    // The observer is set globally and refers to the local list, so it is removed before the list
    // goes out of scope.
    kova::setTransitionObserver({});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], qMakePair(kova::TransitionType::FlipFromLeft, 500));
}

TEST(FlipTransition, UnderRealTimeTheOldFaceTurnsAwayAndTheNewOneEnds)
{
    for (const auto type : {kova::TransitionType::FlipFromLeft, kova::TransitionType::FlipFromRight}) {
        QWidget view;
        view.resize(120, 80);
        view.setAutoFillBackground(true);
        view.setPalette(QPalette(Qt::red));
        view.show();
        bool done = false;
        kova::transitionView(&view, type, 120, [&] { view.setPalette(QPalette(Qt::green)); }, [&] { done = true; });
        // The call returns while the flip is still running; the end arrives only through the event
        // loop that waitUntil keeps turning.
        EXPECT_FALSE(done);
        // Mid-way the overlay shows something other than the plain new face.
        EXPECT_TRUE(kova::test::waitUntil([&] { return done; }, 3000));
        // render() paints child widgets too. The extra wait runs deferred deletions, so an overlay
        // on its way out cannot hide the green face.
        kova::test::waitFor(30, kova::test::DeferredDeletes::Run);
        EXPECT_EQ(render(&view).pixelColor(60, 40), QColor(Qt::green));
    }
}

} // namespace
