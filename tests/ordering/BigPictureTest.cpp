// The big-picture view over a style and the zoomable picture pages on the demo menu: swipes from
// mouse drags with their transitions, the order button and count panel (a set meal's component
// never counts or changes), the three recycled pages and their paging rule, and the close.
#include "support/SettingsFixture.h"
#include "ordering/OrderingScreens.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/ItemBigPic.h"
#include "ordering/styles/BigImageDelegate.h"
#include "ordering/styles/OrderStyle_BigImage.h"
#include "platform/GestureRecognizer.h"
#include "platform/ViewTransition.h"
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kova::test {
namespace {

// The same filter goes to the views and to the test's own queries, so page numbers and row numbers
// agree. The spaces at both ends let it be joined to other SQL, and further AND conditions can
// follow it.
const QString kWhere = QStringLiteral(" WHERE iStopFlg=0 AND 1=1 AND 1=1 ");
const QString kOrderBy = QStringLiteral(" ORDER BY cCode ");

// Stands in for the owner of both kinds of view and records what they report. It changes no order
// itself, so a test sees the request and then decides what happens to the book.
struct Style : BigImageDelegate, ControllerReturnDelegate {
    void hideView() override { ++hidden; }
    void indexChanged(int pageIndex) override { indexes << pageIndex; }
    void itemSelected(const QString& code) override { removed << code; }
    // The overload with frame and picture reports a dish being picked; the one with the code alone
    // reports a dish to be removed.
    void itemSelected(const QString& code, const QRect& frame, const QPixmap& image) override
    {
        picked << code;
        pickedFrame = frame;
        pickedImage = image;
    }
    void itemCountChanged() override { ++countChanged; }
    void controllerReturn(int requestCode, int resultCode, const QVariantMap&) override { returns << qMakePair(requestCode, resultCode); }
    int hidden = 0, countChanged = 0;
    QList<int> indexes;
    QStringList picked, removed;
    QRect pickedFrame;
    QPixmap pickedImage;
    QList<QPair<int, int>> returns;
};

// Opens the big-picture view on the demo menu with an order book of its own and notes each
// transition with its duration.
class BigPictureTest : public SettingsUiTest {
protected:
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        OrderingScreens::registerScreens();
        // The login mode is set before the book is made and before the first query, so both work
        // on the demo data.
        sys()->setLoginMode(KOVASystem::LoginDemo);
        book = std::make_unique<ItemOrder>(sys());
        setTransitionObserver([this](QWidget*, TransitionType type, int ms) { transitions << qMakePair(type, ms); });
    }
    void TearDown() override
    {
        // The observer captures this fixture and must be gone before the fixture is.
        setTransitionObserver({});
        // The view holds a plain pointer to the book, so it goes first; the book in turn was made
        // from sys() and goes before the base teardown. Deleting a null view does nothing.
        delete big;
        book.reset();
        SettingsUiTest::TearDown();
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    int dishCount()
    {
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT COUNT(*) FROM ItemView") + kWhere);
        return rs.next() ? rs.intValue(0) : 0;
    }
    // Pages are ordered by code, so the number of dishes with a smaller code is the zero-based
    // page of this one: with two smaller codes the dish is on page 2. Returns -1 if the query
    // yields no row.
    int positionOf(const QString& code)
    {
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT COUNT(*) FROM ItemView") + kWhere + QStringLiteral(" AND cCode < ?"), {code});
        return rs.next() ? rs.intValue(0) : -1;
    }
    // Book, filter, order and page must be set before refreshView, which loads the dish from them.
    // The view belongs to the root view, but tests may delete it earlier.
    OrderStyle_BigImage* showBig(int page, const QString& where = kWhere)
    {
        big = new OrderStyle_BigImage(root()->view());
        big->setGeometry(root()->view()->rect());
        big->setDelegate(&style);
        big->setItemOrder(book.get());
        big->setCWhere(where);
        big->setCOrderBy(kOrderBy);
        big->setPageIndex(page);
        big->refreshView();
        big->show();
        settle();
        return big;
    }
    // A finger (or the mouse) dragged over the picture.
    void drag(QPoint delta)
    {
        QWidget* target = big->imgView();
        const QPoint from = target->rect().center();
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        // A stop halfway makes this a movement with a course, as a finger's would be, and not one
        // leap from press to release.
        QTest::mouseMove(target, from + delta / 2);
        QTest::mouseMove(target, from + delta);
        QTest::mouseRelease(target, Qt::LeftButton, {}, from + delta);
        settle();
    }
    std::unique_ptr<ItemOrder> book;
    Style style;
    OrderStyle_BigImage* big = nullptr;
    QList<QPair<TransitionType, int>> transitions;
};

// Each direction has its own transition and duration. A swipe beyond either end must leave page
// and dish alone and report nothing.
TEST_F(BigPictureTest, SwipesTurnPagesWithTheirTransitionsAndStopAtTheEnds)
{
    const int count = dishCount();
    // With more than three dishes, pages 1 and 2 are neither first nor last, so the middle cases
    // can turn both ways.
    ASSERT_GT(count, 3);
    struct Case {
        const char* what;
        int start;
        QPoint drag;
        int page; // -1: nothing moves
        TransitionType transition;
        int ms;
    } cases[] = {
        {"left: next, push from the right", 0, {-300, 0}, 1, TransitionType::PushFromRight, 1000},
        {"right: back, push from the left", 2, {300, 0}, 1, TransitionType::PushFromLeft, 1000},
        {"up: next, page curl", 1, {0, -300}, 2, TransitionType::PageCurl, 500},
        {"down: back, page uncurl", 2, {0, 300}, 1, TransitionType::PageUnCurl, 500},
        {"right on the first page", 0, {300, 0}, -1, {}, 0},
        {"down on the first page", 0, {0, 300}, -1, {}, 0},
        {"left on the last page", count - 1, {-300, 0}, -1, {}, 0},
        {"up on the last page", count - 1, {0, -300}, -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with a new view; the pointer is still null in the first one.
        delete big;
        showBig(c.start);
        const QString before = big->cCode();
        // Cleared after the view is shown, so that what is recorded comes from the drag alone.
        transitions.clear();
        style.indexes.clear();
        drag(c.drag);
        if (c.page < 0) {
            EXPECT_EQ(big->pageIndex(), c.start);
            EXPECT_EQ(big->cCode(), before);
            EXPECT_TRUE(style.indexes.isEmpty());
            EXPECT_TRUE(transitions.isEmpty());
            continue;
        }
        EXPECT_EQ(big->pageIndex(), c.page);
        EXPECT_EQ(style.indexes, QList<int>{c.page});
        ASSERT_EQ(transitions.size(), 1);
        EXPECT_EQ(transitions.first(), qMakePair(c.transition, c.ms));
        // The page number serves as the row offset: page 2 skips two rows and reads the third,
        // which must be the dish on show.
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT cCode, cName FROM ItemView") + kWhere + kOrderBy + QStringLiteral(" LIMIT ?,1"),
                                         {c.page});
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(big->cCode(), rs.stringValue(0));
        EXPECT_TRUE(big->lblName()->text().startsWith(rs.stringValue(0) + QStringLiteral("-") + rs.stringValue(1)));
    }
    // None of the drags may have been taken for a tap, which would ask to hide the view.
    EXPECT_EQ(style.hidden, 0);
    saveScreenshot(QStringLiteral("big-picture"));
    // A tap on the picture asks the style to hide the view.
    QTest::mouseClick(big->imgView(), Qt::LeftButton, {}, big->imgView()->rect().center());
    settle();
    EXPECT_EQ(style.hidden, 1);
}

// Follows one dish from not ordered through one line to two lines. Button text and count panel
// come from the book, and initItemPage has to be called after the test changes the book behind the
// view's back.
TEST_F(BigPictureTest, TheOrderStateOfTheShownDish)
{
    showBig(0);
    const QString code = big->cCode();
    EXPECT_EQ(big->btnSelect()->text(), QStringLiteral("点菜"));
    EXPECT_TRUE(big->viewOrderInfo()->isHidden());
    // The tap reports the pick and leaves the book alone; the line is added by the test further
    // down, and the count is then 1.
    ASSERT_TRUE(ui.tapWidget(big->btnSelect()));
    EXPECT_EQ(style.picked, QStringList{code});
    EXPECT_EQ(style.pickedFrame.size(), big->size());
    EXPECT_FALSE(style.pickedImage.isNull());

    book->addItemByCode(code);
    big->initItemPage();
    EXPECT_EQ(big->btnSelect()->text(), QStringLiteral("取消点菜"));
    EXPECT_FALSE(big->viewOrderInfo()->isHidden());
    EXPECT_EQ(big->lblCount()->text().toDouble(), 1.0);
    saveScreenshot(QStringLiteral("big-picture-ordered"));
    // Plus without a ceiling, minus down to one asks before it removes.
    ASSERT_TRUE(ui.tapWidget(big->findChild<QPushButton*>(QStringLiteral("btnIncCount"))));
    EXPECT_EQ(big->lblCount()->text().toDouble(), 2.0);
    // Plus changes the line directly and tells the delegate afterwards, while removing a dish is
    // left to the delegate.
    EXPECT_EQ(style.countChanged, 1);
    ASSERT_TRUE(ui.tapWidget(big->findChild<QPushButton*>(QStringLiteral("btnDecCount"))));
    EXPECT_EQ(big->lblCount()->text().toDouble(), 1.0);
    // At a count of 1 another minus would take the dish off the order, so the view asks first.
    // Cancelling reports nothing; confirming passes the code to the delegate.
    ASSERT_TRUE(ui.tapWidget(big->findChild<QPushButton*>(QStringLiteral("btnDecCount"))));
    ASSERT_NE(ui.topAlert(), nullptr);
    EXPECT_EQ(ui.alertMessage(), QStringLiteral("确定要取消菜品  %1  吗?").arg(big->cName()));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("取消")));
    EXPECT_TRUE(style.removed.isEmpty());
    ASSERT_TRUE(ui.tapWidget(big->findChild<QPushButton*>(QStringLiteral("btnDecCount"))));
    ASSERT_TRUE(ui.answerAlert(QStringLiteral("确定")));
    EXPECT_EQ(style.removed, QStringList{code});
    // 1.5 goes to 0.5 without asking.
    const int line = book->itemSOLDIDByCode(code);
    // The line still exists, since the recording delegate removed nothing. Starting from 1.5, one
    // step down leaves 0.5, which is still an order, so no question comes up.
    book->changeItemCount(line, 1.5, 0);
    big->initItemPage();
    ASSERT_TRUE(ui.tapWidget(big->findChild<QPushButton*>(QStringLiteral("btnDecCount"))));
    EXPECT_EQ(ui.topAlert(), nullptr);
    EXPECT_EQ(big->lblCount()->text().toDouble(), 0.5);
    // Two lines of the dish, or multiple lines allowed: "再点一份" and no panel.
    book->addItemByCode(code);
    // Copies the dish's line under a new ID. That ensures a second line whether addItemByCode made
    // one or raised the count of the first. With two lines the panel could not tell which one to
    // change.
    db()->execSql(QStringLiteral("INSERT INTO KVB_SOLDItem (cSOLDID, cOrderNO, cItemID, cCode, cName, iSetMealFlg, iSno, mQty, mQty_1, msQty) "
                                 "SELECT ?, cOrderNO, cItemID, cCode, cName, 0, ?, 1, 1, 0 FROM KVB_SOLDItem WHERE cSOLDID = ?"),
                  {book->NewSOLDID(), book->NewSOLDID(), line});
    big->initItemPage();
    EXPECT_EQ(big->btnSelect()->text(), QStringLiteral("再点一份"));
    EXPECT_TRUE(big->viewOrderInfo()->isHidden());
}

// A component carries the dish's code within the same order, so a lookup by code alone would find
// it. The view must pass it over both when it judges the dish as ordered and when it changes a
// count.
TEST_F(BigPictureTest, ASetMealsComponentNeitherCountsNorChanges)
{
    DBResultSet meal = db()->queryData(QStringLiteral("SELECT cItemID FROM ItemView WHERE iSetMealFlg = 1 AND iSetMealPrType = 0 LIMIT 1"));
    ASSERT_TRUE(meal.next());
    const QString mealID = meal.stringValue(0);
    meal.close();
    book->addItemByID(mealID);
    // Picks a component of the meal just added, marked by iSetMealFlg 2, whose code is also in the
    // menu list; otherwise there would be no page to show it on.
    DBResultSet part = db()->queryData(QStringLiteral("SELECT cCode, cSOLDID, mQty FROM KVB_SOLDItem WHERE cOrderNO = ? AND iSetMealFlg = 2 "
                                                      "AND cCode IN (SELECT cCode FROM ItemView")
                                           + kWhere + QStringLiteral(") LIMIT 1"),
                                      {book->OrderNO()});
    ASSERT_TRUE(part.next());
    const QString code = part.stringValue(0);
    const int componentLine = part.intValue(1);
    const double componentQty = part.doubleValue(2);
    part.close();
    // Turns the code into its page number; the check after it confirms that the right dish came
    // up.
    showBig(positionOf(code));
    ASSERT_EQ(big->cCode(), code);
    // Although the order already holds the dish as a component, the button still offers to order
    // it.
    EXPECT_EQ(big->btnSelect()->text(), QStringLiteral("点菜"));
    // The dish ordered on its own too: the panel is the dish's own line.
    book->addItemByCode(code);
    big->initItemPage();
    EXPECT_EQ(big->btnSelect()->text(), QStringLiteral("取消点菜"));
    ASSERT_TRUE(ui.tapWidget(big->findChild<QPushButton*>(QStringLiteral("btnIncCount"))));
    // Read from the table, not from the view, to show that plus left the component's quantity as
    // it was while the dish's own line went from 1 to 2.
    DBResultSet q = db()->queryData(QStringLiteral("SELECT mQty FROM KVB_SOLDItem WHERE cSOLDID = ?"), {componentLine});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.doubleValue(0), componentQty);
    q.close();
    EXPECT_EQ(big->lblCount()->text().toDouble(), 2.0);
    EXPECT_NE(big->iSOLDID(), componentLine);
}

// Tests the zoomable picture pages with the same menu, book and recording delegate. The
// big-picture view is not opened here, so its pointer stays null.
class ItemBigPicTest : public BigPictureTest {
protected:
    // Filter and order must be in place before initView builds the list from them. The 1 is the
    // request code, which comes back in the delegate's controllerReturn on closing.
    ItemBigPic* openPictures(int index, const QString& where = kWhere)
    {
        auto* vc = new ItemBigPic(1, &style);
        vc->setKvSystem(sys());
        vc->cWhere() = where;
        vc->cOrderBy() = kOrderBy;
        vc->initView(index);
        present(vc, ViewController::FullScreen);
        settle();
        pictures = vc;
        return vc;
    }
    // Moves the strip straight to an offset, as a scroll would leave it, so the paging rule can be
    // tested to the pixel.
    void scrollTo(int x)
    {
        pictures->scrollView()->setContentOffset(QPoint(x, 0));
        settle();
    }
    // Becomes null by itself once the controller is deleted after closing.
    QPointer<ItemBigPic> pictures;
};

// Three page widgets stand for a strip as wide as the whole list. A step to a neighbour passes
// them round and loads one picture; a longer jump keeps their places and fills them anew.
TEST_F(ItemBigPicTest, ThreePagesServeTheWholeListAndTurnPastHalfAPage)
{
    const int count = dishCount();
    openPictures(0);
    const int w = pictures->scrollView()->width();
    ASSERT_GT(w, 0);
    EXPECT_EQ(pictures->iItemCount(), count);
    EXPECT_EQ(pictures->scrollView()->contentSize().width(), w * count);
    // There is no dish before the first, so that page stays hidden.
    EXPECT_TRUE(pictures->prevItemView()->isHidden());
    EXPECT_FALSE(pictures->nextItemView()->isHidden());
    const auto& list = pictures->arrayItemCodes();
    EXPECT_EQ(pictures->currentItemView()->cCode(), list.at(0).value("Code"));
    EXPECT_EQ(pictures->nextItemView()->cCode(), list.at(1).value("Code"));
    EXPECT_EQ(pictures->lblName()->text(),
              QStringLiteral("%1   ￥%2/%3").arg(list.at(0).value("Name"), list.at(0).value("Price"), list.at(0).value("UnitName")));
    saveScreenshot(QStringLiteral("zoom-pictures"));

    // Just under half a page keeps the index; just over turns it, rotating the pages forward.
    ItemView* oldCurrent = pictures->currentItemView();
    ItemView* oldNext = pictures->nextItemView();
    // Summed over all three pages, so the total does not depend on which role a page has after a
    // rotation.
    const auto loads = [&] {
        return pictures->prevItemView()->loadCount() + pictures->currentItemView()->loadCount() + pictures->nextItemView()->loadCount();
    };
    // With a width of 1000, offset 499 still belongs to page 0 and 501 to page 1.
    scrollTo(w / 2 - 1);
    EXPECT_EQ(pictures->iItemIndex(), 0);
    const int loadsBefore = loads();
    scrollTo(w / 2 + 1);
    EXPECT_EQ(pictures->iItemIndex(), 1);
    // The same objects in new roles: the former next page is now current and the former current
    // page is previous, each with its picture kept.
    EXPECT_EQ(pictures->currentItemView(), oldNext);
    EXPECT_EQ(pictures->prevItemView(), oldCurrent);
    EXPECT_FALSE(pictures->prevItemView()->isHidden());
    // Only the page that got a new dish read a picture.
    EXPECT_EQ(loads(), loadsBefore + 1);
    EXPECT_EQ(pictures->nextItemView()->cCode(), list.at(2).value("Code"));
    // Back by one rotates backward.
    scrollTo(w / 2 - 1);
    EXPECT_EQ(pictures->iItemIndex(), 0);
    EXPECT_EQ(pictures->currentItemView(), oldCurrent);
    // A jump of several pages refills all three without rotating.
    ItemView* a = pictures->prevItemView();
    ItemView* b = pictures->currentItemView();
    ItemView* cPage = pictures->nextItemView();
    // Goes from index 0 to 3, so none of the loaded dishes could be kept as the current one.
    scrollTo(w * 3);
    EXPECT_EQ(pictures->iItemIndex(), 3);
    EXPECT_EQ(pictures->prevItemView(), a);
    EXPECT_EQ(pictures->currentItemView(), b);
    EXPECT_EQ(pictures->nextItemView(), cPage);
    EXPECT_EQ(b->cCode(), list.at(3).value("Code"));
    // The last dish hides the next page.
    scrollTo(w * (count - 1));
    EXPECT_EQ(pictures->iItemIndex(), count - 1);
    EXPECT_TRUE(pictures->nextItemView()->isHidden());
    EXPECT_FALSE(pictures->prevItemView()->isHidden());
    // Beyond the list nothing happens.
    scrollTo(w * count);
    // The last page starts at w * (count - 1), so this offset stands for an index one past the
    // list.
    EXPECT_EQ(pictures->iItemIndex(), count - 1);
    // A zoomed page is back at 1.0 after a page change.
    pictures->currentItemView()->setZoomScale(2.5);
    scrollTo(w * (count - 2));
    for (ItemView* page : {pictures->prevItemView(), pictures->currentItemView(), pictures->nextItemView()})
        EXPECT_DOUBLE_EQ(page->zoomScale(), 1.0);
    // The strip must still take scrolling after the zoomed page was put back.
    EXPECT_TRUE(pictures->scrollView()->isScrollEnabled());
}

TEST_F(ItemBigPicTest, MouseDragsTurnPagesAndATapCloses)
{
    openPictures(1);
    const int w = pictures->scrollView()->width();
    // Events go to the strip's viewport: a test event's global position follows the widget it is
    // sent to, and the pages themselves move under the drag.
    QWidget* page = pictures->scrollView()->viewport();
    const QPoint from = page->rect().center();
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    // Moves in steps of 20 pixels to two thirds of the width. That is past the half page at which
    // the index turns, yet short of a second page.
    for (int dx = 20; dx <= w * 2 / 3; dx += 20)
        QTest::mouseMove(page, from - QPoint(dx, 0));
    QTest::mouseRelease(page, Qt::LeftButton, {}, from - QPoint(w * 2 / 3, 0));
    // Gives the strip the time on the manual clock to glide from where it was let go to the page's
    // edge.
    clock->advance(1000);
    settle();
    EXPECT_EQ(pictures->iItemIndex(), 2);
    EXPECT_EQ(pictures->scrollView()->contentOffset().x(), 2 * w); // the strip comes to rest on the page
    saveScreenshot(QStringLiteral("zoom-pictures-paged"));
    QWidget* shown = pictures->currentItemView()->imageItem();
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
    settle();
    clock->advance(1000);
    settle();
    // Request code 1 as passed by openPictures, with result code 0, reported once.
    EXPECT_EQ(style.returns, (QList<QPair<int, int>>{{1, 0}}));
    EXPECT_TRUE(nothingPresented());
}

// With a single dish there is no neighbour on either side, and first and last page are the same.
TEST_F(ItemBigPicTest, OneDishShowsItsNameAndNoNeighbours)
{
    DBResultSet rs = db()->queryData(QStringLiteral("SELECT cCode FROM ItemView") + kWhere + kOrderBy + QStringLiteral(" LIMIT 1"));
    ASSERT_TRUE(rs.next());
    const QString code = rs.stringValue(0);
    rs.close();
    // Narrows the common filter to the first dish, relying on kWhere accepting another condition
    // at its end.
    openPictures(0, kWhere + QStringLiteral(" AND cCode = '%1' ").arg(code));
    EXPECT_EQ(pictures->iItemCount(), 1);
    EXPECT_TRUE(pictures->prevItemView()->isHidden());
    EXPECT_TRUE(pictures->nextItemView()->isHidden());
    EXPECT_EQ(pictures->currentItemView()->cCode(), code);
    EXPECT_FALSE(pictures->lblName()->text().isEmpty());
    // A full page to the right would be index 1, which a list of one does not have, so the index
    // stays at 0.
    scrollTo(pictures->scrollView()->width());
    EXPECT_EQ(pictures->iItemIndex(), 0);
}

} // namespace
} // namespace kova::test
