/*
 * Fetches the current table's bill and feeds it to a list that the derived screen hands over.
 * loadLines stores the list and title and starts the request; a good reply goes through the
 * derived billArrived, which updates m_foodList, and the list is then reloaded from it.
 */
#include "tables/screens/BillLinesScreen.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_Bill.h"
#include "system/KOVASystem.h"
#include <QAbstractButton>
#include <QLabel>

QString BillLinesScreen::tableCode() const { return kvSystem() ? kvSystem()->r_PointCode() : QString(); }
QString BillLinesScreen::tableName() const { return kvSystem() ? kvSystem()->r_PointName() : QString(); }

void BillLinesScreen::loadLines(kova::TableView* list, int rowHeight, QLabel* title, const QString& what)
{
    m_list = list;
    m_title = title;
    m_foodList.clear();
    list->setDataSource(this);
    list->setTableDelegate(this);
    list->setRowHeight(rowHeight);
    title->setText(QStringLiteral("%1 <%2-%3>").arg(what, tableCode(), tableName()));
    refreshBillView();
}

void BillLinesScreen::reloadLines()
{
    if (m_list)
        m_list->reloadData();
}

int BillLinesScreen::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_foodList.size();
}

void BillLinesScreen::refreshBillView()
{
    if (kvSystem() && kvSystem()->LoginMode() == KOVASystem::LoginDemo) {
        showNotice(QStringLiteral("当前为演示模式,不能发送请求!"));
        return;
    }
    m_busType = BusBill;
    // Read now and captured by value, so the request keeps this table's code even if the current
    // table changes later.
    const QString code = tableCode();
    request([code](BusinessRequest& r) { r.Bill(code, 0); },
            [this](BusinessRequest& r) {
                if (r.Sucess())
                    billArrived(Business_Bill::ReplyList(r.XML()));
                else
                    showNotice(r.Msg());
                // Runs after a failure too; the list then shows whatever lines m_foodList still
                // holds.
                reloadLines();
            });
}

void BillLinesScreen::showCommandAnswer(BusinessRequest& reply)
{
    auto* alert = new kova::AlertView(QStringLiteral("提示"), reply.Msg(), this, QStringLiteral("确定"), {});
    alert->setTag(reply.Sucess() ? 1 : -1);
    alert->show();
}

void BillLinesScreen::onTap(QAbstractButton* button, QObject* context, const std::function<void()>& action)
{
    // The click arrives after Qt has toggled a checkable button: tapping an unselected one gives
    // checked = true, and setChecked(false) restores it. setChecked does not emit clicked, so this
    // handler is not entered again.
    QObject::connect(button, &QAbstractButton::clicked, context, [button, action](bool checked) {
        if (button->isCheckable())
            button->setChecked(!checked);
        action();
    });
}
