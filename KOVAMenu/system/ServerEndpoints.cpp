/*
 * Checks server addresses and ports that arrive as text and builds the terminal's URLs from such
 * texts. The file server links share one text builder, while the statistics and download links are
 * put together piece by piece with a host from KOVAEnvironment. The builders insert server, port
 * and path as given, so canonicalAddress() and isServerPort() have to run before a value reaches
 * them. No state is kept between calls.
 */
#include "system/ServerEndpoints.h"
#include "system/KOVAEnvironment.h"
#include "platform/Log.h"
#include "platform/XmlElement.h"

namespace {

QString fileServerText(const QString& server, const QString& path)
{
    // The path goes in last, so a "%1" inside it is not taken for a place marker. It comes without
    // a leading slash, since the pattern already holds one.
    return QStringLiteral("http://%1:%2/%3").arg(server).arg(ServerEndpoints::FilePort).arg(path);
}

QUrl fileServer(const QString& server, const QString& path) { return QUrl(fileServerText(server, path)); }

} // namespace

QString ServerEndpoints::canonicalAddress(const QString& text)
{
    // Empty parts are kept: "1..2.3" still gives four parts and is refused below for its empty
    // second one.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return QString();
    QStringList numbers;
    for (const QString& part : parts) {
        // At most three digits keep the sum below at 999 or less, so it cannot overflow before the
        // range test.
        if (part.isEmpty() || part.size() > 3)
            return QString();
        int value = 0;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QString();
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255)
            return QString();
        numbers << QString::number(value);
    }
    return numbers.join(QLatin1Char('.'));
}

bool ServerEndpoints::isServerPort(const QString& text)
{
    // Five digits give at most 99999, which toInt() holds without overflow. Leading zeros count
    // too: "00080" passes as 80, "008080" does not.
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

std::optional<QString> ServerEndpoints::portToStore(const kova::XmlElement& info, MissingPort ifMissing, const QString& server)
{
    const QString name = QStringLiteral("port");
    if (!info.hasAttribute(name))
        return ifMissing == MissingPort::Clear ? std::optional<QString>(QString()) : std::nullopt;
    const QString port = info.attribute(name);
    // The empty text is tested on its own because isServerPort() refuses it; it goes back as a
    // value, which the caller can tell from nullopt.
    if (port.isEmpty() || isServerPort(port))
        return port;
    kova::log(QStringLiteral("server information of %1 gives no usable port; port kept").arg(server));
    return std::nullopt;
}

QString ServerEndpoints::soapAddress(const QString& serverIP, const QString& serverPort)
{
    return QStringLiteral("http://%1:%2/SOAP?service=KOVAService").arg(serverIP, serverPort);
}

QString ServerEndpoints::homePage(const QString& serverIP, const QString& serverPort)
{
    return QStringLiteral("http://%1:%2/").arg(serverIP, serverPort);
}

QUrl ServerEndpoints::serverInfo(const QString& server) { return fileServer(server, QStringLiteral("info.xml")); }

QUrl ServerEndpoints::corporationPicture(const QString& server) { return fileServer(server, QStringLiteral("CorpInfo.jpg")); }

QUrl ServerEndpoints::databaseFile(const QString& server, const QString& name)
{
    return fileServer(server, QStringLiteral("db/") + name);
}

QUrl ServerEndpoints::installManifest(const QString& server)
{
    // The manifest's address is appended as plain text, as it is the value of the outer link's
    // "url" parameter.
    return QUrl(QStringLiteral("itms-services://?action=download-manifest&url=")
                + fileServerText(server, QStringLiteral("ios/KOVAMenu/KOVAMenu.plist")));
}

QUrl ServerEndpoints::statistics(const QString& server)
{
    QString host = KOVAEnvironment::statisticsHost();
    if (host.isEmpty())
        host = server;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(StatisticsPort);
    url.setPath(QStringLiteral("/mq7server/ipad/insertmachineid"));
    return url;
}

QUrl ServerEndpoints::downloadPage()
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(KOVAEnvironment::downloadHost());
    url.setPort(88);
    url.setPath(QStringLiteral("/Moudle/DownloadiPa.html"));
    url.setQuery(QStringLiteral("ipaType=mq6_2.4_186"));
    return url;
}
