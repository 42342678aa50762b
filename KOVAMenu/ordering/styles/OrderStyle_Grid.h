#pragma once
#include "ordering/styles/OrderStyle_Base.h"
#include "platform/TableView.h"
#include "system/DBHelper.h"
#include <QSize>
#include <optional>

// A grid of dish tiles: `colCount()` tiles per table row, one query per grid row. The picture
// grid and the text grid differ only in their tiles and in how many fit a row.
class OrderStyle_Grid : public OrderStyle_Base, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    int colCount() const { return m_colCount; }
    QSize itemViewSize() const { return m_itemViewSize; }
    // Sets the tiles per row and the tile size.
    virtual void refreshColCount() = 0;

    void viewDidLoad() override;
    void reloadData() override;
    void refreshData() override;
    void refreshBtnState(int value) override;
    void showBigImage() override;
    void hideView() override;
    void itemSelected(const QString& code, int row, const QRect& rect, const QPixmap& image) override;
    using OrderStyle_Base::itemSelected;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    OrderStyle_Grid(int colCount, QObject* parent);

    QList<int> sortButtonWidths() const override { return {110, 110, 110}; }

    // The dishes of one grid row; none without a database.
    std::optional<DBResultSet> rowDishes(int row) const;

    // A grid row of `Cell` tiles, made or reused, filled with the row's dishes.
    template <class Cell>
    kova::TableViewCell* gridCell(kova::TableView* tableView, const kova::IndexPath& indexPath)
    {
        auto* cell = tableView->dequeueOrMake<Cell>(Cell::reuseIdentifier(), [this](const QString& id) {
            auto* c = new Cell(id);
            c->delegate = this;
            return c;
        });
        cell->indexPath = indexPath;
        cell->itemViewSize = m_itemViewSize;
        cell->subViewCount = m_colCount;
        cell->itemOrder = itemOrder();
        cell->row = indexPath.row;
        if (std::optional<DBResultSet> rs = rowDishes(indexPath.row))
            cell->refreshCellView(*rs);
        return cell;
    }

    int m_colCount;
    QSize m_itemViewSize;
};
