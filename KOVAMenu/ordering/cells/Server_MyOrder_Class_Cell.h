#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class Server_MyOrder_Class_Cell;
}
class QLabel;

// A class of the my-order class list: its name, its dish count and quantity, and the dot
// that marks the chosen class.
class Server_MyOrder_Class_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "MyOrderClassCell";
    static constexpr int RowHeight = 64;
    explicit Server_MyOrder_Class_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
    ~Server_MyOrder_Class_Cell() override;

    // Shows or hides the dot and the chosen row's shade.
    void setChosen(bool chosen);
    bool isChosen() const;
    // The counts under the name; without them the name sits in the middle of the row.
    void setInfo(const QString& text);

    QLabel* lblName() const;
    QLabel* lblInfo() const;
    QLabel* imgDot() const;

private:
    std::unique_ptr<Ui::Server_MyOrder_Class_Cell> ui;
};
