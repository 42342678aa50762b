#pragma once
#include "platform/TableView.h"
#include <memory>

class QLabel;
namespace kova {
class ImageButton;
}
namespace Ui {
class PointView_Cell;
}

// A table of the table list view: the state on its picture, code and name, area.
class PointView_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "pointldentifier";
    static constexpr int Height = 50;

    explicit PointView_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~PointView_Cell() override;

    kova::ImageButton* btnState() const;
    QLabel* lblPointName() const;
    QLabel* lblAreaName() const;
    QString cPointCode;
    QString cPointName;

    void layoutSubviews() override;

private:
    std::unique_ptr<Ui::PointView_Cell> ui;
    QWidget* m_form = nullptr;
};
