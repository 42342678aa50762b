#pragma once
#include "platform/TableView.h"

class QLabel;

// A row of the ranking panel: rank, dish name, sold quantity.
class Server_AddOrder_RankCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "Server_AddOrder_RankCell"
    static constexpr int kHeight = 46;
    explicit Server_AddOrder_RankCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QLabel* lblRow;
    QLabel* lblName;
    QLabel* lblCount;
    QString cItemID;
};
