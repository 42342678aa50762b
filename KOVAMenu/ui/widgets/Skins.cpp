/*
 * Builds a row of flat picture buttons in a scroll view and passes a tap on one to the delegate as
 * its number, counted from 1. Showing and hiding run the same delayed move with opposite signs.
 * The move is relative and no flag records whether the strip is up, so the two calls have to
 * alternate: two shows, one after the other, would raise it by 260 instead of 130.
 */
#include "ui/widgets/Skins.h"
#include "ui/widgets/SkinsSelectorDelegate.h"
#include "ui/art/WidgetArt.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/ScrollView.h"
#include "ui_Skins.h"
#include <QPointer>
#include <QPushButton>

namespace {

} // namespace

Skins::Skins(QObject* parent) : BaseViewController(parent), ui(std::make_unique<Ui::Skins>()) { setObjectName(QStringLiteral("Skins")); }

Skins::~Skins() = default;

QWidget* Skins::viewSkins() const { return ui->viewSkins; }

void Skins::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    ui->scrollSkins->setContentSize(QSize(StripWidth, SlideDistance));
    for (int skin = 1; skin <= SkinCount; ++skin) {
        auto* button = new QPushButton();
        button->setObjectName(QStringLiteral("btnSkin%1").arg(skin));
        button->setIcon(WidgetArt::skinPicture(skin));
        button->setIconSize(QSize(155, 110));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, skin] { btnSkinClicked(skin); });
        // The pitch of 170 leaves 15 between pictures; skin 6 starts at 10 + 5 * 170 = 860 and
        // ends at 1015, inside StripWidth.
        ui->scrollSkins->addSubview(button, QRect(10 + (skin - 1) * 170, 10, 155, 110));
        m_buttons.append(button);
    }
}

void Skins::viewDidLoad() { BaseViewController::viewDidLoad(); }

bool Skins::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

void Skins::slide(int dy)
{
    QPointer<QWidget> panel(ui->viewSkins);
    kova::callLater(SlideDelayMs, this, [panel, dy] {
        if (!panel)
            return;
        // Read after the delay, so the move starts from where the panel is by then.
        const QPoint from = panel->pos();
        kova::animate(panel, kova::kTransitionMs, true, [panel, from, dy](qreal t) {
            if (panel)
                panel->move(from.x(), from.y() + qRound(dy * t));
        });
    });
}

void Skins::showSkins() { slide(-SlideDistance); }
void Skins::hideSkins() { slide(SlideDistance); }

void Skins::btnSkinClicked(int skin)
{
    if (m_delegate)
        m_delegate->selectSkins(skin);
}
