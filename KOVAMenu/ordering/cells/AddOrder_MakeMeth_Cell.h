#pragma once
#include "ordering/cells/TickRowCell.h"

// A making-method row: tick, name and fee.
class AddOrder_MakeMeth_Cell : public TickRowCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "MakeMeth_CellIdentifier";
    explicit AddOrder_MakeMeth_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
};
