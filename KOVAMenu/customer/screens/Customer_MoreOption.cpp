/*
 * Hands the tag of a pressed option button, with the popover showing the options, to the delegate,
 * which acts on it.
 */
#include "customer/screens/Customer_MoreOption.h"
#include "customer/screens/Customer_MoreOption_Delegate.h"
#include "ui_Customer_MoreOption.h"
#include <QAbstractButton>
#include <QVariant>

Customer_MoreOption::Customer_MoreOption(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::Customer_MoreOption>())
{
    setContentSizeForViewInPopover(QSize(200, 300));
}

Customer_MoreOption::~Customer_MoreOption() = default;

void Customer_MoreOption::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    // Buttons without a tag property are left unwired, so the layout alone decides which ones are
    // options.
    for (QAbstractButton* b : view->findChildren<QAbstractButton*>())
        if (b->property("tag").isValid())
            connect(b, &QAbstractButton::clicked, this, [this, b] { btnClicked(b); });
}

bool Customer_MoreOption::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

kova::PopoverController* Customer_MoreOption::container() const
{
    // The pointer turns null by itself when its popover is destroyed; the popover this screen is
    // shown in then takes its place.
    return m_container ? m_container.data() : popoverController();
}

void Customer_MoreOption::btnClicked(QAbstractButton* button)
{
    if (m_deletage && button)
        m_deletage->optionSelected(button->property("tag").toInt(), container());
}
