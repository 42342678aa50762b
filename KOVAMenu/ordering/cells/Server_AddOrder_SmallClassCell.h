#pragma once
#include "ordering/cells/ClassRowCell.h"

// A small class of the class panel, with the mark of the chosen class.
class Server_AddOrder_SmallClassCell : public ClassRowCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;
    explicit Server_AddOrder_SmallClassCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
};
