#pragma once
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/TableView.h"
#include <QSize>

// The picture grid: 3 or 4 picture tiles per row (r_ColCount), one query per grid row.
class OrderStyle_3 : public OrderStyle_Base, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit OrderStyle_3(QObject* parent = nullptr);

    int colCount() const { return m_colCount; }
    QSize itemViewSize() const { return m_itemViewSize; }
    void refreshColCount();

    void viewDidLoad() override;
    void reloadData() override;
    void refreshData() override;
    void refreshBtnState(int value) override;
    void showBigImage() override;
    void hideView() override;
    void itemSelected(const QString& code, int row, const QRect& rect, const QPixmap& image) override;
    using OrderStyle_Base::itemSelected;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    QList<int> sortButtonWidths() const override { return {110, 110, 110}; }

private:
    int m_colCount = 4;
    QSize m_itemViewSize;
};
