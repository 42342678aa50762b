/*
 * Builds the dish heading straight onto the widget itself and gives callers its name label and
 * check button.
 */
#include "tables/cells/Server_RushUp_Food_Header.h"
#include "ui_Server_RushUp_Food_Header.h"

Server_RushUp_Food_Header::Server_RushUp_Food_Header(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Server_RushUp_Food_Header>())
{
    ui->setupUi(this);
}

// Defaulted here because unique_ptr needs the complete form class to delete it.
Server_RushUp_Food_Header::~Server_RushUp_Food_Header() = default;

QLabel* Server_RushUp_Food_Header::lblName() const { return ui->lblName; }
QPushButton* Server_RushUp_Food_Header::btnChecked() const { return ui->btnChecked; }
