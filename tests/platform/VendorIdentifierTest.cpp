/*
 * Checks that the vendor identifier is an upper-case UUID string, repeated within one home and
 * different in another.
 */
#include "platform/VendorIdentifier.h"
#include "support/TestEnv.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using kova::VendorIdentifier::identifierForVendor;

TEST(VendorIdentifier, MadeOnceUpperCaseAndKeptPerHome)
{
    QString first;
    {
        kova::test::TempHome home;
        first = identifierForVendor();
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(first).hasMatch())
            << first.toStdString();
        EXPECT_EQ(identifierForVendor(), first);
    }
    // The first home ended with its block, so this one starts separately.
    kova::test::TempHome other;
    EXPECT_NE(identifierForVendor(), first);
}
