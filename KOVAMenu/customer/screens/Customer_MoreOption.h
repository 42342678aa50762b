#pragma once
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <memory>

class Customer_MoreOption_Delegate;
class QAbstractButton;
namespace Ui {
class Customer_MoreOption;
}

// The guest menus' more options (tag 1 the waiter-style menu, 2 the waiter login): a pressed
// button's tag goes to the delegate with the popover that shows the options.
class Customer_MoreOption : public BaseViewController {
    Q_OBJECT
public:
    explicit Customer_MoreOption(QObject* parent = nullptr);
    ~Customer_MoreOption() override;

    Customer_MoreOption_Delegate* deletage() const { return m_deletage; }
    void setDeletage(Customer_MoreOption_Delegate* delegate) { m_deletage = delegate; }
    // The popover showing the options; when none was given, the one they are shown in.
    kova::PopoverController* container() const;
    void setContainer(kova::PopoverController* container) { m_container = container; }

    // Action of every option button; its "tag" property is the option.
    void btnClicked(QAbstractButton* button);

    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::Customer_MoreOption> ui;
    Customer_MoreOption_Delegate* m_deletage = nullptr; // not owned
    QPointer<kova::PopoverController> m_container;
};
