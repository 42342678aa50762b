/*
 * Checks the addresses built for a server, the environment overrides that replace a host or bind
 * address, and the port taken from the server's information XML. Expected results are spelled out
 * as full literals, so a changed port, path or query shows up as a text difference. The override
 * test changes process-wide environment variables through a scope guard, which keeps one block's
 * values from reaching the next block or a later test.
 */
#include "system/KOVAEnvironment.h"
#include "system/ServerEndpoints.h"
#include "platform/XmlElement.h"
#include "support/TestEnv.h"
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

// Sets or clears an environment override for one scope, putting the old value back.
class EnvOverride {
public:
    // The old state is read in the initializer list, before the body changes the variable. The
    // name is kept as a pointer, so it must outlive the guard; the string literals used here do.
    EnvOverride(const char* name, const char* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        // Null clears the variable, while an empty string would still set it.
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~EnvOverride()
    {
        // An unset variable and an empty one both give an empty qgetenv result, so the flag
        // decides whether to restore or unset.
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

// Only the SOAP address and the home page use the port passed in; the other addresses come out on
// 9000.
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
        // Clearing both variables first keeps the default results independent of the environment
        // the tests were started in.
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
    // The guard of the inner block has already ended here; with the variable unset the bind
    // address is empty.
    EnvOverride bind("KOVA_DISCOVERY_BIND", nullptr);
    EXPECT_EQ(KOVAEnvironment::discoveryBindAddress(), "");
}

// Every reader of the server information takes its port the same way; only what a missing
// attribute does is the caller's: automatic setup and the settings page clear the stored
// port (the default then applies), the start-up look keeps it.
TEST(ServerEndpoints, ThePortOfTheServerInformation)
{
    using Missing = ServerEndpoints::MissingPort;
    // A port on a child element counts as missing, as the devlist row shows. In these rows 65535
    // is accepted, while 0, 65536 and a leading space keep the stored port whatever the
    // missing-port choice is.
    const struct Case {
        const char* root;
        Missing ifMissing;
        const char* stored; // nullptr: the stored port stays
        // True only for a port that is present but unusable; a missing or empty one is not logged.
        bool logged;
    } cases[] = {
        {"<ServerInfo port=\"8010\"/>", Missing::Keep, "8010", false},
        {"<ServerInfo port=\"8010\"/>", Missing::Clear, "8010", false},
        {"<ServerInfo port=\"65535\"/>", Missing::Clear, "65535", false},
        {"<ServerInfo/>", Missing::Keep, nullptr, false},
        {"<ServerInfo/>", Missing::Clear, "", false},
        {"<ServerInfo port=\"\"/>", Missing::Keep, "", false},
        {"<ServerInfo port=\"\"/>", Missing::Clear, "", false},
        {"<ServerInfo port=\"80@127.0.0.9\"/>", Missing::Clear, nullptr, true},
        {"<ServerInfo port=\"0\"/>", Missing::Keep, nullptr, true},
        {"<ServerInfo port=\"65536\"/>", Missing::Clear, nullptr, true},
        {"<ServerInfo port=\" 8010\"/>", Missing::Clear, nullptr, true},
        {"<ServerInfo><devlist port=\"8010\"/></ServerInfo>", Missing::Keep, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + (c.ifMissing == Missing::Keep ? " keep" : " clear"));
        const std::optional<kova::XmlElement> info = kova::XmlElement::parse(QString::fromUtf8(c.root));
        ASSERT_TRUE(info);
        // A new capture for each case, made before the call, so a message from an earlier row
        // cannot satisfy this one.
        kova::test::LogCapture log;
        const std::optional<QString> port = ServerEndpoints::portToStore(*info, c.ifMissing, QStringLiteral("127.0.0.9"));
        // No value means keep the stored port, and an empty string means clear it. The next check
        // turns both into empty text, so only this one tells them apart.
        ASSERT_EQ(port.has_value(), c.stored != nullptr);
        EXPECT_EQ(port.value_or(QString()).toStdString(), c.stored ? c.stored : "");
        EXPECT_EQ(log.contains(QStringLiteral("server information of 127.0.0.9 gives no usable port; port kept")), c.logged);
    }
}
