/*
 * Pins down how typed text becomes whole numbers, prices and shortened strings. The tests pass
 * strings straight to the reading functions, without a panel or a game. Text with no number at its
 * start reads as 0, and characters after a number are ignored.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "actions/edit_input.h"

namespace volpara {
namespace {

TEST(TypedInput, WholeNumbersTruncateAndSaturate) {
    // Only the first chars characters count, so "12345" with 4 gives 1234. Fractions are cut
    // towards zero, which turns "-0.5" into 0, and values beyond the range of int stop at its
    // ends.
    struct Case {
        const char* text;
        int chars;
        int expected;
    } cases[] = {
        {"150.7", 9, 150},
        {"  42abc", 9, 42},
        {"2.9", 4, 2},
        {"12345", 4, 1234},
        {"1234567890", 9, 123456789},
        {"-3", 4, -3},
        {"-0.5", 4, 0},
        {"", 4, 0},
        {"abc", 4, 0},
        {"2,50", 4, 2},
        {".5", 4, 0},
        {"-.", 4, 0},
        {"1e3", 4, 1000},
        {"1e", 4, 1},
        {"3000000000", 49, INT_MAX},
        {"-3000000000", 49, INT_MIN},
        {"1e99999999999", 49, INT_MAX},
        {"0.000000000000000000000000000000000000000000009", 49, 0},
        {"00000000000000000000000000000000000000000000012", 49, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readWholeNumber(c.text, c.chars), c.expected) << c.text;
}

TEST(TypedInput, PositiveTestSeesFractionsBelowOne) {
    // 0.4 truncates to 0, so testing the whole number for being above zero would miss it.
    EXPECT_TRUE(readTypedNumber("0.4", 49).isPositive());
    EXPECT_EQ(readTypedNumber("0.4", 49).truncated(), 0);
    EXPECT_FALSE(readTypedNumber("0.000", 49).isPositive());
    EXPECT_FALSE(readTypedNumber("-0.4", 49).isPositive());
    EXPECT_FALSE(readTypedNumber("x1", 49).isPositive());
}

// Prices are cut to whole cents from the decimal text, so values whose nearest double lies
// just below a cent keep that cent.
TEST(TypedInput, PricesKeepTheCentsTyped) {
    // A price uses four characters at most: "12345" reads as 1234 and "1.999" as 1.99. Negative or
    // unreadable text gives 0, and "9e99" is held at 1e13.
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {"1.15", 1.15f},  {"2.30", 2.30f},    {"0.29", 0.29f},  {"1.1", 1.10f},  {"9.99", 9.99f},
        {"1.999", 1.99f}, {"12345", 1234.0f}, {"12.50", 12.5f}, {"2,50", 2.50f}, {"-1", 0.0f},
        {"", 0.0f},       {"abc", 0.0f},      {" 3.5", 3.5f},   {"9e99", 1e13f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readPrice(c.text), c.expected) << c.text;
}

// German players type a decimal comma; the first separator typed counts, a comma as a point.
TEST(TypedInput, PricesTakeADecimalComma) {
    // A second separator ends the number: "1,2,3" reads as 1.20, and "2.,5" as 2.
    struct Case {
        const char* text;
        float expected;
    } cases[] = {
        {"2,50", 2.50f}, {"2,5", 2.50f}, {"0,29", 0.29f}, {",5", 0.50f},       {"1,2,3", 1.20f},
        {"2.5,", 2.50f}, {"2.,5", 2.0f}, {"-2,5", 0.0f},  {"1234,5", 1234.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readPrice(c.text), c.expected) << c.text;
}

TEST(TypedInput, EveryShownPriceReadsBackUnchanged) {
    // Stops at 9.99 because a longer price no longer fits into four characters: 10.25 would be
    // read as 10.2.
    for (int cents = 0; cents < 1000; ++cents) {
        char shown[16];
        std::snprintf(shown, sizeof shown, "%1.2f", cents / 100.0);
        const float price = static_cast<float>(cents / 100.0);
        EXPECT_EQ(readPrice(shown), price) << shown;
    }
}

TEST(TypedInput, FirstCharsCountsCharactersNotBytes) {
    // The ü takes two bytes in UTF-8, so these three characters are four bytes long.
    EXPECT_EQ(firstChars("Lügstein", 3), "Lüg");
    EXPECT_EQ(firstChars("Ab", 3), "Ab");
    EXPECT_EQ(firstChars("", 3), "");
}

}  // namespace
}  // namespace volpara
