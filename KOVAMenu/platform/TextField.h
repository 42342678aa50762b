#pragma once
#include <QLineEdit>
#include <QString>

namespace kova {

// Hooks of a text field, attached to a QLineEdit with TextField::setDelegate(). All are
// optional; the defaults allow everything.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(QLineEdit* textField) { Q_UNUSED(textField); return true; }
    virtual void textFieldDidBeginEditing(QLineEdit* textField) { Q_UNUSED(textField); }
    // Kept for screens that answer it; a desktop focus change cannot be refused, so it is not asked.
    virtual bool textFieldShouldEndEditing(QLineEdit* textField) { Q_UNUSED(textField); return true; }
    virtual void textFieldDidEndEditing(QLineEdit* textField) { Q_UNUSED(textField); }
    // Asked before typed, pasted, deleted or composed text replaces the range (location and
    // length in UTF-16 units of the current text); false refuses the change.
    virtual bool shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString)
    {
        Q_UNUSED(textField); Q_UNUSED(location); Q_UNUSED(length); Q_UNUSED(replacementString);
        return true;
    }
    // Kept for screens that answer it (fields here have no clear button of the platform's).
    virtual bool textFieldShouldClear(QLineEdit* textField) { Q_UNUSED(textField); return true; }
    // Told when the return key is pressed.
    virtual bool textFieldShouldReturn(QLineEdit* textField) { Q_UNUSED(textField); return true; }
};

namespace TextField {

enum ReturnKeyType { ReturnKeyDefault, ReturnKeyGo, ReturnKeyNext, ReturnKeySearch, ReturnKeySend, ReturnKeyDone };

// Attaches (or, with nullptr, detaches) the delegate; not owned.
void setDelegate(QLineEdit* textField, TextFieldDelegate* delegate);
TextFieldDelegate* delegate(const QLineEdit* textField);
void setReturnKeyType(QLineEdit* textField, ReturnKeyType type);
ReturnKeyType returnKeyType(const QLineEdit* textField);
// Ends editing: the field loses the focus (and the keyboard goes).
void resignFirstResponder(QLineEdit* textField);
bool becomeFirstResponder(QLineEdit* textField);

} // namespace TextField
} // namespace kova
