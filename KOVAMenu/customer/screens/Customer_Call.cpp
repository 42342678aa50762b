/*
 * Lists the restaurant's call phrases and sends the chosen one to the server for the terminal's
 * table. Nothing is cached: the row count and each row's text are queried when the table view
 * asks. A touch stores the phrase in m_cCallText and asks for confirmation, and sendCall() later
 * takes the phrase from there.
 */
#include "customer/screens/Customer_Call.h"
#include "ui_Customer_Call.h"
#include "link/commands/BusinessRequest.h"
#include "platform/AlertView.h"
#include "platform/NavigationBar.h"
#include "system/KOVASystem.h"
#include <QLabel>

namespace {
// The count and the text query share this tail, so both see the same rows. It starts with a space
// because it is joined straight to the select list.
const QString kPhrases = QStringLiteral(" FROM KVB_SysSet WHERE iSysParmID IN (6, 7, 8, 9, 10, 11, 12, 13, 14)");
const QString kNotice = QStringLiteral("提示");
const QString kOk = QStringLiteral("确定");
} // namespace

Customer_Call::Customer_Call(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Customer_Call>()) {}

Customer_Call::~Customer_Call() = default;

void Customer_Call::setupLayout(QWidget* view) { ui->setupUi(view); }

kova::TableView* Customer_Call::tabView() const { return ui->tabView; }

bool Customer_Call::shouldAutorotateToInterfaceOrientation(int orientation) const { return isLandscape(orientation); }

void Customer_Call::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_cCallText.clear();
    m_naItem = new kova::NavigationItem(QStringLiteral("呼叫服务"), this);
    auto* close = new kova::BarButtonItem(QStringLiteral("关闭"), kova::BarButtonItem::Plain, m_naItem);
    connect(close, &kova::BarButtonItem::triggered, this, [this] { CloseView(); });
    m_naItem->setLeftBarButtonItem(close);
    ui->naBar->setItem(m_naItem);
    const QString table = kvSystem() ? kvSystem()->r_PointCode() : QString();
    // Without a table code the title stays as the plain service name, and a touched phrase is
    // refused later.
    if (!table.isEmpty())
        m_naItem->setTitle(QStringLiteral("呼叫服务<%1>").arg(table));
    ui->tabView->setRowHeight(46); // all nine phrases without scrolling
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
}

int Customer_Call::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    if (!kvSystem())
        return 0;
    DBResultSet rs = kvSystem()->getDataHelper()->queryData(QStringLiteral("SELECT Count(*)") + kPhrases);
    return rs.next() ? rs.intValue(0) : 0;
}

QString Customer_Call::phraseAt(int row) const
{
    if (!kvSystem())
        return QString();
    // The sort gives each row number a fixed phrase. With all parameters present, row 2 is
    // parameter 8; if 7 were missing, row 1 would be 8, so gaps close up.
    DBResultSet rs = kvSystem()->getDataHelper()->queryData(
        QStringLiteral("SELECT cSysValue") + kPhrases + QStringLiteral(" ORDER BY iSysParmID LIMIT 1 OFFSET ?"), {row});
    return rs.next() ? rs.stringValue(0) : QString();
}

kova::TableViewCell* Customer_Call::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    // The maker runs only when there is no cell to reuse. The text is set after it because a
    // reused cell still holds another row's phrase.
    auto* cell = tableView->dequeueOrMake<kova::TableViewCell>(QStringLiteral("CallPhraseCell"), [](const QString& id) {
        auto* c = new kova::TableViewCell(kova::TableViewCell::StyleDefault, id);
        c->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        c->textLabel()->setStyleSheet(QStringLiteral("font-size: 18px; color: #303030;"));
        return c;
    });
    cell->textLabel()->setText(phraseAt(indexPath.row));
    return cell;
}

void Customer_Call::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    // Stored before the question is asked, because the answer's callback has no row to look the
    // phrase up with.
    m_cCallText = phraseAt(indexPath.row);
    const QString table = kvSystem() ? kvSystem()->r_PointCode() : QString();
    // A call has to name a table, so without one the guest is told to ask a waiter and no question
    // follows.
    if (table.isEmpty()) {
        kova::AlertView::showMessage(kNotice, QStringLiteral("您呼叫的餐台号不能为空!请联系服务员切换到您所在的餐台号。"), kOk);
        return;
    }
    kova::AlertView::ask(kNotice, QStringLiteral("确定对 <%1> 进行呼叫服务吗?").arg(table), QString(),
                         {kOk, QStringLiteral("取消")}, [this](kova::AlertView*, int index) {
                             // Index 0 is the first button in the list above, the confirming one;
                             // any other answer sends nothing.
                             if (index == 0)
                                 sendCall();
                         });
}

void Customer_Call::sendCall()
{
    const QString table = kvSystem() ? kvSystem()->r_PointCode() : QString();
    const QString phrase = m_cCallText;
    // Any completed exchange shows the server's message; a failed one already offered its retry.
    request([&](BusinessRequest& b) { b.CustomerCall(table, phrase); },
            [](BusinessRequest& reply) { kova::AlertView::showMessage(kNotice, reply.Msg(), kOk); });
}
