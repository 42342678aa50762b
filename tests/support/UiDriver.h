#pragma once
#include "platform/TableView.h"
#include "platform/Window.h"
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kova {
class AlertView;
class ViewController;
class Window;
}

namespace kova::test {

// Drives the user interface as a user would: widgets are found by object name on the
// top-most screen (the newest presented screen, or an open popover's content, or the
// root), visible ones first.
class UiDriver {
public:
    explicit UiDriver(Window* window = nullptr);

    Window* window() const;
    ViewController* topScreen() const;
    QWidget* topLayer() const;

    QWidget* find(const QString& objectName) const;
    template <class T> T* find(const QString& objectName) const { return qobject_cast<T*>(find(objectName)); }
    bool exists(const QString& objectName) const { return find(objectName) != nullptr; }
    // A visible button of the top screen (bar buttons included) with this text.
    QWidget* findButtonTitled(const QString& title) const;

    // Taps: a button is clicked, any other widget gets a mouse press and release at its centre.
    bool tap(const QString& objectName);
    bool tapWidget(QWidget* widget);
    bool tapButtonTitled(const QString& title);
    // Replaces the text of a line edit by typing (key events, so validators and hooks run).
    bool type(const QString& objectName, const QString& text);
    // Taps a row of the named table view (or of the first table view on the top screen).
    bool pickRow(const QString& tableName, const IndexPath& path);
    bool pickRow(const IndexPath& path) { return pickRow(QString(), path); }

    // Text of a label, button, line edit or text edit ("" when not found).
    QString text(const QString& objectName) const;

    // Alerts (the one on screen).
    AlertView* topAlert() const;
    QString alertTitle() const;
    QString alertMessage() const;
    QStringList alertButtons() const;
    // Taps the top alert's button with this title; false when there is no such alert button.
    bool answerAlert(const QString& buttonTitle);

private:
    QPointer<Window> m_window;
};

} // namespace kova::test
