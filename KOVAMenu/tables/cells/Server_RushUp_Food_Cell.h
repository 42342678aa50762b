#pragma once
#include "platform/TableView.h"
#include <memory>

class QLabel;
class QPushButton;
namespace Ui {
class Server_RushUp_Food_Cell;
}

// A bill line of the rush and serve screens; the mark button carries the dish code.
class Server_RushUp_Food_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 56;

    explicit Server_RushUp_Food_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_RushUp_Food_Cell() override;

    QString code;
    QLabel* lblName() const;
    QLabel* lblUnitName() const;
    QLabel* lblPrice() const;
    QLabel* lblCount() const;
    QLabel* lblCSQty() const;
    QLabel* lblAlMoney() const;
    QLabel* lblProfMode() const;
    QPushButton* btnSelected() const;

    void layoutSubviews() override;

private:
    std::unique_ptr<Ui::Server_RushUp_Food_Cell> ui;
    QWidget* m_form = nullptr;
};
