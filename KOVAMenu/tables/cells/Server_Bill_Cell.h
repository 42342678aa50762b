#pragma once
#include "tables/cells/BillColumnsCell.h"
#include <memory>

class QLabel;
namespace Ui {
class Server_Bill_Cell;
}

// One bill line of the bill screen, its values as the server sent them.
class Server_Bill_Cell : public BillColumnsCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "CellIdentifier";
    static constexpr int Height = 46;

    explicit Server_Bill_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_Bill_Cell() override;

    QLabel* lblServInfo() const;
    QLabel* lblServWay() const;
    QLabel* lblRequestText() const;

private:
    std::unique_ptr<Ui::Server_Bill_Cell> ui;
};
