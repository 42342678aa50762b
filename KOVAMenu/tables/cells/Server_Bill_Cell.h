#pragma once
#include "platform/TableView.h"
#include <memory>

class QLabel;
namespace Ui {
class Server_Bill_Cell;
}

// One bill line of the bill screen, its values as the server sent them.
class Server_Bill_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "CellIdentifier";
    static constexpr int Height = 46;

    explicit Server_Bill_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_Bill_Cell() override;

    QString code;
    QLabel* lblName() const;
    QLabel* lblUnitName() const;
    QLabel* lblPrice() const;
    QLabel* lblCount() const;
    QLabel* lblCSQty() const;
    QLabel* lblAlMoney() const;
    QLabel* lblProfMode() const;
    QLabel* lblServInfo() const;
    QLabel* lblServWay() const;
    QLabel* lblRequestText() const;

    void layoutSubviews() override;

private:
    std::unique_ptr<Ui::Server_Bill_Cell> ui;
    QWidget* m_form = nullptr;
};
