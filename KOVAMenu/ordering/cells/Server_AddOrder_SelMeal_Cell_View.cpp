/*
 * Turns taps on one set-meal component into calls on the SetMealDelegate, each carrying the index
 * given by setItemIndex. bindOutlets finds the layout's widgets by name, so it has to run after
 * the layout is loaded and before the other methods use them. The count buttons change the label
 * and then report it, the select button's checked state is the choice, and the replacement list
 * opens in a popover that this view owns.
 */
#include "ordering/cells/Server_AddOrder_SelMeal_Cell_View.h"
#include "ordering/models/SetMealDelegate.h"
#include "ordering/screens/Server_AddOrder_SelMeal_Replace.h"
#include "ui_Server_AddOrder_SelMeal_Cell_View.h"
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

Server_AddOrder_SelMeal_Cell_View::Server_AddOrder_SelMeal_Cell_View(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Server_AddOrder_SelMeal_Cell_View>())
{
    ui->setupUi(this);
    bindOutlets();
}

// Loads nothing and leaves ui null; the widget pointers stay null until the subclass has built its
// layout and called bindOutlets.
Server_AddOrder_SelMeal_Cell_View::Server_AddOrder_SelMeal_Cell_View(OwnLayout, QWidget* parent) : QWidget(parent) {}

// Defined here, where the Ui class is complete, because the unique_ptr needs the full type to
// delete it.
Server_AddOrder_SelMeal_Cell_View::~Server_AddOrder_SelMeal_Cell_View() = default;

void Server_AddOrder_SelMeal_Cell_View::bindOutlets()
{
    // findChild gives null for a name the layout lacks. btnReplace and lblAddTitle are tested for
    // that and may be absent; the count and select buttons are used untested, so a layout must
    // have them.
    m_viewDetails = findChild<QWidget*>(QStringLiteral("viewDetails"));
    m_viewItem = findChild<QWidget*>(QStringLiteral("viewItem"));
    m_imgItem = findChild<QLabel*>(QStringLiteral("imgItem"));
    m_imgCanReplace = findChild<QLabel*>(QStringLiteral("imgCanReplace"));
    m_lblcName = findChild<QLabel*>(QStringLiteral("lblcName"));
    m_lblPrice = findChild<QLabel*>(QStringLiteral("lblPrice"));
    m_lblCount = findChild<QLabel*>(QStringLiteral("lblCount"));
    m_lblOptionAddPro = findChild<QLabel*>(QStringLiteral("lblOptionAddPro"));
    m_lblAddTitle = findChild<QLabel*>(QStringLiteral("lblAddTitle"));
    m_txtItemDesc = findChild<QTextEdit*>(QStringLiteral("txtItemDesc"));
    m_btnSelect = findChild<QPushButton*>(QStringLiteral("btnSelect"));
    m_btnDec = findChild<QPushButton*>(QStringLiteral("btnDec"));
    m_btnInc = findChild<QPushButton*>(QStringLiteral("btnInc"));
    m_cRepItemCode.clear();
    if (auto* replace = findChild<QPushButton*>(QStringLiteral("btnReplace")))
        connect(replace, &QPushButton::clicked, this, [this] { btnItemReplace(); });
    connect(m_btnInc, &QPushButton::clicked, this, [this] { btnIncClicked(); });
    connect(m_btnDec, &QPushButton::clicked, this, [this] { btnDecClicked(); });
    // The button's checked state is the choice (a tap has flipped it when clicked arrives).
    m_btnSelect->setCheckable(true);
    // toggled fires on a tap and on a change by setChecked alike, which keeps the caption in step
    // when the row cell fills the view.
    connect(m_btnSelect, &QPushButton::toggled, this,
            [this](bool on) { m_btnSelect->setText(on ? QStringLiteral("已选") : QStringLiteral("选择")); });
    connect(m_btnSelect, &QPushButton::clicked, this, [this] { reportSelection(); });
}

void Server_AddOrder_SelMeal_Cell_View::setAddedPriceShown(bool shown)
{
    m_lblOptionAddPro->setVisible(shown);
    if (m_lblAddTitle)
        m_lblAddTitle->setVisible(shown);
}

void Server_AddOrder_SelMeal_Cell_View::setCountButtonsShown(bool shown)
{
    m_btnDec->setVisible(shown);
    m_btnInc->setVisible(shown);
    // Only x changes, in the base class to 340 with the buttons and 300 without; size and y stay
    // as laid out.
    QRect r = m_lblCount->geometry();
    r.moveLeft(countLabelX(shown));
    m_lblCount->setGeometry(r);
}

void Server_AddOrder_SelMeal_Cell_View::btnItemReplace()
{
    // The mark doubles as the permission to replace. isHidden tests the mark's own flag, whatever
    // the state of its parents.
    if (m_imgCanReplace->isHidden())
        return;
    auto* list = new Server_AddOrder_SelMeal_Replace();
    list->setCSetMealDTID(m_cSetMealDTID);
    list->setIRepCount(m_iRepCount);
    list->setItemIndex(m_itemIndex);
    list->setCItemCode(m_cItemCode);
    list->setCRepItemCode(m_cRepItemCode);
    list->setSetMealDelegate(m_setMealDelegate);
    setupNewPopoverControllerForViewController(list);
    presentReplacement(m_currentPopover.get());
}

void Server_AddOrder_SelMeal_Cell_View::presentReplacement(kova::PopoverController* popover)
{
    // Left column: the list opens to the right of the picture; right column: to the left.
    popover->setPopoverContentSize(QSize(387, 360));
    // Index 4 opens from x 250 with its arrow on the left, index 5 from x 0 with its arrow on the
    // right.
    const bool even = m_itemIndex % 2 == 0;
    popover->presentPopoverFromRect(QRect(even ? 250 : 0, 0, 175, 175), this,
                                    even ? kova::PopoverArrowDirectionLeft : kova::PopoverArrowDirectionRight, true);
}

void Server_AddOrder_SelMeal_Cell_View::setupNewPopoverControllerForViewController(kova::ViewController* vc)
{
    if (m_currentPopover) {
        m_currentPopover->dismissPopoverAnimated(true);
        // The dismissal may already have come back through the delegate; the member is then empty
        // and this call does nothing.
        handleDismissedPopoverController(m_currentPopover.get());
    }
    m_currentPopover = std::make_unique<kova::PopoverController>(vc);
    m_currentPopover->setDelegate(this);
}

void Server_AddOrder_SelMeal_Cell_View::popoverControllerDidDismissPopover(kova::PopoverController* popoverController)
{
    handleDismissedPopoverController(popoverController);
}

void Server_AddOrder_SelMeal_Cell_View::handleDismissedPopoverController(kova::PopoverController* popoverController)
{
    Q_UNUSED(popoverController);
    // Deleted later: the popover may be the caller.
    if (kova::PopoverController* old = m_currentPopover.release())
        old->deleteLater();
}

void Server_AddOrder_SelMeal_Cell_View::btnIncClicked()
{
    // The label's text is the count the buttons work from: 2.0 is read back, shown as 3.0 and
    // reported as 3.
    const double count = m_lblCount->text().toDouble() + 1.0;
    m_lblCount->setText(QString::asprintf("%.1f", count));
    if (m_setMealDelegate)
        m_setMealDelegate->optItemCountChange(m_itemIndex, count);
}

void Server_AddOrder_SelMeal_Cell_View::btnDecClicked()
{
    const double shown = m_lblCount->text().toDouble();
    // A count of 1.0 or less is left as it is and nothing is reported; 2.0 still goes down to 1.0.
    if (shown <= 1.0)
        return;
    const double count = shown - 1.0;
    m_lblCount->setText(QString::asprintf("%.1f", count));
    if (m_setMealDelegate)
        m_setMealDelegate->optItemCountChange(m_itemIndex, count);
}

void Server_AddOrder_SelMeal_Cell_View::btnItemSelected()
{
    // toggle() does not emit clicked, so the report has to be made here; a real tap gets there
    // through the clicked connection.
    m_btnSelect->toggle();
    reportSelection();
}

void Server_AddOrder_SelMeal_Cell_View::reportSelection()
{
    if (m_setMealDelegate)
        m_setMealDelegate->optItemSelect(m_itemIndex, m_btnSelect->isChecked());
}
