#include "system/NumberText.h"
#include <QString>
#include <climits>
#include <gtest/gtest.h>

// Every number read from a reply or a version goes through this one reader.
TEST(LeadingInt, Cases)
{
    const struct Case {
        const char* text; // UTF-8
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"42", 42},
        {"\t\n 42abc", 42},
        {" 7", 7},
        {"12abc", 12},
        {"+7", 7},
        {"-1", -1},
        {" -1x", -1},
        {"- 1", 0},
        {"1 2", 1},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999", INT_MAX},
        {"99999999999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999", INT_MIN},
        {"1000000001", 1000000001},
        // Digits of other scripts are not numbers here.
        {"１２", 0},
        {"1２", 1},
        {"٣", 0},
        {"2٣", 2},
        {"1.5", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kova::leadingInt(QString::fromUtf8(c.text)), c.value) << "\"" << c.text << "\"";
}
