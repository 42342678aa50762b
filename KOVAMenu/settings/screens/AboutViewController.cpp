/*
 * Runs the settings page that shows the app version and leads to the help page. setupLayout
 * creates the widgets and must run before viewDidLoad, which adds the title, the Done button and
 * the version text. Done reports to the delegate and closes, while the help button pushes a
 * further page onto the same navigation stack.
 */
#include "settings/screens/AboutViewController.h"
#include "settings/screens/RootSettingViewController.h"
#include "ui/art/SettingsArt.h"
#include "settings/screens/SystemSettingStoryboard.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "ui_AboutViewController.h"

AboutViewController::AboutViewController(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::AboutViewController>())
{
    setObjectName(QStringLiteral("AboutViewController"));
}

AboutViewController::~AboutViewController() = default;

void AboutViewController::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    ui->imgLogo->setPixmap(SettingsArt::appEmblem(96));
    connect(ui->btnHelp, &QPushButton::clicked, this, [this] { btnHelpClicked(); });
}

QPushButton* AboutViewController::btnVersion() const { return ui->btnVersion; }
QPushButton* AboutViewController::btnHelp() const { return ui->btnHelp; }

void AboutViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("关于"));
    navigationItem()->setTitle(QStringLiteral("关于"));
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Plain);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { btnDoneClicked(); });
    navigationItem()->setRightBarButtonItem(done);
    ui->btnVersion->setText(RootSettingViewController::versionText());
}

bool AboutViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationPortrait;
}

void AboutViewController::btnDoneClicked()
{
    // The delegate is optional. It is told before the close starts, and since it is a plain
    // pointer it must still be alive at this point.
    if (m_aboutDelegate)
        m_aboutDelegate->aboutDelegateMethods();
    popupViewClose();
}

void AboutViewController::btnHelpClicked()
{
    kova::NavigationController* nav = navigationController();
    // Without a navigation controller there is nothing to push onto, so the tap does nothing and
    // no help page is created.
    if (!nav)
        return;
    nav->pushViewController(SystemSettingStoryboard::instantiateViewControllerWithIdentifier(QStringLiteral("iTunesHelpViewController")), true);
}
