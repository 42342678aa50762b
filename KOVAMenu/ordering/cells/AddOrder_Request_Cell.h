#pragma once
#include "ordering/cells/TickRowCell.h"

// A taste or request row: tick and name (the price label keeps its layout text).
class AddOrder_Request_Cell : public TickRowCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "MakeMeth_CellIdentifier";
    explicit AddOrder_Request_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
};
