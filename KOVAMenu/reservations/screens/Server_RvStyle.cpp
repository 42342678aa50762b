/*
 * Lists the channels found in Online_RV below a fixed first row that stands for all of them. Row
 * count, cell content and taps each query the database again, so no channel list is held;
 * channelAt is the shared step that maps a table row to a channel value. A tap goes to the
 * delegate as popover, then caption, then channel.
 */
#include "reservations/screens/Server_RvStyle.h"
#include "reservations/cells/Server_RvStyleCell.h"
#include "reservations/models/RVChannel.h"
#include "reservations/screens/Server_RvStyleDelegate.h"
#include "ui_Server_RvStyle.h"
#include "platform/Paths.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPixmap>

Server_RvStyle::Server_RvStyle(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Server_RvStyle>()) {}

Server_RvStyle::~Server_RvStyle() = default;

void Server_RvStyle::setupLayout(QWidget* view) { ui->setupUi(view); }

kova::TableView* Server_RvStyle::tableView() const { return ui->tableView; }

void Server_RvStyle::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setContentSizeForViewInPopover(ContentSize);
    ui->tableView->setDataSource(this);
    ui->tableView->setTableDelegate(this);
    ui->tableView->setRowHeight(Server_RvStyleCell::Height);
    ui->tableView->reloadData();
}

// One more than the number of distinct channels, for the fixed first row: types 1, 1 and 3 give
// three rows. Without a database only the fixed row remains.
int Server_RvStyle::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db)
        return 1;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT count(DISTINCT iType) FROM Online_RV"));
    return rs.next() ? rs.intValue(0) + 1 : 1;
}

// Row n reads offset n - 1 of the sorted distinct types, so with types 1 and 3 row 2 yields 3. The
// output is written only on success, so the caller's default survives a failure.
bool Server_RvStyle::channelAt(int row, int* type) const
{
    DBHelper* db = kvSystem() ? kvSystem()->getDataHelper() : nullptr;
    if (!db || row < 1)
        return false;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT DISTINCT iType FROM Online_RV ORDER BY iType LIMIT 1 OFFSET ?"), {row - 1});
    if (!rs.next())
        return false;
    *type = rs.intValue(0);
    return true;
}

kova::TableViewCell* Server_RvStyle::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_RvStyleCell>(QStringLiteral("rvStyle"),
                                                              [](const QString& id) { return new Server_RvStyleCell(id); });
    int type = RVChannel::All;
    if (indexPath.row > 0 && !channelAt(indexPath.row, &type))
        return cell;
    cell->lblName()->setText(RVChannel::caption(type));
    const QString icon = RVChannel::iconName(type);
    // Visibility is set both ways because a reused cell may still carry another channel's picture.
    cell->imageLogo()->setVisible(!icon.isEmpty());
    if (!icon.isEmpty())
        cell->imageLogo()->setPixmap(QPixmap(kova::Paths::bundleFile(QStringLiteral("images/") + icon)));
    return cell;
}

void Server_RvStyle::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    if (!m_delegate)
        return;
    int type = RVChannel::All;
    // A channel can vanish between loading the table and the tap. The popover is then still
    // reported, with an empty caption, but no channel is selected.
    const bool readable = indexPath.row == 0 || channelAt(indexPath.row, &type);
    m_delegate->selectCustomerStyle(m_container);
    m_delegate->refreshTypeName(readable ? RVChannel::caption(type) : QString());
    if (readable)
        m_delegate->selecetCustomerStyle(type);
}
