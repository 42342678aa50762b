// The quantity steps of the cancel screen on the texts the server writes.
#include "tables/models/BillLineQuantity.h"
#include <gtest/gtest.h>

namespace {

// Checks the quantity arithmetic directly on texts, with no screen or server: step results are
// compared as exact strings with two decimals, then the number parser and the test for a non-zero
// amount.
TEST(BillLineQuantityTest, StepsStayWithinTheLine)
{
    using namespace BillLineQuantity;
    // Ordinary steps keep a fraction, so 2.00 up against 2.5 ends at 2.50. Free steps land on
    // whole numbers: 1.5 down gives 0.00 and 0.5 up gives 1.00.
    const struct {
        const char* what;
        QString got, want;
    } cases[] = {
        {"up from none", countUp("0", "2.5"), "1.00"},
        {"up to the fraction", countUp("2.00", "2.5"), "2.50"},
        {"up stays at the cap", countUp("2.50", "2.5"), "2.50"},
        {"up on a text without number", countUp("abc", "3"), "1.00"},
        {"up with nothing ordered", countUp("0", ""), "0.00"},
        {"down by one", countDown("2.50"), "1.50"},
        {"down below one gives zero", countDown("0.50"), "0.00"},
        {"down from zero", countDown("0"), "0.00"},
        {"free up takes whole numbers", freeUp("0", "1.5"), "1.00"},
        {"free up stays at the whole part", freeUp("1.00", "1.5"), "1.00"},
        {"free up from a fraction", freeUp("0.5", "3"), "1.00"},
        {"free down drops the fraction", freeDown("1.5"), "0.00"},
        {"free down by one", freeDown("3"), "2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
    // Leading blanks and a trailing unit are ignored, and a text without a number counts as 0.
    EXPECT_DOUBLE_EQ(number(" 2.5kg"), 2.5);
    EXPECT_DOUBLE_EQ(number(".5"), 0.5);
    EXPECT_DOUBLE_EQ(number("(null)"), 0);
    EXPECT_FALSE(isSomething("0.00"));
    EXPECT_TRUE(isSomething("0.5"));
}

} // namespace
