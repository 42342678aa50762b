// The cover-flow style on the demo menu: labels from the first cover loaded and from the
// selection, the big-picture overlay on the tapped dish, where each cover picture comes from
// (stored data, the picture file, the default), the rounded copies, and the background
// operation: delivered on the main thread through its own connection, dropped once its style
// has reloaded or gone.
#include "support/SettingsFixture.h"
#include "OrderStyleTestSupport.h"
#include "link/transfer/ImageCaches.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/Server_AddOrder_Class.h"
#include "ordering/styles/CoverImageOperation.h"
#include "ordering/styles/OrderStyleDelegate.h"
#include "ordering/styles/OrderStyle_5.h"
#include "ordering/styles/OrderStyle_BigImage.h"
#include "platform/CoverFlowView.h"
#include "platform/Paths.h"
#include "platform/ViewTransition.h"
#include "support/Wait.h"
#include "system/DBHelper.h"
#include "ui/art/UIRoundedRectImage.h"
#include <QBuffer>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QThreadPool>

namespace kova::test {
namespace {

const QString kAll = QStringLiteral(" WHERE iStopFlg=0 AND  1=1  AND  1=1  ");
const QString kHome = QStringLiteral(" WHERE iStopFlg=0 AND  cItemClasID = 'C1001'  AND  1=1  ");

struct Screen : OrderStyleDelegate, OrderClassDelegate {
    void classSelected(const QString&, const QString&) override {}
};

// Records where and how often the background answers arrive.
struct Deliveries {
    int count = 0;
    int offMain = 0;
};

class RecordingStyle : public OrderStyle_5 {
public:
    explicit RecordingStyle(Deliveries* d) : deliveries(d) {}
    void imageDidLoad(const QVariantList& result) override
    {
        ++deliveries->count;
        if (QThread::currentThread() != qApp->thread())
            ++deliveries->offMain;
        OrderStyle_5::imageDidLoad(result);
    }
    Deliveries* deliveries;
};

QImage rounded(const QImage& source, QSize size) { return UIRoundedRectImage::createRoundedRectImage(source, size); }
QImage bundlePicture(const QString& name) { return QImage(kova::Paths::bundleFile(QStringLiteral("images/%1.png").arg(name))); }

class CoverFlowStyleTest : public SettingsUiTest {
protected:
    void SetUp() override
    {
        SettingsUiTest::SetUp();
        sys()->setLoginMode(KOVASystem::LoginDemo);
        order = std::make_unique<ItemOrder>(sys());
        setTransitionObserver([this](QWidget*, TransitionType type, int ms) { transitions << qMakePair(type, ms); });
    }
    void TearDown() override
    {
        setTransitionObserver({});
        style.reset();
        panel.reset();
        // Operations still running find their style gone; let them end.
        waitUntil([] { return CoverImageOperation::queue()->activeThreadCount() == 0; }, 5000);
        order.reset();
        SettingsUiTest::TearDown();
    }
    DBHelper* db() const { return sys()->getDataHelper(); }
    void exec(const QString& sql, const QVariantList& args = {}) { ASSERT_TRUE(db()->execSql(sql, args)) << sql.toStdString(); }

    // The style where the add-dishes screen puts it, beside the class panel. Pictures and
    // labels come on the next turns (not settled here).
    OrderStyle_5* open(const QString& where)
    {
        style = std::make_unique<RecordingStyle>(&deliveries);
        panel = std::make_unique<Server_AddOrder_Class>();
        showAsOnAddDishes(root()->view(), style.get(), panel.get(), &screen, where, order.get());
        return style.get();
    }
    CoverFlowView* flow() const { return style->coverFlowView(); }

    struct Dish {
        QString cItemID, cCode, label;
    };
    // Row `index` of the list as the style orders it, with the name line it should show.
    Dish dishAt(const QString& where, int index, const QString& orderBy = QStringLiteral(" ORDER BY cCode "))
    {
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT cItemID,cCode,cName,mStdPr,cUnitName FROM ItemView ") + where + orderBy
                                             + QStringLiteral(" LIMIT ?,1"), {index});
        if (!rs.next())
            return {};
        return {rs.stringValue(0), rs.stringValue(1),
                QStringLiteral("%1  ￥%2/%3").arg(rs.stringValue(2), QString::number(rs.doubleValue(3), 'f', 2), rs.stringValue(4))};
    }
    int countOf(const QString& where)
    {
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT COUNT(*) FROM ItemView ") + where);
        return rs.next() ? rs.intValue(0) : -1;
    }
    int positionOf(const QString& where, const QString& code)
    {
        DBResultSet rs = db()->queryData(QStringLiteral("SELECT COUNT(*) FROM ItemView ") + where + QStringLiteral(" AND cCode < ?"), {code});
        return rs.next() ? rs.intValue(0) : -1;
    }
    void drag(int dx)
    {
        QWidget* w = flow();
        const QPoint from(w->width() / 2, w->height() / 2);
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(w, from + QPoint(dx * i / 4, 0));
        QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(dx, 0));
        settle();
    }

    std::unique_ptr<ItemOrder> order;
    std::unique_ptr<OrderStyle_5> style;
    std::unique_ptr<Server_AddOrder_Class> panel;
    Screen screen;
    Deliveries deliveries;
    QList<QPair<TransitionType, int>> transitions;
};

TEST_F(CoverFlowStyleTest, TheFirstCoverLoadedLabelsTheView)
{
    open(kAll);
    // The covers are the list the big-picture view pages through.
    EXPECT_EQ(flow()->numberOfCovers(), countOf(kAll));
    EXPECT_EQ(style->bigImageView()->pageCount(), countOf(kAll));
    // Pictures, and with them the labels, come on a later turn.
    EXPECT_TRUE(style->lblCode()->text().isEmpty());
    EXPECT_FALSE(flow()->hasImage(0));
    settle();
    const Dish first = dishAt(kAll, 0);
    EXPECT_EQ(style->lblCode()->text(), first.cCode);
    EXPECT_EQ(style->lblName()->text(), first.label);
    for (int i = 0; i <= flow()->sideCovers(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(flow()->hasImage(i));
        EXPECT_EQ(flow()->imageAt(i).size(), QSize(500, 375));
    }
    EXPECT_TRUE(style->imgTip()->isHidden());
    saveScreenshot("cover-flow-demo");

    // Another list labels itself from its own first cover, at position 0 again.
    flow()->setSelectedIndex(3, false);
    style->setPageIndex(3);
    style->setCWhere(kHome);
    style->reloadData();
    settle();
    EXPECT_EQ(style->pageIndex(), 0);
    EXPECT_EQ(flow()->selectedIndex(), 0);
    EXPECT_EQ(flow()->numberOfCovers(), countOf(kHome));
    EXPECT_EQ(style->lblCode()->text(), dishAt(kHome, 0).cCode);

    // Nothing matches: the tip, no labels, no covers.
    style->setCWhere(QStringLiteral(" WHERE cCode = 'no such dish' "));
    style->reloadData();
    settle();
    EXPECT_EQ(flow()->numberOfCovers(), 0);
    EXPECT_FALSE(style->imgTip()->isHidden());
    EXPECT_TRUE(style->lblCode()->text().isEmpty());
    EXPECT_TRUE(style->lblName()->text().isEmpty());
    saveScreenshot("cover-flow-empty");
}

TEST_F(CoverFlowStyleTest, TheSelectionShowsItsDishAndATapOpensTheBigPictureOnIt)
{
    open(kAll);
    settle();
    const int per = int(flow()->dragDistancePerCover());
    struct Case {
        const char* what;
        std::function<void()> act;
        int selected;
    } cases[] = {
        {"right arrow", [&] { QTest::keyClick(flow(), Qt::Key_Right); }, 1},
        {"drag left by three covers", [&] { drag(-3 * per); }, 4},
        {"drag right by one cover", [&] { drag(per); }, 3},
        {"end", [&] { QTest::keyClick(flow(), Qt::Key_End); }, countOf(kAll) - 1},
        {"home", [&] { QTest::keyClick(flow(), Qt::Key_Home); }, 0},
        {"page down", [&] { QTest::keyClick(flow(), Qt::Key_PageDown); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        settle();
        const Dish d = dishAt(kAll, c.selected);
        EXPECT_EQ(flow()->selectedIndex(), c.selected);
        EXPECT_EQ(style->pageIndex(), c.selected);
        EXPECT_EQ(style->lblCode()->text(), d.cCode);
        EXPECT_EQ(style->lblName()->text(), d.label);
    }
    saveScreenshot("cover-flow-selected");

    // A tap on the centred cover: the big-picture view on the same dish, pushed in from the right.
    transitions.clear();
    QTest::mouseClick(flow(), Qt::LeftButton, {}, flow()->coverRect(4).center());
    settle();
    ASSERT_TRUE(style->isOverlayShown());
    EXPECT_EQ(style->bigImageView()->pageIndex(), 4);
    EXPECT_EQ(style->bigImageView()->cCode(), style->lblCode()->text());
    EXPECT_EQ(transitions, (QList<QPair<TransitionType, int>>{{TransitionType::PushFromRight, 500}}));
    saveScreenshot("cover-flow-big-picture");
    // A tap on the picture comes back to the covers where they were.
    QTest::mouseClick(style->bigImageView()->imgView(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(style->isOverlayShown());
    EXPECT_EQ(flow()->selectedIndex(), 4);

    // Sorting reloads: back to the first dish by price.
    style->btnPriceClicked();
    settle();
    EXPECT_EQ(flow()->selectedIndex(), 0);
    EXPECT_EQ(style->lblCode()->text(), dishAt(kAll, 0, QStringLiteral(" ORDER BY mStdPr ")).cCode);
}

TEST_F(CoverFlowStyleTest, CoverPicturesComeFromTheStoredDataTheFileOrTheDefault)
{
    // A picture held in the dish's picture column (before the picture cache empties it).
    QImage stored(64, 48, QImage::Format_RGB32);
    stored.fill(QColor(0xa0, 0x20, 0x80));
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        stored.save(&buf, "PNG");
    }
    // A dish without picture file: a code the demo bundle has no picture for.
    exec("UPDATE KVB_Item SET cCode = '100199' WHERE cCode = '100103'");
    exec("UPDATE KVB_ItemPic SET bPic2 = ? WHERE cItemID = ?", {png, dishAt(kHome, 2).cItemID});
    const QString fileCode = dishAt(kHome, 0).cCode;
    ASSERT_TRUE(QFile::exists(ImageCaches::demoBigImagePath(fileCode)));
    ASSERT_FALSE(QFile::exists(ImageCaches::demoBigImagePath("100199")));

    open(kHome);
    settle();
    const struct Case {
        const char* what;
        int position;
        QImage source;
    } cases[] = {
        {"the picture file", 0, QImage(ImageCaches::demoBigImagePath(fileCode))},
        {"the stored picture", 2, stored},
        {"no file: the small default", positionOf(kHome, "100199"), bundlePicture("item_def_small")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.source.isNull());
        flow()->setSelectedIndex(c.position, false);
        style->selectionDidChange(flow(), c.position); // as a user's choice would
        settle();
        ASSERT_TRUE(flow()->hasImage(c.position));
        EXPECT_EQ(style->lblCode()->text(), dishAt(kHome, c.position).cCode);
        EXPECT_EQ(flow()->imageAt(c.position), rounded(c.source, QSize(500, 375)));
    }
    saveScreenshot("cover-flow-default-picture");
    // While a picture is on its way a cover shows the big default, rounded.
    EXPECT_EQ(style->defaultImage(flow()), rounded(bundlePicture("item_def_big"), QSize(500, 375)));
}

TEST(UIRoundedRectImageTest, ExactSizeTransparentCornersStretchedPicture)
{
    // Left half red, right half blue, so stretching shows.
    QImage source(100, 10, QImage::Format_RGB32);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 10; ++y)
            source.setPixel(x, y, x < 50 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const struct Case { QSize size; } cases[] = {{QSize(500, 375)}, {QSize(400, 300)}, {QSize(120, 90)}, {QSize(80, 60)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
        const QImage out = UIRoundedRectImage::createRoundedRectImage(source, c.size);
        ASSERT_EQ(out.size(), c.size);
        EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
        const int w = c.size.width(), h = c.size.height();
        // The corners are cut by the radius of 25 ...
        for (QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(4, 4), QPoint(w - 5, h - 5)})
            EXPECT_EQ(qAlpha(out.pixel(corner)), 0) << corner.x() << "," << corner.y();
        // ... the edges between them are not, and the picture fills the whole size.
        EXPECT_EQ(qAlpha(out.pixel(0, h / 2)), 255);
        EXPECT_EQ(qAlpha(out.pixel(w / 2, 0)), 255);
        EXPECT_EQ(QColor(out.pixel(w / 4, h / 2)), QColor(Qt::red));
        EXPECT_EQ(QColor(out.pixel(3 * w / 4, h / 2)), QColor(Qt::blue));
    }
    EXPECT_TRUE(UIRoundedRectImage::createRoundedRectImage(source, QSize(0, 10)).isNull());
    EXPECT_TRUE(UIRoundedRectImage::createRoundedRectImage(QImage(), QSize(40, 30)).isNull());
}

TEST_F(CoverFlowStyleTest, TheBackgroundOperationDeliversOnTheMainThreadThroughItsOwnConnection)
{
    exec("UPDATE KVB_Item SET cCode = '100199' WHERE cCode = '100103'");
    open(kAll);
    settle();
    const int fileAt = 40, noFileAt = positionOf(kAll, "100199");
    ASSERT_GT(noFileAt, flow()->sideCovers() + 1);
    const struct Case {
        const char* what;
        int position;
        QImage source;
    } cases[] = {
        {"picture file", fileAt, QImage(ImageCaches::demoBigImagePath(dishAt(kAll, fileAt).cCode))},
        {"no file: the big default", noFileAt, bundlePicture("item_def_big")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(flow()->hasImage(c.position));
        auto* op = new CoverImageOperation(c.position, style.get(), dishAt(kAll, c.position).cItemID, sys());
        // The data file of the mode (the demo copy), not the live file.
        EXPECT_EQ(op->databasePath(), sys()->DemoDataDBCopy());
        // The system's connection is shut meanwhile: the operation reads through its own.
        db()->close();
        deliveries = {};
        CoverImageOperation::queue()->start(op);
        const bool arrived = waitUntil([&] { return flow()->hasImage(c.position); }, 5000);
        db()->reopen();
        ASSERT_TRUE(arrived);
        EXPECT_EQ(deliveries.count, 1);
        EXPECT_EQ(deliveries.offMain, 0);
        EXPECT_EQ(flow()->imageAt(c.position), rounded(c.source, QSize(400, 300)));
    }
    // A dish the view does not hold delivers nothing.
    deliveries = {};
    CoverImageOperation::queue()->start(new CoverImageOperation(7, style.get(), QStringLiteral("no such dish"), sys()));
    ASSERT_TRUE(waitUntil([] { return CoverImageOperation::queue()->activeThreadCount() == 0; }, 5000));
    waitFor(20);
    EXPECT_EQ(deliveries.count, 0);
}

TEST_F(CoverFlowStyleTest, OperationsOfAReloadedOrDestroyedStyleDeliverNothing)
{
    open(kAll);
    settle();
    auto idle = [] { return CoverImageOperation::queue()->activeThreadCount() == 0; };
    // Started, then the list reloads before the answers are taken.
    for (int i = 50; i < 54; ++i)
        ASSERT_TRUE(style->loadFlowViewImageInBackground(i));
    style->reloadData();
    ASSERT_TRUE(waitUntil(idle, 5000));
    waitFor(20);
    EXPECT_EQ(deliveries.count, 0);
    for (int i = 50; i < 54; ++i)
        EXPECT_FALSE(flow()->hasImage(i));
    EXPECT_FALSE(style->loadFlowViewImageInBackground(countOf(kAll)));

    // Started, then the style goes away while the operations wait for the main thread.
    for (int i = 60; i < 66; ++i)
        ASSERT_TRUE(style->loadFlowViewImageInBackground(i));
    style.reset();
    ASSERT_TRUE(waitUntil(idle, 5000));
    waitFor(20);
    EXPECT_EQ(deliveries.count, 0);
}

} // namespace
} // namespace kova::test
