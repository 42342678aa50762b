#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class Server_Add_Order_OrderSelect_Cell;
}
class QLabel;

// A row of the order-select list: position, order number and table name of one stored order.
class Server_Add_Order_OrderSelect_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "Server_Add_Order_OrderSelect_CellIdent";
    explicit Server_Add_Order_OrderSelect_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier),
                                               QWidget* parent = nullptr);
    ~Server_Add_Order_OrderSelect_Cell() override;

    // The order the row stands for.
    QString cOrderNO() const { return m_cOrderNO; }
    void setCOrderNO(const QString& orderNO) { m_cOrderNO = orderNO; }
    QLabel* lblRow() const;
    QLabel* lblOrderNO() const;
    QLabel* lblPointName() const;

private:
    std::unique_ptr<Ui::Server_Add_Order_OrderSelect_Cell> ui;
    QString m_cOrderNO;
};
