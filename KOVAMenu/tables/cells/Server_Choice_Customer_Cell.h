/*
 * Declares a table row that exposes its seven labels for the caller to fill and refits its form
 * whenever the row is laid out.
 */
#pragma once
#include "platform/TableView.h"
#include <memory>

class QLabel;
namespace Ui {
class Server_Choice_Customer_Cell;
}

// A member row of the member search: the seven texts of a member record.
class Server_Choice_Customer_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "CellIdentifier";
    static constexpr int Height = 56;

    explicit Server_Choice_Customer_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    // Defined in the .cpp, where the generated form class is complete; unique_ptr cannot delete a
    // type that is only declared.
    ~Server_Choice_Customer_Cell() override;

    QLabel* lblID() const;
    QLabel* lblCode() const;
    QLabel* lblName() const;
    QLabel* lblSex() const;
    QLabel* lblType() const;
    QLabel* lblTelephone() const;
    QLabel* lblMobile() const;

    void layoutSubviews() override;

private:
    std::unique_ptr<Ui::Server_Choice_Customer_Cell> ui;
    // Not deleted by hand: it is a child of the content view, which owns it.
    QWidget* m_form = nullptr;
};
