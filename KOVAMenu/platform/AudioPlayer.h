#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace kova {

// Chooses the FFmpeg media backend unless QT_MEDIA_BACKEND names one: the GStreamer backend
// crashes on machines without the GStreamer plugins, and FFmpeg decodes mp3 by itself. Must
// run before the first media object is made; AudioPlayer calls it.
void selectMediaBackend();

// A short sound from a file (mp3, wav ...) played through Qt Multimedia. Made on a file and
// prepared at once; a file that does not exist leaves the player empty (isLoaded() false)
// and play() then does nothing; so does a machine without a sound device. Main thread.
//
// Tests observe play requests with setPlayObserver(); while an observer mutes the output the
// media player is never made, so no audio device is touched.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(const QString& filePath, QObject* parent = nullptr);
    ~AudioPlayer() override;

    QString filePath() const { return m_path; }
    bool isLoaded() const { return m_loaded; }
    // Makes the media player on the file (once). False when the file or a sound device is missing.
    bool prepareToPlay();
    // Plays from the start; false when nothing can be played.
    bool play();
    void stop();
    bool isPlaying() const;
    // How many times play() was asked on this player.
    int playRequests() const { return m_requests; }
    // The media player once prepared (nullptr before, or while muted by an observer).
    QMediaPlayer* mediaPlayer() const { return m_player.get(); }

    // Told of every play() of every player with a loaded file; with muteOutput nothing is
    // played. An empty observer removes it.
    using PlayObserver = std::function<void(const QString& filePath)>;
    static void setPlayObserver(PlayObserver observer, bool muteOutput = true);

private:
    QString m_path;
    bool m_loaded = false;
    int m_requests = 0;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace kova
