#pragma once
#include "tables/cells/BillColumnsCell.h"
#include <memory>

class QPushButton;
namespace Ui {
class Server_RushUp_Food_Cell;
}

// A bill line of the rush and serve screens; the mark button carries the dish code.
class Server_RushUp_Food_Cell : public BillColumnsCell {
    Q_OBJECT
public:
    static constexpr int Height = 56;

    explicit Server_RushUp_Food_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_RushUp_Food_Cell() override;

    QPushButton* btnSelected() const;

private:
    std::unique_ptr<Ui::Server_RushUp_Food_Cell> ui;
};
