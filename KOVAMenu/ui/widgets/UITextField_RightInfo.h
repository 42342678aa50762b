#pragma once
#include <QString>

class QLineEdit;

// The short text at the right end of a text field (a table's name beside its code): the
// field's own label tagged 1000, which KOVATextField adds. A field without that label shows
// nothing and reads back the empty text.
void setRightInfo(QLineEdit* textField, const QString& text);
QString getRightInfo(const QLineEdit* textField);
