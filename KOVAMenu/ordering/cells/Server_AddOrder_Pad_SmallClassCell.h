#pragma once
#include "ordering/cells/ClassRowCell.h"

// A class of the custom class panel with the number of order lines of the class.
class Server_AddOrder_Pad_SmallClassCell : public ClassRowCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 65;
    explicit Server_AddOrder_Pad_SmallClassCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QLabel* lblCount;
    QLabel* imgCount;

    // Dark red on the chosen class, dark grey otherwise.
    void setChosen(bool chosen);
};
