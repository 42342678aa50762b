/*
 * Supplies the form and popover placement for a component tile whose other behaviour comes from
 * the base class.
 */
#include "ordering/cells/Server_AddOrder_NewCell_View.h"
#include "ui_Server_AddOrder_NewCell_View.h"

Server_AddOrder_NewCell_View::Server_AddOrder_NewCell_View(QWidget* parent)
    : Server_AddOrder_SelMeal_Cell_View(OwnLayout{}, parent), ui(std::make_unique<Ui::Server_AddOrder_NewCell_View>())
{
    // Creates this layout's widgets, so it has to come before bindOutlets().
    ui->setupUi(this);
    bindOutlets();
}

Server_AddOrder_NewCell_View::~Server_AddOrder_NewCell_View() = default;

void Server_AddOrder_NewCell_View::presentReplacement(kova::PopoverController* popover)
{
    popover->setPopoverContentSize(QSize(200, 367));
    popover->presentPopoverFromRect(QRect(0, 0, 175, 175), this, kova::PopoverArrowDirectionLeft, true);
}
