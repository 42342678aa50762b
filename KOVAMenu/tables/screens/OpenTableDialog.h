#pragma once
#include "tables/screens/TableSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;

// What the two open-table dialogs share: the table, guests, waiter and marketer fields, OK,
// the table picker popover and what a pick fills in, the walk through the fields on return,
// the answer alert (tag 1 on success, -1 otherwise) and what follows the waiter's dismissing
// a success: the opened table becomes the current table, is marked in use locally, and the
// dialog closes reporting result code 1.
class OpenTableDialog : public BaseViewController, public TableSelectorDelegate, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    using BaseViewController::BaseViewController;

    void btnOpenTableClick() { sendRequest(); }
    // The table picker in this dialog's popover, from the tapped button.
    void btnTableSelectorClicked(QWidget* button);
    void SelectTable(const QString& code, const QString& cPointName) override;
    // Return in the field tagged 0 to 3: on to guests, waiter code, marketer code; 3 sends.
    bool textFieldShouldReturn(QLineEdit* textField) override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;
    // The picker's popover, while one is shown.
    kova::PopoverController* popover() const { return currentPopover.get(); }

    virtual void sendRequest() = 0;

    QLineEdit* edtTableCode() const { return m_edtTableCode; }
    QLineEdit* edtPersonCount() const { return m_edtPersonCount; }
    QLineEdit* edtServCode() const { return m_edtServCode; }
    QLineEdit* edtMarketerCode() const { return m_edtMarketerCode; }
    QPushButton* btnTableSelector() const { return m_btnTableSelector; }

protected:
    // Takes the form's shared fields and buttons and wires them; from setupLayout, after setupUi.
    template <class Form>
    void wireForm(Form& form)
    {
        wire(form.edtTableCode, form.edtPersonCount, form.edtServCode, form.edtMarketerCode, form.btnTableSelector, form.btnOpenTable);
    }
    // The fields in the order of their tags (table, guests, waiter code, marketer code).
    QList<QLineEdit*> chain() const;
    // The name shown beside the table code.
    virtual QString shownTableName() const = 0;
    virtual void showTableName(const QString& name) = 0;
    // The name shown and the code it belongs to (a code typed later has another name).
    void setShownTable(const QString& code, const QString& name);
    // "提示" with the message, tag 1 on success, -1 otherwise, this dialog as delegate.
    void showAnswer(BusinessRequest& reply);
    // True when demo mode refused (after the dialog's own field checks).
    bool refusedInDemo();

private:
    void wire(QLineEdit* table, QLineEdit* guests, QLineEdit* waiter, QLineEdit* marketer, QPushButton* picker, QAbstractButton* open);
    void openSucceeded();

    QLineEdit* m_edtTableCode = nullptr;
    QLineEdit* m_edtPersonCount = nullptr;
    QLineEdit* m_edtServCode = nullptr;
    QLineEdit* m_edtMarketerCode = nullptr;
    QPushButton* m_btnTableSelector = nullptr;
    QString m_shownCode;
};
