#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QWidget;

namespace kova {

// A film shown in a view: Qt Multimedia's media player, its frames painted by a plain widget. With the
// embedded control style the view carries its own play/pause button and position slider.
// The view is made with the player and belongs to whoever it is added to (the player drops
// it with itself when nobody took it). A missing file leaves the player empty. Main thread.
//
// Tests observe play requests with setPlayObserver(); while an observer mutes playback no
// media player is made, so no decoder or audio device is touched.
class MoviePlayer : public QObject {
    Q_OBJECT
public:
    enum ControlStyle { ControlStyleNone, ControlStyleEmbedded };

    explicit MoviePlayer(QObject* parent = nullptr);
    ~MoviePlayer() override;

    QWidget* view() const { return m_view; }
    ControlStyle controlStyle() const { return m_style; }
    void setControlStyle(ControlStyle style);

    // The film to show; false (and an empty player) when the file does not exist.
    bool setContentFile(const QString& filePath);
    QString contentFile() const { return m_path; }
    bool hasContent() const { return !m_path.isEmpty(); }

    void play();
    void pause();
    void stop();
    bool isPlaying() const { return m_playing; }
    int playRequests() const { return m_requests; }
    // The media player once a film is set (nullptr before, or while muted by an observer).
    QMediaPlayer* mediaPlayer() const { return m_player.get(); }

    using PlayObserver = std::function<void(const QString& filePath)>;
    static void setPlayObserver(PlayObserver observer, bool mutePlayback = true);

private:
    void makePlayer();
    void refreshControls();

    QPointer<QWidget> m_view;
    QWidget* m_video = nullptr;         // child of m_view: paints the frames
    QWidget* m_controls = nullptr;      // child of m_view
    QPushButton* m_playButton = nullptr;
    QSlider* m_position = nullptr;
    QLabel* m_time = nullptr;
    ControlStyle m_style = ControlStyleNone;
    QString m_path;
    bool m_playing = false;
    int m_requests = 0;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace kova
