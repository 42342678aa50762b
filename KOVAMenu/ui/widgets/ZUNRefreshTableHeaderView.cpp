/*
 * Draws the header above a list and moves it between three states. Scroll callbacks switch between
 * normal and pulling while a finger drags, a release far enough down asks the delegate to reload
 * and enters loading, and the owner's finished call slides the content back before normal returns.
 * The list's content offset is negative while it is pulled down, so the thresholds are compared
 * with negated distances. The list's top inset is changed along with the state, to keep room for
 * the header while loading.
 */
#include "ui/widgets/ZUNRefreshTableHeaderView.h"
#include "ui/widgets/ZUNRefreshTableHeaderDelegate.h"
#include "ui/art/WidgetArt.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/ScrollView.h"
#include "platform/UserDefaults.h"
#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kFlipMs = 180;
constexpr int kShowLoadingMs = 200;
constexpr int kFinishMs = 300;

QString localized(const char* text) { return QCoreApplication::translate("ZUNRefreshTableHeaderView", text); }

} // namespace

// The arrow picture, turned about its centre.
class ZUNRefreshArrowLayer : public QWidget {
public:
    explicit ZUNRefreshArrowLayer(QWidget* parent) : QWidget(parent), m_image(WidgetArt::refreshArrow())
    {
        // Mouse events go through the arrow to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    qreal rotation() const { return m_rotation; }
    void setRotation(qreal degrees)
    {
        m_rotation = degrees;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaled to fit, keeping the aspect.
        QSizeF s = QSizeF(m_image.size()) / m_image.devicePixelRatio();
        s.scale(size(), Qt::KeepAspectRatio);
        // The painter rotates about its origin, so the origin goes to the middle first and the
        // picture is then drawn from minus half its size.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(m_rotation);
        p.drawImage(QRectF(-s.width() / 2, -s.height() / 2, s.width(), s.height()), m_image);
    }

private:
    QImage m_image;
    qreal m_rotation = 0;
};

ZUNRefreshTableHeaderView::ZUNRefreshTableHeaderView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
    // The children do not exist yet. Qt holds back the resize event of a hidden widget until it is
    // shown, so placeChildren does not run on null pointers here.
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(226, 231, 237));
    setPalette(pal);

    auto makeLabel = [this](const QFont& font, const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, QColor(87, 108, 137));
        label->setPalette(lp);
        // With no blur and an offset of one pixel down, the shadow is a crisp light edge under the
        // letters.
        auto* shadow = new QGraphicsDropShadowEffect(label);
        shadow->setColor(QColor(255, 255, 255, 230));
        shadow->setOffset(0, 1);
        shadow->setBlurRadius(0);
        label->setGraphicsEffect(shadow);
        return label;
    };
    QFont small = font();
    small.setPixelSize(12);
    _lastUpdatedLabel = makeLabel(small, "lastUpdatedLabel");
    QFont bold = font();
    bold.setPixelSize(13);
    bold.setBold(true);
    _statusLabel = makeLabel(bold, "statusLabel");
    _arrowImage = new ZUNRefreshArrowLayer(this);
    _arrowImage->setObjectName(QStringLiteral("arrowImage"));
    _activityView = new kova::ActivityIndicatorView(kova::ActivityIndicatorView::Gray, this);
    _activityView->setObjectName(QStringLiteral("activityView"));
    placeChildren();
    m_initialised = true;
    // Needs the labels, arrow and spinner made above. No delegate is set yet, so the last-update
    // line starts out empty.
    setState(ZUNPullRefreshNormal);
}

ZUNRefreshTableHeaderView::~ZUNRefreshTableHeaderView() = default;

void ZUNRefreshTableHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

// Everything is measured from the bottom edge, the part a pull uncovers first. At a height of 460
// the status line starts at 412, the last-update line at 430 and the arrow at 395.
void ZUNRefreshTableHeaderView::placeChildren()
{
    const int w = width();
    const int h = height();
    _lastUpdatedLabel->setGeometry(0, h - 30, w, 20);
    _statusLabel->setGeometry(0, h - 48, w, 20);
    _arrowImage->setGeometry(25, h - 65, 30, 55);
    _activityView->setGeometry(25, h - 38, 20, 20);
}

qreal ZUNRefreshTableHeaderView::arrowRotation() const { return _arrowImage->rotation(); }
// Asks for the arrow's own hidden flag, so the answer does not depend on whether the header itself
// is on screen.
bool ZUNRefreshTableHeaderView::isArrowVisible() const { return !_arrowImage->isHidden(); }

void ZUNRefreshTableHeaderView::refreshLastUpdatedDate()
{
    const std::optional<QDateTime> date = _delegate ? _delegate->zunRefreshTableHeaderDataSourceLastUpdated(this) : std::nullopt;
    if (!date) {
        _lastUpdatedLabel->setText(QString());
        return;
    }
    // 24-hour clock: an afternoon time must not read as a morning one.
    const QString text = localized("最后一次更新: %1").arg(date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    _lastUpdatedLabel->setText(text);
    kova::UserDefaults& defaults = kova::UserDefaults::standard();
    // The whole displayed sentence is stored, translated words included, not a bare date.
    defaults.setValue(QString::fromLatin1(LastRefreshKey), text);
    defaults.synchronize();
}

// Sets the look of the new state and stores the state last, because the normal case still has to
// compare with the one being left. An unknown value changes no widget but is stored all the same.
void ZUNRefreshTableHeaderView::setState(int state)
{
    QPointer<ZUNRefreshArrowLayer> arrow(_arrowImage);
    switch (state) {
    case ZUNPullRefreshPulling: {
        _statusLabel->setText(localized("松开后更新..."));
        // Starts from the present angle, so a flip cut short goes on without a jump: from 60
        // degrees, half way through gives 60 + 120 * 0.5 = 120.
        const qreal from = _arrowImage->rotation();
        kova::animate(_arrowImage, kFlipMs, true, [arrow, from](qreal t) {
            if (arrow)
                arrow->setRotation(from + (180.0 - from) * t);
        });
        break;
    }
    case ZUNPullRefreshNormal: {
        // A pull that was given up turns the arrow back in view. After loading the arrow is still
        // hidden, so its angle is simply reset before it is shown.
        if (_state == ZUNPullRefreshPulling) {
            const qreal from = _arrowImage->rotation();
            kova::animate(_arrowImage, kFlipMs, true, [arrow, from](qreal t) {
                if (arrow)
                    arrow->setRotation(from * (1.0 - t));
            });
        } else {
            _arrowImage->setRotation(0);
        }
        _statusLabel->setText(localized("下拉进行刷新..."));
        _activityView->stopAnimating();
        _arrowImage->show();
        refreshLastUpdatedDate();
        break;
    }
    case ZUNPullRefreshLoading:
        _statusLabel->setText(localized("正在更新..."));
        _activityView->startAnimating();
        _arrowImage->hide();
        break;
    default:
        break;
    }
    _state = state;
}

// Without a delegate the list counts as not loading, so a pull still changes the header's look.
bool ZUNRefreshTableHeaderView::delegateIsLoading()
{
    return _delegate ? _delegate->zunRefreshTableHeaderDataSourceIsLoading(this) : false;
}

void ZUNRefreshTableHeaderView::slideTo(kova::ScrollView* scrollView, int top, int durationMs, std::function<void()> done)
{
    // The inset takes its new value at once (it only moves the resting place); the content
    // slides there, unless a finger holds it.
    scrollView->setContentInset(QMargins(0, top, 0, 0));
    QPointer<kova::ScrollView> sv(scrollView);
    const QPoint start = scrollView->contentOffset();
    // An offset already at or past the goal is kept. With an inset of 60, an offset of 0 goes to
    // -60 and -80 stays; with none, -60 goes to 0 and a list scrolled to 200 stays there.
    const int targetY = top > 0 ? qMin(start.y(), -top) : qMax(start.y(), 0);
    kova::animate(
        scrollView, durationMs, true,
        [sv, start, targetY](qreal t) {
            // When start and target are equal nothing is written, so scrolling done during the
            // animation is not pulled back to the start.
            if (sv && !sv->isDragging() && start.y() != targetY)
                sv->setContentOffset(QPoint(start.x(), qRound(start.y() + (targetY - start.y()) * t)));
        },
        std::move(done));
}

void ZUNRefreshTableHeaderView::zunRefreshScrollViewDidScroll(kova::ScrollView* scrollView)
{
    if (!scrollView)
        return;
    const int y = scrollView->contentOffset().y();
    if (_state == ZUNPullRefreshLoading) {
        // While loading, the inset follows the visible part of the header: an offset of -25 gives
        // 25, -80 gives 60 and 200 gives 0.
        const int top = qMin(qMax(-y, 0), LoadingInset);
        scrollView->setContentInset(QMargins(0, top, 0, 0));
        return;
    }
    // Scrolling without a finger, such as the slides made by slideTo, must not switch between
    // normal and pulling.
    if (!scrollView->isDragging())
        return;
    const bool loading = delegateIsLoading();
    // At exactly -65 neither branch applies, so the state holds there.
    if (_state == ZUNPullRefreshPulling && y > -TriggerDistance && y < 0 && !loading)
        setState(ZUNPullRefreshNormal);
    else if (_state == ZUNPullRefreshNormal && y < -TriggerDistance && !loading)
        setState(ZUNPullRefreshPulling);
    if (scrollView->contentInset().top() != 0)
        scrollView->setContentInset(QMargins());
}

void ZUNRefreshTableHeaderView::startLoading(kova::ScrollView* scrollView)
{
    // The delegate is called before the state changes, so during that call state() still gives the
    // previous one.
    if (_delegate)
        _delegate->zunRefreshTableHeaderDidTriggerRefresh(this);
    setState(ZUNPullRefreshLoading);
    slideTo(scrollView, LoadingInset, kShowLoadingMs, {});
}

void ZUNRefreshTableHeaderView::zunRefreshScrollViewDidEndDragging(kova::ScrollView* scrollView)
{
    if (!scrollView)
        return;
    // The offset decides here, not the state, and exactly -65 is enough. A reload already running
    // blocks a second one.
    if (scrollView->contentOffset().y() <= -TriggerDistance && !delegateIsLoading())
        startLoading(scrollView);
}

void ZUNRefreshTableHeaderView::zunRefreshScrollViewDidEndDraggingEx(kova::ScrollView* scrollView)
{
    if (!scrollView)
        return;
    // Asked as the drag does; the answer does not stop a refresh asked for in code.
    (void)delegateIsLoading();
    startLoading(scrollView);
}

void ZUNRefreshTableHeaderView::zunRefreshScrollViewDataSourceDidFinishedLoading(kova::ScrollView* scrollView)
{
    if (!scrollView)
        return;
    QPointer<ZUNRefreshTableHeaderView> self(this);
    // The state stays loading until the slide ends, so scroll callbacks arriving meanwhile shrink
    // the inset with the offset: 30 at -30, 0 at 0. The guarded pointer covers a header destroyed
    // before then.
    slideTo(scrollView, 0, kFinishMs, [self] {
        if (self)
            self->setState(ZUNPullRefreshNormal);
    });
}
