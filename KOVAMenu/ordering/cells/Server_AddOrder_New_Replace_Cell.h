#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class Server_AddOrder_New_Replace_Cell;
}
class QLabel;

// A replacement dish of a set-meal component in the four-to-a-row layout: texts only. The
// list fills it; imgFlag shows on the dish that fills the component now.
class Server_AddOrder_New_Replace_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    explicit Server_AddOrder_New_Replace_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_AddOrder_New_Replace_Cell() override;

    QLabel* lblName() const;
    QLabel* lblPrice() const;
    QLabel* lblOptionAddPro() const;
    QLabel* lblCount() const;
    QLabel* imgFlag() const;
    QString cItemCode() const { return m_cItemCode; }
    void setCItemCode(const QString& code) { m_cItemCode = code; }

    QWidget* markView() const;
    static constexpr int RowHeight = 74;

private:
    std::unique_ptr<Ui::Server_AddOrder_New_Replace_Cell> ui;
    QString m_cItemCode;
};
