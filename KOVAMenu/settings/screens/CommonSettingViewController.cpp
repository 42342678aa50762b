#include "settings/screens/CommonSettingViewController.h"
#include "settings/screens/SettingPage.h"
#include "settings/cells/DevCodeSettingCell.h"
#include "settings/cells/ServerSettingCell.h"
#include "ui_CommonSettingViewController.h"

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
    return section == 0 ? QStringLiteral("接收程序地址") : QStringLiteral("设备信息");
}

int CommonSettingViewController::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    return indexPath.section == 0 ? ServerRowHeight : DeviceRowHeight;
}

kova::TableViewCell* CommonSettingViewController::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        const QString id = QString::fromLatin1(ServerSettingCell::CellIdentifier);
        auto* cell = static_cast<ServerSettingCell*>(tableView->dequeueReusableCellWithIdentifier(id));
        if (!cell) {
            cell = new ServerSettingCell(id);
            cell->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
            cell->setTableView(tableView);
        }
        cell->refreshView();
        return cell;
    }
    const QString id = QString::fromLatin1(DevCodeSettingCell::CellIdentifier);
    auto* cell = static_cast<DevCodeSettingCell*>(tableView->dequeueReusableCellWithIdentifier(id));
    if (!cell) {
        cell = new DevCodeSettingCell(id);
        cell->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        cell->setTableView(tableView);
    }
    cell->refreshView();
    return cell;
}

void CommonSettingViewController::btnDoneClicked()
{
    if (m_comDelegate)
        m_comDelegate->commonDelegateMethods();
    popupViewClose();
}
