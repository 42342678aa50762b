/*
 * Builds a taste or request row by handing both arguments to TickRowCell.
 */
#include "ordering/cells/AddOrder_Request_Cell.h"

AddOrder_Request_Cell::AddOrder_Request_Cell(const QString& reuseIdentifier, QWidget* parent) : TickRowCell(reuseIdentifier, parent) {}
