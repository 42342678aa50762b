#include "system/ServerEndpoints.h"
#include "system/KOVAEnvironment.h"

namespace {

QString fileServerText(const QString& server, const QString& path)
{
    return QStringLiteral("http://%1:%2/%3").arg(server).arg(ServerEndpoints::FilePort).arg(path);
}

QUrl fileServer(const QString& server, const QString& path) { return QUrl(fileServerText(server, path)); }

} // namespace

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
