#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class DOrderStyleCell;
}
namespace kova {
class SegmentedControl;
}
class KOVASystem;

// The display-style row of the other-settings page: the add-dishes screen's style and, for
// the picture grid, its tiles per row.
class DOrderStyleCell : public kova::TableViewCell {
    Q_OBJECT
public:
    explicit DOrderStyleCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~DOrderStyleCell() override;

    kova::SegmentedControl* segOrderStyle() const;
    kova::SegmentedControl* segColCount() const;
    // The part that holds the column-count choice.
    QWidget* view() const;

    void segOrderStyleAction();
    void segColCountAction();

private:
    std::unique_ptr<Ui::DOrderStyleCell> ui;
    KOVASystem* m_kvSystem = nullptr;
};
