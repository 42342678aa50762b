#pragma once
#include "tables/screens/TableSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"

class QAbstractButton;
class QLineEdit;

// What the change-table, bill-transfer and people-count dialogs share: a table field preset
// with the current table, a second field, the table picker popover, the checks on OK, the
// demo refusal, one command, and the answer alert (tag 1 on success, -1 otherwise) whose
// dismissal after a success closes the dialog. The field texts are sent exactly as typed.
class TableCommandDialog : public BaseViewController, public TableSelectorDelegate, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    using BaseViewController::BaseViewController;

    void viewDidLoad() override;

    // OK, or Done on the keyboard.
    void btnOkClick();
    // The table picker in this dialog's popover, from the pressed button (its tag picks the field).
    void btnTableSelectorClicked(QWidget* button);
    bool textFieldShouldReturn(QLineEdit* textField) override;
    void SelectTable(const QString& code, const QString& cPointName) override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    // 0: the picker fills the table field; any other value the second field.
    int selectTableFlage() const { return m_selectTableFlage; }
    kova::PopoverController* popover() const { return currentPopover.get(); }

    virtual QLineEdit* edtTableCode() const = 0;
    virtual QLineEdit* secondField() const = 0;

protected:
    // The dialog's field checks in their order: the first failing message, or empty.
    virtual QString checkFields() = 0;
    // Sends the dialog's command with the two field texts.
    virtual void send(BusinessRequest& request, const QString& table, const QString& second) = 0;
    // Whether the picker button's tag chooses the field (else it always fills the table field).
    virtual bool picksEitherField() const { return true; }
    // Run when the waiter dismisses a success answer, before closing.
    virtual void succeeded() {}
    // Wires the back, OK and picker buttons, the fields' delegate and Done on the second field.
    void wire(QAbstractButton* back, QAbstractButton* ok, const QList<QAbstractButton*>& pickers);

private:
    int m_selectTableFlage = 0;
};
