/*
 * Puts a delegate between a QLineEdit and its input. setDelegate() gives the edit one child event
 * filter, which turns focus, key and input method events into delegate calls and swallows an edit
 * the delegate refuses. That filter is also where the delegate pointer is stored, so later calls
 * find it again through the edit. The return key type is kept apart, as a dynamic property.
 */
#include "platform/TextField.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>

namespace kova {
namespace {

// Sits on the line edit and asks the delegate before edits reach it.
class Hooks : public QObject {
public:
    Hooks(QLineEdit* edit) : QObject(edit), m_edit(edit) { setObjectName("kovaTextFieldHooks"); edit->installEventFilter(this); }
    // Raw pointer, not owned: detach with setDelegate(edit, nullptr) before the delegate dies.
    TextFieldDelegate* delegate = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_edit || !delegate)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (!delegate->textFieldShouldBeginEditing(m_edit)) {
                QPointer<QLineEdit> e(m_edit);
                // Queued so that the current focus change finishes before the focus is dropped
                // again.
                QMetaObject::invokeMethod(m_edit, [e] { if (e) e->clearFocus(); }, Qt::QueuedConnection);
                return false;
            }
            delegate->textFieldDidBeginEditing(m_edit);
            return false;
        case QEvent::FocusOut:
            delegate->textFieldDidEndEditing(m_edit);
            return false;
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(event);
            // Preedit text still being composed passes unasked; only committed text counts as a
            // change.
            if (im->commitString().isEmpty())
                return false;
            return !ask(im->commitString(), false);
        }
        default:
            return false;
        }
    }

private:
    // The range the edit replaces: the selection, else the caret (or the character beside it
    // for deletions).
    bool ask(const QString& replacement, bool deleting, bool forward = false)
    {
        // With "abcd" and the caret at 3, Backspace asks about location 2, length 1, and Delete
        // about location 3, length 1. With "bc" selected, either asks about location 1, length 2.
        int location = m_edit->cursorPosition();
        int length = 0;
        if (m_edit->hasSelectedText()) {
            location = m_edit->selectionStart();
            length = int(m_edit->selectedText().size());
        } else if (deleting) {
            if (forward) {
                // Nothing to delete at this end, so the key passes without asking the delegate.
                if (location >= m_edit->text().size())
                    return true;
                length = 1;
            } else {
                if (location == 0)
                    return true;
                location -= 1;
                length = 1;
            }
        }
        return delegate->shouldChangeCharactersInRange(m_edit, location, length, replacement);
    }

    bool key(QKeyEvent* ke)
    {
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            delegate->textFieldShouldReturn(m_edit);
            // The delegate's answer is ignored and the key still reaches the edit.
            return false;
        }
        if (ke->key() == Qt::Key_Backspace)
            return !ask(QString(), true, false);
        if (ke->key() == Qt::Key_Delete)
            return !ask(QString(), true, true);
        if (ke->matches(QKeySequence::Paste))
            return !ask(QApplication::clipboard()->text(), false);
        if (ke->matches(QKeySequence::Cut))
            return m_edit->hasSelectedText() && !ask(QString(), false);
        const QString text = ke->text();
        // Keys without printable text, such as arrows, pass through unasked.
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        return !ask(text, false);
    }

    QLineEdit* m_edit;
};

Hooks* hooksOf(const QLineEdit* edit)
{
    // The name must match the one set in the Hooks constructor.
    return edit ? edit->findChild<Hooks*>("kovaTextFieldHooks", Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

namespace TextField {

void setDelegate(QLineEdit* textField, TextFieldDelegate* delegate)
{
    if (!textField)
        return;
    // Reusing the filter keeps a second call from stacking another one, which would ask twice per
    // edit.
    Hooks* hooks = hooksOf(textField);
    if (!hooks)
        hooks = new Hooks(textField);
    hooks->delegate = delegate;
}

TextFieldDelegate* delegate(const QLineEdit* textField)
{
    Hooks* hooks = hooksOf(textField);
    return hooks ? hooks->delegate : nullptr;
}

void setReturnKeyType(QLineEdit* textField, ReturnKeyType type)
{
    if (!textField)
        return;
    textField->setProperty("kovaReturnKeyType", int(type));
}

ReturnKeyType returnKeyType(const QLineEdit* textField)
{
    // An unset property converts to 0, which is ReturnKeyDefault.
    return textField ? ReturnKeyType(textField->property("kovaReturnKeyType").toInt()) : ReturnKeyDefault;
}

void resignFirstResponder(QLineEdit* textField)
{
    if (textField)
        textField->clearFocus();
}

bool becomeFirstResponder(QLineEdit* textField)
{
    if (!textField)
        return false;
    textField->setFocus(Qt::OtherFocusReason);
    // True means only that focus was requested; the delegate may still refuse it.
    return true;
}

} // namespace TextField
} // namespace kova
