#include "ui/widgets/Skins.h"
#include "ui/widgets/SkinsSelectorDelegate.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/ScrollView.h"
#include "ui_Skins.h"
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

// The skin's small picture, or a swatch drawn in its place when the bundle has none.
QIcon skinPicture(int skin)
{
    const QString path = kova::Paths::bundleFile(QStringLiteral("Skins/Skin%1/bg_small.png").arg(skin));
    if (QFileInfo::exists(path))
        return QIcon(path);
    static const QColor tones[] = {QColor(176, 58, 46), QColor(40, 116, 166), QColor(34, 153, 84),
                                   QColor(125, 60, 152), QColor(202, 111, 30), QColor(52, 73, 94)};
    QPixmap pm(155, 110);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 155, 110);
    const QColor base = tones[(skin - 1) % 6];
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(1, base);
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("皮肤 %1").arg(skin));
    return QIcon(pm);
}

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
        button->setIcon(skinPicture(skin));
        button->setIconSize(QSize(155, 110));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, skin] { btnSkinClicked(skin); });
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
