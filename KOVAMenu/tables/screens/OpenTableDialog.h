#pragma once
#include "tables/screens/TableSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"

class QLineEdit;

// What the two open-table dialogs share: the table picker popover, the walk through the
// fields on return, the answer alert (tag 1 on success, -1 otherwise) and what follows the
// waiter's dismissing a success: the opened table becomes the current table, is marked in
// use locally, and the dialog closes reporting result code 1.
class OpenTableDialog : public BaseViewController, public TableSelectorDelegate, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    using BaseViewController::BaseViewController;

    // The table picker in this dialog's popover, from the tapped button.
    void btnTableSelectorClicked(QWidget* button);
    // Return in the field tagged 0 to 3: on to guests, waiter code, marketer code; 3 sends.
    bool textFieldShouldReturn(QLineEdit* textField) override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;
    // The picker's popover, while one is shown.
    kova::PopoverController* popover() const { return currentPopover.get(); }

    virtual void sendRequest() = 0;

protected:
    // The fields in the order of their tags (table, guests, waiter code, marketer code).
    virtual QList<QLineEdit*> chain() const = 0;
    virtual QString tableCodeText() const = 0;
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
    void openSucceeded();

    QString m_shownCode;
};
