/*
 * Spins a picker wheel by code, mouse, scroll wheel, keyboard and touch. Units is both data source
 * and delegate: the picker takes its rows and titles from it and reports the user's choices to it,
 * where they collect in chosen. Selecting by code is silent, while a user's choice is reported
 * when it lands on another row. Pointer positions are computed from the picker's own band and row
 * height, so the tests hold for any row size.
 */
#include "platform/PickerView.h"
#include "platform/ViewController.h"
#include "support/UiTest.h"
#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

using namespace kova;
using kova::test::UiTest;

namespace {

// Units of a dish; remembers what the user chose.
class Units : public PickerViewDataSource, public PickerViewDelegate {
public:
    // Tests replace this list directly and must then reload the picker, which is what makes it
    // adopt the new rows.
    QStringList rows = {"￥2.00 / 碗", "￥15.00 / 桶", "￥28.00 / 笼", "￥14.00 / 半笼", "￥8.00 / 瓶"};
    QList<int> chosen;
    int numberOfRowsInComponent(PickerView*, int) override { return int(rows.size()); }
    // value() yields an empty string for a row outside the list, where indexing would be an error.
    QString titleForRow(PickerView*, int row, int) override { return rows.value(row); }
    void didSelectRow(PickerView*, int row, int component) override
    {
        EXPECT_EQ(component, 0);
        chosen.append(row);
    }
};

class PickerViewTest : public UiTest {
protected:
    PickerView* makePicker()
    {
        auto* picker = new PickerView(window->rootViewController()->view());
        picker->setObjectName("unitPickerView");
        picker->setDataSource(&units);
        picker->setDelegate(&units);
        picker->setGeometry(100, 100, 320, 216);
        picker->show();
        // Comes after the source is set, so the wheel starts out filled and resting on row 0.
        picker->reloadAllComponents();
        return picker;
    }
    // Centre of the band, moved by a number of rows.
    static QPoint bandPoint(PickerView* picker, qreal rows = 0)
    {
        const QRect band = picker->selectionBand();
        // Positive counts lie below the band and negative ones above it, so dragging to -1 pulls
        // the next row into the band.
        return QPoint(band.center().x(), int(band.center().y() + rows * picker->rowHeight()));
    }
    Units units;
};

TEST_F(PickerViewTest, CodeSelectsQuietlyAndTheUserIsHeardOnlyForAnotherRow)
{
    PickerView* picker = makePicker();
    EXPECT_EQ(picker->numberOfComponents(), 1);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 5);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->titleForRow(1, 0), "￥15.00 / 桶");

    picker->selectRow(3, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // The selected row must really sit in the band, not just be recorded as selected.
    EXPECT_TRUE(picker->rectForRow(3, 0).intersects(picker->selectionBand()));
    picker->selectRow(99, 0, true);
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);   // clamped
    EXPECT_TRUE(units.chosen.isEmpty());

    // Acts like the user: true for a row that exists, even the current one, false for 5 because
    // rows run from 0 to 4.
    EXPECT_TRUE(picker->pickRow(1));
    EXPECT_TRUE(picker->pickRow(1));   // already there: not told again
    EXPECT_FALSE(picker->pickRow(5));
    EXPECT_EQ(units.chosen, QList<int>({1}));
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
}

TEST_F(PickerViewTest, MouseDragTapWheelAndKeysSpinTheWheel)
{
    PickerView* picker = makePicker();
    // A drag up by two rows and a bit comes to rest two rows further on.
    QTest::mousePress(picker, Qt::LeftButton, {}, bandPoint(picker));
    QTest::mouseMove(picker, bandPoint(picker, -1));
    QTest::mouseMove(picker, bandPoint(picker, -2.3));
    QTest::mouseRelease(picker, Qt::LeftButton, {}, bandPoint(picker, -2.3));
    // From row 0 the wheel stands at 2.3 on release and settles on the nearest row, 2.
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    // A drag far past the end stops on the last row.
    QTest::mousePress(picker, Qt::LeftButton, {}, bandPoint(picker));
    QTest::mouseMove(picker, bandPoint(picker, -1));
    QTest::mouseMove(picker, bandPoint(picker, -9));
    QTest::mouseRelease(picker, Qt::LeftButton, {}, bandPoint(picker, -9));
    // Row 2 plus 9 would be 11; the last row is 4.
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    // A tap on the row above the band spins to it.
    QTest::mouseClick(picker, Qt::LeftButton, {}, bandPoint(picker, -1));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // A tap in the band leaves it.
    QTest::mouseClick(picker, Qt::LeftButton, {}, bandPoint(picker));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // One wheel notch towards the user steps one row on; one away steps back.
    QWheelEvent down(QPointF(bandPoint(picker)), QPointF(picker->mapToGlobal(bandPoint(picker))), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers at once, so the new row can be read on the next line. A delta of 120 is
    // one notch.
    QApplication::sendEvent(picker, &down);
    EXPECT_EQ(picker->selectedRowInComponent(0), 4);
    // Two notches in one event: row 4 to row 2.
    QWheelEvent up(QPointF(bandPoint(picker)), QPointF(picker->mapToGlobal(bandPoint(picker))), QPoint(), QPoint(0, 240),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker, &up);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    QTest::keyClick(picker, Qt::Key_Up);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    // One entry per gesture that changed the row. The tap in the band adds none, and the double
    // notch reports 2 without passing through 3.
    EXPECT_EQ(units.chosen, QList<int>({2, 4, 3, 4, 2, 1}));
}

TEST_F(PickerViewTest, AFingerDragSpinsTheWheelLikeTheMouse)
{
    PickerView* picker = makePicker();
    QPointingDevice* screen = QTest::createTouchDevice();
    QWidget* top = picker->window();
    // Touch points are sent to the top-level window, so picker positions have to be mapped into
    // its coordinates.
    auto at = [&](qreal rows) { return picker->mapTo(top, bandPoint(picker, rows)); };
    // Each statement is one touch event, sent when the temporary sequence ends; the id 0 marks the
    // same finger throughout.
    QTest::touchEvent(top, screen).press(0, at(0), top);
    QTest::touchEvent(top, screen).move(0, at(-1), top);
    QTest::touchEvent(top, screen).move(0, at(-3), top);
    QTest::touchEvent(top, screen).release(0, at(-3), top);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_EQ(units.chosen, QList<int>({3}));
}

TEST_F(PickerViewTest, AReloadKeepsTheChoiceWithinTheNewRows)
{
    PickerView* picker = makePicker();
    picker->selectRow(4, 0, false);
    units.rows = {"￥58.00 / 份", "￥30.00 / 半份"};
    picker->reloadAllComponents();
    // Row 4 no longer exists among two rows, so the choice moves to the last one, 1.
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    units.rows.clear();
    picker->reloadComponent(0);
    // An empty wheel has no selection at all, which is -1 and not 0.
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    EXPECT_FALSE(picker->pickRow(0));
    QTest::mouseClick(picker, Qt::LeftButton, {}, bandPoint(picker));   // nothing to choose
    // The selection went from 4 to 1 to -1, yet the delegate heard nothing, since reloads caused
    // it and not the user.
    EXPECT_TRUE(units.chosen.isEmpty());
}

} // namespace
