#pragma once
#include "tables/screens/TableCommandDialog.h"
#include <QSize>

class QPushButton;

// What the change-table and bill-transfer dialogs share: a source and a destination table
// field, a picker button for each (tag 0 fills the source, tag 1 the destination), and OK.
class TwoTableDialog : public TableCommandDialog {
    Q_OBJECT
public:
    static constexpr QSize SheetSize{400, 270};

    using TableCommandDialog::TableCommandDialog;

    QLineEdit* edtTableCode() const override;
    QLineEdit* secondField() const override;
    QLineEdit* edtDestPointCode() const;
    QPushButton* btnTableSelector() const;
    QPushButton* btnDestTableSelector() const;
    QPushButton* btnOk() const;

protected:
    // Takes the form's fields and buttons and wires them; from setupLayout, after setupUi.
    template <class Form>
    void wireForm(Form& form)
    {
        m_edtTableCode = form.edtTableCode;
        m_edtDestPointCode = form.edtDestPointCode;
        m_btnTableSelector = form.btnTableSelector;
        m_btnDestTableSelector = form.btnDestTableSelector;
        m_btnOk = form.btnOk;
        wire(form.btnReturn, form.btnOk, {form.btnTableSelector, form.btnDestTableSelector});
    }

private:
    QLineEdit* m_edtTableCode = nullptr;
    QLineEdit* m_edtDestPointCode = nullptr;
    QPushButton* m_btnTableSelector = nullptr;
    QPushButton* m_btnDestTableSelector = nullptr;
    QPushButton* m_btnOk = nullptr;
};
