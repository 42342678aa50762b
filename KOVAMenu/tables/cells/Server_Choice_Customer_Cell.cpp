/*
 * Builds the member row from its designer form and hands out the form's labels, so whoever fills a
 * row writes its texts directly. The form sits on one plain widget inside the content view, and
 * each layout pass stretches that widget over the view.
 */
#include "tables/cells/Server_Choice_Customer_Cell.h"
#include "ui_Server_Choice_Customer_Cell.h"

Server_Choice_Customer_Cell::Server_Choice_Customer_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::Server_Choice_Customer_Cell>())
{
    m_form = new QWidget(contentView());
    ui->setupUi(m_form);
    // Labels pass mouse events on, so a tap on a text reaches the widget behind it instead of
    // ending at the label.
    for (QLabel* l : m_form->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

Server_Choice_Customer_Cell::~Server_Choice_Customer_Cell() = default;

QLabel* Server_Choice_Customer_Cell::lblID() const { return ui->lblID; }
QLabel* Server_Choice_Customer_Cell::lblCode() const { return ui->lblCode; }
QLabel* Server_Choice_Customer_Cell::lblName() const { return ui->lblName; }
QLabel* Server_Choice_Customer_Cell::lblSex() const { return ui->lblSex; }
QLabel* Server_Choice_Customer_Cell::lblType() const { return ui->lblType; }
QLabel* Server_Choice_Customer_Cell::lblTelephone() const { return ui->lblTelephone; }
QLabel* Server_Choice_Customer_Cell::lblMobile() const { return ui->lblMobile; }

void Server_Choice_Customer_Cell::layoutSubviews()
{
    // The base pass comes first because the content view's rectangle is read right after it.
    kova::TableViewCell::layoutSubviews();
    m_form->setGeometry(contentView()->rect());
}
