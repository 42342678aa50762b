/*
 * Shows the addresses in kvSystem()'s server list as a single-choice table and hands back the
 * number of the marked row. The object is its own data source and table delegate: a tap stores the
 * row in m_selectedRow and reloads the table, and the cells derive their checkmark from that
 * field. The button added in viewDidLoad calls btnOK, which sets the return code and closes the
 * screen.
 */
#include "start/ServerList.h"
#include "system/KOVASystem.h"
#include "platform/NavigationBar.h"
#include "ui_ServerList.h"
#include <QLabel>

namespace {
const QString kCellIdentifier = QStringLiteral("serverIPCellIdentifier");
}

ServerList::ServerList(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::ServerList>()) {}

ServerList::ServerList(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::ServerList>())
{
}

// Defined here because the unique_ptr needs the complete Ui::ServerList, which the header merely
// declares.
ServerList::~ServerList() = default;

void ServerList::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    ui->tableView->setDataSource(this);
    ui->tableView->setTableDelegate(this);
}

void ServerList::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    kova::NavigationItem* item = navTitle();
    item->setTitle(QStringLiteral("选择服务器"));
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Plain);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { btnOK(); });
    item->setRightBarButtonItem(done);
    ui->tableView->reloadData(); // the list is reachable only now
}

kova::NavigationItem* ServerList::navTitle() const
{
    return ui->navigationBar ? ui->navigationBar->topItem() : nullptr;
}

void ServerList::setNavTitle(kova::NavigationItem* item)
{
    if (ui->navigationBar)
        ui->navigationBar->setItem(item);
}

kova::TableView* ServerList::tableView() const { return ui->tableView; }

int ServerList::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // While kvSystem() is null the table counts as empty.
    return kvSystem() ? int(kvSystem()->arrayServerList().size()) : 0;
}

kova::TableViewCell* ServerList::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<kova::TableViewCell>(
        kCellIdentifier, [](const QString& id) { return new kova::TableViewCell(kova::TableViewCell::StyleDefault, id); });
    cell->textLabel()->setText(kvSystem()->arrayServerList().value(indexPath.row));
    cell->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
    // A dequeued cell can still carry the mark of another row, so the unmarked state is set
    // explicitly too.
    cell->setAccessoryType(indexPath.row == m_selectedRow ? kova::TableViewCell::AccessoryCheckmark
                                                          : kova::TableViewCell::AccessoryNone);
    return cell;
}

void ServerList::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    m_selectedRow = indexPath.row;
    tableView->reloadData();
}

void ServerList::btnOK()
{
    // Set before the close, so the code is in place when popupViewClose runs. It is a zero-based
    // index: the third row gives 2, and 0 also results when no row was tapped.
    set_returnCode(m_selectedRow);
    popupViewClose(false);
}
