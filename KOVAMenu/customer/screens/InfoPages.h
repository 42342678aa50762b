#pragma once
#include "customer/panes/PagesViewDataSource.h"
#include "customer/screens/PageSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include <QString>

class PagesView;
class QAbstractButton;
class QWidget;

// The common part of the corporation and discount screens: one type of designed pages
// (KMK_Page iType) in a paging view, pictures only, a page button that opens the page list,
// and left and right buttons whose behaviour at the ends each screen chooses.
class InfoPages : public BaseViewController, public PagesViewDataSource, public PageSelectorDelegate {
    Q_OBJECT
public:
    explicit InfoPages(QObject* parent = nullptr);
    ~InfoPages() override;

    int pageType() const { return m_pageType; }
    void setPageType(int type) { m_pageType = type; }
    PagesView* pageView() const { return m_pageView; }
    QAbstractButton* btnPageIndex() const { return m_btnPageIndex; }

    void initPages();
    virtual void btnLeftClicked() = 0;
    virtual void btnRightClicked() = 0;
    void btnPageIndexClicked();

    QString pageIDAtIndex(int index) override;
    void pageIndexChanged(int index) override;
    void PageAtIndex(int index, kova::PopoverController* container) override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

protected:
    // Called by the layouts once set up.
    void attachLayout(QWidget* bgView, QAbstractButton* pageIndex, QAbstractButton* left, QAbstractButton* right,
                      QAbstractButton* close);
    // The page button's title: "%d / %d" with the screen's own ending.
    virtual QString pageTitle(int number, int count) const = 0;

private:
    int m_pageType = 0;
    PagesView* m_pageView = nullptr; // child of the background view
    QWidget* m_bgView = nullptr;
    QAbstractButton* m_btnPageIndex = nullptr;
};
