#pragma once
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/TableView.h"

// The text list: one dish per row (number, code, name with marks, price, set-meal mark and
// a check button that reports the dish). One count query per reload, one query per row built.
class OrderStyle_1 : public OrderStyle_Base, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit OrderStyle_1(QObject* parent = nullptr);

    void viewDidLoad() override;
    void reloadData() override;
    void refreshData() override;
    void refreshBtnState(int value) override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    QList<int> sortButtonWidths() const override { return {110, 300, 170}; }
    int sortButtonsX() const override { return 66; }
};
