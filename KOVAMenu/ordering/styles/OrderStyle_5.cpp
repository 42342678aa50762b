/*
 * Shows the filtered dish list as a carousel and labels the centred dish. When the carousel asks
 * for a picture, the request is queued to a later turn, the dish row is read and the rounded
 * picture goes back through setImage. Cover number, page index and row offset in the ordered query
 * are the same number, so the where and order clauses must not change without a reload. A second
 * path does the work on the CoverImageOperation queue and comes back through imageDidLoad.
 */
#include "ordering/styles/OrderStyle_5.h"
#include "ordering/styles/CoverImageOperation.h"
#include "ordering/styles/OrderStyleDish.h"
#include "platform/Paths.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui/art/UIRoundedRectImage.h"
#include <QLabel>
#include <QThreadPool>

OrderStyle_5::OrderStyle_5(QObject* parent) : OrderStyle_Base(parent) {}

OrderStyle_5::~OrderStyle_5()
{
    // Running operations see the style gone and deliver nothing.
    if (m_coverFlow) {
        // The carousel belongs to the widget tree and is not deleted here. Clearing both pointers
        // keeps it from calling overrides of an object that is already being torn down.
        m_coverFlow->setDataSource(nullptr);
        m_coverFlow->setDelegate(nullptr);
    }
}

void OrderStyle_5::loadView()
{
    // The base has to run first, since viewNormal is the parent of all the widgets made here and
    // owns them from then on.
    OrderStyle_Base::loadView();
    QWidget* normal = viewNormal();
    m_coverFlow = new kova::CoverFlowView(normal);
    m_coverFlow->setObjectName(QStringLiteral("coverFlowView"));
    m_coverFlow->setCoverSize(QSize(CoverWidth, CoverHeight));
    m_coverFlow->setSideCovers(4);
    m_coverFlow->setDataSource(this);
    m_coverFlow->setDelegate(this);

    m_viewInfo = new QWidget(normal);
    m_viewInfo->setObjectName(QStringLiteral("viewInfo"));
    m_viewInfo->setAttribute(Qt::WA_StyledBackground, true);
    m_viewInfo->setStyleSheet(QStringLiteral("#viewInfo { background: #120f0d; }"));
    m_lblCode = new QLabel(m_viewInfo);
    m_lblCode->setObjectName(QStringLiteral("lblCode"));
    m_lblCode->setAlignment(Qt::AlignCenter);
    m_lblCode->setStyleSheet(QStringLiteral("color: #d9b77a; font-size: 17px; letter-spacing: 2px;"));
    m_lblName = new QLabel(m_viewInfo);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setAlignment(Qt::AlignCenter);
    m_lblName->setStyleSheet(QStringLiteral("color: #fbf6ee; font-size: 26px; font-weight: bold;"));

    m_imgTip = new QLabel(normal);
    m_imgTip->setObjectName(QStringLiteral("imgTip"));
    m_imgTip->setAlignment(Qt::AlignCenter);
    m_imgTip->hide();
}

void OrderStyle_5::layoutStyle()
{
    OrderStyle_Base::layoutStyle();
    // The base installs its resize filter before the carousel is made, so a layout pass in between
    // has to stop here.
    if (!m_coverFlow)
        return;
    // The base call above has just resized viewNormal, so this rect is current. With the starting
    // view of 808 x 620 it is 808 x 576: the carousel gets 484 in height, the info bar starts at
    // 484, and the tip lands at x 224, y 142.
    const QRect area = viewNormal()->rect();
    const int infoH = 92;
    m_coverFlow->setGeometry(0, 0, area.width(), area.height() - infoH);
    m_viewInfo->setGeometry(0, area.height() - infoH, area.width(), infoH);
    m_lblCode->setGeometry(16, 10, area.width() - 32, 24);
    m_lblName->setGeometry(16, 36, area.width() - 32, 40);
    const QSize tip(360, 200);
    m_imgTip->setGeometry((area.width() - tip.width()) / 2, (area.height() - infoH - tip.height()) / 2, tip.width(), tip.height());
    if (m_imgTip->pixmap().size() != tip)
        m_imgTip->setPixmap(DishArt::tipPicture(tip));
}

void OrderStyle_5::refreshBtnState(int value)
{
    // The titles are built from the sort tags, which sortBy sets before it calls this. The base
    // then moves the highlight.
    titleButtons(8, 7, 7);
    OrderStyle_Base::refreshBtnState(value);
}

void OrderStyle_5::reloadData()
{
    OrderStyle_Base::reloadData();
    setPageIndex(0);
    // Raised before the carousel reloads, so picture requests still queued for the old list no
    // longer match and are dropped.
    ++m_coverGeneration;
    // A new list labels itself from its own first cover.
    m_lblCode->clear();
    // An empty code label is the sign loadFlowViewImage looks for; without the clearing, the text
    // of the old list would stay.
    m_lblName->clear();
    m_coverFlow->reloadData(0);
    m_imgTip->setVisible(m_coverFlow->numberOfCovers() == 0);
    m_imgTip->raise();
}

// Reads one row by offset: index 0 is the first dish under the current filter and order. Without a
// data helper, with a negative index or past the end it returns false and leaves the output
// untouched.
bool OrderStyle_5::dishAt(int index, Dish* dish)
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db || index < 0)
        return false;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT cItemID,cCode,cName,mStdPr,cUnitName FROM %1 %2 %3 LIMIT ?,1")
                                       .arg(viewName(), cWhere(), cOrderByFilter()),
                                   {index});
    if (!rs.next())
        return false;
    dish->cItemID = rs.stringValue("cItemID");
    dish->cCode = rs.stringValue("cCode");
    dish->cName = rs.stringValue("cName");
    dish->mStdPr = rs.doubleValue("mStdPr");
    dish->cUnitName = rs.stringValue("cUnitName");
    return true;
}

void OrderStyle_5::showDish(const Dish& dish)
{
    m_lblCode->setText(dish.cCode);
    // The three values go in with a single arg() call, so a percent mark in a dish name is not
    // taken for a placeholder. A price of 12.5 shows as 12.50.
    m_lblName->setText(QStringLiteral("%1  ￥%2/%3").arg(dish.cName, QString::number(dish.mStdPr, 'f', 2), dish.cUnitName));
}

int OrderStyle_5::numberOfCovers(kova::CoverFlowView* view)
{
    Q_UNUSED(view);
    return countDishes(QStringLiteral("SELECT Count(*) FROM %1 %2"));
}

void OrderStyle_5::requestImage(kova::CoverFlowView* view, int index)
{
    Q_UNUSED(view);
    // Requests of a list that has been reloaded since are dropped.
    const quint64 generation = m_coverGeneration;
    // Queued rather than called directly, so the carousel is never handed a picture from inside
    // its own request. The style is the context object, so a call still pending when it is
    // destroyed is discarded.
    QMetaObject::invokeMethod(this, [this, index, generation] {
        if (generation == m_coverGeneration)
            loadFlowViewImage(index);
    }, Qt::QueuedConnection);
}

QImage OrderStyle_5::defaultImage(kova::CoverFlowView* view)
{
    Q_UNUSED(view);
    const QImage def = CoverImageOperation::dishPicture({}, {}, false, QStringLiteral("item_def_big"));
    // Same size as the real pictures, so a cover does not change its shape when its own picture
    // replaces this one.
    return UIRoundedRectImage::createRoundedRectImage(def, QSize(CoverWidth, CoverHeight));
}

void OrderStyle_5::loadFlowViewImage(int index)
{
    Dish dish;
    if (!dishAt(index, &dish))
        return;
    // dishAt succeeded, so the system and its data helper exist and are not tested again. The
    // second query finds the dish by id and adds the picture column, which dishAt leaves out.
    DBHelper* db = kvSystem()->getDataHelper();
    DBResultSet rs = db->queryData(QStringLiteral("SELECT cItemID,cCode,cName,mStdPr,cUnitName,bBigPic FROM %1 WHERE cItemID=?").arg(viewName()),
                                   {dish.cItemID});
    if (!rs.next())
        return;
    Dish row;
    row.cItemID = rs.stringValue("cItemID");
    row.cCode = rs.stringValue("cCode");
    row.cName = rs.stringValue("cName");
    row.mStdPr = rs.doubleValue("mStdPr");
    row.cUnitName = rs.stringValue("cUnitName");
    // Only the first picture to arrive after a reload writes the labels; later ones find text
    // there. From then on selectionDidChange keeps them up to date.
    if (m_lblCode->text().isEmpty())
        showDish(row);
    const bool demo = kvSystem()->LoginMode() == KOVASystem::LoginDemo;
    const QImage picture = CoverImageOperation::dishPicture(rs.dataValue("bBigPic"), row.cCode, demo, QStringLiteral("item_def_small"));
    m_coverFlow->setImage(index, UIRoundedRectImage::createRoundedRectImage(picture, QSize(CoverWidth, CoverHeight)));
}

void OrderStyle_5::imageDidLoad(const QVariantList& result)
{
    // An answer is used only if it has both parts, a position that reads as a number and a picture
    // that is not null. Otherwise the cover keeps what it shows.
    if (result.size() != 2 || !m_coverFlow)
        return;
    const QImage image = result.at(0).value<QImage>();
    bool ok = false;
    const int index = result.at(1).toInt(&ok);
    if (ok && !image.isNull())
        m_coverFlow->setImage(index, image);
}

bool OrderStyle_5::loadFlowViewImageInBackground(int index)
{
    // Loads the view if needed, so the carousel exists by the time the answer arrives.
    view();
    Dish dish;
    if (!dishAt(index, &dish))
        return false;
    CoverImageOperation::queue()->start(new CoverImageOperation(index, this, dish.cItemID, kvSystem()));
    return true;
}

void OrderStyle_5::selectionDidChange(kova::CoverFlowView* view, int index)
{
    Q_UNUSED(view);
    setPageIndex(index);
    Dish dish;
    // If the row can no longer be read, the labels keep the previous dish.
    if (dishAt(index, &dish))
        showDish(dish);
}

void OrderStyle_5::coverTapped(kova::CoverFlowView* view, int index)
{
    Q_UNUSED(view);
    // The page index must be set first, because showBigImage opens the overlay on it.
    setPageIndex(index);
    showBigImage();
}
