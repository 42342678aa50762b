#include "system/KOVAEnvironment.h"
#include "system/ServerEndpoints.h"
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// Sets or clears an environment override for one scope, putting the old value back.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(ServerEndpoints, EveryAddressOfTheServer)
{
    const QString s = QStringLiteral("127.0.0.9");
    const struct Case {
        QString got;
        const char* expected;
    } cases[] = {
        {ServerEndpoints::soapAddress(s, QStringLiteral("8009")), "http://127.0.0.9:8009/SOAP?service=KOVAService"},
        {ServerEndpoints::homePage(s, QStringLiteral("8009")), "http://127.0.0.9:8009/"},
        {ServerEndpoints::serverInfo(s).toString(), "http://127.0.0.9:9000/info.xml"},
        {ServerEndpoints::corporationPicture(s).toString(), "http://127.0.0.9:9000/CorpInfo.jpg"},
        {ServerEndpoints::databaseFile(s, QStringLiteral("KOVAData.db")).toString(), "http://127.0.0.9:9000/db/KOVAData.db"},
        {ServerEndpoints::databaseFile(s, QStringLiteral("KOVAMenu.db")).toString(), "http://127.0.0.9:9000/db/KOVAMenu.db"},
        {ServerEndpoints::installManifest(s).toString(),
         "itms-services://?action=download-manifest&url=http://127.0.0.9:9000/ios/KOVAMenu/KOVAMenu.plist"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got.toStdString(), c.expected);
}

TEST(ServerEndpoints, OverridesMoveTheReportAndTheDownloadPage)
{
    {
        EnvOverride stats("KOVA_STATISTICS_HOST", nullptr);
        EnvOverride download("KOVA_DOWNLOAD_HOST", nullptr);
        EXPECT_EQ(ServerEndpoints::statistics(QStringLiteral("127.0.0.9")).toString(),
                  "http://127.0.0.9:9002/mq7server/ipad/insertmachineid");
        EXPECT_EQ(ServerEndpoints::downloadPage().toString(),
                  "http://download.kovamenu.example:88/Moudle/DownloadiPa.html?ipaType=mq6_2.4_186");
    }
    {
        EnvOverride stats("KOVA_STATISTICS_HOST", " 127.0.0.5 ");
        EnvOverride download("KOVA_DOWNLOAD_HOST", "127.0.0.6");
        EXPECT_EQ(ServerEndpoints::statistics(QStringLiteral("127.0.0.9")).toString(),
                  "http://127.0.0.5:9002/mq7server/ipad/insertmachineid");
        EXPECT_EQ(ServerEndpoints::downloadPage().host(), "127.0.0.6");
    }
    {
        EnvOverride bind("KOVA_DISCOVERY_BIND", " 127.0.0.7 ");
        EXPECT_EQ(KOVAEnvironment::discoveryBindAddress(), "127.0.0.7");
    }
    EnvOverride bind("KOVA_DISCOVERY_BIND", nullptr);
    EXPECT_EQ(KOVAEnvironment::discoveryBindAddress(), "");
}
