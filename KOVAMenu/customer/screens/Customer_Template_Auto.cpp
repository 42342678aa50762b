/*
 * Fills page templates with the dishes of one class and lets the guest turn the pages and touch
 * the dishes. A chosen class runs setupMenu, which works out the template, its slot count and the
 * page count and then draws. A page turn runs initPage alone, which deletes the widgets of the old
 * page and builds pictures, labels and touch areas from m_cTempID, m_itemCount and m_pageIndex.
 * Those fields must therefore belong to the current class before anything draws. Swipes reach
 * handleSwipeFrom by two ways: recognizers on the menu view, and the event filter for swipes that
 * begin on a dish.
 */
#include "customer/screens/Customer_Template_Auto.h"
#include "ui_Customer_Template_Auto.h"
#include "customer/panes/DishPictureZoom.h"
#include "customer/screens/PageIndexSelector.h"
#include "ordering/models/ItemOrder.h"
#include "ordering/styles/OrderStyleDish.h"
#include "platform/GestureRecognizer.h"
#include "platform/PopoverController.h"
#include "platform/ViewTransition.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtMath>

namespace {
constexpr int kPushMs = 1000;
constexpr int kCurlMs = 500;
} // namespace

Customer_Template_Auto::Customer_Template_Auto(QObject* parent)
    : Customer_MenuBase(parent), ui(std::make_unique<Ui::Customer_Template_Auto>())
{
}

Customer_Template_Auto::Customer_Template_Auto(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : Customer_MenuBase(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Customer_Template_Auto>())
{
}

Customer_Template_Auto::~Customer_Template_Auto() = default;

QWidget* Customer_Template_Auto::itemView() const { return ui->itemView; }
QWidget* Customer_Template_Auto::menuView() const { return ui->menuView; }
QWidget* Customer_Template_Auto::bgView() const { return ui->bgView; }

void Customer_Template_Auto::loadView()
{
    loadUi(*ui);
    connect(ui->btnPageIndex, &QPushButton::clicked, this, [this] { btnPageIndexClicked(); });
}

void Customer_Template_Auto::viewDidLoad()
{
    Customer_MenuBase::viewDidLoad();
    KOVASystem* sys = kvSystem();
    // This state is reset before the class picker is loaded, because the picker's report sets
    // m_classID and draws with m_isCumClass. Clearing the fields afterwards would wipe the class
    // just reported.
    m_pageIndex = 0;
    m_isCumClass = sys && sys->isCustomClass();
    m_classID.clear();
    m_cTempID.clear();
    ui->btnPageIndex->setText(TemplatePage::pageTitle(1, 0));

    // Loading the picker reports its first small class, which draws the first page.
    keepClassPicker(m_isCumClass, this);

    keepMoreOptions();

    using Swipe = kova::SwipeGestureRecognizer;
    // One recognizer per direction, all ending in handleSwipeFrom. A drag that starts on a dish's
    // button is handled in eventFilter instead.
    for (int direction : {Swipe::Right, Swipe::Up, Swipe::Down, Swipe::Left}) {
        auto* swipe = new Swipe(ui->menuView);
        swipe->setDirection(direction);
        connect(swipe, &kova::GestureRecognizer::recognized, this, [this, swipe] { handleSwipeFrom(swipe->lastDirection()); });
    }
    setupBigPicture(*ui);
    // The picture takes the whole screen; the bar would show as a cut strip above it.
    connect(bigPicture(), &DishPictureZoom::shown, ui->topBarView, &QWidget::hide);
    connect(bigPicture(), &DishPictureZoom::hidden, this, [this] { didStopAnimation(); });
}

// ---- pages --------------------------------------------------------------------------------

void Customer_Template_Auto::setupMenu()
{
    setupTemplate();
    initPage();
}

void Customer_Template_Auto::initPage()
{
    setupItemImg();
    setupMenuOption();
}

void Customer_Template_Auto::setupTemplate()
{
    // Needs m_classID and m_isCumClass to be set. The slot count has to be known before the page
    // count, which is worked out from it.
    KOVASystem* sys = kvSystem();
    m_pageCount = 0;
    m_itemCount = 0;
    m_cTempID = TemplatePage::templateForClass(sys, m_classID, m_cTempID);
    m_itemCount = TemplatePage::slotCount(sys, m_cTempID);
    m_pageCount = TemplatePage::pageCount(TemplatePage::dishCount(sys, m_isCumClass, m_classID), m_itemCount);
    // The return skips the background only. setupMenu still goes on to initPage, so the widgets of
    // the class before are removed even when this class has no pages.
    if (m_pageCount == 0)
        return; // the background of the class before stays
    const QImage bg = TemplatePage::background(sys, m_cTempID);
    if (!bg.isNull())
        ui->imgTemp->setPixmap(QPixmap::fromImage(KOVASystem::scaleFromImage(bg, ui->imgTemp->size())));
}

void Customer_Template_Auto::setupItemImg()
{
    // The index counts from 0 and the title from 1, so index 0 of 3 pages is shown as page 1.
    ui->btnPageIndex->setText(TemplatePage::pageTitle(m_pageIndex + 1, m_pageCount));
    qDeleteAll(ui->itemView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    if (m_itemCount == 0)
        return;
    KOVASystem* sys = kvSystem();
    int n = 0;
    for (const TemplateRow& slot : TemplatePage::slotRows(sys, m_cTempID)) {
        // n counts the pictures drawn so far on this page. With 4 slots, page index 2 starts at
        // dish 8. If the class has 10 dishes, the slots take 8 and 9; the third finds no dish 10,
        // n stays at 2, and the fourth asks for 10 again, so both stay empty.
        const std::optional<TemplateDish> dish = TemplatePage::dishAt(sys, m_isCumClass, m_classID, n + m_pageIndex * m_itemCount);
        if (!dish)
            continue;
        const QImage picture = slot.smallPicture() ? DishArt::smallPicture(sys, dish->cCode, dish->soldOut)
                                                   : DishArt::bigPicture(sys, dish->cCode, dish->soldOut);
        auto* image = new QLabel(ui->itemView);
        image->setObjectName(QStringLiteral("itemPicture"));
        image->setGeometry(slot.pos);
        // The picture is stretched to the slot's rectangle, whatever its own proportions are.
        image->setScaledContents(true);
        image->setPixmap(QPixmap::fromImage(picture));
        image->setProperty(TemplatePage::ItemIdProperty, dish->cItemID);
        image->setProperty("soldOut", dish->soldOut);
        image->show();
        ++n;
    }
}

void Customer_Template_Auto::setupMenuOption()
{
    // The old labels and buttons are deleted at once, and the pinch recognizers go with the
    // buttons that own them. A redraw must therefore not run while one of these buttons is still
    // handling its own event.
    qDeleteAll(ui->menuView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // The rows are read whole first: each row's dish query shares the connection.
    const QList<TemplateRow> rows = TemplatePage::rows(kvSystem(), m_cTempID);
    // Counting starts from the same first dish as in setupItemImg, so that texts and touch areas
    // belong to the pictures: with 4 slots, page index 1 starts at dish 4.
    TemplatePage::forEachRow(rows, m_pageIndex * m_itemCount, [this](const TemplateRow& row, int dish) {
        if (row.isLabel())
            addLabel(row, dish);
        else
            addAction(row, dish);
    });
}

void Customer_Template_Auto::addLabel(const TemplateRow& row, int itemIndex)
{
    // A row whose dish does not exist draws nothing, which leaves gaps on a last page that is not
    // full.
    if (const std::optional<TemplateDish> dish = TemplatePage::dishAt(kvSystem(), m_isCumClass, m_classID, itemIndex))
        TemplatePage::addLabel(ui->menuView, row, *dish);
}

void Customer_Template_Auto::addAction(const TemplateRow& row, int itemIndex)
{
    const std::optional<TemplateDish> dish = TemplatePage::dishAt(kvSystem(), m_isCumClass, m_classID, itemIndex);
    if (!dish)
        return;
    // Without an order the dish is drawn as not ordered. The mark is worked out anew at each
    // redraw, which is how orderReturned brings the page up to date.
    const bool ordered = m_itemOrder && m_itemOrder->existsItemByID(dish->cItemID);
    QPushButton* button = TemplatePage::addTouchArea(ui->menuView, row, *dish, subImage(row.cTouch), ordered);
    connect(button, &QPushButton::clicked, this, [this, button] { pageAction(button); });
    // The filter lets eventFilter see press and release before the button does, so it can tell a
    // swipe from a touch.
    button->installEventFilter(this);
    // The pinch recognizer belongs to the button, so the button captured in its handler lives as
    // long as the recognizer does.
    auto* pinch = new kova::PinchGestureRecognizer(button);
    connect(pinch, &kova::GestureRecognizer::recognized, this, [this, button] { showItemPic(button); });
}

bool Customer_Template_Auto::eventFilter(QObject* watched, QEvent* event)
{
    auto* area = qobject_cast<QAbstractButton*>(watched);
    // Only buttons lying directly in the menu view are treated as dishes; events of other objects
    // go on to the base class.
    if (!area || area->parent() != ui->menuView)
        return BaseViewController::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // Both points are in screen coordinates, so their difference is the finger's movement. A
        // direction of 0 is no swipe: the release then goes on to the button and counts as a
        // touch.
        if (const int direction = kova::SwipeGestureRecognizer::directionOf(at - m_pressAt)) {
            // The release is kept from the dish, so that it neither toggles nor stays pressed.
            // The page is redrawn on the next turn: the dish's button goes with the old page.
            area->setDown(false);
            QMetaObject::invokeMethod(this, [this, direction] { handleSwipeFrom(direction); }, Qt::QueuedConnection);
            return true;
        }
    }
    return BaseViewController::eventFilter(watched, event);
}

// ---- page changes ---------------------------------------------------------------------------

void Customer_Template_Auto::turnPage(int newIndex, int transition, int durationMs)
{
    // The index is set before the transition because initPage, which the transition runs, reads
    // it. The range is not checked here; the callers do that.
    m_pageIndex = newIndex;
    kova::transitionView(ui->bgView, kova::TransitionType(transition), durationMs, [this] { initPage(); });
}

void Customer_Template_Auto::btnLeftClicked()
{
    if (m_pageIndex > 0)
        turnPage(m_pageIndex - 1, int(kova::TransitionType::PushFromLeft), kPushMs);
}

void Customer_Template_Auto::btnRightClicked()
{
    // On index 2 of 3 pages, 3 < 3 fails and nothing turns. With no pages, 1 < 0 fails as well.
    if (m_pageIndex + 1 < m_pageCount)
        turnPage(m_pageIndex + 1, int(kova::TransitionType::PushFromRight), kPushMs);
}

void Customer_Template_Auto::handleSwipeFrom(int direction)
{
    using Swipe = kova::SwipeGestureRecognizer;
    // Sideways swipes share the buttons' push, while up and down curl the page. Up goes forward
    // and down goes back, within the same limits.
    switch (direction) {
    case Swipe::Right: btnLeftClicked(); break;
    case Swipe::Left: btnRightClicked(); break;
    case Swipe::Up:
        if (m_pageIndex + 1 < m_pageCount)
            turnPage(m_pageIndex + 1, int(kova::TransitionType::PageCurl), kCurlMs);
        break;
    case Swipe::Down:
        if (m_pageIndex > 0)
            turnPage(m_pageIndex - 1, int(kova::TransitionType::PageUnCurl), kCurlMs);
        break;
    default: break;
    }
}

void Customer_Template_Auto::btnPageIndexClicked() { PageIndexSelector::present(this, m_pageCount, ui->btnPageIndex); }

void Customer_Template_Auto::PageAtIndex(int index, kova::PopoverController*)
{
    // The page list closes even when the index is out of range. A valid page is drawn without a
    // transition, and the template stays because the class has not changed.
    dropPopover();
    if (index < 0 || index >= m_pageCount)
        return;
    m_pageIndex = index;
    initPage();
}

// ---- classes ------------------------------------------------------------------------------

void Customer_Template_Auto::itemClassSelected(const QString& classId, kova::PopoverController*)
{
    dropPopover();
    m_classID = classId;
    // Back to the first page before drawing, as the old index may lie beyond the last page of the
    // new class.
    m_pageIndex = 0;
    setupMenu();
}

// ---- big picture --------------------------------------------------------------------------

void Customer_Template_Auto::showItemPic(QAbstractButton* touchArea)
{
    // The dish is known by the id kept on its touch area, and the area's rectangle is handed over
    // with it.
    if (touchArea)
        showDishPicture(touchArea->property(TemplatePage::ItemIdProperty).toString(), touchArea->geometry());
}

void Customer_Template_Auto::didStopAnimation()
{
    Customer_MenuBase::didStopAnimation();
    ui->topBarView->show();
}
