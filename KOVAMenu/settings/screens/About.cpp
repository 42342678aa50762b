/*
 * Shows a sheet with the app emblem, the version and a close button, and accepts landscape
 * orientations only. Both constructors leave the form empty: setupLayout creates its widgets, so
 * it must have run before viewDidLoad writes the version text.
 */
#include "settings/screens/About.h"
#include "settings/screens/RootSettingViewController.h"
#include "ui/art/SettingsArt.h"
#include "ui_About.h"

About::About(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::About>()) { setObjectName(QStringLiteral("About")); }

About::About(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::About>())
{
    setObjectName(QStringLiteral("About"));
}

About::~About() = default;

void About::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    ui->imgLogo->setPixmap(SettingsArt::appEmblem(80));
    ui->btnClose->setStyleSheet(SettingsArt::buttonStyle(QColor(58, 109, 194)));
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
}

void About::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The version string is shared with the settings root page, so the two places cannot drift
    // apart.
    ui->lblVersion->setText(QStringLiteral("版本 %1").arg(RootSettingViewController::versionText()));
}

bool About::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return isLandscape(orientation);
}
