/*
 * Shows the device code and identifier from KOVASystem and scrolls the table while either field
 * has the focus. The line edit reports its focus through the text field delegate, the plain text
 * edit through an event filter, and both paths meet in beginEditing and endEditing. The values
 * appear only once refreshView is called.
 */
#include "settings/cells/DevCodeSettingCell.h"
#include "system/KOVASystem.h"
#include "ui_DevCodeSettingCell.h"
#include <QEvent>

DevCodeSettingCell::DevCodeSettingCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::DevCodeSettingCell>())
{
    ui->setupUi(contentView());
    kova::TextField::setDelegate(ui->texDevCode, this);
    kova::TextField::setReturnKeyType(ui->texDevCode, kova::TextField::ReturnKeyDone);
    // The delegate methods take a QLineEdit, so this QPlainTextEdit needs the filter to report its
    // focus changes.
    ui->txtDevID->installEventFilter(this);
    m_kvSystem = KOVASystem::shared();
}

DevCodeSettingCell::~DevCodeSettingCell() = default;

QLineEdit* DevCodeSettingCell::texDevCode() const { return ui->texDevCode; }
QPlainTextEdit* DevCodeSettingCell::txtDevID() const { return ui->txtDevID; }

void DevCodeSettingCell::refreshView()
{
    if (!m_kvSystem)
        return;
    ui->texDevCode->setText(m_kvSystem->r_DevCode());
    ui->txtDevID->setPlainText(m_kvSystem->DevID());
}

void DevCodeSettingCell::beginEditing()
{
    // The pointer is a QPointer and turns null when the table is destroyed, so a late focus event
    // does nothing.
    if (m_tableView)
        m_tableView->setContentOffset(QPoint(0, EditingOffset), true);
}

void DevCodeSettingCell::endEditing()
{
    // Goes back to the top whatever the offset was before editing, and without the animation used
    // on the way in.
    if (m_tableView)
        m_tableView->setContentOffset(QPoint(0, 0), false);
}

void DevCodeSettingCell::textFieldDidBeginEditing(QLineEdit* textField)
{
    Q_UNUSED(textField);
    beginEditing();
}

void DevCodeSettingCell::textFieldDidEndEditing(QLineEdit* textField)
{
    Q_UNUSED(textField);
    endEditing();
}

bool DevCodeSettingCell::textFieldShouldReturn(QLineEdit* textField)
{
    kova::TextField::resignFirstResponder(textField);
    return true;
}

bool DevCodeSettingCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->txtDevID) {
        if (event->type() == QEvent::FocusIn)
            beginEditing();
        else if (event->type() == QEvent::FocusOut)
            endEditing();
    }
    // The focus events are only observed; passing them on lets the text edit still handle them.
    return kova::TableViewCell::eventFilter(watched, event);
}
