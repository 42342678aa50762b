/*
 * Lays the dishes of the chosen class out on a page template and lets the guest page through them.
 * Choosing a class calls initPages, which finds the template, derives the page count, renews the
 * page ids and reloads the PagesView. That view calls back for ids and overlays, and viewAtIndex
 * builds each page from background, dish pictures, labels and touch areas. Template, slot count
 * and class are shared by these steps, so they must be set before the reload.
 */
#include "customer/screens/Custom_Template_Auto.h"
#include "ui_Custom_Template_Auto.h"
#include "customer/panes/MenuView.h"
#include "customer/panes/PagesView.h"
#include "customer/screens/PageIndexSelector.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "platform/ScrollView.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

namespace {
} // namespace

Custom_Template_Auto::Custom_Template_Auto(QObject* parent) : Customer_MenuBase(parent), ViewPagesSource(QStringLiteral("template-page-")), ui(std::make_unique<Ui::Custom_Template_Auto>()) {}

Custom_Template_Auto::Custom_Template_Auto(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : Customer_MenuBase(requestCode, controllerReturnDelegate, parent), ViewPagesSource(QStringLiteral("template-page-")), ui(std::make_unique<Ui::Custom_Template_Auto>())
{
}

Custom_Template_Auto::~Custom_Template_Auto() = default;

void Custom_Template_Auto::loadView()
{
    loadUi(*ui);
    connect(ui->btnPageIndex, &QPushButton::clicked, this, [this] { btnPageIndexClicked(); });
}

void Custom_Template_Auto::viewDidLoad()
{
    Customer_MenuBase::viewDidLoad();
    KOVASystem* sys = kvSystem();
    m_isCumClass = sys && sys->isCustomClass();
    m_classID.clear();
    ui->btnPageIndex->setText(TemplatePage::pageTitle(1, 0));
    // Created before the class picker is loaded, since the picker's first report runs initPages,
    // which uses this view.
    m_pageView = new PagesView(QRect(0, 0, ui->bgView->width(), ui->bgView->height()), this, ui->bgView);
    m_pageView->show();
    ui->topBarView->raise();

    keepMoreOptions();

    // Loading the picker reports its first small class, which lays out the first pages.
    keepClassPicker(m_isCumClass, this);
}

// ---- pages --------------------------------------------------------------------------------

QString Custom_Template_Auto::templateID() { return TemplatePage::templateForClass(kvSystem(), m_classID, QString()); }

// An empty id, the result when no template can be found, gives 0 slots and therefore 0 pages.
int Custom_Template_Auto::itemCountInTemplate(const QString& tpid) { return tpid.isEmpty() ? 0 : TemplatePage::slotCount(kvSystem(), tpid); }

int Custom_Template_Auto::slotsPerPage() const { return m_slots; }

void Custom_Template_Auto::initPages()
{
    // Each step needs the one before: the template gives the slots, and the slots give the count.
    // With 13 dishes and 6 slots there are 3 pages. The count is set before the reload because
    // pageIDAtIndex answers with an empty id for any index beyond it.
    m_cTempID = templateID();
    m_slots = itemCountInTemplate(m_cTempID);
    const int count = TemplatePage::pageCount(TemplatePage::dishCount(kvSystem(), m_isCumClass, m_classID), m_slots);
    m_pageView->setPageCount(count);
    // Every view takes a new id. A class without pages is laid out too, so that no page of
    // the class before stays under the guest's finger.
    renewPageIds();
    m_pageView->reloadView();
}

void Custom_Template_Auto::pageIndexChanged(int index)
{
    Q_UNUSED(index);
    // PagesView stores its index before this call, so pageIndex() is already the new one. Indexes
    // start at 0, the title at 1.
    ui->btnPageIndex->setText(TemplatePage::pageTitle(m_pageView->pageIndex() + 1, m_pageView->pageCount()));
}

// Zero until viewDidLoad has created the paging view, so no index has an id before then.
int Custom_Template_Auto::viewPageCount() const { return m_pageView ? m_pageView->pageCount() : 0; }

// A fixed size instead of the view's own rectangle, so that template positions apply to the page
// without scaling.
QRect Custom_Template_Auto::pageFrame(const MenuView*) const { return QRect(0, 0, PageWidth, PageHeight); }

QWidget* Custom_Template_Auto::viewAtIndex(int index)
{
    // Made without a parent; setupEventView hands it to the MenuView, which then owns it. Children
    // created later lie above earlier ones, so the touch areas end up over the pictures.
    auto* page = new QWidget();
    page->resize(PageWidth, PageHeight);
    // The background goes first: an opaque template picture laid over the dishes would hide them.
    setupTemplateImg(page, m_cTempID);
    setupItemImg(index, page, m_cTempID);
    setupTemplateDetails(index, page, m_cTempID);
    return page;
}

void Custom_Template_Auto::setupTemplateImg(QWidget* menuView, const QString& cTempID)
{
    // A template without a background leaves the page bare, and the dishes are still laid out.
    const QImage bg = TemplatePage::background(kvSystem(), cTempID);
    if (bg.isNull())
        return;
    auto* image = new QLabel(menuView);
    image->setObjectName(QStringLiteral("templatePicture"));
    image->setGeometry(0, 0, PageWidth, PageHeight);
    image->setPixmap(QPixmap::fromImage(KOVASystem::scaleFromImage(bg, QSizeF(PageWidth, PageHeight))));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Pictures take dishes by slot position, while labels and touch areas take them by change of
// iMarkGroup. The two agree as long as the groups start at 1 and each holds exactly one slot.
void Custom_Template_Auto::setupItemImg(int page, QWidget* menuView, const QString& cTempID)
{
    KOVASystem* sys = kvSystem();
    const int perPage = slotsPerPage();
    int n = 0;
    for (const TemplateRow& slot : TemplatePage::slotRows(sys, cTempID)) {
        // On page 2 with 6 slots and 13 dishes the first slot asks for dish 12. The second asks
        // for 13, finds none and stays empty; n does not move on, so the remaining slots ask for
        // 13 too.
        const std::optional<TemplateDish> dish = TemplatePage::dishAt(sys, m_isCumClass, m_classID, page * perPage + n);
        if (!dish)
            continue;
        // The picture columns are emptied once the pictures are cached: the cached files (the
        // demo bundle's in demo mode), else the default picture of the slot's kind.
        const QImage picture = slot.smallPicture() ? DishArt::smallPicture(sys, dish->cCode, false) : DishArt::bigPicture(sys, dish->cCode, false);
        auto* image = new QLabel(menuView);
        image->setObjectName(QStringLiteral("itemPicture"));
        image->setGeometry(slot.pos);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setPixmap(QPixmap::fromImage(picture.scaled(slot.pos.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        // Ties the picture to its dish under the same property the labels and touch areas use.
        image->setProperty(TemplatePage::ItemIdProperty, dish->cItemID);
        ++n;
    }
}

void Custom_Template_Auto::setupTemplateDetails(int page, QWidget* menuView, const QString& cTempID)
{
    // The rows are read whole first: each row's dish query shares the connection.
    const QList<TemplateRow> rows = TemplatePage::rows(kvSystem(), cTempID);
    TemplatePage::forEachRow(rows, page * slotsPerPage(), [this, menuView](const TemplateRow& row, int dish) {
        if (row.isLabel())
            addLabel(row, menuView, dish);
        else
            addAction(row, menuView, dish);
    });
}

void Custom_Template_Auto::addLabel(const TemplateRow& row, QWidget* menuView, int itemIndex)
{
    // On a partly filled last page the rows past the final dish find nothing, so no label is drawn
    // for them.
    if (const std::optional<TemplateDish> dish = TemplatePage::dishAt(kvSystem(), m_isCumClass, m_classID, itemIndex))
        TemplatePage::addLabel(menuView, row, *dish);
}

void Custom_Template_Auto::addAction(const TemplateRow& row, QWidget* menuView, int itemIndex)
{
    const std::optional<TemplateDish> dish = TemplatePage::dishAt(kvSystem(), m_isCumClass, m_classID, itemIndex);
    if (!dish)
        return;
    // Read once, while the page is built, so a later change to the order does not show here by
    // itself. Without an order nothing is marked.
    const bool ordered = m_itemOrder && m_itemOrder->existsItemByID(dish->cItemID);
    QPushButton* button = TemplatePage::addTouchArea(menuView, row, *dish, subImage(row.cTouch), ordered);
    connect(button, &QPushButton::clicked, this, [this, button] { pageAction(button); });
}

// ---- page changes ---------------------------------------------------------------------------

void Custom_Template_Auto::scrollToPage(int index)
{
    // Only the scroll offset moves here. PagesView changes its index when the scroll reports reach
    // the new page, and the overlays follow at the end of the animation.
    kova::ScrollView* scroll = m_pageView->pageScrollView();
    scroll->setContentOffset(QPoint(scroll->width() * index, 0), true);
}

void Custom_Template_Auto::btnLeftClicked()
{
    const int count = m_pageView->pageCount();
    if (count == 0)
        return;
    // Neighbouring pages scroll with animation, but the wrap from first to last jumps, since an
    // animated scroll would pass through all the pages between.
    if (m_pageView->pageIndex() > 0)
        scrollToPage(m_pageView->pageIndex() - 1);
    else
        m_pageView->selectPage(count - 1, false);
}

void Custom_Template_Auto::btnRightClicked()
{
    const int count = m_pageView->pageCount();
    if (count == 0)
        return;
    if (m_pageView->pageIndex() + 1 < count)
        scrollToPage(m_pageView->pageIndex() + 1);
    else
        m_pageView->selectPage(0, false);
}

void Custom_Template_Auto::btnPageIndexClicked() { PageIndexSelector::present(this, m_pageView->pageCount(), ui->btnPageIndex); }

void Custom_Template_Auto::PageAtIndex(int index, kova::PopoverController*)
{
    dropPopover();
    // The index is checked against the current count because selectPage takes it unchecked.
    if (index >= 0 && index < m_pageView->pageCount())
        m_pageView->selectPage(index, false);
}

// ---- classes ------------------------------------------------------------------------------

void Custom_Template_Auto::itemClassSelected(const QString& classId, kova::PopoverController*)
{
    dropPopover();
    // The class is stored first because initPages reads it for both the template lookup and the
    // dish count.
    m_classID = classId;
    initPages();
}

// ---- returns ------------------------------------------------------------------------------

void Custom_Template_Auto::orderReturned()
{
    // Saved first because initPages goes back to page 0. The rebuild gives every page a new id, so
    // the order marks are read again. If the guest was on index 2 and only 2 pages remain, the
    // view stays on the first.
    const int index = m_pageView->pageIndex();
    initPages();
    if (index > 0 && index < m_pageView->pageCount())
        m_pageView->selectPage(index, false);
}
