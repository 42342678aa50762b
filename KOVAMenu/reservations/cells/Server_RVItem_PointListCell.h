#pragma once
#include "platform/TableView.h"
#include <memory>

class QLabel;
namespace Ui {
class Server_RVItem_PointListCell;
}

// A reservation of the reservation list: table, number, guests, phone, time, person,
// channel icon and the mark of the reservation being handled.
class Server_RVItem_PointListCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 82;

    explicit Server_RVItem_PointListCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_RVItem_PointListCell() override;

    QLabel* lblPoint() const;
    QLabel* lblNo() const;
    QLabel* lblPeoNum() const;
    QLabel* lblPhone() const;
    QLabel* lblTime() const;
    QLabel* lblName() const;
    QLabel* imageLogo() const;
    QLabel* imageFlag() const;
    void layoutSubviews() override;

private:
    std::unique_ptr<Ui::Server_RVItem_PointListCell> ui;
    QWidget* m_form = nullptr;
};
