/*
 * Fills a two-section table with one row each: the server address cell first, the device cell
 * second. The page keeps no setting values of its own; it creates or reuses the cells, has them
 * refresh themselves, and leaves editing to them. Title, height and cell type are each chosen from
 * the section number, so those methods must agree on the order. Done reports to the delegate and
 * then closes the page.
 */
#include "settings/screens/CommonSettingViewController.h"
#include "settings/screens/SettingPage.h"
#include "settings/cells/DevCodeSettingCell.h"
#include "settings/cells/ServerSettingCell.h"
#include "ui_CommonSettingViewController.h"

namespace {

// Both cells edit their value in place and ask the table to make room for the keyboard.
template <class Cell>
Cell* settingCell(kova::TableView* tableView)
{
    // The maker sets what stays the same for the cell's whole life, including the table it belongs
    // to.
    auto* cell = tableView->dequeueOrMake<Cell>(QString::fromLatin1(Cell::CellIdentifier), [tableView](const QString& id) {
        auto* made = new Cell(id);
        made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        made->setTableView(tableView);
        return made;
    });
    // Refreshing stands outside the maker so that a reused cell also shows current values, not
    // those from its last use.
    cell->refreshView();
    return cell;
}

} // namespace

CommonSettingViewController::CommonSettingViewController(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::CommonSettingViewController>())
{
    setObjectName(QStringLiteral("CommonSettingViewController"));
}

CommonSettingViewController::~CommonSettingViewController() = default;

void CommonSettingViewController::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    setupSettingTable(ui->tabView, this);
}

kova::TableView* CommonSettingViewController::tabView() const { return ui->tabView; }

void CommonSettingViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupSettingNavigation(this, QStringLiteral("常用设置"));
}

bool CommonSettingViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationPortrait;
}

int CommonSettingViewController::numberOfSections(kova::TableView* tableView)
{
    Q_UNUSED(tableView);
    return 2;
}

int CommonSettingViewController::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 1;
}

QString CommonSettingViewController::titleForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    // Section 0 is the server address and any other index counts as the device section. A third
    // section would need its own case here, in the row height and in the cell choice.
    return section == 0 ? QStringLiteral("接收程序地址") : QStringLiteral("设备信息");
}

int CommonSettingViewController::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    return indexPath.section == 0 ? ServerRowHeight : DeviceRowHeight;
}

kova::TableViewCell* CommonSettingViewController::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return settingCell<ServerSettingCell>(tableView);
    return settingCell<DevCodeSettingCell>(tableView);
}

void CommonSettingViewController::btnDoneClicked()
{
    // The delegate may be unset; when present it hears of Done before the page begins to close.
    if (m_comDelegate)
        m_comDelegate->commonDelegateMethods();
    popupViewClose();
}
