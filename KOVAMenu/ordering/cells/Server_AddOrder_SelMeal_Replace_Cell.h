#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class Server_AddOrder_SelMeal_Replace_Cell;
}
class QLabel;

// A replacement dish of a set-meal component, with its picture (two views per row layout).
// The list fills it; the mark shows on the dish that fills the component now.
class Server_AddOrder_SelMeal_Replace_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    explicit Server_AddOrder_SelMeal_Replace_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_AddOrder_SelMeal_Replace_Cell() override;

    QLabel* lblName() const;
    QLabel* lblPrice() const;
    QLabel* lblOptionAddPro() const;
    QLabel* lblCount() const;
    QWidget* itmSelectedView() const;
    QLabel* imgItem() const;
    QString cItemCode() const { return m_cItemCode; }
    void setCItemCode(const QString& code) { m_cItemCode = code; }

    // The mark of the current replacement (as the list reads it).
    QWidget* markView() const { return itmSelectedView(); }
    static constexpr int RowHeight = 82;

private:
    std::unique_ptr<Ui::Server_AddOrder_SelMeal_Replace_Cell> ui;
    QString m_cItemCode;
};
