#pragma once
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <memory>

class BaseViewController;
class PageSelectorDelegate;
namespace Ui {
class PageIndexSelector;
}

// The page list of the guest screens: "第 n 页" rows; a chosen row is reported to the
// delegate with the popover that shows the list (the list never closes itself).
class PageIndexSelector : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit PageIndexSelector(QObject* parent = nullptr);
    ~PageIndexSelector() override;

    // Opens a new list of pageCount pages for screen (which gets the choice when it answers
    // PageSelectorDelegate) in its popover of 160 x 400, from (80, 0, 80, 50) of anchor.
    static void present(BaseViewController* screen, int pageCount, QWidget* anchor);

    int pageCount() const { return m_pageCount; }
    void setPageCount(int count);
    PageSelectorDelegate* _delegate() const { return m_delegate; }
    void set_delegate(PageSelectorDelegate* delegate) { m_delegate = delegate; }
    // The popover showing the list; when none was given, the one the list is shown in.
    kova::PopoverController* container() const;
    void setContainer(kova::PopoverController* container) { m_container = container; }
    kova::TableView* tabView() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::PageIndexSelector> ui;
    int m_pageCount = 0;
    PageSelectorDelegate* m_delegate = nullptr; // not owned
    QPointer<kova::PopoverController> m_container;
};
