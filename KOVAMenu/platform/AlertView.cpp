#include "platform/AlertView.h"
#include "platform/Log.h"
#include <QWidget>

namespace kova {
namespace {
QList<AlertView*>& queue()
{
    static QList<AlertView*> q;
    return q;
}
} // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : m_title(title), m_message(message), m_delegate(delegate), m_cancel(cancelButtonTitle), m_others(otherButtonTitles)
{
}

AlertView::~AlertView()
{
    queue().removeAll(this);
    delete m_panel.data();
}

AlertView* AlertView::progress(const QString& title, const QString& message)
{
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

void AlertView::setMessage(const QString& message) { m_message = message; }
void AlertView::setTitle(const QString& title) { m_title = title; }

QString AlertView::textFieldText(int index) const { return m_fieldTexts.value(index); }

void AlertView::setTextFieldText(int index, const QString& text)
{
    while (m_fieldTexts.size() <= index)
        m_fieldTexts.append(QString());
    m_fieldTexts[index] = text;
}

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
    if (m_shown)
        return;
    m_shown = true;
    queue().append(this);
    present();
}

void AlertView::present() {}

void AlertView::clickButton(int index) { finish(index, true); }

void AlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    Q_UNUSED(animated);
    finish(index, false);
}

void AlertView::finish(int index, bool tellDelegate)
{
    if (m_closed)
        return;
    m_closed = true;
    queue().removeAll(this);
    if (tellDelegate && m_delegate)
        m_delegate->alertView(this, index);
    emit closed();
    deleteLater();
}

QList<AlertView*> AlertView::visibleAlerts() { return queue(); }
AlertView* AlertView::topAlert() { return queue().isEmpty() ? nullptr : queue().first(); }

} // namespace kova
