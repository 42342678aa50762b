/*
 * Reads the cancel reasons from the local database into a list, shows one row for each and hands a
 * tapped reason to the delegate. The list is filled once in viewDidLoad, and the table methods
 * only read it. The delegate and the container have to be set from outside before a tap, because
 * both are used when the choice is reported. Closing the popover is left to the delegate.
 */
#include "tables/screens/Server_Cancel_Order_Reason.h"
#include "tables/screens/CancelOrderReasonSelectorDelegate.h"
#include "ui_Server_Cancel_Order_Reason.h"
#include "system/KOVASystem.h"
#include <QLabel>

Server_Cancel_Order_Reason::Server_Cancel_Order_Reason(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::Server_Cancel_Order_Reason>())
{
}

Server_Cancel_Order_Reason::~Server_Cancel_Order_Reason() = default;

void Server_Cancel_Order_Reason::setupLayout(QWidget* view) { ui->setupUi(view); }

kova::TableView* Server_Cancel_Order_Reason::tableView() const { return ui->tableView; }

void Server_Cancel_Order_Reason::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setContentSizeForViewInPopover(ContentSize);
    // Emptied first, so that loading the view again does not list the reasons twice.
    m_reasonList.clear();
    // Without a system object or a data helper the list stays empty and the table simply has no
    // rows.
    if (DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr) {
        // The columns are read by position below, 0 as "id" and 1 as "Name", so a change to the
        // SELECT order must be made there too.
        DBResultSet rs = db->queryData(QStringLiteral("SELECT cCode, cName FROM KVB_CancelReason ORDER BY cCode"));
        while (rs.next())
            m_reasonList.append({{QStringLiteral("id"), rs.stringValue(0)}, {QStringLiteral("Name"), rs.stringValue(1)}});
    }
    ui->tableView->setDataSource(this);
    ui->tableView->setTableDelegate(this);
    ui->tableView->setRowHeight(44);
    ui->tableView->reloadData();
}

int Server_Cancel_Order_Reason::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_reasonList.size();
}

kova::TableViewCell* Server_Cancel_Order_Reason::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<kova::TableViewCell>(QStringLiteral("CellIdentifier"), [](const QString& id) {
        auto* made = new kova::TableViewCell(kova::TableViewCell::StyleDefault, id);
        made->setSelectionStyle(kova::TableViewCell::SelectionStyleGray);
        made->textLabel()->setStyleSheet(QStringLiteral("color: #000000; font-size: 16px;"));
        return made;
    });
    if (indexPath.row >= 0 && indexPath.row < m_reasonList.size())
        cell->textLabel()->setText(m_reasonList[indexPath.row].value(QStringLiteral("Name")));
    return cell;
}

void Server_Cancel_Order_Reason::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    if (!m_delegate || indexPath.row < 0 || indexPath.row >= m_reasonList.size())
        return;
    // A copy, so the strings passed on stay valid whatever the delegate does to this picker during
    // the call.
    const QMap<QString, QString> reason = m_reasonList[indexPath.row];
    m_delegate->SelectReason(reason.value(QStringLiteral("Name")), reason.value(QStringLiteral("id")), m_container);
}
