/*
 * Operates the screens for a test the way a user would: it finds widgets by object name or button
 * title, taps them, types into them and reads their text back. Each lookup starts afresh from the
 * window's current top layer, so widgets outside that layer are not found. Actions return false
 * when their target is missing, and once they have acted they serve the event loop, so that queued
 * consequences are visible to the next check. Alerts come from AlertView instead of the layer.
 */
#include "support/UiDriver.h"
#include "platform/AlertView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace kova::test {

UiDriver::UiDriver(Window* window) : m_window(window) {}

// Without a window of its own the driver asks for the current one at each call, so it follows a
// change of window.
Window* UiDriver::window() const { return m_window ? m_window.data() : Window::current(); }

ViewController* UiDriver::topScreen() const
{
    Window* w = window();
    return w ? w->topViewController() : nullptr;
}

QWidget* UiDriver::topLayer() const
{
    Window* w = window();
    return w ? w->topLayerWidget() : nullptr;
}

QWidget* UiDriver::find(const QString& objectName) const
{
    QWidget* layer = topLayer();
    if (!layer)
        return nullptr;
    if (layer->objectName() == objectName)
        return layer;
    // Several widgets may share a name, so one that is visible within the layer wins. If all are
    // hidden the first is still returned, which means a non-null result does not prove visibility.
    const QList<QWidget*> all = layer->findChildren<QWidget*>(objectName);
    for (QWidget* w : all)
        if (w->isVisibleTo(layer))
            return w;
    return all.isEmpty() ? nullptr : all.first();
}

QWidget* UiDriver::findButtonTitled(const QString& title) const
{
    QWidget* layer = topLayer();
    if (!layer)
        return nullptr;
    // Unlike find(), this has no fallback to hidden buttons.
    for (QAbstractButton* b : layer->findChildren<QAbstractButton*>())
        if (b->text() == title && b->isVisibleTo(layer))
            return b;
    return nullptr;
}

bool UiDriver::tapWidget(QWidget* widget)
{
    if (!widget || !widget->isEnabled())
        return false;
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        b->click();
    } else {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }
    // Handlers run here may close the screen and delete the widget, so it is not touched
    // afterwards.
    QApplication::processEvents();
    return true;
}

bool UiDriver::tap(const QString& objectName) { return tapWidget(find(objectName)); }

bool UiDriver::tapButtonTitled(const QString& title) { return tapWidget(findButtonTitled(title)); }

bool UiDriver::type(const QString& objectName, const QString& text)
{
    auto* edit = find<QLineEdit>(objectName);
    if (!edit || !edit->isEnabled())
        return false;
    edit->setFocus();
    edit->selectAll();
    // Deleting the selection by key takes the same path as a user's edit; clear() then guarantees
    // an empty field even if a filter refused that key.
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->clear();
    // Each character arrives as its own key event, so a filter judges them one by one. The result
    // is true even if some were refused; read the field with text() to see what was kept.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QApplication::processEvents();
    return true;
}

bool UiDriver::pickRow(const QString& tableName, const IndexPath& path)
{
    TableView* table = nullptr;
    // An empty name means the first table visible within the top layer.
    if (!tableName.isEmpty()) {
        table = find<TableView>(tableName);
    } else if (QWidget* layer = topLayer()) {
        for (TableView* t : layer->findChildren<TableView*>())
            if (t->isVisibleTo(layer)) {
                table = t;
                break;
            }
    }
    if (!table)
        return false;
    const bool ok = table->tapRowAtIndexPath(path);
    QApplication::processEvents();
    return ok;
}

QString UiDriver::text(const QString& objectName) const
{
    QWidget* w = find(objectName);
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    // A missing widget and an unsupported type both end here, so an empty result does not prove an
    // empty field.
    return QString();
}

AlertView* UiDriver::topAlert() const { return AlertView::topAlert(); }
QString UiDriver::alertTitle() const { return topAlert() ? topAlert()->title() : QString(); }
QString UiDriver::alertMessage() const { return topAlert() ? topAlert()->message() : QString(); }
QStringList UiDriver::alertButtons() const { return topAlert() ? topAlert()->buttonTitles() : QStringList(); }

bool UiDriver::answerAlert(const QString& buttonTitle)
{
    AlertView* alert = topAlert();
    if (!alert)
        return false;
    // The title must match exactly, and the first match counts. Its index also names the drawn
    // button: the second title is looked up as "alertButton1".
    const int index = alert->buttonTitles().indexOf(buttonTitle);
    if (index < 0)
        return false;
    // Through the drawn button when there is one, as a user would.
    if (QWidget* panel = alert->panel())
        if (auto* b = panel->findChild<QAbstractButton*>(QString("alertButton%1").arg(index))) {
            b->click();
            QApplication::processEvents();
            return true;
        }
    // Reached when the alert has no panel or no such button in it; the index is then given to the
    // alert directly.
    alert->clickButton(index);
    QApplication::processEvents();
    return true;
}

} // namespace kova::test
