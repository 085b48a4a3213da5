/*
 * Checks the program's number writing and reading against std::to_chars and std::from_chars. Two
 * helpers wrap the library calls in the form the program's functions have: a string for writing,
 * and an optional that is empty for refused text. The tests then run lists of edge cases through
 * both sides. A last test switches the process to a German locale, where the decimal sign is a
 * comma, and expects the point to stay.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "state/number_text.h"

namespace volpara {
namespace {

// The standard library's own conversions are the reference wherever the build has them.
std::string referenceGeneral(double value) {
    // Six significant digits with sign and exponent, as in -1.79769e+308, take far less than 64
    // characters, so the error code needs no check. The text has no terminator; result.ptr marks
    // its end.
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

std::optional<double> referenceDecimal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the end to be reached refuses text that is only a number at its start: "1,5" stops
    // at the comma and "1e" before the e.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    // from_chars understands "inf" and "nan", but a decimal here has to be finite.
    if (!std::isfinite(value)) return {};
    return value;
}

TEST(NumberText, WritesSixSignificantDigitsAsTheStandardLibraryDoes) {
    const double denormMin = std::numeric_limits<float>::denorm_min();
    // The values sit where the form changes. 0.0001 is still written out while 0.00001 becomes
    // 1e-05, and 123456789012 becomes 1.23457e+11. 999999.5 rounds up to a seventh digit and so
    // switches to 1e+06. 0.35f is really 0.34999999..., yet must print as 0.35.
    for (const double value : {0.0,
                               -0.0,
                               1.0,
                               0.1,
                               1.5f + 0.0,
                               0.35f + 0.0,
                               123456.0,
                               1234565.0,
                               1234575.0,
                               999999.5,
                               9999995.0,
                               0.0001,
                               0.00001,
                               1e-5 * 9.999995,
                               1e16,
                               123456789012.0,
                               2.5e-7,
                               -7.25,
                               3.4028234663852886e38,
                               denormMin,
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max()}) {
        EXPECT_EQ(formatGeneral(value), referenceGeneral(value)) << value;
    }
}

TEST(NumberText, ReadsWhatTheStandardLibraryReads) {
    // The long entries test exact rounding. 9007199254740993 is 2^53 + 1, a tie that goes to
    // ...992. The two 2.47e-324 texts lie either side of half the smallest subnormal, and
    // 1.7976931348623159e308 is just past the point where the largest double overflows.
    for (const char* text : {"0",
                             "-0",
                             "1",
                             "1.",
                             ".5",
                             "-.5",
                             "5.",
                             "00012",
                             "0.35",
                             "1e5",
                             "1E+5",
                             "2.5e-07",
                             "1.4013e-45",
                             "1e-320",
                             "4.9e-324",
                             "2.4703282292062328e-324",
                             "2.4703282292062327e-324",
                             "1e-400",
                             "1e400",
                             "1.7976931348623157e308",
                             "1.7976931348623159e308",
                             "0.1000000000000000055511151231257827021181583404541015625",
                             "9007199254740993",
                             "1e",
                             "1e+",
                             "e5",
                             ".",
                             "-",
                             "",
                             "--1",
                             "1,5",
                             "1_0",
                             "1.2.3",
                             " 1",
                             "1 ",
                             "+1",
                             "0x10",
                             "inf",
                             "-inf",
                             "infinity",
                             "nan",
                             "nan(1)"}) {
        const std::optional<double> expected = referenceDecimal(text);
        const std::optional<double> actual = parseDecimal(text);
        // Stops the test on a mismatch, so below this line a value on one side means there is one
        // on the other to dereference.
        ASSERT_EQ(actual.has_value(), expected.has_value()) << '"' << text << '"';
        if (actual) {
            EXPECT_EQ(*actual, *expected) << text;
            // "-0" and "0" compare equal, so the sign has to be checked separately.
            EXPECT_EQ(std::signbit(*actual), std::signbit(*expected)) << text;
        }
    }
}

TEST(NumberText, KeepsThePointUnderACommaLocale) {
    // The name is copied into a string because a later setlocale call may overwrite the returned
    // buffer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale leaves the locale as it was, so skipping here has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        GTEST_SKIP() << "no German locale installed";
    const std::string written = formatGeneral(1.5);
    const std::optional<double> read = parseDecimal("2.25");
    // The locale belongs to the whole process, so it is put back before any expectation is checked
    // and results are only compared afterwards.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(written, "1.5");
    EXPECT_EQ(read, 2.25);
}

}  // namespace
}  // namespace volpara
