/*
 * Sets up a taste or request section header whose tap handler changes the disclosure button and
 * then tells the delegate which section opened or closed.
 */
#include "ordering/cells/AddOrder_Request_Header.h"
#include "ordering/cells/RequestHeaderDelegate.h"
#include "ordering/cells/SectionDisclosure.h"
#include "platform/GestureRecognizer.h"
#include "ui_AddOrder_Request_Header.h"

AddOrder_Request_Header::AddOrder_Request_Header(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AddOrder_Request_Header>())
{
    ui->setupUi(this);
    SectionDisclosure::attach(this, ui->btnDisclosure, [this] { toggleAction(); });
}

// The form class is only forward-declared in the header, so its deletion has to be compiled here.
AddOrder_Request_Header::~AddOrder_Request_Header() = default;

QLabel* AddOrder_Request_Header::lblName() const { return ui->lblName; }
QPushButton* AddOrder_Request_Header::btnDisclosure() const { return ui->btnDisclosure; }

void AddOrder_Request_Header::toggleAction()
{
    // The button holds the open state itself; it flips even when no delegate is set.
    ui->btnDisclosure->setChecked(!ui->btnDisclosure->isChecked());
    if (!m_delegate)
        return;
    if (ui->btnDisclosure->isChecked())
        m_delegate->requesClassOpened(m_section);
    else
        m_delegate->requesClassClosed(m_section);
}
