/*
 * Shows the dishes of a class one to a page, with the picture in the paging view and the name,
 * price and description in a panel beside it. Choosing a class sets the filter, counts its dishes
 * and reloads the pages; a page's index is then the dish's offset in the sorted query.
 * pageIndexChanged fills the panel and keeps the dish's ID in m_cItemID, which the order button
 * works on. The order book of the base class decides whether a dish shows as ordered, so the base
 * viewDidLoad has to run first.
 */
#include "customer/screens/Customer_SystemStyle.h"
#include "ui_Customer_SystemStyle.h"
#include "customer/panes/Customer_ItemClass.h"
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesView.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>

namespace {
const QString kOrder = QStringLiteral("点菜");
const QString kCancel = QStringLiteral("取消");

// The ordered mark: a green disc with a white tick.
QPixmap checkedMark(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 230), size / 16.0));
    p.setBrush(QColor(46, 160, 67));
    // The inset equals the width of the outline, which straddles the edge of the disc. At size 32
    // both are 2, so the outline reaches out to 1 pixel from the border and is not cut off.
    const qreal m = size / 16.0;
    p.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
    QPainterPath tick;
    // The tick's points are fractions of the size: at 50 it runs from (14, 26) down to (22, 34)
    // and up to (37, 18).
    tick.moveTo(size * 0.28, size * 0.52);
    tick.lineTo(size * 0.44, size * 0.68);
    tick.lineTo(size * 0.74, size * 0.36);
    p.setPen(QPen(Qt::white, size / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return pm;
}

// The dish page: the whole picture, undistorted, in the part of the page left of the dish's
// details, over a dimmed and blurred copy of itself that fills the page.
QPixmap pagePicture(const QImage& image, const QSize& size, int detailsLeft)
{
    // A null pixmap leaves the page blank when there is no picture or no room for one.
    if (image.isNull() || size.isEmpty())
        return QPixmap();
    QPixmap page(size);
    page.fill(QColor(18, 12, 8));
    QPainter p(&page);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Expanding covers the whole page and lets one side run over. A picture of 800 by 600 on a
    // page of 1024 by 748 becomes 1024 by 768, and centring it below starts it at y = -10.
    const QImage cover = image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Shrinking to a twenty-fourth and stretching back loses the detail, which gives the blur
    // without a filter.
    const QImage blurred = cover.scaled(cover.size() / 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .scaled(cover.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(QPoint((size.width() - blurred.width()) / 2, (size.height() - blurred.height()) / 2), blurred);
    p.fillRect(QRect(QPoint(0, 0), size), QColor(0, 0, 0, 140));
    const int margin = 20;
    // The area keeps 20 pixels free on each side, and qMax holds it at 1 or more in a narrow
    // layout. With detailsLeft 700 and a height of 748 it is 660 by 708; a picture of 800 by 600
    // then fits as 660 by 495 and is centred at (20, 126).
    const QRect area(margin, margin, qMax(1, detailsLeft - 2 * margin), qMax(1, size.height() - 2 * margin));
    const QSize fitted = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2,
                       fitted.width(), fitted.height());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // The shadow is the picture's rectangle moved 6 down and grown by 4 on each side. It has to be
    // drawn before the clip is set, which would cut off what sticks out.
    p.drawRoundedRect(target.translated(0, 6).adjusted(-4, -4, 4, 4), 16, 16);
    QPainterPath clip;
    clip.addRoundedRect(target, 12, 12);
    p.setClipPath(clip);
    p.drawImage(target, image);
    return page;
}

}

Customer_SystemStyle::Customer_SystemStyle(QObject* parent) : Customer_MenuBase(parent), ViewPagesSource(QStringLiteral("dish-page-")), ui(std::make_unique<Ui::Customer_SystemStyle>())
{
}

Customer_SystemStyle::Customer_SystemStyle(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : Customer_MenuBase(requestCode, controllerReturnDelegate, parent), ViewPagesSource(QStringLiteral("dish-page-")), ui(std::make_unique<Ui::Customer_SystemStyle>())
{
}

Customer_SystemStyle::~Customer_SystemStyle() = default;

// The single dish page reads as well upright as on its side.
bool Customer_SystemStyle::shouldAutorotateToInterfaceOrientation(int) const { return true; }

void Customer_SystemStyle::loadView()
{
    loadUi(*ui);
    connect(ui->btnAddOrder, &QPushButton::clicked, this, [this] { btnAddOrderClicked(); });
}

void Customer_SystemStyle::viewDidLoad()
{
    Customer_MenuBase::viewDidLoad();
    // A plain widget paints a style sheet background only with this attribute.
    ui->bgDesp->setAttribute(Qt::WA_StyledBackground);
    ui->infoPanel->setAttribute(Qt::WA_StyledBackground);
    ui->imgChecked->setPixmap(checkedMark(ui->imgChecked->width()));
    // The mark lies over the page, so it lets touches through to what is below it.
    ui->imgChecked->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->imgChecked->hide();
    // A condition that is always true keeps the SQL valid until a class is chosen.
    m_sClassFilter = QStringLiteral(" 1=1 ");
    m_filterArgs.clear();
    m_pageView = new PagesView(QRect(0, 0, ui->bgView->width(), ui->bgView->height()), this, ui->bgView);
    m_pageView->show();
    // The details, the mark and the empty notice are raised after the page view is made, so that
    // the pages do not cover them.
    ui->infoPanel->raise();
    ui->imgChecked->raise();
    ui->lblEmpty->raise();
    m_itemClass = new Customer_ItemClass(ui->bgClasView);
    m_itemClass->setGeometry(0, 0, ui->bgClasView->width(), ui->bgClasView->height());
    // The delegate is set before initView, so that a class chosen while the list is built reaches
    // SelectClass. That method uses m_pageView, which is why the page view is made earlier.
    m_itemClass->setDelegate(this);
    m_itemClass->show();
    m_itemClass->initView();
}

// ---- classes ----------------------------------------------------------------------------

void Customer_SystemStyle::SelectClass(bool custom, const QString& cSmallClasID)
{
    m_customStyle = custom;
    // The blanks around the condition matter: it is joined directly between "WHERE" and "ORDER
    // BY". The class ID is bound as an argument and not written into the SQL.
    m_sClassFilter = custom ? QStringLiteral(" cItemClasID_Custom = ? ") : QStringLiteral(" cItemClasID = ? ");
    m_filterArgs = {cSmallClasID};
    // The count is set before the reload, because reloadPages checks its index against it.
    m_pageView->setPageCount(pageCountOfClass());
    reloadPages(0);
}

int Customer_SystemStyle::pageCountOfClass() const
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return 0;
    // Counted on the view the pages are read from, so that every counted page has a dish.
    const QString view = m_customStyle ? QStringLiteral("ItemView_Custom") : QStringLiteral("ItemView");
    DBResultSet rs = db->queryData(QStringLiteral("SELECT COUNT(*) FROM ") + view + QStringLiteral(" WHERE") + m_sClassFilter, m_filterArgs);
    return rs.next() ? rs.intValue(0) : 0;
}

void Customer_SystemStyle::reloadPages(int index)
{
    // The ids are renewed before the reload, so that the paging view reloads with the new ones.
    renewPageIds();
    m_pageView->reloadView();
    // Index 0 needs no selecting, and an index past the end is dropped: with 5 pages, 4 is
    // selected and 5 is not.
    if (index > 0 && index < m_pageView->pageCount())
        m_pageView->selectPage(index, false);
}

// ---- pages ------------------------------------------------------------------------------

bool Customer_SystemStyle::dishAt(int index, Dish* dish) const
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db || index < 0)
        return false;
    // The sort order is what ties an index to a dish, so it must stay the same between calls:
    // iOrder for the custom classes, cCode for the standard ones. Index 3 skips three dishes and
    // reads the fourth.
    const QString sql = m_customStyle ? QStringLiteral("SELECT cItemID, cCode, cName, mStdPr, cUnitName, cDesp FROM ItemView_Custom WHERE")
                                            + m_sClassFilter + QStringLiteral("ORDER BY iOrder LIMIT 1 OFFSET ?")
                                      : QStringLiteral("SELECT cItemID, cCode, cName, mStdPr, cUnitName, cDesp FROM ItemView WHERE")
                                            + m_sClassFilter + QStringLiteral("ORDER BY cCode LIMIT 1 OFFSET ?");
    QVariantList args = m_filterArgs;
    // The offset goes last because its placeholder comes after those of the filter. It is added to
    // a copy, so m_filterArgs still fits the count query.
    args << index;
    DBResultSet rs = db->queryData(sql, args);
    if (!rs.next())
        return false;
    dish->cItemID = rs.stringValue(0);
    dish->cCode = rs.stringValue(1);
    dish->cName = rs.stringValue(2);
    dish->mStdPr = rs.doubleValue(3);
    dish->cUnitName = rs.stringValue(4);
    dish->cDesp = rs.stringValue(5);
    return true;
}

int Customer_SystemStyle::viewPageCount() const { return m_pageView ? m_pageView->pageCount() : 0; }

QWidget* Customer_SystemStyle::viewAtIndex(int index)
{
    // The label is made without a parent and handed to the caller, which has to take it over.
    auto* image = new QLabel();
    image->setObjectName(QStringLiteral("dishPicture"));
    const QSize size = ui->bgView->size();
    image->resize(size);
    image->setAlignment(Qt::AlignCenter);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    Dish dish;
    // The picture columns are emptied once the pictures are cached: read the cached file
    // (the demo bundle's in demo mode), "item_def_big" when there is none.
    const QString code = dishAt(index, &dish) ? dish.cCode : QString();
    // The details' left edge is converted to the page's own coordinates: a panel at x 724 over a
    // page area at x 24 leaves 700 for the picture.
    image->setPixmap(pagePicture(DishArt::bigPicture(kvSystem(), code, false), size, ui->infoPanel->x() - ui->bgView->x()));
    image->setProperty("cItemID", dish.cItemID);
    return image;
}

void Customer_SystemStyle::pageIndexChanged(int index)
{
    // The index is stored even when no dish is found for it.
    m_pageIndex = index;
    Dish dish;
    if (!dishAt(index, &dish)) {
        // An empty class: no dish to name or to order.
        m_cItemID.clear();
        ui->lblName->clear();
        ui->lblPrice->clear();
        ui->txtDesp->clear();
        ui->btnAddOrder->setEnabled(false);
        ui->lblEmpty->show();
        showOrdered(false);
        return;
    }
    m_cItemID = dish.cItemID;
    ui->lblName->setText(QStringLiteral("%1 - %2").arg(dish.cCode, dish.cName));
    // The price has two decimals, then a slash and the unit: 38.5 with the unit 份 reads ￥38.50/份.
    ui->lblPrice->setText(QString::asprintf("￥%.2f/", dish.mStdPr) + dish.cUnitName);
    ui->txtDesp->setText(dish.cDesp);
    ui->btnAddOrder->setEnabled(true);
    ui->lblEmpty->hide();
    showOrdered(m_itemOrder->existsItemByID(m_cItemID));
}

void Customer_SystemStyle::showOrdered(bool ordered)
{
    ui->btnAddOrder->setText(ordered ? kCancel : kOrder);
    ui->btnAddOrder->setProperty("ordered", ordered);
    // Qt does not reapply style sheet rules when a dynamic property changes, so the button is
    // unpolished and polished again to take the look for its "ordered" value.
    ui->btnAddOrder->style()->unpolish(ui->btnAddOrder);
    ui->btnAddOrder->style()->polish(ui->btnAddOrder);
    ui->imgChecked->setVisible(ordered);
}

// ---- ordering -----------------------------------------------------------------------------

void Customer_SystemStyle::btnAddOrderClicked()
{
    // pageIndexChanged clears the ID when there is no dish, so there is nothing to order.
    if (m_cItemID.isEmpty())
        return;
    // The order book is asked, not the button's text, so the touch acts on the real state of the
    // order. The button and the mark follow right after the change.
    if (m_itemOrder->existsItemByID(m_cItemID)) {
        m_itemOrder->deleteItemByID(m_cItemID);
        showOrdered(false);
    } else {
        m_itemOrder->addItemByID(m_cItemID);
        showOrdered(true);
    }
}

void Customer_SystemStyle::orderReturned()
{
    // The reload goes first, since it settles which page is current before that page's details are
    // filled in again.
    reloadPages(m_pageIndexTmp);
    // The order may have changed while it was open: the current page shows it as it now stands.
    pageIndexChanged(m_pageView->pageIndex());
}
