#pragma once
#include <QString>
#include <QUrl>
#include <optional>

namespace kova {
class XmlElement;
}

// Every address the terminal talks to, in one place: the point-of-sale server's SOAP service
// on the stored port, its file server on 9000 (server information, database files,
// corporation picture, the install manifest), the statistics endpoint on 9002 and the
// maker's application download page.
class ServerEndpoints {
public:
    static constexpr quint16 FilePort = 9000;
    static constexpr quint16 DiscoveryPort = 9001;
    static constexpr quint16 StatisticsPort = 9002;

    // The one form of a server address: four decimal numbers 0 to 255, each of one to three
    // digits, given back without leading zeros ("127.0.0.010" is 127.0.0.10, never octal);
    // empty when the text is no such address. Discovery replies, the settings fields and the
    // stored address all go through it, so one server has one text.
    static QString canonicalAddress(const QString& text);
    // A port the server may hand us ("port" of its server information): ASCII digits alone,
    // 1 to 65535, so that it can never change the host the commands go to.
    static bool isServerPort(const QString& text);
    // What server information without a "port" attribute does to the stored port.
    enum class MissingPort { Keep, Clear };
    // The port to store from the server information of server (its root element info): the
    // attribute "port" when it is a server port; an empty text (no stored port: the default
    // applies) when it is empty, or missing with Clear. Nothing when the stored port stays:
    // missing with Keep, or a value that is no server port (logged).
    static std::optional<QString> portToStore(const kova::XmlElement& info, MissingPort ifMissing, const QString& server);

    // "http://ip:port/SOAP?service=KOVAService".
    static QString soapAddress(const QString& serverIP, const QString& serverPort);
    // "http://ip:port/": the server's own page.
    static QString homePage(const QString& serverIP, const QString& serverPort);
    // The server information document "info.xml".
    static QUrl serverInfo(const QString& server);
    // The corporation picture "CorpInfo.jpg".
    static QUrl corporationPicture(const QString& server);
    // A database file by name ("KOVAData.db", "KOVAMenu.db").
    static QUrl databaseFile(const QString& server, const QString& name);
    // The install link of the application manifest on the file server.
    static QUrl installManifest(const QString& server);
    // The usage report endpoint on the statistics host (see KOVAEnvironment), else the server.
    static QUrl statistics(const QString& server);
    // The application download page on the download host (see KOVAEnvironment).
    static QUrl downloadPage();
};
