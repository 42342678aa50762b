#pragma once
#include "platform/TableView.h"

class OrderTypeDelegate;
class QLabel;
class QPushButton;

// A row of the type panel: the type button (caption, type number as tag) and its highlight.
class Server_AddOrder_Type_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "AddOrder_Type_CellIdentifier"
    static constexpr int kHeight = 56;
    explicit Server_AddOrder_Type_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QLabel* imgBg;
    QPushButton* btnType;
    OrderTypeDelegate* delegate = nullptr;
    int row = 0;

    int typeTag() const;
    void setTypeTag(int tag);
    // The button's taps go to the panel; the row's own action does nothing.
    void btnTypeClicked() {}
};
