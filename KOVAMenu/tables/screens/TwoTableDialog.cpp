/*
 * Hands out the widget pointers stored by wireForm, which are null until setupLayout has run;
 * secondField and edtDestPointCode give the same field.
 */
#include "tables/screens/TwoTableDialog.h"

QLineEdit* TwoTableDialog::edtTableCode() const { return m_edtTableCode; }
QLineEdit* TwoTableDialog::secondField() const { return m_edtDestPointCode; }
QLineEdit* TwoTableDialog::edtDestPointCode() const { return m_edtDestPointCode; }
QPushButton* TwoTableDialog::btnTableSelector() const { return m_btnTableSelector; }
QPushButton* TwoTableDialog::btnDestTableSelector() const { return m_btnDestTableSelector; }
QPushButton* TwoTableDialog::btnOk() const { return m_btnOk; }
