#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QList>
#include <QWidget>
#include <functional>

namespace kova {

class AlertView;

// Told which button closed an alert. Buttons are numbered in the order the alert lists
// them: the cancel button (when named) is 0, the other buttons follow from 1.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertView(AlertView* alertView, int clickedButtonAtIndex) = 0;
};

// A modal message over the window. show() never blocks: the alert is queued behind any
// alert already on screen and the delegate hears of the tap later. An alert owns itself
// while shown and deletes itself after it closed (after the delegate call).
class AlertView : public QObject {
    Q_OBJECT
public:
    enum Style { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles);
    ~AlertView() override;

    // A progress alert: a title, a message, a spinner and no buttons; closed in code.
    static AlertView* progress(const QString& title, const QString& message);

    // Convenience: an alert with one button and no delegate.
    static AlertView* showMessage(const QString& title, const QString& message, const QString& button);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    void setMessage(const QString& message);
    void setTitle(const QString& title);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    Style alertViewStyle() const { return m_style; }
    void setAlertViewStyle(Style style) { m_style = style; }
    QString textFieldText(int index) const;
    void setTextFieldText(int index, const QString& text);
    AlertViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(AlertViewDelegate* delegate) { m_delegate = delegate; }
    // A callback told the button index when a tap closes the alert (after the delegate, if
    // any): for screens that need no tag switch. Not called when closed in code.
    using ButtonHandler = std::function<void(AlertView* alert, int buttonIndex)>;
    void setButtonHandler(ButtonHandler handler) { m_handler = std::move(handler); }
    // An alert with the given buttons whose tap goes to handler; shown at once.
    static AlertView* ask(const QString& title, const QString& message, const QString& cancelButtonTitle,
                          const QStringList& otherButtonTitles, ButtonHandler handler);
    // Titles in index order (cancel first when named).
    QStringList buttonTitles() const;
    int cancelButtonIndex() const { return m_cancel.isEmpty() ? -1 : 0; }
    bool hasSpinner() const { return m_spinner; }
    bool isVisible() const;

    void show();
    // Closes as if the button at index was tapped (delegate told); the user's tap does this.
    void clickButton(int index);
    // Closes without telling the delegate unless animated dismissal with a button is asked.
    void dismissWithClickedButtonIndex(int index, bool animated);

    // Alerts shown and not yet closed, oldest first; the first is the one on screen.
    static QList<AlertView*> visibleAlerts();
    static AlertView* topAlert();

    // The layer drawn over the window while this alert is the one on screen (else nullptr).
    // Its widgets are named "alertTitle", "alertMessage", "alertTextField0/1",
    // "alertSpinner" and "alertButton0", "alertButton1", ... in index order.
    QWidget* panel() const { return m_panel; }

signals:
    void closed();

private:
    void present();
    void buildPanel();
    // Sizes the box to its content at its fixed width and centres it.
    void fitPanel();
    void finish(int index, bool tellDelegate);

    QString m_title;
    QString m_message;
    AlertViewDelegate* m_delegate = nullptr;
    ButtonHandler m_handler;
    QString m_cancel;
    QStringList m_others;
    int m_tag = 0;
    Style m_style = Default;
    QStringList m_fieldTexts;
    bool m_spinner = false;
    bool m_shown = false;
    bool m_closed = false;
    QPointer<class QWidget> m_panel;
};

} // namespace kova
