/*
 * Presents the settings menu and opens the page behind each row. Section 0 has four rows, for
 * common settings, other settings, data update and version update; section 1 has the about row.
 * The first three rows and the about row push a page that gets this object as its delegate, while
 * the version row opens the download page in the browser. Messages from those pages come back
 * through the delegate methods and are passed on to the root delegate. The table is reloaded on
 * each appearance so that the address shown is current.
 */
#include "settings/screens/RootSettingViewController.h"
#include "system/ServerEndpoints.h"
#include "system/KOVAVersion.h"
#include "settings/screens/AboutViewController.h"
#include "settings/screens/CommonSettingViewController.h"
#include "system/KOVASystem.h"
#include "settings/screens/OtherSettingViewController.h"
#include "settings/cells/RootSettingCell.h"
#include "settings/screens/SystemSettingStoryboard.h"
#include "update/DB_Update.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/OpenUrl.h"
#include "ui_RootSettingViewController.h"
#include <QCoreApplication>
#include <QLabel>
#include <QUrlQuery>

RootSettingViewController::RootSettingViewController(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::RootSettingViewController>())
{
    setObjectName(QStringLiteral("RootSettingViewController"));
}

RootSettingViewController::~RootSettingViewController() = default;

void RootSettingViewController::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    ui->tabView->setStyle(kova::TableView::Grouped);
    ui->tabView->setRowHeight(50);
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
}

kova::TableView* RootSettingViewController::tabView() const { return ui->tabView; }

void RootSettingViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("设置"));
    navigationItem()->setTitle(QStringLiteral("设置"));
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Plain);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { btnDoneClicked(); });
    navigationItem()->setRightBarButtonItem(done);
}

void RootSettingViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The common page may have stored a new address.
    ui->tabView->reloadData();
}

bool RootSettingViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationPortrait;
}

int RootSettingViewController::numberOfSections(kova::TableView* tableView)
{
    Q_UNUSED(tableView);
    return 2;
}

int RootSettingViewController::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    // These counts must match the row cases in cellForRowAtIndexPath and didSelectRowAtIndexPath,
    // whose default branches take the fourth row.
    return section == 0 ? 4 : 1;
}

QString RootSettingViewController::titleForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return QString();
}

kova::TableViewCell* RootSettingViewController::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    const QString id = QString::fromLatin1(CellIdentifier);
    auto* cell = tableView->dequeueOrMake<RootSettingCell>(id, [](const QString& cellId) {
        auto* made = new RootSettingCell(cellId);
        made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        return made;
    });
    // Caption, detail and arrow start fresh on each call and are all written to the cell below, so
    // a reused cell keeps nothing from its former row.
    QString caption;
    QString detail;
    bool arrow = true;
    if (indexPath.section == 0) {
        switch (indexPath.row) {
        case 0:
            caption = QStringLiteral("常用设置");
            // With no system object the row still appears, just without an address.
            if (KOVASystem* sys = kvSystem())
                detail = ServerEndpoints::homePage(sys->r_ServerIP(), sys->r_ServerPort());
            break;
        case 1:
            caption = QStringLiteral("其他设置");
            break;
        case 2:
            caption = QStringLiteral("档案更新");
            break;
        default:
            caption = QStringLiteral("版本更新");
            // This row leaves for the browser instead of pushing a page, so it has no arrow.
            arrow = false;
            break;
        }
    } else {
        caption = QStringLiteral("关于");
        detail = versionText();
    }
    cell->lblCaption()->setText(caption);
    cell->lblDetail()->setText(detail);
    cell->imageView()->setVisible(arrow);
    return cell;
}

// Creates the target page, sets its delegate and only then pushes it, so the page can already
// report back when it appears.
void RootSettingViewController::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    kova::NavigationController* nav = navigationController();
    // Takes over the page it is given: it is either pushed or, when there is no navigation
    // controller, deleted, so that an unused page does not leak. Callers must not touch the page
    // afterwards.
    auto push = [nav](kova::ViewController* page) {
        if (nav && page)
            nav->pushViewController(page, true);
        else
            delete page;
    };
    if (indexPath.section == 1) {
        // The cast is not checked at run time, so the identifier and the class named here have to
        // be changed together. The same holds for the three casts below.
        auto* about = static_cast<AboutViewController*>(SystemSettingStoryboard::instantiateViewControllerWithIdentifier(QStringLiteral("AboutViewController")));
        about->setAboutDelegate(this);
        push(about);
        return;
    }
    switch (indexPath.row) {
    case 0: {
        auto* common = static_cast<CommonSettingViewController*>(SystemSettingStoryboard::instantiateViewControllerWithIdentifier(QStringLiteral("CommonSettingViewController")));
        common->setComDelegate(this);
        push(common);
        break;
    }
    case 1: {
        auto* other = static_cast<OtherSettingViewController*>(SystemSettingStoryboard::instantiateViewControllerWithIdentifier(QStringLiteral("OtherSettingViewController")));
        other->setOtherDelegate(this);
        push(other);
        break;
    }
    case 2: {
        auto* update = static_cast<DB_Update*>(SystemSettingStoryboard::instantiateViewControllerWithIdentifier(QStringLiteral("DB_Update")));
        update->setUpdataDelegate(this);
        push(update);
        break;
    }
    default:
        // A failure of the system's browser is not reported.
        kova::openUrl(ServerEndpoints::downloadPage());
        break;
    }
}

// Puts a V before the app version, so a version of 2.0 would read V2.0. It is static so that the
// about pages can use it without a root page.
QString RootSettingViewController::versionText()
{
    return QStringLiteral("V%1").arg(kova::appVersion());
}

// The shared end point for the delegate methods below and for Done. The root delegate cannot tell
// which page a call came from, and with none set the call is dropped.
void RootSettingViewController::tellRoot()
{
    if (m_rootDelegate)
        m_rootDelegate->rootDelegateMethods();
}

void RootSettingViewController::commonDelegateMethods() { tellRoot(); }
void RootSettingViewController::otherDelegateMethods() { tellRoot(); }
void RootSettingViewController::aboutDelegateMethods() { tellRoot(); }
void RootSettingViewController::downLoadMethods() { tellRoot(); }

void RootSettingViewController::btnDoneClicked()
{
    // The root delegate is told before the close, the same order the common, other and about pages
    // use.
    tellRoot();
    popupViewClose();
}
