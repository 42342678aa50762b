/*
 * Plays one sound file per object, with a QMediaPlayer made only when the file exists, the output
 * is not muted and a sound device is present. All players share one observer state, which is told
 * of plays and can mute them. play() counts the request, tells the observer, then prepares again,
 * so a device that was missing at construction can still be picked up later.
 */
#include "platform/AudioPlayer.h"
#include <QAudioOutput>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace kova {
namespace {
struct ObserverState {
    AudioPlayer::PlayObserver observer;
    bool mute = false;
};
ObserverState& observerState()
{
    static ObserverState state;
    return state;
}
} // namespace

void selectMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

void AudioPlayer::setPlayObserver(PlayObserver observer, bool muteOutput)
{
    // An empty observer also clears the mute. It has to be tested here, before the move below
    // empties the parameter.
    observerState().mute = observer ? muteOutput : false;
    observerState().observer = std::move(observer);
}

AudioPlayer::AudioPlayer(const QString& filePath, QObject* parent) : QObject(parent), m_path(filePath)
{
    // Checked only once: a file created later does not make this player loaded.
    m_loaded = !m_path.isEmpty() && QFileInfo(m_path).isFile();
    if (!observerState().mute)
        prepareToPlay();
}

AudioPlayer::~AudioPlayer()
{
    if (m_player)
        m_player->stop();
}

bool AudioPlayer::prepareToPlay()
{
    if (!m_loaded)
        return false;
    if (!m_player) {
        selectMediaBackend();
        // No sound device: stay silent (the media stack crashes playing to none).
        if (QMediaDevices::audioOutputs().isEmpty())
            return false;
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        m_player->setSource(QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath()));
    }
    return true;
}

bool AudioPlayer::play()
{
    if (!m_loaded)
        return false;
    // Counted before the mute and device checks, so a request that stays silent still counts.
    ++m_requests;
    if (observerState().observer)
        observerState().observer(m_path);
    if (observerState().mute)
        return true;
    if (!prepareToPlay())
        return false;
    // Rewinds, so a sound that is still playing starts over.
    m_player->setPosition(0);
    m_player->play();
    return true;
}

void AudioPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

bool AudioPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

} // namespace kova
