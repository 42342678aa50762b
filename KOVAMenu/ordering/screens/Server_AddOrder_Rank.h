#pragma once
#include "ordering/screens/OrderClassDelegate.h"
#include "ordering/screens/TablePanelController.h"

// The ranking panel: this week's and this month's best sellers as the data file brings them
// (views ItemRanking_WK, ItemRanking_MM); a tap on a row reports its dish id.
class Server_AddOrder_Rank : public TablePanelController {
    Q_OBJECT
public:
    explicit Server_AddOrder_Rank(QObject* parent = nullptr);

    ItemRankDelegate* delegate() const { return m_delegate; }
    void setDelegate(ItemRankDelegate* d) { m_delegate = d; }
    kova::TableView* tabView() const { return m_table; }

    void viewDidLoad() override;
    void btnTypeClicked();

    int numberOfSections(kova::TableView* tableView) override;
    QString titleForHeaderInSection(kova::TableView* tableView, int section) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    ItemRankDelegate* m_delegate = nullptr;
};
