#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class RootSettingCell;
}
class QLabel;

// One row of the root settings page: caption, detail and the arrow of a row that opens a page.
class RootSettingCell : public kova::TableViewCell {
    Q_OBJECT
public:
    explicit RootSettingCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~RootSettingCell() override;

    QLabel* imageView() const;
    QLabel* lblCaption() const;
    QLabel* lblDetail() const;

private:
    std::unique_ptr<Ui::RootSettingCell> ui;
};
