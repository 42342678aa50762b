/*
 * Builds a making-method row by handing both arguments to TickRowCell.
 */
#include "ordering/cells/AddOrder_MakeMeth_Cell.h"

AddOrder_MakeMeth_Cell::AddOrder_MakeMeth_Cell(const QString& reuseIdentifier, QWidget* parent) : TickRowCell(reuseIdentifier, parent) {}
