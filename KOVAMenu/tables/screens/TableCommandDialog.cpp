/*
 * Runs a table command from field entry to answer. wire connects the widgets, viewDidLoad presets
 * the table, and the picker or keyboard fills the fields. btnOkClick then checks them, refuses in
 * demo mode and issues the request. The reply becomes an alert whose tag carries the outcome to
 * alertView, which decides whether to close.
 */
#include "tables/screens/TableCommandDialog.h"
#include "tables/screens/TableSelector.h"
#include "link/commands/BusinessRequest.h"
#include "platform/PopoverController.h"
#include "platform/TextField.h"
#include "system/KOVASystem.h"
#include "ui/widgets/UITextField_RightInfo.h"
#include <QAbstractButton>
#include <QLineEdit>

void TableCommandDialog::wire(QAbstractButton* back, QAbstractButton* ok, const QList<QAbstractButton*>& pickers)
{
    // Only the back button may be absent; the others are connected without a test.
    if (back)
        connect(back, &QAbstractButton::clicked, this, [this] { CloseView(); });
    connect(ok, &QAbstractButton::clicked, this, [this] { btnOkClick(); });
    for (QAbstractButton* b : pickers)
        connect(b, &QAbstractButton::clicked, this, [this, b] { btnTableSelectorClicked(b); });
    kova::TextField::setDelegate(edtTableCode(), this);
    kova::TextField::setDelegate(secondField(), this);
    // textFieldShouldReturn reads these key types back: Next moves to the second field, Done acts
    // as OK.
    kova::TextField::setReturnKeyType(edtTableCode(), kova::TextField::ReturnKeyNext);
    kova::TextField::setReturnKeyType(secondField(), kova::TextField::ReturnKeyDone);
}

void TableCommandDialog::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    if (KOVASystem* sys = kvSystem()) {
        edtTableCode()->setText(sys->r_PointCode());
        setRightInfo(edtTableCode(), sys->r_PointName());
    }
}

void TableCommandDialog::btnTableSelectorClicked(QWidget* button)
{
    // Remembered until SelectTable runs, since the picker reports a code and a name but not which
    // button opened it. A null button counts as tag 0.
    if (picksEitherField())
        m_selectTableFlage = button ? button->property("tag").toInt() : 0;
    auto* picker = new TableSelector();
    picker->setDelegate(this);
    setupNewPopoverControllerForViewController(picker);
    currentPopover->setPopoverContentSize(TableSelector::ContentSize);
    currentPopover->presentPopoverFromRect(QRect(10, 10, 10, 10), button, kova::PopoverArrowDirectionLeft, true);
}

void TableCommandDialog::SelectTable(const QString& code, const QString& cPointName)
{
    QLineEdit* target = picksEitherField() && m_selectTableFlage != 0 ? secondField() : edtTableCode();
    target->setText(code);
    setRightInfo(target, cPointName);
}

bool TableCommandDialog::textFieldShouldReturn(QLineEdit* textField)
{
    if (kova::TextField::returnKeyType(textField) == kova::TextField::ReturnKeyDone)
        btnOkClick();
    else
        kova::TextField::becomeFirstResponder(secondField());
    return true;
}

void TableCommandDialog::btnOkClick()
{
    // Checked ahead of the demo test, so an incomplete form gets its field message even in demo
    // mode.
    const QString message = checkFields();
    if (!message.isEmpty()) {
        showNotice(message);
        return;
    }
    if (kvSystem() && kvSystem()->LoginMode() == KOVASystem::LoginDemo) {
        showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
        return;
    }
    // Read once and captured by value, so later edits to the fields cannot change what send
    // receives.
    const QString table = edtTableCode()->text();
    const QString second = secondField()->text();
    request([=, this](BusinessRequest& r) { send(r, table, second); },
            [this](BusinessRequest& reply) {
                auto* alert = new kova::AlertView(QStringLiteral("提示"), reply.Msg(), this, QStringLiteral("确定"), {});
                alert->setTag(reply.Sucess() ? 1 : -1);
                alert->show();
            });
}

void TableCommandDialog::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    Q_UNUSED(clickedButtonAtIndex);
    // A failure alert carries -1 and returns here, which leaves the dialog open.
    if (!alertView || alertView->tag() != 1)
        return;
    succeeded();
    popupViewClose();
}
