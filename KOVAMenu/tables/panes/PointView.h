#pragma once
#include "tables/models/TableState.h"
#include "platform/TabBar.h"
#include "platform/TableView.h"
#include <QWidget>
#include <memory>

class KOVASystem;
namespace Ui {
class PointView;
}

// A table list with state tabs and count badges, for the waiter panel's container: every
// table with its state, code, name and area, narrowed by the chosen state tab. A tap only
// flips the row. Every shown row is read by a one-row query of its own.
class PointView : public QWidget,
                  public kova::TableViewDataSource,
                  public kova::TableViewDelegate,
                  public kova::TabBarDelegate {
    Q_OBJECT
public:
    static constexpr int FlipMs = 500;

    explicit PointView(QWidget* parent = nullptr);
    ~PointView() override;

    KOVASystem* kvSystem() const { return m_kvSystem; }
    TableCondition areaFilter() const { return m_areaFilter; }
    TableCondition stateFilter() const { return m_stateFilter; }
    int rowCount() const { return m_rowCount; }
    kova::TableView* tabPoint() const;
    kova::TabBar* tabBar() const;

    void refreshRowCount();
    void refreshBadgeValue();

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void tabBarDidSelectItem(kova::TabBar* tabBar, kova::TabBarItem* item) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int count(const TableCondition& state) const;

    std::unique_ptr<Ui::PointView> ui;
    KOVASystem* m_kvSystem = nullptr;
    TableCondition m_areaFilter;
    TableCondition m_stateFilter;
    int m_rowCount = 0;
};
