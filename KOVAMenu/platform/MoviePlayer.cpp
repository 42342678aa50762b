/*
 * Plays a film file into a widget that paints the decoded frames itself, with an optional bar of
 * controls below. setContentFile() must accept a path before play() does anything; it also makes
 * the media player on first need. From then on the player's signals drive the slider, the clock
 * and the playing flag, while the button and slider send commands back. A static observer shared
 * by all players can watch play requests and keep the media player from being made.
 */
#include "platform/MoviePlayer.h"
#include "platform/AudioPlayer.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace kova {
namespace {
// Shared by every MoviePlayer, so an observer set once sees the requests of all of them.
struct ObserverState {
    MoviePlayer::PlayObserver observer;
    bool mute = false;
};
ObserverState& observerState()
{
    static ObserverState state;
    return state;
}

// Paints the frames of a video sink itself, so that the film is an ordinary widget: layers
// above it (alerts, popovers) stay above it and window grabs show it.
class FrameView : public QWidget {
public:
    explicit FrameView(QWidget* parent) : QWidget(parent), m_sink(new QVideoSink(this))
    {
        // Promises Qt that each paint covers the whole widget, which lets it skip erasing; the
        // black fill in paintEvent keeps that promise.
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            // An invalid frame clears the picture, so the view turns black instead of holding the
            // last image.
            m_frame = frame.isValid() ? frame.toImage() : QImage();
            update();
        });
    }
    QVideoSink* sink() const { return m_sink; }
    void clear()
    {
        m_frame = QImage();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (m_frame.isNull())
            return;
        // Fits the frame inside the view and centres it: 1920x1080 in an 800x600 view becomes
        // 800x450 with its top at 75, leaving black bars above and below.
        const QSize size = m_frame.size().scaled(this->size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_frame);
    }

private:
    QVideoSink* m_sink;
    QImage m_frame;
};

// Minutes are not split into hours, and part seconds are cut off: 125900 ms gives "2:05" and
// 3723000 ms gives "62:03".
QString clockText(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

void MoviePlayer::setPlayObserver(PlayObserver observer, bool mutePlayback)
{
    // Muting needs an observer: clearing the observer also turns playback back on, whatever
    // mutePlayback says.
    observerState().mute = observer ? mutePlayback : false;
    observerState().observer = std::move(observer);
}

MoviePlayer::MoviePlayer(QObject* parent) : QObject(parent)
{
    // Before any media object: the first one fixes the backend.
    selectMediaBackend();
    // Made without a parent, so that a screen can take it over.
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("moviePlayerView"));
    m_view->setStyleSheet(QStringLiteral("#moviePlayerView { background: #000000; }"
                                         "#moviePlayerControls { background: rgba(20, 20, 20, 0.85); }"
                                         "#moviePlayerControls QPushButton { color: #ffffff; font-size: 15px; border: 1px solid rgba(255,255,255,0.5);"
                                         " border-radius: 6px; padding: 2px 12px; background: rgba(255,255,255,0.08); }"
                                         "#moviePlayerControls QLabel { color: #dddddd; font-size: 14px; }"));
    auto* column = new QVBoxLayout(m_view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_video = new FrameView(m_view);
    m_video->setObjectName(QStringLiteral("moviePlayerVideo"));
    // The stretch gives the film all the height the 48-pixel control bar leaves, and the full
    // height while that bar is hidden.
    column->addWidget(m_video, 1);

    m_controls = new QWidget(m_view);
    m_controls->setObjectName(QStringLiteral("moviePlayerControls"));
    m_controls->setFixedHeight(48);
    auto* row = new QHBoxLayout(m_controls);
    row->setContentsMargins(12, 6, 12, 6);
    m_playButton = new QPushButton(QStringLiteral("播放"), m_controls);
    m_playButton->setObjectName(QStringLiteral("moviePlayerPlay"));
    m_playButton->setFocusPolicy(Qt::NoFocus);
    m_position = new QSlider(Qt::Horizontal, m_controls);
    m_position->setObjectName(QStringLiteral("moviePlayerPosition"));
    m_time = new QLabel(QStringLiteral("0:00 / 0:00"), m_controls);
    m_time->setObjectName(QStringLiteral("moviePlayerTime"));
    row->addWidget(m_playButton);
    row->addWidget(m_position, 1);
    row->addWidget(m_time);
    column->addWidget(m_controls);
    m_controls->hide();
    refreshControls();

    connect(m_playButton, &QPushButton::clicked, this, [this] { m_playing ? pause() : play(); });
    // sliderMoved comes only from the user's dragging, not from setValue(), so the position
    // updates in makePlayer() don't cause seeks.
    connect(m_position, &QSlider::sliderMoved, this, [this](int value) {
        if (m_player)
            m_player->setPosition(value);
    });
}

MoviePlayer::~MoviePlayer()
{
    if (m_player)
        m_player->stop();
    // A view that nobody took goes with the player; one added to a screen goes with the screen.
    if (m_view && !m_view->parentWidget())
        delete m_view.data();
}

void MoviePlayer::setControlStyle(ControlStyle style)
{
    m_style = style;
    m_controls->setVisible(style == ControlStyleEmbedded);
}

bool MoviePlayer::setContentFile(const QString& filePath)
{
    stop();
    // An empty path is the mark of "no film" that play(), hasContent() and refreshControls() go
    // by.
    m_path = (!filePath.isEmpty() && QFileInfo(filePath).isFile()) ? filePath : QString();
    // Removes the last frame of the previous film, which would otherwise stay until a new one is
    // decoded.
    static_cast<FrameView*>(m_video)->clear();
    if (m_path.isEmpty()) {
        if (m_player)
            m_player->setSource(QUrl());
        refreshControls();
        return false;
    }
    // While muted the path is still accepted, so hasContent() and play requests work without a
    // media player.
    if (!observerState().mute) {
        makePlayer();
        m_player->setSource(QUrl::fromLocalFile(m_path));
    }
    refreshControls();
    return true;
}

// Makes the player once and keeps it for later films; calling it again does nothing.
void MoviePlayer::makePlayer()
{
    if (m_player)
        return;
    m_player = std::make_unique<QMediaPlayer>();
    // Without a sound device the film still plays, silently.
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
    }
    m_player->setVideoOutput(static_cast<FrameView*>(m_video)->sink());
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        // The slider counts in milliseconds, so its value can go straight to setPosition().
        m_position->setRange(0, int(d));
        refreshControls();
    });
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, [this](qint64 p) {
        // While the user holds the handle, playback must not pull it away.
        if (!m_position->isSliderDown())
            m_position->setValue(int(p));
        refreshControls();
    });
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
        // Follows the player's real state, so the button returns to its play text when the film
        // ends by itself.
        m_playing = s == QMediaPlayer::PlayingState;
        refreshControls();
    });
}

void MoviePlayer::play()
{
    if (m_path.isEmpty())
        return;
    // Counts each request for a loaded film, even if it is already playing; requests without a
    // film are neither counted nor reported.
    ++m_requests;
    if (observerState().observer)
        observerState().observer(m_path);
    // Set here rather than left to the player's signal, because a muted MoviePlayer has no player
    // to send one.
    m_playing = true;
    if (m_player)
        m_player->play();
    refreshControls();
}

void MoviePlayer::pause()
{
    m_playing = false;
    if (m_player)
        m_player->pause();
    refreshControls();
}

// Unlike pause(), this takes the player back to the start of the film.
void MoviePlayer::stop()
{
    m_playing = false;
    if (m_player)
        m_player->stop();
    refreshControls();
}

// Rebuilds the controls from the current state. It also runs before a player exists, when the
// clock reads "0:00 / 0:00".
void MoviePlayer::refreshControls()
{
    m_playButton->setEnabled(!m_path.isEmpty());
    m_position->setEnabled(!m_path.isEmpty());
    m_playButton->setText(m_playing ? QStringLiteral("暂停") : QStringLiteral("播放"));
    const qint64 pos = m_player ? m_player->position() : 0;
    const qint64 dur = m_player ? m_player->duration() : 0;
    m_time->setText(clockText(pos) + QStringLiteral(" / ") + clockText(dur));
}

} // namespace kova
