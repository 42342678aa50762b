/*
 * Runs the shared part of opening a table: filling in the fields, picking a table, and what
 * follows a good answer. The derived dialog calls wire through wireForm, sends the request itself
 * and passes the reply to showAnswer; dismissing a success alert then leads through alertView to
 * openSucceeded. m_shownCode remembers which code the displayed name belongs to, so that a name is
 * not carried over to another code.
 */
#include "tables/screens/OpenTableDialog.h"
#include "tables/models/TableState.h"
#include "tables/screens/TableSelector.h"
#include "link/commands/BusinessRequest.h"
#include "platform/PopoverController.h"
#include "platform/TextField.h"
#include "system/KOVASystem.h"
#include <QLineEdit>
#include <QPushButton>

void OpenTableDialog::wire(QLineEdit* table, QLineEdit* guests, QLineEdit* waiter, QLineEdit* marketer, QPushButton* picker, QAbstractButton* open)
{
    m_edtTableCode = table;
    m_edtPersonCount = guests;
    m_edtServCode = waiter;
    m_edtMarketerCode = marketer;
    m_btnTableSelector = picker;
    connect(open, &QAbstractButton::clicked, this, [this] { btnOpenTableClick(); });
    connect(picker, &QAbstractButton::clicked, this, [this] { btnTableSelectorClicked(m_btnTableSelector); });
    // The fields must already be stored above, because chain() reads the members.
    for (QLineEdit* field : chain())
        kova::TextField::setDelegate(field, this);
    guests->setInputMethodHints(Qt::ImhDigitsOnly);
}

QList<QLineEdit*> OpenTableDialog::chain() const { return {m_edtTableCode, m_edtPersonCount, m_edtServCode, m_edtMarketerCode}; }

void OpenTableDialog::SelectTable(const QString& code, const QString& cPointName)
{
    m_edtTableCode->setText(code);
    setShownTable(code, cPointName);
}

void OpenTableDialog::btnTableSelectorClicked(QWidget* button)
{
    auto* picker = new TableSelector();
    picker->setDelegate(this);
    setupNewPopoverControllerForViewController(picker);
    // currentPopover is used from here on, so the popover has to be set up for the picker first.
    currentPopover->setPopoverContentSize(TableSelector::ContentSize);
    currentPopover->presentPopoverFromRect(QRect(10, 10, 10, 10), button, kova::PopoverArrowDirectionLeft, true);
}

bool OpenTableDialog::textFieldShouldReturn(QLineEdit* textField)
{
    const QList<QLineEdit*> fields = chain();
    // The tag doubles as the index into chain(): return in the guests field, tag 1, moves to
    // fields[2], the waiter code. A null field becomes -1 and does nothing.
    const int tag = textField ? textField->property("tag").toInt() : -1;
    if (tag >= 0 && tag < 3 && tag + 1 < fields.size() && fields[tag + 1])
        kova::TextField::becomeFirstResponder(fields[tag + 1]);
    else if (tag == 3)
        sendRequest();
    return true;
}

void OpenTableDialog::setShownTable(const QString& code, const QString& name)
{
    m_shownCode = code;
    showTableName(name);
}

bool OpenTableDialog::refusedInDemo()
{
    if (!kvSystem() || kvSystem()->LoginMode() != KOVASystem::LoginDemo)
        return false;
    showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
    return true;
}

void OpenTableDialog::showAnswer(BusinessRequest& reply)
{
    auto* alert = new kova::AlertView(QStringLiteral("提示"), reply.Msg(), this, QStringLiteral("确定"), {});
    alert->setTag(reply.Sucess() ? 1 : -1);
    alert->show();
}

void OpenTableDialog::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    if (alertView && alertView->tag() == 1)
        openSucceeded();
}

void OpenTableDialog::openSucceeded()
{
    KOVASystem* sys = kvSystem();
    if (!sys)
        return;
    const QString code = m_edtTableCode->text();
    // The name goes with the code that was opened: from the table list, else the name shown
    // for that same code; a typed code never takes the previously shown table's name.
    QString name;
    bool known = false;
    if (DBHelper* db = sys->getDataHelper()) {
        DBResultSet rs = db->queryData(QStringLiteral("select cName from KVB_Point where cCode = ?"), {code});
        if (rs.next()) {
            name = rs.stringValue(0);
            known = true;
        }
    }
    // Example: "A1" was picked with its name, then "B2" typed over it. If the table list lacks
    // "B2", the codes differ and the name stays empty instead of becoming that of "A1".
    if (!known && code == m_shownCode)
        name = shownTableName();
    sys->w_PointCode(code);
    sys->w_PointName(name);
    setShownTable(code, name);
    TableStateRefresh::markInUse(sys->getDataHelper(), code);
    // Set before closing, so that the code is in place when the dialog reports its result.
    set_returnCode(1);
    popupViewClose(false);
}
