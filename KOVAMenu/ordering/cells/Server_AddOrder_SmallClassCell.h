#pragma once
#include "platform/TableView.h"

class QLabel;

// A small class of the class panel, with the mark of the chosen class.
class Server_AddOrder_SmallClassCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "SmallClassCellIdentifier"
    static constexpr int kHeight = 50;
    explicit Server_AddOrder_SmallClassCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QLabel* lblName;
    QLabel* imgbg;
    QLabel* imgSelected;
    QString cItemClasID;
    QString cItemClasName;
    QString cItemBigClasName;
    int itemCount = 0;
};
