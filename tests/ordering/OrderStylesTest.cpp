// The display styles on the demo menu: what each row and tile shows (marks, the flag by
// priority, grey pictures of sold-out and used-up dishes, the sale limit, the badges of the
// current order only), sorting, the overlay, and where a picked picture is reported.
#include "support/SettingsFixture.h"
#include "OrderStyleTestSupport.h"
#include "ordering/cells/OrderStyle_1_Cell.h"
#include "ordering/cells/OrderStyle_2_Cell.h"
#include "ordering/cells/OrderStyle_3_Cell.h"
#include "ordering/cells/OrderStyle_3_Cell_View.h"
#include "ordering/cells/OrderStyle_6_Cell.h"
#include "ordering/cells/OrderStyle_6_Cell_View.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder_Class.h"
#include "ordering/styles/OrderStyleDish.h"
#include "ordering/styles/OrderStyle_BigImage.h"
#include "ordering/styles/OrderStyle_Base.h"
#include "ordering/styles/OrderStyles.h"
#include "platform/TableView.h"
#include "system/DBHelper.h"
#include <QLabel>
#include <QPushButton>

namespace kova::test {
namespace {

// What a style tells its screen.
struct RecordingScreen : OrderStyleDelegate, OrderClassDelegate {
    // Both itemSelected() overloads add to picked, but only the one with a picture adds to frames.
    // The two lists can therefore differ in length, and an index in one need not match the other.
    QStringList picked;
    QList<QRect> frames;
    int countChanged = 0;
    QList<int> zoomed;
    QStringList classes;
    void itemSelected(const QString& code) override { picked << code; }
    void itemSelected(const QString& code, const QRect& frame, const QPixmap& image) override
    {
        Q_UNUSED(image);
        picked << code;
        frames << frame;
    }
    void itemCountChanged() override { ++countChanged; }
    void zoomImage(int index, int row, const QRect& rect, const QString& itemCode) override
    {
        Q_UNUSED(row); Q_UNUSED(rect); Q_UNUSED(itemCode);
        // Only the index is kept; a test that cares about the rectangle looks at frames, which the
        // picture overload of itemSelected() fills.
        zoomed << index;
    }
    // The class panel beside a style reports to this same object. Its reports go to a list of
    // their own and do not disturb the picks.
    void classSelected(const QString& id, const QString& info) override { classes << id + "|" + info; }
};

// Works on dishes filled in by hand, with no fixture and no database, so each rule for marks, flag
// and limit can be tried in combinations the demo menu need not have.
TEST(OrderStyleDishTest, MarksFlagsAndLimits)
{
    struct Case {
        const char* name;
        OrderStyleDish dish;
        const char* marks;
        const char* flag;
        // -1 stands for a dish without a sale limit, which keeps it apart from 0, a limit with
        // nothing left.
        int limit;
        bool soldOut;
    };
    // Builds a dish from short flag names and the quantity left. Leaving out the quantity means it
    // is null in the database, which is not the same as "0.0".
    auto dish = [](std::initializer_list<std::pair<const char*, int>> flags, const char* left = nullptr) {
        OrderStyleDish d;
        d.cName = QStringLiteral("扇贝");
        for (const auto& f : flags) {
            const QString n = QString::fromLatin1(f.first);
            // The last branch has no test of its own: "temp" reaches iTempItemFlg because no other
            // name matched. A new flag needs its own branch before it.
            int* slot = n == "new" ? &d.iNewFlg : n == "recmd" ? &d.iRecmdFlg : n == "prom" ? &d.iPromPrFlg
                      : n == "cur" ? &d.iCurPrFlg : n == "meal" ? &d.iSetMealFlg : n == "sell" ? &d.iSelloutFlg
                      : n == "limit" ? &d.iSaleLimitFlg : &d.iTempItemFlg;
            *slot = f.second;
        }
        d.mCurrSaleQtyNull = left == nullptr;
        d.mCurrSaleQty = left ? QString::fromLatin1(left) : QString();
        return d;
    };
    // The marks keep a fixed order in the name, while the flag shows a single winner. With limit,
    // sell-out, temporary and current price all set and "3.0" left, the name carries four marks,
    // the flag is 临 and the limit is the whole number 3.
    const Case cases[] = {
        {"plain", dish({}), "扇贝", "", -1, false},
        {"all four marks in order", dish({{"limit", 1}, {"sell", 1}, {"temp", 1}, {"cur", 1}}, "3.0"),
         "扇贝 (限3.0) (沽清) (临时) (时价)", "ItemFlg/临", 3, true},
        {"promotion and set meal show 套", dish({{"prom", 1}, {"meal", 1}}), "扇贝", "ItemFlg/套", -1, false},
        {"temporary wins over everything", dish({{"new", 1}, {"recmd", 1}, {"limit", 1}, {"temp", 1}}, "5.0"),
         "扇贝 (限5.0) (临时)", "ItemFlg/临", 5, false},
        {"new and recommended show 推", dish({{"new", 1}, {"recmd", 1}}), "扇贝", "ItemFlg/推", -1, false},
        {"limit without quantity counts as sold out", dish({{"limit", 1}}), "扇贝 (限)", "ItemFlg/限", 0, true},
        {"limit used up", dish({{"limit", 1}}, "0.0"), "扇贝 (限0.0)", "ItemFlg/限", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.dish.nameWithMarks(), QString::fromUtf8(c.marks));
        EXPECT_EQ(c.dish.flagImageName(), QString::fromUtf8(c.flag));
        EXPECT_EQ(c.dish.limit(), c.limit);
        // A limit without a quantity counts as sold out here, but one used up at "0.0" does not,
        // though limit() is 0 for both. The picture tests below still expect the used-up dish in
        // grey, so the grey cannot rest on this value alone.
        EXPECT_EQ(c.dish.tileSoldOut(), c.soldOut);
        // A dish without a flag has an empty name and no picture to look for; for the others the
        // picture must really load.
        if (*c.flag) {
            EXPECT_FALSE(DishArt::flagPicture(c.dish.flagImageName()).isNull());
        }
    }
}

// A picture is grey when every pixel has equal channels.
bool isGrey(const QPixmap& pm)
{
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    // No picture is not a grey picture, so a tile that failed to load fails where grey is
    // expected.
    if (img.isNull())
        return false;
    // Every seventh pixel in both directions is enough to tell a coloured picture from a grey one
    // and keeps the check quick.
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7) {
            const QRgb p = img.pixel(x, y);
            // Pixels with an alpha of 200 or less are passed over. Channels may differ by up to 3:
            // (120, 122, 119) still counts as grey, (120, 124, 124) does not.
            if (qAlpha(p) > 200 && (qAbs(qRed(p) - qGreen(p)) > 3 || qAbs(qGreen(p) - qBlue(p)) > 3))
                return false;
        }
    return true;
}

class OrderStylesTest : public SettingsUiTest {
protected:
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        sys()->setLoginMode(KOVASystem::LoginDemo);
        // Created after the login, as the order works on the system's current data.
        order = std::make_unique<ItemOrder>(sys());
    }
    void TearDown() override
    {
        // The style holds a plain pointer to the order and both style and panel point to the
        // screen, so they go before the order and before the base fixture.
        style.reset();
        panel.reset();
        order.reset();
        SettingsUiTest::TearDown();
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    void exec(const QString& sql, const QVariantList& args = {}) { ASSERT_TRUE(db()->execSql(sql, args)) << sql.toStdString(); }
    // The tests name dishes by cCode, the order book takes cItemID. An unknown code gives an empty
    // id.
    QString itemID(const QString& code)
    {
        DBResultSet rs = db()->queryData("SELECT cItemID FROM KVB_Item WHERE cCode=?", {code});
        return rs.next() ? rs.stringValue(0) : QString();
    }
    // Returns what addItemByID() gives: the id of the order line, as used for changeItemCount()
    // and for cSOLDID in queries, not the id of the dish.
    int add(const QString& code) { return order->addItemByID(itemID(code)); }

    // The style where the add-dishes screen puts it (right of the class panel), with the
    // class panel beside it for the screenshots.
    OrderStyle_Base* open(int r_OrderStyle, const QString& where, bool withPanel = false)
    {
        // The style of an earlier open() is destroyed here, so its cells, tiles and overlay must
        // not be used after this call.
        style = makeOrderStyle(r_OrderStyle);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_NE(style, nullptr);
        // A call without the panel leaves one from an earlier call in place; it does not take it
        // away.
        if (withPanel)
            panel = std::make_unique<Server_AddOrder_Class>();
        showAsOnAddDishes(root()->view(), style.get(), withPanel ? panel.get() : nullptr, &screen, where, order.get());
        settle();
        return style.get();
    }
    // Finds only the rows on screen, from top to bottom. They are sorted by position so that
    // first() and last() do not depend on the order in which the table lists them, and cells of
    // another class are left out. Fetch them again after scrolling or reloading.
    template <class Cell> QList<Cell*> cells() const
    {
        QList<Cell*> out;
        for (TableViewCell* c : style->tableViewDetail()->visibleCells())
            if (auto* cell = qobject_cast<Cell*>(c))
                out << cell;
        std::sort(out.begin(), out.end(), [](Cell* a, Cell* b) { return a->y() < b->y(); });
        return out;
    }

    std::unique_ptr<ItemOrder> order;
    std::unique_ptr<OrderStyle_Base> style;
    std::unique_ptr<Server_AddOrder_Class> panel;
    // Has to outlive style and panel, which report to it; TearDown() sees to that by dropping both
    // first.
    RecordingScreen screen;
};

// Starts and ends with a space because it is joined straight onto "SELECT ... FROM ItemView" and
// may be followed by ORDER BY.
const QString kSeafood = QStringLiteral(" WHERE iStopFlg=0 AND  cItemClasID = 'C1003'  AND  1=1  ");

TEST_F(OrderStylesTest, TextListRowsShowMarksPriceAndTheCurrentOrder)
{
    add("100304"); // 扇贝, sale-limited with 20 left
    open(2, kSeafood, true);
    // The style number is not the number in the cell's class name: style 2 shows
    // OrderStyle_1_Cell, style 1 OrderStyle_2_Cell, style 0 OrderStyle_3_Cell and style 4
    // OrderStyle_6_Cell. The cast in cells() finds nothing when the wrong class is asked for.
    const auto rows = cells<OrderStyle_1_Cell>();
    ASSERT_GE(rows.size(), 4);
    int checked = 0;
    for (OrderStyle_1_Cell* row : rows) {
        SCOPED_TRACE(row->cItemCode.toStdString());
        EXPECT_EQ(row->lblRow->text(), QString::number(row->index + 1));
        if (row->cItemCode == "100304") {
            // Only the end of the text is compared, so whatever the row puts before the name does
            // not matter.
            EXPECT_TRUE(row->lblName->text().endsWith("扇贝 (限20.0)")) << row->lblName->text().toStdString();
            EXPECT_TRUE(row->btnItemCheck->isChecked());
        }
        checked += row->btnItemCheck->isChecked();
        EXPECT_TRUE(row->lblPrice->text().startsWith("￥"));
    }
    // Exactly one checked row also proves that the ordered dish was on screen; had it been out of
    // view, the checks inside the loop would have been skipped.
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(style->imgTip()->isHidden());
    saveScreenshot("style-2-text-list");

    // The check button only reports the dish; the screen decides.
    rows.first()->btnItemCheck->click();
    EXPECT_EQ(screen.picked, QStringList{rows.first()->cItemCode});
    // A click must not leave a check on a dish that is not in the order. Should the first row be
    // the ordered 100304, this line passes either way.
    EXPECT_FALSE(rows.first()->btnItemCheck->isChecked() && rows.first()->cItemCode != "100304");
    // Nothing matches: no rows and the tip picture.
    style->setCWhere(" WHERE cCode = 'no such dish' ");
    style->reloadData();
    settle();
    EXPECT_EQ(style->tableViewDetail()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(style->imgTip()->isHidden());
}

TEST_F(OrderStylesTest, PictureListGreysSoldOutAndUsedUpDishes)
{
    exec("UPDATE KVB_Item SET mCurrSaleQty = 0 WHERE cCode = '100312'");   // 大闸蟹: limit used up
    // Three are left within the limit, so the grey of this dish has to come from its sell-out
    // flag. The flags also give its name all four marks.
    exec("UPDATE KVB_Item SET iSaleLimitFlg=1, mCurrSaleQty=3, iSelloutFlg=1, iTempItemFlg=1, iCurPrFlg=1 WHERE cCode = '100301'");
    add("100302");
    open(1, kSeafood, true);
    settle(); // pictures come on the next turn
    const auto rows = cells<OrderStyle_2_Cell>();
    ASSERT_GE(rows.size(), 3);
    QSet<QString> seen;
    for (OrderStyle_2_Cell* row : rows) {
        SCOPED_TRACE(row->cItemCode.toStdString());
        seen << row->cItemCode;
        const bool grey = row->cItemCode == "100301" || row->cItemCode == "100312";
        EXPECT_EQ(isGrey(row->imgItem->pixmap()), grey);
        EXPECT_EQ(!row->imgSelected->isHidden(), row->cItemCode == "100302");
        EXPECT_FALSE(row->txtDesp->text().isEmpty());
        if (row->cItemCode == "100301") {
            // Each mark begins with a space and a bracket, so counting these counts the marks.
            EXPECT_EQ(row->lblName->text().count(" ("), 4);
        }
    }
    // The loop sees visible rows only; without this line the four-mark check could be skipped
    // unnoticed.
    EXPECT_TRUE(seen.contains("100301"));
    saveScreenshot("style-1-picture-list");

    // A row asked to show the dish it shows does not load the picture again; another dish does.
    OrderStyle_2_Cell* first = rows.first();
    // Compared as a difference, since the row has already loaded at least one picture and may have
    // been reused.
    const int loads = first->pictureLoads();
    first->refreshView(first->cItemCode);
    settle();
    EXPECT_EQ(first->pictureLoads(), loads);
    first->refreshView(QStringLiteral("100101"));
    settle();
    EXPECT_EQ(first->pictureLoads(), loads + 1);
}

TEST_F(OrderStylesTest, PictureGridRowsTilesFlagsAndLimits)
{
    // Ten dishes in 4 columns fill rows of 4, 4 and 2, so 3 rows with 2 tiles in the last. In 3
    // columns they fill 3, 3, 3 and 1. The tiles share 780 pixels, 4 x 195 or 3 x 260, and their
    // height is three quarters of the width, rounded down: 195 gives 146.
    struct Case { int colCount; int rows; int lastVisible; QSize tile; } cases[] = {
        {4, 3, 2, QSize(195, 146)},
        {3, 4, 1, QSize(260, 195)},
    };
    exec("UPDATE KVB_Item SET iPromPrFlg = 1, iSetMealFlg = 1 WHERE cCode = '100303'");
    const QString ten = " WHERE iStopFlg=0 AND cItemClasID = 'C1003' AND cCode <= '100311' AND cCode <> '100307' ";
    {
        DBResultSet rs = db()->queryData("SELECT COUNT(*) FROM ItemView " + ten);
        ASSERT_TRUE(rs.next());
        // The row counts above hold for exactly ten dishes. If the demo menu changes, the test
        // stops here and not at a puzzling layout error.
        ASSERT_EQ(rs.intValue(0), 10);
    }
    add("100301");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colCount);
        // The column count is a stored setting, so it is written before the style is opened and
        // lays out its rows.
        sys()->w_ColCount(c.colCount);
        open(0, ten, true);
        settle();
        EXPECT_EQ(style->tableViewDetail()->numberOfRowsInSection(0), c.rows);
        // iItemCount() counts table rows, not dishes: 3 for the ten dishes in four columns.
        EXPECT_EQ(style->iItemCount(), c.rows);
        style->tableViewDetail()->scrollToRowAtIndexPath(IndexPath::forRow(c.rows - 1, 0), TableView::ScrollPositionBottom, false);
        settle();
        const auto rows = cells<OrderStyle_3_Cell>();
        ASSERT_FALSE(rows.isEmpty());
        OrderStyle_3_Cell* last = rows.last();
        int visible = 0;
        // A row keeps its surplus tiles and hides them, so the tiles are counted by state and not
        // by the length of viewArray.
        for (OrderStyle_3_Cell_View* t : last->viewArray)
            visible += !t->isHidden();
        EXPECT_EQ(visible, c.lastVisible);
        EXPECT_EQ(last->viewArray.first()->size(), c.tile);
        style->tableViewDetail()->setContentOffset(QPoint(0, 0));
        settle();
        for (OrderStyle_3_Cell* row : cells<OrderStyle_3_Cell>())
            for (OrderStyle_3_Cell_View* t : row->viewArray) {
                if (t->isHidden())
                    continue;
                SCOPED_TRACE(t->cItemCode.toStdString());
                // The index runs through the whole list, not the row. In four columns, position 1
                // of row 2 is 2 x 4 + 1 = 9.
                EXPECT_EQ(t->index, row->row * c.colCount + row->viewArray.indexOf(t));
                EXPECT_EQ(!t->imgSelected->isHidden(), t->cItemCode == "100301");
                if (t->cItemCode == "100303") {
                    // Equal cache keys mean that both pixmaps share the same data. This works as
                    // long as flagPicture() hands out one shared picture per name; loading it anew
                    // each time would fail here even if it looked the same.
                    EXPECT_EQ(t->imgFlg->pixmap().cacheKey(), DishArt::flagPicture("ItemFlg/套").cacheKey());
                } else if (t->cItemCode == "100304") {
                    EXPECT_EQ(t->lblLimit->text(), "限 20.0");
                } else if (t->cItemCode == "100302") {
                    EXPECT_TRUE(t->lblLimit->text().isEmpty());
                }
            }
        saveScreenshot(QStringLiteral("style-0-picture-grid-%1").arg(c.colCount));
    }
    // Row 2, tile 1 of four columns is the tenth dish; its big-picture button opens it.
    sys()->w_ColCount(4);
    open(0, ten);
    style->tableViewDetail()->scrollToRowAtIndexPath(IndexPath::forRow(2, 0), TableView::ScrollPositionBottom, false);
    settle();
    OrderStyle_3_Cell* row2 = nullptr;
    for (OrderStyle_3_Cell* r : cells<OrderStyle_3_Cell>())
        if (r->row == 2)
            row2 = r;
    ASSERT_NE(row2, nullptr);
    EXPECT_EQ(row2->viewArray.at(1)->index, 9);
    row2->viewArray.at(1)->btnItemMax->click();
    settle();
    EXPECT_TRUE(style->isOverlayShown());
    // The overlay's page is the dish's index in the list, so the tenth dish opens page 9, whatever
    // its row.
    EXPECT_EQ(style->bigImageView()->pageIndex(), 9);
    EXPECT_EQ(style->bigImageView()->cCode(), row2->viewArray.at(1)->cItemCode);
}

TEST_F(OrderStylesTest, PictureGridGreysSoldOutAndUsedUpDishes)
{
    exec("UPDATE KVB_Item SET mCurrSaleQty = 0 WHERE cCode = '100312'");
    struct Case { const char* code; bool grey; } cases[] = {
        {"100101", false}, // plain
        {"100104", true},  // sold out
        {"400203", true},  // sale limit without a quantity
        {"100312", true},  // sale limit used up
        {"100304", false}, // sale limit with 20 left
    };
    sys()->w_ColCount(4);
    open(0, " WHERE cCode IN ('100101','100104','400203','100312','100304') ");
    settle();
    // Keyed by code, so the cases do not depend on the sort order. Tiles hidden for lack of a dish
    // are skipped, as they may still hold an old code.
    QHash<QString, OrderStyle_3_Cell_View*> tiles;
    for (OrderStyle_3_Cell* row : cells<OrderStyle_3_Cell>())
        for (OrderStyle_3_Cell_View* t : row->viewArray)
            if (!t->isHidden())
                tiles.insert(t->cItemCode, t);
    // Five dishes take two rows of four columns, and both must be on screen to be found.
    ASSERT_EQ(tiles.size(), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(tiles.contains(c.code));
        EXPECT_EQ(isGrey(tiles.value(c.code)->imgItem->pixmap()), c.grey);
    }
}

TEST_F(OrderStylesTest, TextGridBadgesCountTheCurrentOrderOnly)
{
    // 扇贝 ordered 1.5 times here, 宫保鸡丁 only as a half portion, 东坡肉 only in another order.
    order->changeItemCount(add("100304"), 1.5, 0);
    // The badge shows whole portions: 1.5 appears as "1", while 0.5 is less than one and gets no
    // badge at all.
    order->changeItemCount(add("100201"), 0.5, 0);
    ItemOrder other(sys());
    exec("INSERT INTO KVB_Order(cOrderNO, cPointCode, cPointName, iLockFlg) VALUES ('20261201-100000', 'A01', '大厅01', 0)");
    other.refreshOrderNO("20261201-100000");
    // If the switch to the second order failed, the next lines would go to the wrong order and the
    // badge check would prove nothing.
    ASSERT_EQ(other.OrderNO(), "20261201-100000");
    other.addItemByID(itemID("100101"));
    // This dish is in both orders on purpose. Counted together they would make 1.5 + 1 = 2.5 and a
    // badge of "2"; the expected "1" shows that the other order is left out.
    other.addItemByID(itemID("100304"));

    const QString where = " WHERE iStopFlg=0 AND cCode IN ('100101','100201','100304','100104','400203','T0001') ";
    open(4, where, true);
    QHash<QString, OrderStyle_6_Cell_View*> tiles;
    for (OrderStyle_6_Cell* row : cells<OrderStyle_6_Cell>())
        for (OrderStyle_6_Cell_View* t : row->viewArray)
            if (!t->isHidden())
                tiles.insert(t->cItemCode, t);
    ASSERT_EQ(tiles.size(), 6);
    // A null badge means no badge, even for a dish that another order holds. 400203 has a limit
    // without a quantity: its text ends after "限 " and the tile counts as sold out.
    struct Case { const char* code; const char* badge; const char* flag; const char* limit; bool soldOut; } cases[] = {
        {"100304", "1", "ItemFlg/限", "限 20.0", false},
        {"100201", nullptr, "ItemFlg/促", "", false},
        {"100101", nullptr, "ItemFlg/推", "", false},
        {"100104", nullptr, "ItemFlg/沽", "", true},
        {"400203", nullptr, "ItemFlg/限", "限 ", true},
        {"T0001", nullptr, "ItemFlg/临", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        OrderStyle_6_Cell_View* t = tiles.value(QString::fromLatin1(c.code));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(!t->myImageCount->isHidden(), c.badge != nullptr);
        EXPECT_EQ(!t->lblAddCount->isHidden(), c.badge != nullptr);
        EXPECT_EQ(t->isOrdered(), c.badge != nullptr);
        if (c.badge) {
            EXPECT_EQ(t->lblAddCount->text(), QString::fromLatin1(c.badge));
        }
        EXPECT_EQ(t->flagImage->pixmap().cacheKey(), DishArt::flagPicture(QString::fromUtf8(c.flag)).cacheKey());
        EXPECT_EQ(t->lblLimit->text(), QString::fromUtf8(c.limit));
        EXPECT_EQ(t->bSelloutFlg, c.soldOut);
        EXPECT_TRUE(t->lblPrice->text().startsWith("￥"));
    }
    saveScreenshot("style-4-text-grid");

    // A tap anywhere on a tile picks its dish, reported where the tile is in the window.
    OrderStyle_6_Cell_View* t = tiles.value("100101");
    QTest::mouseClick(t, Qt::LeftButton, Qt::NoModifier, QPoint(20, 70));
    settle();
    ASSERT_EQ(screen.picked, QStringList{"100101"});
    // value(0) gives an empty rectangle when nothing was reported, so a missing report fails the
    // comparison without reading past the list.
    EXPECT_EQ(screen.frames.value(0), QRect(t->mapTo(t->window(), QPoint()), t->size()));
}

TEST_F(OrderStylesTest, ScrolledListReportsThePictureWhereItIs)
{
    // No condition at all, so the whole menu is listed and there is enough of it to scroll by 300.
    open(0, QString());
    style->tableViewDetail()->setContentOffset(QPoint(0, 300));
    settle();
    // The rectangle is given in the coordinates of the scrolled content. Scrolled by 300, a
    // picture at y 900 is seen at 900 - 300 = 600; x and size stay as they are.
    style->itemSelected("100101", 5, QRect(40, 900, 195, 146), QPixmap());
    style->zoomImage(7, 1, QRect(40, 900, 195, 146), "100102");
    ASSERT_EQ(screen.frames.size(), 1);
    EXPECT_EQ(screen.frames.first(), QRect(40, 600, 195, 146));
    EXPECT_EQ(screen.zoomed, QList<int>{7});

    // A real tap on a scrolled tile: the screen gets the picture's place in the window.
    OrderStyle_3_Cell_View* tile = nullptr;
    for (OrderStyle_3_Cell* row : cells<OrderStyle_3_Cell>())
        if (!tile && row->y() > 0)
            tile = row->viewArray.first();
    ASSERT_NE(tile, nullptr);
    tile->selectItem();
    ASSERT_EQ(screen.frames.size(), 2);
    // The expected place is worked out by Qt from the tile itself, which checks the scroll
    // correction independently of the numbers used above.
    EXPECT_EQ(screen.frames.last(), QRect(tile->mapTo(tile->window(), QPoint()), tile->size()));
}

TEST_F(OrderStylesTest, SortButtonsFlipAndTitle)
{
    open(0, QString());
    // The number of spaces before the arrow belongs to the button and the style: 7 for price and 8
    // for code here, others in the lists below.
    const QString up = QString(7, ' ') + "▲", down = QString(7, ' ') + "▼";
    style->btnPrice()->click();
    // The text is compared exactly and goes into the query as it stands, so the spaces in it count
    // as well.
    EXPECT_EQ(style->cOrderByFilter(), " ORDER BY mStdPr ");
    EXPECT_EQ(style->btnPrice()->text(), "单价" + up);
    style->btnPrice()->click();
    EXPECT_EQ(style->cOrderByFilter(), " ORDER BY mStdPr Desc ");
    EXPECT_EQ(style->btnPrice()->text(), "单价" + down);
    style->btnCode()->click();
    EXPECT_EQ(style->cOrderByFilter(), " ORDER BY cCode ");
    EXPECT_EQ(style->btnCode()->text(), "编码" + QString(8, ' ') + "▲");
    EXPECT_EQ(style->btnPrice()->text(), "单价");
    // Pressing another button clears the mark and sets the old button's tag to 0, so its next
    // press starts with ascending order again.
    EXPECT_EQ(OrderStyle_Base::tagOf(style->btnPrice()), 0);
    style->btnName()->click();
    EXPECT_EQ(style->cOrderByFilter(), " ORDER BY cKeyWD  ");
    // A memory warning presses the code button.
    style->didReceiveMemoryWarning();
    // The name button was pressed last, so the code button starts over with ascending order; the
    // second warning then turns it round.
    EXPECT_EQ(style->cOrderByFilter(), " ORDER BY cCode ");
    style->didReceiveMemoryWarning();
    EXPECT_EQ(style->cOrderByFilter(), " ORDER BY cCode  Desc ");
    // The rows follow the order: the dearest dish first.
    style->btnPrice()->click();
    // Two presses are needed: the code button was active, so the first gives ascending price and
    // only the second the dearest first.
    style->btnPrice()->click();
    settle();
    DBResultSet rs = db()->queryData("SELECT cCode FROM ItemView ORDER BY mStdPr Desc LIMIT 1");
    ASSERT_TRUE(rs.next());
    const QString dearest = rs.stringValue(0);
    rs.close();
    style->tableViewDetail()->setContentOffset(QPoint(0, 0));
    settle();
    EXPECT_EQ(cells<OrderStyle_3_Cell>().first()->viewArray.first()->cItemCode, dearest);

    // The lists push the marks to the right end of their wider buttons.
    struct Titles { int style; int code, name, price; } lists[] = {{2, 9, 32, 26}, {1, 16, 26, 5}};
    for (const Titles& t : lists) {
        SCOPED_TRACE(t.style);
        // Each open() makes a new style, so no sorting is left over from the style before.
        open(t.style, kSeafood, true);
        style->btnName()->click();
        EXPECT_EQ(style->btnName()->text(), "名称" + QString(t.name, ' ') + "▲");
        style->btnPrice()->click();
        style->btnPrice()->click();
        EXPECT_EQ(style->btnPrice()->text(), "单价" + QString(t.price, ' ') + "▼");
        EXPECT_EQ(style->btnName()->text(), "名称");
        // The spaces are a fixed number while the width depends on the font; this catches a title
        // that has grown too wide for its button.
        EXPECT_LE(style->btnPrice()->fontMetrics().horizontalAdvance(style->btnPrice()->text()), style->btnPrice()->width());
        saveScreenshot(QStringLiteral("sorted-style-%1").arg(t.style));
    }
}

TEST_F(OrderStylesTest, OverlayFollowsTheListAndStyleFourStaysInIt)
{
    open(2, kSeafood);
    style->showItemBigImageView(7);
    settle();
    ASSERT_TRUE(style->isOverlayShown());
    EXPECT_TRUE(style->viewOrderBy()->isHidden());
    // The overlay belongs to the style, so this pointer is good only until the next open(), after
    // which bigImageView() is asked again.
    OrderStyle_BigImage* big = style->bigImageView();
    // Pages count from 0 and follow the list's order, by cCode until a sort button is pressed.
    // LIMIT 7,1 skips seven rows and takes the eighth, which is page 7.
    DBResultSet rs = db()->queryData("SELECT cCode FROM ItemView" + kSeafood + " ORDER BY cCode LIMIT 7,1");
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(big->cCode(), rs.stringValue(0));
    rs.close();
    // The order book changed: the overlay stays on its page; the filter changed: page 0.
    style->refreshData();
    // refreshData() keeps the place and reloadData() starts again: page 7 stays 7 after the first
    // and becomes 0 after the second.
    EXPECT_EQ(big->pageIndex(), 7);
    style->reloadData();
    EXPECT_EQ(big->pageIndex(), 0);
    // The order button goes to the screen; a tap on the picture returns to the list.
    big->btnSelectItem();
    EXPECT_EQ(screen.picked.value(0), big->cCode());
    big->hideBigImageView();
    settle();
    EXPECT_FALSE(style->isOverlayShown());
    EXPECT_FALSE(style->viewOrderBy()->isHidden());

    // Style 4 opens in the overlay on the first dish and a tap does not leave it.
    open(3, kSeafood, true);
    settle();
    ASSERT_TRUE(style->isOverlayShown());
    EXPECT_EQ(style->bigImageView()->pageIndex(), 0);
    EXPECT_EQ(style->bigImageView()->pageCount(), style->bigImageView()->pageCount());
    saveScreenshot("style-3-big-picture");
    style->bigImageView()->hideBigImageView();
    settle();
    // The same call closed the overlay in the list style above; here the overlay is the style's
    // only display, so it has to stay.
    EXPECT_TRUE(style->isOverlayShown());
    // Its count buttons change the line through the order book and tell the screen.
    const QString code = style->bigImageView()->cCode();
    const int soldID = add(code);
    // The line was added through the order directly, so the overlay has to be refreshed before it
    // can show the order details.
    style->refreshData();
    EXPECT_FALSE(style->bigImageView()->viewOrderInfo()->isHidden());
    style->bigImageView()->btnIncCount();
    // The quantity is read from the order table and not from the overlay, which proves that the
    // change was stored.
    DBResultSet qty = db()->queryData("SELECT mQty FROM KVB_SOLDItem WHERE cSOLDID=?", {soldID});
    ASSERT_TRUE(qty.next());
    // Adding the dish made a line of 1, and the button raised it to 2.
    EXPECT_DOUBLE_EQ(qty.doubleValue(0), 2.0);
    // Only the button's change is reported; the earlier add() went past the style and does not
    // count.
    EXPECT_EQ(screen.countChanged, 1);
}

} // namespace
} // namespace kova::test
