/*
 * Shows one dish's film in a screen with its own bar, which carries the dish's name and a button
 * that closes the screen. The dish ID has to be set before the view loads, because viewDidLoad
 * builds the player and the bar and then runs initView, which looks the dish up and starts the
 * film. The player lives from viewDidLoad to viewDidUnload.
 */
#include "customer/screens/Customer_Main_MPPlayer.h"
#include "customer/screens/Customer_Main.h"
#include "ui_Customer_Main_MPPlayer.h"
#include "platform/AlertView.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationBar.h"
#include "system/KOVASystem.h"
#include <QVBoxLayout>

Customer_Main_MPPlayer::Customer_Main_MPPlayer(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::Customer_Main_MPPlayer>())
{
}

Customer_Main_MPPlayer::~Customer_Main_MPPlayer() = default;

void Customer_Main_MPPlayer::setupLayout(QWidget* view) { ui->setupUi(view); }

QWidget* Customer_Main_MPPlayer::moviceView() const { return ui->moviceView; }

bool Customer_Main_MPPlayer::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

void Customer_Main_MPPlayer::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_moviePlayer = std::make_unique<kova::MoviePlayer>();
    QWidget* movie = m_moviePlayer->view();
    // Fills the film area, also when the screen turns.
    auto* fill = new QVBoxLayout(ui->moviceView);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(movie);
    m_moviePlayer->setControlStyle(kova::MoviePlayer::ControlStyleEmbedded);

    // The title starts empty because initView fills it in; the item is needed first as the parent
    // of the button.
    m_naItemTitle = new kova::NavigationItem(QString(), this);
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Plain, m_naItemTitle);
    connect(done, &kova::BarButtonItem::triggered, this, [this] { back(); });
    m_naItemTitle->setRightBarButtonItem(done);
    ui->naBar->setItem(m_naItemTitle);
    initView();
}

void Customer_Main_MPPlayer::viewDidUnload()
{
    m_moviePlayer.reset();
    BaseViewController::viewDidUnload();
}

void Customer_Main_MPPlayer::initView()
{
    // The ID stands in the bar until the name is found, so it stays there when there is no system
    // or no such dish.
    m_naItemTitle->setTitle(m_cItemID);
    if (!kvSystem())
        return;
    DBResultSet rs = kvSystem()->getDataHelper()->queryData(
        QStringLiteral("SELECT cCode, cName FROM KVB_Item WHERE cItemID = ? LIMIT 1"), {m_cItemID});
    if (!rs.next()) {
        kova::AlertView::showMessage(QStringLiteral("错误"), QStringLiteral("菜品档案维护不正确,找不到菜品ID[%1]!").arg(m_cItemID),
                                     QStringLiteral("确定"));
        return;
    }
    m_naItemTitle->setTitle(rs.stringValue(1));
    // Playback starts only when the player accepts the file; otherwise the screen stays open with
    // the dish's name.
    if (m_moviePlayer->setContentFile(Customer_Main::moviePath(rs.stringValue(0))))
        m_moviePlayer->play();
}

void Customer_Main_MPPlayer::back()
{
    // The player is gone after viewDidUnload, hence the check.
    if (m_moviePlayer)
        m_moviePlayer->stop();
    popupViewClose();
}
