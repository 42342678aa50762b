/*
 * Runs the start screen from its first view to the launcher. viewDidLoad opens a UDP socket and
 * starts the discovery window; a first run asks the network for servers, a later one reports usage
 * and queries the stored server. onTimerEnd leads once into initSys, which checks the database,
 * fetches the corporation picture and starts the picture cache, whose finish picks the next screen
 * by the number of servers found. The server list and the numbered info files written by
 * onUdpSocket share one index, on which AutoSetting relies.
 */
#include "start/KOVAMenuVC.h"
#include "system/KOVAVersion.h"
#include "launcher/KOVAMenuMain.h"
#include "system/KOVAEnvironment.h"
#include "system/KOVASystem.h"
#include "system/NumberText.h"
#include "system/ServerEndpoints.h"
#include "start/ServerList.h"
#include "link/transfer/ImageCaches.h"
#include "platform/Clock.h"
#include "platform/KeyChain.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/OpenUrl.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "platform/VendorIdentifier.h"
#include "platform/XmlElement.h"
#include "ui_KOVAMenuVC.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>
#include <utility>

namespace {

// Holds the month of the last accepted usage report. Under another key that month would not be
// found and the report would be sent again.
const QString kStatisticsKey = QStringLiteral("Statistics");
const QString kVendorItem = QStringLiteral("TalvenorAppID");
const QString kVendorValueKey = QStringLiteral("ValueData");
const QString kEdition = QStringLiteral("标准版 186及以上版本20160501a");
const QString kReportVersion = kova::appVersion();
const QByteArray kDiscoveryText = QByteArrayLiteral("getServiceIP");

// Returns a reference so that setLauncherFactory can exchange the stored function. The local
// static is built on first use and so does not depend on the initialisation order of other files.
KOVAMenuVC::LauncherFactory& launcherFactory()
{
    static KOVAMenuVC::LauncherFactory factory = [] { return new KOVAMenuMain(); };
    return factory;
}

KOVAMenuVC::PictureCacheStarter& pictureCacheStarter()
{
    // Starts out empty, which tells startPictureCache to use the ImageCaches class.
    static KOVAMenuVC::PictureCacheStarter starter;
    return starter;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves the old file as it was.
    out.write(bytes);
    return out.commit();
}

// Sidecar files SQLite keeps beside a database; a stale journal must not meet a new file.
void removeDatabaseFile(const QString& path)
{
    // QFile::remove merely returns false for a file that does not exist, so absent sidecars need
    // no test.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

KOVAMenuVC::KOVAMenuVC(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::KOVAMenuVC>()), m_timer(std::make_unique<kova::Timer>())
{
    connect(m_timer.get(), &kova::Timer::timeout, this, [this] { onTimerEnd(); });
}

KOVAMenuVC::~KOVAMenuVC()
{
    // The socket holds this screen as its delegate and is destroyed only after this body. Cutting
    // the link first keeps it from calling into a screen that is being torn down.
    if (m_udpSocket)
        m_udpSocket->setDelegate(nullptr);
}

void KOVAMenuVC::setupLayout(QWidget* view) { ui->setupUi(view); }

QLabel* KOVAMenuVC::lblInfo() const { return ui->lblInfo; }

bool KOVAMenuVC::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return isLandscape(orientation);
}

void KOVAMenuVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // A missing server address is what marks a first run. The value is taken once here, before
    // discovery can lead to an address being stored.
    m_bFirstRun = kvSystem()->r_ServerIP().isEmpty();

    m_udpSocket = std::make_unique<kova::UdpSocket>(this);
    QString error;
    // A failure to bind or to enable broadcast is only logged. The start goes on without discovery
    // and ends in the launcher if no server is heard.
    if (!m_udpSocket->bindToPort(DiscoveryPort, KOVAEnvironment::discoveryBindAddress(), &error))
        kova::log(QStringLiteral("udp bind failed: %1").arg(error));
    else if (!m_udpSocket->enableBroadcast(true, &error))
        kova::log(QStringLiteral("udp broadcast failed: %1").arg(error));

    if (m_bFirstRun) {
        kova::runOnMain([this] { udpRequest(); }, this);
    } else {
        kova::runOnMain([this] {
            httpRequest();
            serverInfoRequest();
        }, this);
    }
    // Needed on later starts too, since the timer is what leads to onTimerEnd and from there to
    // initSys. Without it the start screen would stay up.
    m_timer->start(DiscoveryWindowMs);
}

// ---- discovery --------------------------------------------------------------------------

void KOVAMenuVC::udpRequest()
{
    if (!m_udpSocket || m_udpSocket->isClosed())
        return;
    // Receiving is requested before anything is sent, so that a quick answer already finds a
    // receive pending.
    m_udpSocket->receiveWithTimeout(DiscoveryWindowMs, 0);
    for (const QString& target : KOVAEnvironment::discoveryTargets()) {
        if (!m_udpSocket->sendData(kDiscoveryText, target, DiscoveryPort, DiscoveryWindowMs, 0))
            kova::log(QStringLiteral("udp send to %1 failed").arg(target));
    }
}

bool KOVAMenuVC::onUdpSocket(kova::UdpSocket* sock, const QByteArray& didReceiveData, long withTag,
                             const QString& fromHost, quint16 port)
{
    Q_UNUSED(withTag);
    Q_UNUSED(port);
    // Requested ahead of the early returns below, so that a discarded datagram does not end the
    // listening.
    sock->receiveWithTimeout(-1, 0);
    // The window is over (a fetch under way keeps the socket open): too late to be listed.
    if (m_windowEnded)
        return true;

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(didReceiveData);
    if (decoder.hasError())
        return true;

    const QString own = kvSystem()->deviceIPAdress();
    if (!own.isEmpty() && (fromHost == own || fromHost == QStringLiteral("::ffff:%1").arg(own)))
        return true;
    // The same text on the same port is the question of another device looking for servers, not a
    // server's answer.
    if (text == QLatin1String(kDiscoveryText))
        return true;
    // The text becomes a web address and possibly the stored server: an address, nothing else,
    // in its one form so that the same server is listed once.
    const QString address = canonicalAddress(text);
    if (address.isEmpty())
        return true;

    QStringList& servers = kvSystem()->arrayServerList();
    if (servers.contains(address))
        return true;
    servers.append(address);
    // The number is fixed before the fetch, because answers handled while it runs may append
    // further servers. The first server gets 0 and its document becomes 0_info.xml.
    const int n = int(servers.size()) - 1;

    const QUrl url = ServerEndpoints::serverInfo(address);
    // The fetch keeps the run loop turning; the window's end waits until it is done, as a
    // blocked main thread would make it.
    ++m_fetching;
    const kova::HttpResponse reply = kova::HttpClient::getSync(url);
    --m_fetching;
    // Fetches can nest. With two under way, the inner one brings the count from 2 to 1 and does
    // nothing here; the outer one brings it to 0 and resumes the end of the window if the timer
    // fired meanwhile.
    if (m_fetching == 0 && m_windowEnded && !m_initStarted)
        kova::runOnMain([this] { onTimerEnd(); }, this);
    const QString path = QStringLiteral("%1/%2_info.xml").arg(kvSystem()->docPath()).arg(n);
    // The server stays in the list even without a document. AutoSetting then finds no file under
    // its number and goes on to the launcher without storing anything.
    if (!reply.ok() || reply.status != 200) {
        // A document left under this number by an earlier start belongs to another server.
        QFile::remove(path);
        return true;
    }
    // Decoding and encoding again replaces invalid bytes, so that the file holds valid UTF-8 for
    // AutoSetting to parse.
    if (!writeFileAtomically(path, QString::fromUtf8(reply.body).toUtf8()))
        kova::log(QStringLiteral("could not write %1").arg(path));
    return true;
}

// Entered when the timer fires and again from onUdpSocket after a fetch that outlasted the window.
// m_windowEnded is set before the check so that the fetch can see that it has to resume, and
// m_initStarted lets initSys run only once.
void KOVAMenuVC::onTimerEnd()
{
    m_timer->stop();
    m_windowEnded = true;
    if (m_fetching > 0 || m_initStarted)
        return; // resumed when the fetch under way is done
    m_initStarted = true;
    if (m_udpSocket)
        m_udpSocket->close();
    initSys();
}

// ---- start-up -----------------------------------------------------------------------------

void KOVAMenuVC::initSys()
{
    // Looking up one known table separates three cases. A readable database without KVB_Item is
    // replaced by the initial file, a damaged one is moved aside first, and one that cannot be
    // read just now is left alone.
    DBHelper* data = kvSystem()->getDataHelper();
    DBResultSet rs = data->queryData(
        QStringLiteral("select count(*) from sqlite_master where type=? and name=?"),
        {QStringLiteral("table"), QStringLiteral("KVB_Item")});
    if (rs.next()) {
        const int tables = rs.intValue(0);
        // Closed before resetDataDatabase closes the connection and replaces the file this result
        // was read from.
        rs.close();
        if (tables <= 0)
            resetDataDatabase();
    } else if (KOVASystem::isDamagedDatabase(kvSystem()->DataDB())) {
        // Nothing can read it, now or later: kept aside for whoever wants to rescue orders,
        // and the initial file takes its place, so that the next poll or update fetches the
        // server's file instead of every start failing.
        rs.close();
        moveDamagedDataAside();
    } else {
        // The check failed for a passing reason (busy, locked): keep the local orders.
        kova::log(QStringLiteral("数据库检查失败,保留现有数据: %1").arg(kvSystem()->DataDB()));
    }
    kvSystem()->refreshDB();
    // This fetch waits for its reply. The picture cache comes last because its finish notice opens
    // the next screen.
    fetchCorpPicture();
    startPictureCache();
}

void KOVAMenuVC::moveDamagedDataAside()
{
    KOVASystem* sys = kvSystem();
    if (DBHelper* h = sys->DataDBHelper())
        h->close();
    const QString aside = sys->DataDB() + QStringLiteral(".damaged");
    // QFile::rename does not overwrite, so an earlier damaged copy has to go first. Just the
    // latest one is kept.
    QFile::remove(aside);
    if (QFile::rename(sys->DataDB(), aside))
        kova::log(QStringLiteral("数据库文件已损坏,已移至 %1 并恢复初始数据").arg(aside));
    else
        kova::log(QStringLiteral("数据库文件已损坏,无法移至 %1").arg(aside));
    resetDataDatabase();
}

void KOVAMenuVC::resetDataDatabase()
{
    KOVASystem* sys = kvSystem();
    // Closed first so that no connection writes into the file being replaced.
    if (DBHelper* h = sys->DataDBHelper())
        h->close();
    if (DBHelper* h = sys->MenuDBHelper())
        h->close();
    // QFile::copy refuses an existing target, so the old file has to be removed before the initial
    // one is copied.
    removeDatabaseFile(sys->DataDB());
    // QFile::copy carries over the permissions of the source. The initial file may be read-only,
    // while the working copy has to be writable.
    if (QFile::copy(sys->InitDataDB(), sys->DataDB()))
        QFile::setPermissions(sys->DataDB(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    removeDatabaseFile(sys->MenuDB());
}

void KOVAMenuVC::fetchCorpPicture()
{
    const QString server = kvSystem()->r_ServerIP();
    if (server.isEmpty())
        return; // no address yet (first run): nothing to fetch from
    const kova::HttpResponse reply = kova::HttpClient::getSync(ServerEndpoints::corporationPicture(server));
    if (!reply.ok() || reply.status != 200)
        return;
    // The earlier returns leave a picture from a previous start in place, and the atomic write
    // does the same if it fails.
    writeFileAtomically(QStringLiteral("%1/CorpInfo.jpg").arg(kvSystem()->docPath()), reply.body);
}

void KOVAMenuVC::startPictureCache()
{
    // A starter set from outside takes over the whole step. It has to see that ImageCachesFinish
    // is called in the end, because that call leads on to the next screen.
    if (pictureCacheStarter()) {
        pictureCacheStarter()(this);
        return;
    }
    // The picture cache reports through a small receiver that follows this screen's life.
    struct Receiver : InitImageCachesDelegate {
        // Turns null when the screen is destroyed, so that late reports are dropped.
        QPointer<KOVAMenuVC> start;
        void ImageCaches(const QString& text, float Progress) override
        {
            if (start)
                start->ImageCaches(text, Progress);
        }
        void ImageCachesFinish() override
        {
            if (start)
                start->ImageCachesFinish();
            // The receiver has no other owner and ends its own life here. It must not be called
            // again after the finish notice.
            delete this;
        }
    };
    auto* receiver = new Receiver;
    receiver->start = this;
    (new ::ImageCaches(receiver, kvSystem()))->initImageCaches();
}

void KOVAMenuVC::ImageCaches(const QString& text, double Progress)
{
    if (ui->lblInfo)
        ui->lblInfo->setText(progressText(text, Progress));
}

void KOVAMenuVC::ImageCachesFinish()
{
    // The next screen is chosen once, even if the finish is reported again.
    if (m_routed)
        return;
    m_routed = true;
    const QStringList& servers = kvSystem()->arrayServerList();
    // No server leads straight to the launcher, a single one is set up without asking, and with
    // several the user chooses. The choice comes back through controllerReturn.
    if (servers.isEmpty()) {
        presentLauncher();
    } else if (servers.size() == 1) {
        AutoSetting(0);
    } else {
        auto* chooser = new ServerList(1, this);
        chooser->setModalPresentationStyle(kova::ViewController::FormSheet);
        popupView(chooser, false);
        // The container is asked for after popupView and may be null, in which case the sheet
        // keeps its default place. The offsets are relative to where the sheet was put.
        if (QWidget* container = chooser->presentationContainer()) {
            const QRect r = container->geometry();
            container->setGeometry(r.x() + 125, r.y() + 185, 290, 250);
        }
    }
}

void KOVAMenuVC::controllerReturn(int requestCode, int ResultCode, const QVariantMap& Data)
{
    Q_UNUSED(requestCode);
    Q_UNUSED(Data);
    // The result code is used as the index into the server list. With three servers 0 to 2 select
    // one; -1 or 3 fails the range check in AutoSetting and leads to the launcher with nothing
    // stored.
    AutoSetting(ResultCode);
}

void KOVAMenuVC::AutoSetting(int index)
{
    KOVASystem* sys = kvSystem();
    const QStringList servers = sys->arrayServerList();
    // The file name must be built exactly as in onUdpSocket, since the number is all that ties a
    // document to its server.
    const QString path = QStringLiteral("%1/%2_info.xml").arg(sys->docPath()).arg(index);
    if (index >= 0 && index < servers.size() && QFile::exists(path)) {
        QFile in(path);
        std::optional<kova::XmlElement> doc;
        if (in.open(QIODevice::ReadOnly))
            doc = kova::XmlElement::parse(QString::fromUtf8(in.readAll()));
        if (doc) {
            const QString address = servers.at(index);
            sys->w_ServerIP(address);
            // The server chosen is set up as a whole: without the attribute no port is kept,
            // so the default applies.
            if (const auto port = ServerEndpoints::portToStore(*doc, ServerEndpoints::MissingPort::Clear, address))
                sys->w_ServerPort(*port);
            // The device code is taken from the entry whose id equals this device's DevID. The
            // loop does not stop at a match, so the last of several equal ids wins, and without a
            // match the stored code stays.
            if (const kova::XmlElement* devlist = doc->firstChild(QStringLiteral("devlist"))) {
                for (const kova::XmlElement& dev : devlist->children()) {
                    if (dev.attribute(QStringLiteral("id")) == sys->DevID())
                        sys->w_DevCode(dev.attribute(QStringLiteral("code")));
                }
            }
            showNotice(QStringLiteral("已设置服务器地址：") + ServerEndpoints::homePage(address, sys->r_ServerPort()));
        }
    }
    // Reached whether or not a server was set up, so a missing or unreadable document does not
    // stop the start.
    presentLauncher();
}

void KOVAMenuVC::presentLauncher()
{
    // Both an empty factory and one that returns null end in the placeholder below, so there is a
    // screen to show in either case.
    kova::ViewController* launcher = launcherFactory() ? launcherFactory()() : nullptr;
    if (!launcher) {
        kova::log(QStringLiteral("launcher screen not registered; showing an empty screen"));
        launcher = new kova::ViewController();
        launcher->setObjectName(QStringLiteral("KOVAMenuMainPlaceholder"));
    }
    popupView(launcher, false);
}

KOVAMenuVC::LauncherFactory KOVAMenuVC::setLauncherFactory(LauncherFactory factory)
{
    // Hands back the previous function, so that a caller can put it back later.
    return std::exchange(launcherFactory(), std::move(factory));
}

KOVAMenuVC::PictureCacheStarter KOVAMenuVC::setPictureCacheStarter(PictureCacheStarter starter)
{
    return std::exchange(pictureCacheStarter(), std::move(starter));
}

// ---- usage report and version offer ------------------------------------------------------

void KOVAMenuVC::httpRequest()
{
    const QString month = monthText(kova::Clock::now());
    const QString last = kova::UserDefaults::standard().stringForKey(kStatisticsKey);
    // The report goes out until one is accepted in the current month; after that, further starts
    // in the same month return here.
    if (!last.isEmpty() && last == month)
        return;
    const QUrl url = ServerEndpoints::statistics(kvSystem()->r_ServerIP());
    if (!url.isValid() || url.host().isEmpty())
        return;
    const QByteArray body = reportDocument(UUID(), month);
    const kova::HttpHeaders headers = {{"Content-Type", "application/json; charset=utf-8"}};
    kova::HttpClient::post(url, body, headers, this, [this](const kova::HttpResponse& reply) {
        if (reply.ok())
            requestFinished(reply, RequestKind::UsageReport);
        else
            requestFailed(reply, RequestKind::UsageReport);
    }, ReportTimeoutMs);
}

void KOVAMenuVC::serverInfoRequest()
{
    const QString server = kvSystem()->r_ServerIP();
    // An empty address or a host name ends here, so no request is made and no connection warning
    // can follow.
    if (!isDottedIPv4(server))
        return;
    kova::HttpClient::get(ServerEndpoints::serverInfo(server), this,
                          [this](const kova::HttpResponse& reply) {
        if (reply.ok())
            requestFinished(reply, RequestKind::ServerInfo);
        else
            requestFailed(reply, RequestKind::ServerInfo);
    });
}

QString KOVAMenuVC::UUID()
{
    const QString group = vendorIdAccessGroup();
    // The kept identifier comes first, so that the reports of one device carry the same one from
    // start to start. If a new one cannot be written it is still used for this report, and the
    // next call looks in the keychain again.
    const QString kept = kova::KeyChain::item(kVendorItem, group).value(kVendorValueKey).toString();
    if (!kept.isEmpty())
        return kept;
    const QString made = kova::VendorIdentifier::identifierForVendor();
    if (!kova::KeyChain::setItem(kVendorItem, group, {{kVendorValueKey, made}}))
        kova::log(QStringLiteral("keychain item %1 not written").arg(kVendorItem));
    return made;
}

void KOVAMenuVC::requestFinished(const kova::HttpResponse& request, RequestKind kind)
{
    if (kind == RequestKind::ServerInfo) {
        handleServerInfo(request);
        return;
    }
    const QString text = QString::fromUtf8(request.body);
    bool accepted = false;
    if (text.contains(QLatin1String("returnCode"))) {
        // Text that is not a JSON object yields an undefined value here and counts as refused. The
        // code may be a number or a string: both 200 and "200" are accepted.
        const QJsonValue code = QJsonDocument::fromJson(request.body).object().value(QLatin1String("errorCode"));
        accepted = (code.isDouble() && code.toDouble() == 200.0) || (code.isString() && code.toString().trimmed() == QLatin1String("200"));
    }
    if (accepted) {
        // The month of the answer, not of the request: a report across midnight counts for the new month.
        kova::UserDefaults::standard().setValue(kStatisticsKey, monthText(kova::Clock::now()));
        kova::UserDefaults::standard().synchronize();
    } else {
        // The month is not stored for a refused report, so the next start sends it again.
        kova::log(QStringLiteral("失败:%1").arg(text));
    }
}

void KOVAMenuVC::requestFailed(const kova::HttpResponse& request, RequestKind kind)
{
    const QString why = request.timedOut ? QStringLiteral("timed out") : request.errorString;
    kova::log(QStringLiteral("失败:%1").arg(why));
    if (kind != RequestKind::ServerInfo)
        return; // the maker's endpoint being out of reach is no concern of the user
    kova::AlertView::showMessage(QStringLiteral("警告"),
                                 QStringLiteral("连接 %1 失败。\n请确认接收程序是否开启，并且参数设置是否正确！").arg(kvSystem()->r_ServerIP()),
                                 QStringLiteral("确定"));
}

// Takes two things from the reply, the port and the version on offer. The port is handled first,
// so it is stored even when the document names no version.
void KOVAMenuVC::handleServerInfo(const kova::HttpResponse& reply)
{
    const QString text = QString::fromUtf8(reply.body);
    if (reply.status != 200) {
        kova::log(QStringLiteral("失败:%1").arg(text));
        return;
    }
    const std::optional<kova::XmlElement> doc = kova::XmlElement::parse(text);
    if (!doc)
        return;
    // A start-up look at the stored server changes its port only when it names one.
    if (const auto port = ServerEndpoints::portToStore(*doc, ServerEndpoints::MissingPort::Keep, kvSystem()->r_ServerIP()))
        kvSystem()->w_ServerPort(*port);
    // Walks down version, ios and KOVAMenu below the root element. A missing step gives null,
    // which the following steps pass on to the one check at the end.
    const kova::XmlElement* version = doc->firstChild(QStringLiteral("version"));
    const kova::XmlElement* ios = version ? version->firstChild(QStringLiteral("ios")) : nullptr;
    const kova::XmlElement* app = ios ? ios->firstChild(QStringLiteral("KOVAMenu")) : nullptr;
    if (!app || !app->hasAttribute(QStringLiteral("version")))
        return;
    const QString offered = app->attribute(QStringLiteral("version"));
    if (!isNewerVersion(offered, bundleVersion()))
        return;
    // alertView takes index 0 as consent, so the update button has to stay first in this list.
    auto* offer = new kova::AlertView(QStringLiteral("提示"), QStringLiteral("发现新版本 %1 ，是否进行更新？").arg(offered), this,
                                      QString(), {QStringLiteral("立即更新"), QStringLiteral("暂不更新")});
    offer->setTag(OfferAlertTag);
    offer->show();
}

void KOVAMenuVC::alertView(kova::AlertView* alertView, int clickedButtonAtIndex)
{
    // The tag ties the answer to the update offer; other alerts and the second button change
    // nothing.
    if (alertView->tag() != OfferAlertTag || clickedButtonAtIndex != 0)
        return;
    kova::openUrl(ServerEndpoints::installManifest(kvSystem()->r_ServerIP()));
}

// ---- pure helpers -------------------------------------------------------------------------

QString KOVAMenuVC::progressText(const QString& text, double fraction)
{
    // QString::asprintf reads %s as UTF-8, hence the conversion. The fraction is shown as a whole
    // percentage: 0.456 becomes 45.6 and is printed as 46%.
    return QString::asprintf("%s %.0f%%", text.toUtf8().constData(), fraction * 100.0);
}

bool KOVAMenuVC::isDottedIPv4(const QString& text) { return !canonicalAddress(text).isEmpty(); }

QString KOVAMenuVC::canonicalAddress(const QString& text) { return ServerEndpoints::canonicalAddress(text); }

QByteArray KOVAMenuVC::reportDocument(const QString& vendorId, const QString& month)
{
    const QString machineId = QStringLiteral("%1%2%3").arg(vendorId, QStringLiteral("+"), month);
    // The values go in with a single arg call, which replaces the markers in one pass, so a
    // percent sign inside one value is not taken for the marker of another.
    return QStringLiteral("{\"machineId\":\"%1\",\"canal\":\"%2\",\"shop\":\"%3\",\"version\":\"%4\"}")
        .arg(machineId, kEdition, kEdition, kReportVersion)
        .toUtf8();
}

// The text is both sent in the report and compared with the stored month, so a changed format
// would make the stored one look different and cause another report.
QString KOVAMenuVC::monthText(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM")); }

// Compares the first three dot-separated parts as numbers, from the left, and the first difference
// decides. 1.10 is newer than 1.9.5 because 10 is greater than 9, where comparing text would say
// the opposite. A missing part counts as 0, so 1.2 is not newer than 1.2.0, and a fourth part is
// ignored.
bool KOVAMenuVC::isNewerVersion(const QString& offered, const QString& own)
{
    const QStringList a = offered.split(QLatin1Char('.'));
    const QStringList b = own.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const int x = i < a.size() ? kova::leadingInt(a.at(i)) : 0;
        const int y = i < b.size() ? kova::leadingInt(b.at(i)) : 0;
        if (x > y)
            return true;
        if (x < y)
            return false;
    }
    return false;
}

QString KOVAMenuVC::bundleVersion() { return kova::appVersion(); }

// The group is part of where UUID looks for the kept identifier. Under another name the old item
// would not be found and the identifier would be requested afresh.
QString KOVAMenuVC::vendorIdAccessGroup() { return QStringLiteral("KOVAMenu.UsageReport"); }
