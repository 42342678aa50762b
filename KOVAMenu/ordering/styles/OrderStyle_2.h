#pragma once
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/TableView.h"

// The picture list: one dish per row with its small picture and description. A tap on the
// picture picks the dish, a pinch opens the zoomable pages.
class OrderStyle_2 : public OrderStyle_Base, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit OrderStyle_2(QObject* parent = nullptr);

    void viewDidLoad() override;
    void reloadData() override;
    void refreshData() override;
    void refreshBtnState(int value) override;
    void showBigImage() override;
    void hideView() override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    QList<int> sortButtonWidths() const override { return {150, 170, 130}; }
    int sortButtonsX() const override { return 226; }
};
