#pragma once
#include "ordering/styles/OrderStyle_Grid.h"

// The text grid: 5 text tiles per row with the quantity already in the current order.
class OrderStyle_6 : public OrderStyle_Grid {
    Q_OBJECT
public:
    explicit OrderStyle_6(QObject* parent = nullptr);

    void refreshColCount() override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
};
