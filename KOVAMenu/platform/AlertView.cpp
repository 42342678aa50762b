/*
 * Shows alerts one at a time over the window, with a shared queue whose first entry is on screen.
 * show() appends an alert and present() builds its panel once it is first; finish() takes it out,
 * reports a tap and presents the next. Texts and field values live in the alert itself, so they
 * can be set before the panel exists and read after it is gone.
 */
#include "platform/AlertView.h"
#include "platform/Log.h"
#include "platform/Window.h"
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QWidget>

namespace kova {
namespace {
// Holds plain pointers without owning them; finish() and the destructor both remove the alert, so
// no entry outlives its object.
QList<AlertView*>& queue()
{
    static QList<AlertView*> q;
    return q;
}

// Dims the window behind the alert and swallows taps.
class AlertLayer : public QWidget {
public:
    // Keeps mouse events that reach the layer from being passed on to its parent widget.
    AlertLayer() { setAttribute(Qt::WA_NoMousePropagation); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 90));
    }
    void mousePressEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
};
} // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : m_title(title), m_message(message), m_delegate(delegate), m_cancel(cancelButtonTitle), m_others(otherButtonTitles)
{
}

// Also covers an alert deleted without being closed: it leaves the queue, its panel goes and the
// next one appears. After finish() the alert is no longer queued, so wasTop is false and the next
// alert isn't presented from here again.
AlertView::~AlertView()
{
    // Has to be read before the removal below, which changes who is first.
    const bool wasTop = !queue().isEmpty() && queue().first() == this;
    queue().removeAll(this);
    if (m_panel) {
        if (Window* w = Window::current())
            w->removeLayer(m_panel);
        delete m_panel.data();
    }
    if (wasTop && !queue().isEmpty())
        queue().first()->present();
}

AlertView* AlertView::progress(const QString& title, const QString& message)
{
    // The alert is returned unshown; the caller still has to call show().
    auto* a = new AlertView(title, message, nullptr, QString(), {});
    a->m_spinner = true;
    return a;
}

AlertView* AlertView::showMessage(const QString& title, const QString& message, const QString& button)
{
    auto* a = new AlertView(title, message, nullptr, button, {});
    a->show();
    return a;
}

void AlertView::setMessage(const QString& message)
{
    m_message = message;
    // An alert still waiting has no panel; the stored text is picked up by buildPanel(). On
    // screen, the box is fitted again because the new text may wrap to another number of lines.
    if (m_panel)
        if (auto* l = m_panel->findChild<QLabel*>("alertMessage")) {
            l->setText(message);
            l->setVisible(!message.isEmpty());
            fitPanel();
        }
}

void AlertView::setTitle(const QString& title)
{
    m_title = title;
    if (m_panel)
        if (auto* l = m_panel->findChild<QLabel*>("alertTitle")) {
            l->setText(title);
            l->setVisible(!title.isEmpty());
            fitPanel();
        }
}

// Gives an empty string for an index without text, which lets buildPanel() ask before anything was
// set.
QString AlertView::textFieldText(int index) const { return m_fieldTexts.value(index); }

void AlertView::setTextFieldText(int index, const QString& text)
{
    // Pads the list up to the index: setting field 1 on an empty list first appends two empty
    // entries.
    while (m_fieldTexts.size() <= index)
        m_fieldTexts.append(QString());
    m_fieldTexts[index] = text;
    // Equal text is not set again, as setText() would move the cursor to the end.
    if (m_panel)
        if (auto* e = m_panel->findChild<QLineEdit*>(QString("alertTextField%1").arg(index)))
            if (e->text() != text)
                e->setText(text);
}

// These positions are the button indexes reported on a tap. An empty cancel title takes no slot,
// so the first other button then has index 0.
QStringList AlertView::buttonTitles() const
{
    QStringList all;
    if (!m_cancel.isEmpty())
        all << m_cancel;
    all << m_others;
    return all;
}

bool AlertView::isVisible() const { return m_shown && !m_closed; }

void AlertView::show()
{
    // m_shown is never reset, so an alert can be shown once and a repeated call can't queue it
    // twice.
    if (m_shown)
        return;
    m_shown = true;
    queue().append(this);
    present();
}

// Does nothing for an alert that waits or already has its panel, so callers may simply try the
// first in the queue.
void AlertView::present()
{
    // One alert at a time: the others wait in the queue.
    if (m_panel || queue().isEmpty() || queue().first() != this)
        return;
    buildPanel();
}

void AlertView::buildPanel()
{
    Window* window = Window::shared();
    auto* layer = new AlertLayer();
    layer->setObjectName("alertLayer");
    auto* box = new QWidget(layer);
    box->setObjectName("alertBox");
    box->setAutoFillBackground(true);
    box->setStyleSheet("#alertBox { background: #1f3a5f; border: 2px solid #e8eef7; border-radius: 10px; }"
                       "#alertBox QLabel { color: white; background: transparent; }");
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(16, 14, 16, 12);
    col->setSpacing(8);
    auto* title = new QLabel(m_title, box);
    title->setObjectName("alertTitle");
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 2);
    title->setFont(tf);
    title->setVisible(!m_title.isEmpty());
    col->addWidget(title);
    auto* message = new QLabel(m_message, box);
    message->setObjectName("alertMessage");
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setVisible(!m_message.isEmpty());
    col->addWidget(message);
    int fields = 0;
    if (m_style == PlainTextInput || m_style == SecureTextInput)
        fields = 1;
    else if (m_style == LoginAndPasswordInput)
        fields = 2;
    for (int i = 0; i < fields; ++i) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QString("alertTextField%1").arg(i));
        // In the login style, field 0 is readable and field 1 is masked.
        const bool secure = m_style == SecureTextInput || (m_style == LoginAndPasswordInput && i == 1);
        if (secure)
            edit->setEchoMode(QLineEdit::Password);
        // Filled before the signal is connected, so the initial text doesn't run through the
        // handler.
        edit->setText(textFieldText(i));
        // Copies typing into m_fieldTexts, so a delegate or handler can read it through
        // textFieldText() while the alert closes.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this, i](const QString& t) {
            while (m_fieldTexts.size() <= i)
                m_fieldTexts.append(QString());
            m_fieldTexts[i] = t;
        });
        col->addWidget(edit);
    }
    if (m_spinner) {
        auto* spinner = new QProgressBar(box);
        spinner->setObjectName("alertSpinner");
        // An empty range makes the bar show a busy animation instead of a percentage.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedHeight(10);
        col->addWidget(spinner);
    }
    const QStringList titles = buttonTitles();
    if (!titles.isEmpty()) {
        // Two buttons sit side by side, more are stacked, in index order.
        QBoxLayout* row = titles.size() == 2 ? static_cast<QBoxLayout*>(new QHBoxLayout()) : new QVBoxLayout();
        row->setSpacing(8);
        for (int i = 0; i < titles.size(); ++i) {
            auto* b = new QPushButton(titles[i], box);
            b->setObjectName(QString("alertButton%1").arg(i));
            b->setMinimumHeight(36);
            QObject::connect(b, &QPushButton::clicked, this, [this, i] { clickButton(i); });
            row->addWidget(b);
        }
        col->addLayout(row);
    }
    // Set before fitPanel(), which finds the box through m_panel.
    m_panel = layer;
    fitPanel();
    window->addLayer(layer, nullptr, true);
}

void AlertView::fitPanel()
{
    QWidget* box = m_panel ? m_panel->findChild<QWidget*>("alertBox") : nullptr;
    if (!box || !box->layout())
        return;
    // The height follows the wrapped lines at the box's width (a plain size hint measures
    // the labels unwrapped and cuts them); never taller than the window.
    constexpr int width = 300;
    QLayout* layout = box->layout();
    // Brings the layout up to date after a text change before it is measured.
    layout->activate();
    const int wanted = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    const int height = qBound(80, wanted, Window::kHeight - 40);
    // Content that wants 60 still gets a box 80 high; the upper bound leaves 40 of the window's
    // height free.
    box->setFixedSize(width, height);
    box->move((Window::kWidth - width) / 2, (Window::kHeight - height) / 2);
}

void AlertView::clickButton(int index) { finish(index, true); }

// The delegate and handler are not called, so index goes unused here; closed() is still emitted.
// The animated flag has no effect.
void AlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    Q_UNUSED(animated);
    finish(index, false);
}

void AlertView::finish(int index, bool tellDelegate)
{
    // Ignores a second close, such as a delegate dismissing the alert from inside its own
    // callback.
    if (m_closed)
        return;
    m_closed = true;
    // Leaves the queue before the callbacks run, so an alert they show can appear at once if no
    // other is waiting.
    queue().removeAll(this);
    if (m_panel) {
        if (Window* w = Window::current())
            w->removeLayer(m_panel);
        m_panel->hide();
        // Deletion is deferred because a tap arrives from a button inside this panel, whose click
        // is still being handled.
        m_panel->deleteLater();
    }
    if (tellDelegate && m_delegate)
        m_delegate->alertView(this, index);
    if (tellDelegate && m_handler) {
        // Moved to a local so the running callback stays alive even if it sets a new handler on
        // the alert.
        ButtonHandler handler = std::move(m_handler);
        handler(this, index);
    }
    emit closed();
    // Deferred, so the callbacks and receivers of closed() above still work with a live alert.
    deleteLater();
    // If a callback has already put a new alert on screen, present() sees its panel and returns.
    if (!queue().isEmpty())
        queue().first()->present();
}

AlertView* AlertView::ask(const QString& title, const QString& message, const QString& cancelButtonTitle,
                          const QStringList& otherButtonTitles, ButtonHandler handler)
{
    auto* alert = new AlertView(title, message, nullptr, cancelButtonTitle, otherButtonTitles);
    // Set before show(), so the handler is in place when the buttons appear.
    alert->setButtonHandler(std::move(handler));
    alert->show();
    return alert;
}

// Returned by value, so a caller can close alerts while looping over the list.
QList<AlertView*> AlertView::visibleAlerts() { return queue(); }
AlertView* AlertView::topAlert() { return queue().isEmpty() ? nullptr : queue().first(); }

} // namespace kova
