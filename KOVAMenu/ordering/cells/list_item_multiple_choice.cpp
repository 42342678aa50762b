/*
 * Keeps the tick as a dynamic property of the button instead of Qt's checked state. A click flips
 * it in btnCheckedClicked() and is then reported to the delegate, while a direct setChecked()
 * changes the tick without a report.
 */
#include "ordering/cells/list_item_multiple_choice.h"
#include "ordering/cells/MultipleCellChackedDelegate.h"
#include "ui_list_item_multiple_choice.h"

list_item_multiple_choice::list_item_multiple_choice(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::list_item_multiple_choice>())
{
    ui->setupUi(contentView());
    setSelectionStyle(SelectionStyleNone);
    // The button toggles itself only through btnCheckedClicked, so the tick and the report stay together.
    ui->btnChecked->setCheckable(false);
    connect(ui->btnChecked, &QPushButton::clicked, this, [this] { btnCheckedClicked(); });
}

list_item_multiple_choice::~list_item_multiple_choice() = default;

QLabel* list_item_multiple_choice::lblText() const { return ui->lblText; }
QPushButton* list_item_multiple_choice::btnChecked() const { return ui->btnChecked; }

// A property that was never set reads as an invalid QVariant, which converts to false: unticked.
bool list_item_multiple_choice::isChecked() const { return ui->btnChecked->property("selected").toBool(); }

void list_item_multiple_choice::setChecked(bool on)
{
    ui->btnChecked->setProperty("selected", on);
    ui->btnChecked->setText(on ? QStringLiteral("✔") : QString());
}

void list_item_multiple_choice::btnCheckedClicked()
{
    // The tick flips before the report, so the delegate reads the new state from the cell it is
    // handed.
    setChecked(!isChecked());
    if (m_delegate)
        m_delegate->ItemChecked(this);
}
