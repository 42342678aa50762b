// The pull-to-refresh header on a real list, the framed text field and its right-end text.
#include "support/SettingsFixture.h"
#include "settings/screens/About.h"
#include "ui/art/WidgetArt.h"
#include "ui/widgets/KOVATextField.h"
#include "ui/widgets/Skins.h"
#include "ui/widgets/SkinsSelectorDelegate.h"
#include "ui/widgets/UITextField_RightInfo.h"
#include "ui/widgets/ZUNRefreshTableHeaderDelegate.h"
#include "ui/widgets/ZUNRefreshTableHeaderView.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Clock.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "support/UiTest.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kova::test {
namespace {

// A list of 30 rows, the owner of its header.
class RefreshList : public TableViewDataSource, public TableViewDelegate, public ZUNRefreshTableHeaderDelegate {
public:
    // The header gets its delegate only after it is built, so nothing can be asked of the owner
    // during its construction. reloadData() comes last, once the data source and the header are
    // both in place.
    explicit RefreshList(QWidget* parent) : table(new TableView(parent))
    {
        table->setGeometry(0, 0, 600, 500);
        table->setAlwaysBounceVertical(true);
        table->setDataSource(this);
        table->setTableDelegate(this);
        header = new ZUNRefreshTableHeaderView(QRect(0, 0, 600, 460));
        // At y -460 with a height of 460 the header ends exactly where the first row begins. It
        // therefore shows only at a negative content offset: at -65 its lowest 65 points are in
        // view.
        table->addSubview(header, QRect(0, -460, 600, 460));
        header->setDelegate(this);
        table->show();
        table->reloadData();
    }

    int numberOfRowsInSection(TableView*, int) override { return 30; }
    TableViewCell* cellForRowAtIndexPath(TableView* t, const IndexPath& p) override
    {
        // A reused cell still carries the text of its former row, so the text is set on each call
        // and not only when a cell is made.
        TableViewCell* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::StyleDefault, QStringLiteral("row"));
        cell->textLabel()->setText(QStringLiteral("客位 %1").arg(p.row + 1));
        return cell;
    }
    // The header does not watch the table itself. These two forwards are how it learns of
    // scrolling and of a release, and without them a drag would never arm or refresh it.
    void scrollViewDidScroll(ScrollView* sv) override { header->zunRefreshScrollViewDidScroll(sv); }
    void scrollViewDidEndDragging(ScrollView* sv, bool) override { header->zunRefreshScrollViewDidEndDragging(sv); }

    void zunRefreshTableHeaderDidTriggerRefresh(ZUNRefreshTableHeaderView*) override
    {
        // Starting a refresh only counts it and raises the flag; nothing is loaded. The flag stays
        // up until finish(), so a test decides how long the loading state lasts.
        ++triggers;
        reloading = true;
    }
    bool zunRefreshTableHeaderDataSourceIsLoading(ZUNRefreshTableHeaderView*) override { return reloading; }
    std::optional<QDateTime> zunRefreshTableHeaderDataSourceLastUpdated(ZUNRefreshTableHeaderView*) override
    {
        // Having no date is a valid answer and differs from an old one: the header then clears its
        // line and leaves the stored text alone.
        if (!keepsDate)
            return std::nullopt;
        return Clock::now();
    }
    void finish()
    {
        // The flag drops before the header is told, so if the header asks during that call it
        // already hears that loading is over.
        reloading = false;
        header->zunRefreshScrollViewDataSourceDidFinishedLoading(table);
    }

    // Drags the list, a point of finger at a time, until its offset is y.
    void dragTo(int y)
    {
        // A drag that is under way is continued, so several dragTo() calls in a row form one
        // gesture until endDrag(). The finger is never lifted here.
        if (!table->isDragging())
            table->beginDrag();
        // Moving the finger down (+1) lowers the offset, so dragTo(-65) from 0 sends +1 moves
        // until y() reads -65. The one-point steps let the header see the offsets on the way,
        // thresholds included. The bound of 4000 turns an offset that cannot be reached into a
        // failed expectation instead of a hang.
        for (int n = 0; n < 4000 && table->contentOffset().y() != y; ++n)
            table->dragBy(QPoint(0, table->contentOffset().y() > y ? 1 : -1));
    }

    TableView* table;
    ZUNRefreshTableHeaderView* header;
    int triggers = 0;
    // The header reads this through zunRefreshTableHeaderDataSourceIsLoading(). Tests also set it
    // directly, to play an owner that is loading for reasons of its own.
    bool reloading = false;
    bool keepsDate = true;
};

// Puts a RefreshList into a 600 by 500 host inside the test window, with the clock fixed so that
// the date line can be compared as exact text.
class SharedWidgetsTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base class comes first because the clock and the window used below belong to it.
        UiTest::SetUp();
        // reset() drops the values held in memory, not the file: the first test calls it again and
        // still reads back the stored line.
        UserDefaults::standard().reset();
        // An afternoon time: the line must not read it as a morning one.
        clock->setNow(QDateTime(QDate(2026, 12, 18), QTime(15, 30, 5)));
        host = new QWidget(window.get());
        host->setGeometry(0, 0, 600, 500);
        host->show();
        list = std::make_unique<RefreshList>(host);
        settle();
    }
    void TearDown() override
    {
        // The list goes before the widgets it was built on. host is a child of window, so it has
        // to be deleted before the base class tears down: if window went first, Qt would delete
        // host with it and the delete here would hit a dangling pointer.
        list.reset();
        delete host;
        UiTest::TearDown();
    }
    // Negative while the list is pulled down below its top, positive once it is scrolled towards
    // later rows.
    int y() const { return list->table->contentOffset().y(); }
    int inset() const { return list->table->contentInset().top(); }
    // Returned as int, so it compares directly with the header's state constants.
    int state() const { return list->header->state(); }

    QWidget* host = nullptr;
    std::unique_ptr<RefreshList> list;
};

TEST_F(SharedWidgetsTest, HeaderStartsNormalWithTheLastUpdateInTwentyFourHourForm)
{
    ZUNRefreshTableHeaderView* h = list->header;
    EXPECT_EQ(h->palette().color(QPalette::Window), QColor(226, 231, 237));
    EXPECT_EQ(h->lastUpdatedLabel()->geometry(), QRect(0, 430, 600, 20));
    EXPECT_EQ(h->statusLabel()->geometry(), QRect(0, 412, 600, 20));
    EXPECT_EQ(h->activityView()->geometry(), QRect(25, 422, 20, 20));
    EXPECT_EQ(h->lastUpdatedLabel()->palette().color(QPalette::WindowText), QColor(87, 108, 137));
    EXPECT_EQ(h->state(), ZUNRefreshTableHeaderView::ZUNPullRefreshNormal);
    EXPECT_EQ(h->statusLabel()->text(), QStringLiteral("下拉进行刷新..."));
    EXPECT_TRUE(h->isArrowVisible());
    EXPECT_FALSE(h->activityView()->isAnimating());
    // Made before its delegate was set: no line yet.
    EXPECT_EQ(h->lastUpdatedLabel()->text(), QString());

    // This call asks the owner for its date, builds the line and stores it, so the label and the
    // user defaults must hold the same text.
    h->refreshLastUpdatedDate();
    const QString line = QStringLiteral("最后一次更新: 2026-12-18 15:30:05");
    EXPECT_EQ(h->lastUpdatedLabel()->text(), line);
    // Written out at once: a fresh read of the file has it.
    UserDefaults::standard().reset();
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("ZUNRefreshTableView_LastRefresh")), line);
    QImage arrow = WidgetArt::refreshArrow();
    // The image size is in device pixels. Dividing by the pixel ratio gives points, so a 60 by 110
    // image with ratio 2 passes just as a 30 by 55 one with ratio 1 does.
    EXPECT_EQ(arrow.size() / arrow.devicePixelRatio(), QSize(30, 55));
}

TEST_F(SharedWidgetsTest, OwnerWithoutADateGetsAnEmptyLineAndTheDefaultsStayUntouched)
{
    list->keepsDate = false;
    // The stored value and the label both get a known text first. Otherwise a label that was never
    // touched would look the same as one that was cleared.
    UserDefaults::standard().setValue(QStringLiteral("ZUNRefreshTableView_LastRefresh"), QStringLiteral("earlier"));
    list->header->lastUpdatedLabel()->setText(QStringLiteral("old"));
    list->header->refreshLastUpdatedDate();
    // In Qt a null QString equals an empty one, so this checks for no text and not for a null
    // string.
    EXPECT_EQ(list->header->lastUpdatedLabel()->text(), QString());
    EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("ZUNRefreshTableView_LastRefresh")), QStringLiteral("earlier"));
}

TEST_F(SharedWidgetsTest, PullingPastSixtyFivePointsArmsAndReleasingRefreshes)
{
    using H = ZUNRefreshTableHeaderView;
    list->dragTo(-65);
    EXPECT_EQ(y(), -65);
    EXPECT_EQ(state(), H::ZUNPullRefreshNormal) << "exactly 65 points does not arm";
    list->header->refreshLastUpdatedDate();
    // One more point is enough: the header arms when the offset goes below -65, not when it
    // reaches it.
    list->dragTo(-66);
    EXPECT_EQ(state(), H::ZUNPullRefreshPulling);
    list->dragTo(-90);
    saveScreenshot(QStringLiteral("pulling"));
    EXPECT_EQ(list->header->statusLabel()->text(), QStringLiteral("松开后更新..."));
    EXPECT_EQ(list->header->arrowRotation(), 180.0);
    // Going back far enough before the release disarms the header and turns the arrow back, so the
    // user can still change their mind.
    list->dragTo(-40);
    EXPECT_EQ(state(), H::ZUNPullRefreshNormal);
    EXPECT_EQ(list->header->arrowRotation(), 0.0);
    list->dragTo(-80);
    EXPECT_EQ(state(), H::ZUNPullRefreshPulling);
    // Released at exactly 65 points: that refreshes.
    list->dragTo(-65);
    // At exactly -65 the state depends on the way there: coming from 0 it was still Normal, coming
    // back from -80 it stays Pulling. The release below relies on that.
    EXPECT_EQ(state(), H::ZUNPullRefreshPulling);
    // The release runs through scrollViewDidEndDragging() to the header, which calls the owner's
    // trigger method. That sets reloading, and it stays set for the rest of this test until
    // finish().
    list->table->endDrag();
    settle();
    EXPECT_EQ(list->triggers, 1);
    EXPECT_EQ(state(), H::ZUNPullRefreshLoading);
    EXPECT_EQ(list->header->statusLabel()->text(), QStringLiteral("正在更新..."));
    EXPECT_FALSE(list->header->isArrowVisible());
    EXPECT_TRUE(list->header->activityView()->isAnimating());
    EXPECT_EQ(inset(), H::LoadingInset);
    // A top inset moves the resting position of the list to minus that inset, so with 60 it
    // settles at -60 instead of sliding back to 0 and hiding the header.
    EXPECT_EQ(y(), -H::LoadingInset) << "the header stays in view while loading";
    saveScreenshot(QStringLiteral("loading"));

    // While loading: a pull keeps the inset at 60, a push gives less, never below 0.
    list->dragTo(-100);
    // The three results fit max(0, min(-y, 60)): -100 gives 60, -30 gives 30 and 20 gives 0.
    EXPECT_EQ(inset(), 60);
    list->dragTo(-30);
    EXPECT_EQ(inset(), 30);
    list->dragTo(20);
    EXPECT_EQ(inset(), 0);
    EXPECT_EQ(state(), H::ZUNPullRefreshLoading);
    // Far enough to arm an idle header, so the unchanged count below comes from the loading state
    // and not from too short a pull.
    list->dragTo(-90);
    list->table->endDrag();
    settle();
    EXPECT_EQ(list->triggers, 1) << "no second refresh while the list reloads";

    // The clock moves on before finish(), so the new time in the line can only come from a date
    // read when loading ended.
    clock->setNow(QDateTime(QDate(2026, 12, 18), QTime(23, 59, 59)));
    list->finish();
    settle();
    EXPECT_EQ(state(), H::ZUNPullRefreshNormal);
    EXPECT_EQ(inset(), 0);
    EXPECT_EQ(y(), 0);
    EXPECT_TRUE(list->header->isArrowVisible());
    EXPECT_FALSE(list->header->activityView()->isAnimating());
    EXPECT_EQ(list->header->lastUpdatedLabel()->text(), QStringLiteral("最后一次更新: 2026-12-18 23:59:59"));
}

TEST_F(SharedWidgetsTest, DraggingWhileTheOwnerReloadsNeitherArmsNorRefreshes)
{
    // Set without any refresh by the header, so its own state is still Normal. Only the owner's
    // answer holds back the arming at -120, far past the threshold.
    list->reloading = true;
    list->dragTo(-120);
    EXPECT_EQ(state(), ZUNRefreshTableHeaderView::ZUNPullRefreshNormal);
    list->table->endDrag();
    settle();
    EXPECT_EQ(list->triggers, 0);
    EXPECT_EQ(inset(), 0);
}

TEST_F(SharedWidgetsTest, RefreshWithoutADragStartsFromAnyStateAndShowsTheHeader)
{
    list->reloading = true; // asked, but not heeded
    // Called directly, with no drag before it. It has to move the list to -60 itself, since no
    // finger has pulled the header into view.
    list->header->zunRefreshScrollViewDidEndDraggingEx(list->table);
    settle();
    EXPECT_EQ(list->triggers, 1);
    EXPECT_EQ(state(), ZUNRefreshTableHeaderView::ZUNPullRefreshLoading);
    EXPECT_EQ(inset(), 60);
    EXPECT_EQ(y(), -60);
    list->finish();
    settle();
    EXPECT_EQ(y(), 0);
    EXPECT_EQ(state(), ZUNRefreshTableHeaderView::ZUNPullRefreshNormal);
    window->update();
    saveScreenshot(QStringLiteral("refresh-header"));
}

TEST_F(SharedWidgetsTest, LayoutMadeTextFieldHasTheFrameGlowAndRightEndText)
{
    auto* form = new QWidget(window.get());
    form->setGeometry(100, 100, 400, 200);
    auto* field = new KOVATextField(form); // as a layout makes it
    field->setObjectName(QStringLiteral("edtPointCode"));
    field->setGeometry(20, 20, 300, 40);
    // The constructor that takes a rectangle skips the set-up, so this field has no glow and no
    // right-end label, as the end of the test shows.
    auto* plain = new KOVATextField(QRect(20, 80, 300, 40), form);
    auto* other = new QLineEdit(form);
    other->setGeometry(20, 140, 300, 40);
    form->show();
    settle();

    EXPECT_TRUE(field->isSetUp());
    EXPECT_EQ(field->cornerRadio(), 5.0f);
    EXPECT_EQ(field->borderWidth(), 2.0f);
    // The text starts 10 points in from the left and still reaches the right edge: 10 + 290 = 300.
    EXPECT_EQ(field->textRectForBounds(QRect(0, 0, 300, 40)), QRect(10, 0, 290, 40));
    setRightInfo(field, QStringLiteral("大厅1号桌"));
    EXPECT_EQ(getRightInfo(field), QStringLiteral("大厅1号桌"));
    auto* label = field->findChild<QLabel*>(QStringLiteral("rightInfo"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->property("tag").toInt(), 1000);
    // The label is 25 points narrower than the field (300 - 25 = 275), and its text is
    // right-aligned, so the text ends 25 points before the field's right edge.
    EXPECT_EQ(label->geometry(), QRect(0, 0, 275, 40));
    EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    field->setText(QStringLiteral("A01"));

    EXPECT_FALSE(field->isGlowing());
    field->setFocus();
    settle();
    EXPECT_TRUE(field->isGlowing());
    saveScreenshot(QStringLiteral("text-field"));
    // The glow follows the keyboard focus, so giving the focus to another widget is what takes it
    // off.
    other->setFocus();
    settle();
    EXPECT_FALSE(field->isGlowing());

    // Made in code, or a plain line edit: no label, nothing to show or read.
    for (QLineEdit* e : {static_cast<QLineEdit*>(plain), other}) {
        // The cast in the loop's list gives both entries the type QLineEdit*; with two different
        // pointer types the list would not compile.
        setRightInfo(e, QStringLiteral("大厅2号桌"));
        EXPECT_EQ(getRightInfo(e), QString());
        // setRightInfo() fills a label that is already there and does not create one, which is why
        // reading the text back gives nothing.
        EXPECT_EQ(e->findChild<QLabel*>(), nullptr);
    }
    plain->setFocus();
    settle();
    EXPECT_FALSE(plain->isGlowing());
    EXPECT_FALSE(plain->isSetUp());
    EXPECT_EQ(getRightInfo(nullptr), QString());
    delete form;
}

// The test object is itself the delegate of both screens and records each call, so comparing a
// whole list checks the value and the number of calls together.
class SmallScreensTest : public SettingsUiTest, public ControllerReturnDelegate, public SkinsSelectorDelegate {
protected:
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override
    {
        Q_UNUSED(resultCode);
        Q_UNUSED(data);
        // Only the request code is kept; it tells which request came back.
        returned << requestCode;
    }
    void selectSkins(int skin) override { skins << skin; }
    QList<int> returned;
    QList<int> skins;
};

TEST_F(SmallScreensTest, AboutSheetShowsTheVersionAndClosesThroughTheBase)
{
    // The 7 is a request code that the sheet must hand back unchanged through controllerReturn()
    // when it closes.
    auto* about = new About(7, this);
    present(about);
    QWidget* sheet = about->presentationContainer();
    ASSERT_TRUE(sheet);
    // Narrows the container to the sheet's size and centres it in its former width: a container
    // 1000 wide and a sheet 600 wide would shift x by 200. The old x and width are read before the
    // new geometry applies.
    sheet->setGeometry(sheet->x() + (sheet->width() - About::SheetWidth) / 2, sheet->y(), About::SheetWidth, About::SheetHeight);
    about->view()->setGeometry(0, 0, About::SheetWidth, About::SheetHeight);
    settle();
    EXPECT_TRUE(ui.text(QStringLiteral("lblVersion")).contains(QStringLiteral("V2.4.1")) ||
                ui.text(QStringLiteral("lblVersion")).contains(QCoreApplication::applicationVersion()));
    EXPECT_TRUE(about->shouldAutorotateToInterfaceOrientation(InterfaceOrientationLandscapeLeft));
    EXPECT_FALSE(about->shouldAutorotateToInterfaceOrientation(InterfaceOrientationPortrait));
    saveScreenshot(QStringLiteral("about-sheet"));
    ASSERT_TRUE(ui.tap(QStringLiteral("btnClose")));
    settle();
    EXPECT_EQ(returned, QList<int>{7});
    EXPECT_TRUE(nothingPresented());
}

TEST_F(SmallScreensTest, SkinStripOffersSixSkinsAndSlidesAfterADelay)
{
    auto* picker = new Skins();
    picker->setDelegate(this);
    present(picker, ViewController::FullScreen);
    const QList<QPushButton*> buttons = picker->skinButtons();
    // An assertion that stops the test, since at(2) further down needs at least three buttons.
    ASSERT_EQ(buttons.size(), Skins::SkinCount);
    auto* strip = picker->view()->findChild<ScrollView*>(QStringLiteral("scrollSkins"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->contentSize().width(), Skins::StripWidth);
    for (int i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(strip->subviewFrame(buttons.at(i)), QRect(10 + 170 * i, 10, 155, 110));
    // Back to the start, so that the third button, which spans 350 to 505, is where the tap
    // expects it.
    strip->setContentOffset(QPoint(0, 0));
    ASSERT_TRUE(ui.tapWidget(buttons.at(2)));
    // The delegate gets skin numbers that start at 1, so the button with index 2 reports 3.
    EXPECT_EQ(skins, QList<int>{3});

    // Taken before the slide, so the checks below compare distances and do not depend on where the
    // strip was laid out.
    const int y = picker->viewSkins()->y();
    picker->showSkins();
    EXPECT_EQ(picker->viewSkins()->y(), y) << "the slide waits";
    // The delay runs on the test clock, so advancing it by exactly SlideDelayMs performs the slide
    // without real waiting. Hiding has the same delay and must end on the starting position.
    clock->advance(Skins::SlideDelayMs);
    EXPECT_EQ(picker->viewSkins()->y(), y - Skins::SlideDistance);
    picker->hideSkins();
    clock->advance(Skins::SlideDelayMs);
    EXPECT_EQ(picker->viewSkins()->y(), y);
}

} // namespace
} // namespace kova::test
