#pragma once
#include "link/soap/KOVAServiceBindingResponseDelegate.h"
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class Business_RVTip;
class KOVASystem;
class KOVAServiceBindingOperation;
namespace kova {
class AudioPlayer;
class Timer;
}

// The new-reservation poll of a waiter main screen: every 60 seconds "RVCount" goes straight
// through a fresh SOAP binding to the server stored at that moment (no progress dialog, no
// retry), and the bundle's "Sound/tips.mp3" plays when the reply says Result 1 with Msg
// exactly "1" while the sound setting is on. Every failure is silent. Runs from creation
// until stop(); polls overlap when a reply is slow, and all replies go through the one
// command object. Main thread only.
class Server_RVTips : public QObject, public KOVAServiceBindingResponseDelegate {
    Q_OBJECT
public:
    static constexpr int PollIntervalMs = 60000;

    // system is not owned and outlives the poll.
    explicit Server_RVTips(KOVASystem* system, QObject* parent = nullptr);
    ~Server_RVTips() override;

    // No poll follows; replies still on their way are read (and may still sound).
    void stop();
    bool isRunning() const;

    void onTimer();
    // One poll.
    void request();
    void operation(KOVAServiceBindingOperation* operation,
                   const std::shared_ptr<KOVAServiceBindingResponse>& completedWithResponse) override;
    // Plays the sound when the last reply read asks for it.
    void playSound();

    Business_RVTip* busRVTip() const { return m_busRVTip.get(); }
    kova::AudioPlayer* player() const { return m_player.get(); }
    // Polls sent so far.
    int requestsSent() const { return m_sent; }

private:
    KOVASystem* m_kvSystem;
    std::unique_ptr<Business_RVTip> m_busRVTip;
    std::unique_ptr<kova::AudioPlayer> m_player;
    kova::Timer* m_timer; // child
    QList<QPointer<KOVAServiceBindingOperation>> m_inFlight;
    int m_sent = 0;
};
