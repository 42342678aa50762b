#pragma once
#include "tables/cells/BillLineCell.h"
#include <memory>

class QLabel;
class QPushButton;
namespace Ui {
class Server_Cancel_Order_Cell;
}

// A bill line of the cancel screen: name, ordered and free-given quantity, the two
// quantities to cancel between their steppers, and the mark button (selected: marked).
class Server_Cancel_Order_Cell : public BillLineCell {
    Q_OBJECT
public:
    static constexpr int Height = 56;

    explicit Server_Cancel_Order_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_Cancel_Order_Cell() override;

    QLabel* lblName() const;
    QLabel* lblItemCount() const;
    QLabel* lblItemCSQty() const;
    QPushButton* btnChangeCount() const;
    QPushButton* btnChangeCSQty() const;
    QPushButton* btndecCount() const;
    QPushButton* btnincCount() const;
    QPushButton* btndecCSQty() const;
    QPushButton* btnincCSQty() const;
    QPushButton* btnSelected() const;

private:
    std::unique_ptr<Ui::Server_Cancel_Order_Cell> ui;
};
