#pragma once
#include "platform/TableView.h"
#include <memory>

class QLabel;
namespace kova {
class ImageButton;
}
namespace Ui {
class TableSelectorCell;
}

// A table row of the table picker: the state (label on its picture), code and name, area.
class TableSelectorCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "TableSelectorIdentifier";
    static constexpr int Height = 50;

    explicit TableSelectorCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~TableSelectorCell() override;

    kova::ImageButton* btnState() const;
    QLabel* textLabel() const;
    QLabel* lblAreaName() const;
    QString cPointCode;
    QString cPointName;

    void layoutSubviews() override;

private:
    std::unique_ptr<Ui::TableSelectorCell> ui;
    QWidget* m_form = nullptr;
};
