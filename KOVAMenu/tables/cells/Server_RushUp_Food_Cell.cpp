/*
 * Sets up a bill line by building its form on the widget the base class supplies and then handing
 * the form's columns to that base.
 */
#include "tables/cells/Server_RushUp_Food_Cell.h"
#include "ui_Server_RushUp_Food_Cell.h"

Server_RushUp_Food_Cell::Server_RushUp_Food_Cell(const QString& reuseIdentifier, QWidget* parent)
    : BillColumnsCell(reuseIdentifier, parent), ui(std::make_unique<Ui::Server_RushUp_Food_Cell>())
{
    ui->setupUi(form());
    // Must follow setupUi(), which creates the widgets that the form's pointers refer to.
    takeColumns(*ui);
}

Server_RushUp_Food_Cell::~Server_RushUp_Food_Cell() = default;

QPushButton* Server_RushUp_Food_Cell::btnSelected() const { return ui->btnSelected; }
