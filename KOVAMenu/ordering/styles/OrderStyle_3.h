#pragma once
#include "ordering/styles/OrderStyle_Grid.h"

// The picture grid: 3 or 4 picture tiles per row (r_ColCount).
class OrderStyle_3 : public OrderStyle_Grid {
    Q_OBJECT
public:
    explicit OrderStyle_3(QObject* parent = nullptr);

    void refreshColCount() override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
};
