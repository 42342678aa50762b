/*
 * Places controls and scroll views on the root view of the test window, works them with simulated
 * taps, keys and drags or direct calls, and checks their state and what their delegates or signals
 * heard. Some delegates also steer the result: one refuses edits, one changes the inset as a drag
 * ends, one names the view to be zoomed. The delegates are locals passed by pointer, so each must
 * live as long as its control may call it.
 */
#include "platform/Controls.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kova;
using kova::test::UiTest;

namespace {

class ControlsTest : public UiTest {
protected:
    QWidget* rootView() { return window->rootViewController()->view(); }
};

// Accepts digits only, at most four; remembers the ranges it was asked about.
class DigitsOnly : public TextFieldDelegate {
public:
    // The range refers to the text before the change, so the new length is the old size minus
    // length plus the inserted text. A fifth digit gives 4 - 0 + 1 = 5 and is refused; Backspace
    // gives 4 - 1 + 0 = 3 and passes, its empty text skipping the digit loop.
    bool shouldChangeCharactersInRange(QLineEdit* field, int location, int length, const QString& text) override
    {
        // Recorded before the checks, so refused changes are listed as well.
        asked.append(QString("%1,%2:%3").arg(location).arg(length).arg(text));
        for (QChar c : text)
            if (!c.isDigit())
                return false;
        return field->text().size() - length + text.size() <= 4;
    }
    bool textFieldShouldReturn(QLineEdit* field) override
    {
        ++returns;
        TextField::resignFirstResponder(field);
        return true;
    }
    void textFieldDidBeginEditing(QLineEdit*) override { ++began; }
    void textFieldDidEndEditing(QLineEdit*) override { ++ended; }
    QStringList asked;
    int returns = 0, began = 0, ended = 0;
};

TEST_F(ControlsTest, TextFieldHooksRefuseChangesAndHearTheReturnKey)
{
    auto* field = new QLineEdit(rootView());
    field->setObjectName("txtPeople");
    field->show();
    DigitsOnly hooks;
    TextField::setDelegate(field, &hooks);
    TextField::setReturnKeyType(field, TextField::ReturnKeyDone);
    EXPECT_EQ(TextField::returnKeyType(field), TextField::ReturnKeyDone);
    EXPECT_EQ(TextField::delegate(field), &hooks);

    // The keys are judged one by one: "a" is refused as no digit, 3 and 4 are taken, and 5 is
    // refused for length.
    ASSERT_TRUE(ui.type("txtPeople", "12a345"));
    EXPECT_EQ(field->text(), "1234");
    EXPECT_TRUE(hooks.asked.contains("2,0:a"));
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "123");
    // Backspace is asked about as replacing the one character at location 3 with nothing.
    EXPECT_EQ(hooks.asked.last(), "3,1:");

    // A widget gets keyboard focus only in an active window.
    window->activateWindow();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(hooks.returns, 1);
    EXPECT_FALSE(field->hasFocus());

    // The field belongs to the root view and outlives hooks, so the pointer is taken back here.
    // Without a delegate letters are accepted, and type() replaces the old "123".
    TextField::setDelegate(field, nullptr);
    ui.type("txtPeople", "abc");
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(ControlsTest, SwitchAndSegmentsReportUserChangesOnly)
{
    auto* sw = new Switch(rootView());
    sw->setObjectName("swDemo");
    sw->show();
    QList<bool> flips;
    QObject::connect(sw, &Switch::valueChanged, [&](bool on) { flips.append(on); });
    // A value set in code is silent, so the single flip recorded below comes from the tap.
    sw->setOn(true);
    EXPECT_TRUE(sw->isOn());
    EXPECT_TRUE(flips.isEmpty());
    ASSERT_TRUE(ui.tap("swDemo"));
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(flips, QList<bool>({false}));

    auto* seg = new SegmentedControl({"全部", "空闲", "占用"}, rootView());
    seg->setGeometry(10, 100, 300, 30);
    seg->show();
    QList<int> picks;
    QObject::connect(seg, &SegmentedControl::valueChanged, [&](int i) { picks.append(i); });
    seg->setSelectedSegmentIndex(0);
    EXPECT_TRUE(picks.isEmpty());
    ASSERT_TRUE(ui.tap("segment2"));
    EXPECT_EQ(seg->selectedSegmentIndex(), 2);
    EXPECT_EQ(picks, QList<int>({2}));
    EXPECT_EQ(seg->titleForSegmentAtIndex(1), "空闲");
    seg->setMomentary(true);
    ui.tap("segment1");
    // A momentary control reports the tapped index but keeps no selection, which reads as -1.
    EXPECT_EQ(seg->selectedSegmentIndex(), -1);
    EXPECT_EQ(picks, QList<int>({2, 1}));
}

// Keeps a top inset of 60 when the content was pulled more than 65 down, as a list's
// refresh header does.
class PullToRefresh : public ScrollViewDelegate {
public:
    void scrollViewWillBeginDragging(ScrollView*) override { events << "begin"; }
    // The offset is negative while the content is pulled below its top, so the minimum records the
    // deepest pull.
    void scrollViewDidScroll(ScrollView* s) override { lowest = qMin(lowest, s->contentOffset().y()); }
    void scrollViewDidEndDragging(ScrollView* s, bool) override
    {
        events << "end";
        // The inset is set inside the hook, so the spring-back that ends the drag has to take it
        // into account.
        if (s->contentOffset().y() <= -65)
            s->setContentInset(QMargins(0, 60, 0, 0));
    }
    QStringList events;
    int lowest = 0;
};

TEST_F(ControlsTest, OverscrollIsReportedAndAnInsetSetAtTheEndOfTheDragHolds)
{
    ScrollView scroll(rootView());
    scroll.setGeometry(0, 0, 400, 300);
    scroll.setContentSize(QSize(400, 1000));
    PullToRefresh refresh;
    scroll.setDelegate(&refresh);
    auto* header = new QWidget;
    scroll.addSubview(header, QRect(0, -60, 400, 60));
    scroll.show();

    scroll.beginDrag();
    scroll.dragBy(QPoint(0, 160));
    // Asks for 65 out of the 160 dragged, which leaves room for resistance past the edge.
    EXPECT_LE(refresh.lowest, -65);
    // A subview's place on screen is its content position minus the offset: at an offset of -80
    // the header would stand at 20.
    EXPECT_EQ(header->y(), -60 - scroll.contentOffset().y());
    scroll.endDrag();
    EXPECT_EQ(refresh.events, QStringList({"begin", "end"}));
    EXPECT_EQ(scroll.contentOffset(), QPoint(0, -60));   // springs back to the inset, not to 0

    scroll.setContentInset(QMargins());
    scroll.setContentOffset(QPoint(0, 0), true);
    EXPECT_EQ(scroll.contentOffset(), QPoint(0, 0));
    // 700 is the furthest offset that still fills the view: 1000 of content less 300 of height.
    scroll.setContentOffset(QPoint(0, 700), true);
    EXPECT_EQ(scroll.contentOffset(), QPoint(0, 700));
}

TEST_F(ControlsTest, AMouseDragOnAButtonScrollsInsteadOfClicking)
{
    ScrollView scroll(rootView());
    scroll.setGeometry(0, 0, 400, 300);
    scroll.setContentSize(QSize(400, 1000));
    auto* button = new QPushButton("宫保鸡丁");
    scroll.addSubview(button, QRect(50, 100, 200, 80));
    scroll.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(100, 60));
    QTest::mouseMove(button, QPoint(100, 30));
    QTest::mouseMove(button, QPoint(100, 10));
    // The release is still inside the button, where a plain QPushButton would count a click, so
    // the scroll view must have taken over the drag.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll.contentOffset().y(), 0);
    // A press without movement must still click, also right after a drag.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
}

} // namespace

namespace {

class ZoomPicture : public kova::ScrollViewDelegate {
public:
    QWidget* picture = nullptr;
    // Null until a test sets picture, so it is filled in before the delegate is attached.
    QWidget* viewForZoomingInScrollView(kova::ScrollView*) override { return picture; }
};

TEST_F(ControlsTest, PagingSnapsToPagesAndZoomScalesTheZoomingView)
{
    ScrollView pages(rootView());
    pages.setGeometry(0, 0, 1024, 700);
    pages.setContentSize(QSize(1024 * 3, 700));
    pages.setPagingEnabled(true);
    pages.show();
    pages.beginDrag();
    // 600 is more than half of the 1024 page width, so the view goes on to page 1.
    pages.dragBy(QPoint(-600, 0));
    pages.endDrag();
    EXPECT_EQ(pages.contentOffset(), QPoint(1024, 0));
    EXPECT_EQ(pages.currentPage(), 1);
    pages.beginDrag();
    // Leaves the offset at 724, nearer to 1024 than to 0.
    pages.dragBy(QPoint(300, 0));   // less than half a page: back to the same page
    pages.endDrag();
    EXPECT_EQ(pages.currentPage(), 1);

    ScrollView zoom(rootView());
    zoom.setGeometry(0, 0, 400, 300);
    zoom.setContentSize(QSize(400, 300));
    ZoomPicture delegate;
    delegate.picture = new QWidget;
    zoom.addSubview(delegate.picture, QRect(0, 0, 400, 300));
    zoom.setDelegate(&delegate);
    zoom.setMaximumZoomScale(3.0);
    zoom.show();
    zoom.setZoomScale(2.0);
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 2.0);
    EXPECT_EQ(zoom.subviewFrame(delegate.picture).size(), QSize(800, 600));
    EXPECT_EQ(zoom.contentSize(), QSize(800, 600));
    // The middle of the view showed content point (200,150), which doubles to (400,300); taking
    // off half the view, 200 by 150, leaves this offset.
    EXPECT_EQ(zoom.contentOffset(), QPoint(200, 150));   // the centre stays
    // Scales above the maximum are clamped to it, here 10 to 3.
    zoom.setZoomScale(10.0);
    EXPECT_DOUBLE_EQ(zoom.zoomScale(), 3.0);
    zoom.setZoomScale(1.0);
    // Going back to 1 restores the exact starting size, so no scaling error may build up over the
    // steps.
    EXPECT_EQ(zoom.contentSize(), QSize(400, 300));
}

} // namespace
