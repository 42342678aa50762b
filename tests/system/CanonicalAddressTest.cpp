#include "system/ServerEndpoints.h"
#include "system/KOVASystem.h"
#include "support/SystemFixture.h"
#include <QHostAddress>
#include <QRandomGenerator>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Four numbers written with up to two leading zeros each, as a waiter may type them.
TEST(CanonicalAddress, LeadingZerosAreDecimalAndTheFormIsWhatIsContacted)
{
    QRandomGenerator random(20261219);
    for (int i = 0; i < 5000; ++i) {
        QStringList plain, typed;
        for (int p = 0; p < 4; ++p) {
            const int n = int(random.bounded(256));
            plain << QString::number(n);
            typed << QString::number(n).rightJustified(int(random.bounded(1, 4)), QLatin1Char('0'));
        }
        const QString text = typed.join(QLatin1Char('.'));
        const QString canonical = ServerEndpoints::canonicalAddress(text);
        ASSERT_EQ(canonical, plain.join(QLatin1Char('.'))) << text.toStdString();
        // Stable, and the address the network stack reaches is the one shown and stored.
        ASSERT_EQ(ServerEndpoints::canonicalAddress(canonical), canonical);
        ASSERT_EQ(QHostAddress(canonical).toString(), canonical);
        ASSERT_EQ(QUrl(ServerEndpoints::soapAddress(canonical, QStringLiteral("8009"))).host(), canonical);
    }
}

TEST(CanonicalAddress, AnythingElseIsNoAddress)
{
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.-4", "1..2.3", " 1.2.3.4", "1.2.3.4 ",
                            "1.2.3.4:80", "a.b.c.d", "1.2.3.0004", "0x7f.0.0.1", "1.2.3.4\n", "１.2.3.4", "+1.2.3.4"})
        EXPECT_TRUE(ServerEndpoints::canonicalAddress(QString::fromUtf8(bad)).isEmpty()) << bad;
}

class StoredAddressTest : public kova::test::SystemTest {};

TEST_F(StoredAddressTest, TheStoredServerAddressIsCanonical)
{
    sys()->w_ServerIP(QStringLiteral("127.0.0.010"));
    EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("127.0.0.10"));
    // Not an address (a host name, or text being typed): kept as it is.
    sys()->w_ServerIP(QStringLiteral("pos-server"));
    EXPECT_EQ(sys()->r_ServerIP(), QStringLiteral("pos-server"));
}

} // namespace
