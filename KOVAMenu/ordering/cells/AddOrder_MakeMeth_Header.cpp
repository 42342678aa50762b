/*
 * Builds the section header from its form and turns a tap into a flip of the disclosure button,
 * followed by a report to the delegate with the section number.
 */
#include "ordering/cells/AddOrder_MakeMeth_Header.h"
#include "ordering/cells/MakeMeth_Cell_HeaderDelegate.h"
#include "ordering/cells/SectionDisclosure.h"
#include "platform/GestureRecognizer.h"
#include "ui_AddOrder_MakeMeth_Header.h"

AddOrder_MakeMeth_Header::AddOrder_MakeMeth_Header(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AddOrder_MakeMeth_Header>())
{
    ui->setupUi(this);
    SectionDisclosure::attach(this, ui->btnDisclosure, [this] { toggleAction(); });
}

// Defined here because unique_ptr needs the complete form class to delete it.
AddOrder_MakeMeth_Header::~AddOrder_MakeMeth_Header() = default;

QLabel* AddOrder_MakeMeth_Header::lblName() const { return ui->lblName; }
QPushButton* AddOrder_MakeMeth_Header::btnDisclosure() const { return ui->btnDisclosure; }

void AddOrder_MakeMeth_Header::toggleAction()
{
    // Flipped first, so the test below reads the new state: unchecked becomes checked and reports
    // opened.
    ui->btnDisclosure->setChecked(!ui->btnDisclosure->isChecked());
    if (!m_delegate)
        return;
    if (ui->btnDisclosure->isChecked())
        m_delegate->makeMethClassOpened(m_section);
    else
        m_delegate->makeMethClassClosed(m_section);
}
