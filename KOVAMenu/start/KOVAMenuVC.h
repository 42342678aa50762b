#pragma once
#include "ui/base/BaseViewController.h"
#include "system/ServerEndpoints.h"
#include "platform/AlertView.h"
#include "platform/HttpClient.h"
#include "platform/UdpSocket.h"
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class KOVAMenuVC;
}
namespace kova {
class Timer;
}
class QLabel;

// The start screen: finds servers (or sends the monthly usage report when one is stored),
// waits out the 3-second window, checks the data file, and routes to the launcher, the
// automatic configuration or the server chooser. Stays the root screen for good.
class KOVAMenuVC : public BaseViewController,
                   public ControllerReturnDelegate,
                   public kova::UdpSocketDelegate,
                   public kova::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr quint16 DiscoveryPort = ServerEndpoints::DiscoveryPort;
    static constexpr int DiscoveryWindowMs = 3000;
    static constexpr int ReportTimeoutMs = 5000;
    static constexpr int OfferAlertTag = 1;

    explicit KOVAMenuVC(QObject* parent = nullptr);
    ~KOVAMenuVC() override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // Discovery.
    void udpRequest();
    bool onUdpSocket(kova::UdpSocket* sock, const QByteArray& didReceiveData, long withTag,
                     const QString& fromHost, quint16 port) override;
    void onTimerEnd();
    void initSys();

    // Picture cache answers (main thread).
    void ImageCaches(const QString& text, double Progress);
    void ImageCachesFinish();

    void AutoSetting(int index);
    void controllerReturn(int requestCode, int ResultCode, const QVariantMap& Data) override;

    // Usage report and version offer. Each reply is handled as what its request asked for:
    // the maker's endpoint can neither change the server port nor offer an update.
    enum class RequestKind { UsageReport, ServerInfo };
    void httpRequest();
    QString UUID();
    void requestFinished(const kova::HttpResponse& request, RequestKind kind = RequestKind::UsageReport);
    void requestFailed(const kova::HttpResponse& request, RequestKind kind = RequestKind::UsageReport);
    // Fetches the stored server's information document for its port and version offer.
    void serverInfoRequest();
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    QLabel* lblInfo() const;
    bool bFirstRun() const { return m_bFirstRun; }
    kova::UdpSocket* udpSocket() const { return m_udpSocket.get(); }
    // Whether the route after the picture cache was taken (launcher, configuration or chooser).
    bool routed() const { return m_routed; }

    // ---- Registration points ----------------------------------------------------------
    // Makes the launcher screen (KOVAMenuMain unless replaced); with an empty factory an empty
    // placeholder screen is shown. Answers the factory it replaced.
    using LauncherFactory = std::function<kova::ViewController*()>;
    static LauncherFactory setLauncherFactory(LauncherFactory factory);
    // Starts the picture cache for this screen; it reports through ImageCaches() and
    // ImageCachesFinish() on the main thread. Without one, the picture cache of the link layer
    // runs. Answers the starter it replaced.
    using PictureCacheStarter = std::function<void(KOVAMenuVC*)>;
    static PictureCacheStarter setPictureCacheStarter(PictureCacheStarter starter);

    // ---- Pure helpers -----------------------------------------------------------------
    // "text 40%": the fraction times 100 without decimals.
    static QString progressText(const QString& text, double fraction);
    // Four numbers 0-255 joined by dots, nothing else.
    static bool isDottedIPv4(const QString& text);
    // The address in its one form (see ServerEndpoints::canonicalAddress); empty when none.
    static QString canonicalAddress(const QString& text);
    static QByteArray reportDocument(const QString& vendorId, const QString& month);
    static QString monthText(const QDateTime& when);
    // True when the offered version is newer than the own one in its first three parts.
    static bool isNewerVersion(const QString& offered, const QString& own);
    static QString bundleVersion();
    // Access group of the usage report's keychain item.
    static QString vendorIdAccessGroup();

protected:
    void setupLayout(QWidget* view) override;

private:
    void presentLauncher();
    void resetDataDatabase();
    // A data file SQLite cannot read at all goes to "KOVAData.db.damaged"; the initial file
    // takes its place.
    void moveDamagedDataAside();
    void fetchCorpPicture();
    void startPictureCache();
    void handleServerInfo(const kova::HttpResponse& reply);

    std::unique_ptr<Ui::KOVAMenuVC> ui;
    std::unique_ptr<kova::UdpSocket> m_udpSocket;
    bool m_bFirstRun = false;
    std::unique_ptr<kova::Timer> m_timer;
    bool m_routed = false;
    int m_fetching = 0;          // synchronous fetches under way inside a reply
    bool m_windowEnded = false;
    bool m_initStarted = false;
};
