#pragma once
#include "tables/models/TableState.h"
#include "ui/base/BaseViewController.h"
#include "platform/TabBar.h"
#include "platform/TableView.h"
#include <memory>

class QLabel;
class QPushButton;
class TableSelectorDelegate;
namespace Ui {
class TableSelector;
}

// The table picker shown in a client's popover: the tables with code, name, area and state,
// state tabs with count badges, and a list of consumption areas (server-made filters) that
// narrows the tables. A tapped table goes to the delegate; the picker never closes itself.
// Every shown row is read by a one-row query of its own.
//
// A client presents it so:
//     auto* picker = new TableSelector();
//     picker->setDelegate(this);
//     setupNewPopoverControllerForViewController(picker);
//     currentPopover->setPopoverContentSize(TableSelector::ContentSize);
//     currentPopover->presentPopoverFromRect(QRect(10, 10, 10, 10), button, kova::PopoverArrowDirectionLeft, true);
class TableSelector : public BaseViewController,
                      public kova::TableViewDataSource,
                      public kova::TableViewDelegate,
                      public kova::TabBarDelegate {
    Q_OBJECT
public:
    enum { ShowTables = 10, ShowAreas = 11 };
    static constexpr QSize ContentSize{300, 500};
    static constexpr int FlipMs = 500;

    explicit TableSelector(QObject* parent = nullptr);
    ~TableSelector() override;

    TableSelectorDelegate* delegate() const { return m_delegate; }
    void setDelegate(TableSelectorDelegate* delegate) { m_delegate = delegate; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    int showModeType() const { return m_showModeType; }
    int rowCount() const { return m_rowCount; }
    TableCondition areaFilter() const { return m_areaFilter; }
    TableCondition stateFilter() const { return m_stateFilter; }

    void refreshRowCount();
    void refreshBadgeValue();
    int stateCount(const TableCondition& state);
    void btnBarAreaClicked();
    void btnBarTableStateClicked(int tag);

    kova::TableView* tabView() const;
    kova::TabBar* tabBar() const;
    QPushButton* btnBarArea() const;
    QLabel* lblAreaName() const;

    // Data source and delegate of the list.
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void tabBarDidSelectItem(kova::TabBar* tabBar, kova::TabBarItem* item) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    void chooseState(int tag);
    void reloadList();

    std::unique_ptr<Ui::TableSelector> ui;
    TableSelectorDelegate* m_delegate = nullptr;
    int m_showModeType = ShowTables;
    int m_rowCount = 0;
    TableCondition m_areaFilter;
    TableCondition m_stateFilter;
};
