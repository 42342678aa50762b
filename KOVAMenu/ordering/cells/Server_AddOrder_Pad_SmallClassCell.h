#pragma once
#include "platform/TableView.h"

class QLabel;

// A class of the custom class panel with the number of order lines of the class.
class Server_AddOrder_Pad_SmallClassCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "SmallClassCellIdentifier"
    static constexpr int kHeight = 65;
    explicit Server_AddOrder_Pad_SmallClassCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QLabel* lblName;
    QLabel* lblCount;
    QLabel* imgCount;
    QLabel* imgbg;
    QLabel* imgSelected;
    QString cItemClasID;
    QString cItemClasName;
    QString cItemBigClasName;
    int itemCount = 0;

    // Dark red on the chosen class, dark grey otherwise.
    void setChosen(bool chosen);
};
