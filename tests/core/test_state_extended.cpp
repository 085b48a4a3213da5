/*
 * Holds the software 80-bit number format to the processor's own long double. Inputs are built as
 * long double, copied bit for bit into SoftExtended, and the same operation is then done on both
 * sides and compared. One set of values is picked by hand for rounding trouble, another is
 * pseudo-random but repeats from run to run. Results must agree in each bit, except that one NaN
 * counts as good as another. Where long double does not have a 64-bit significand there is nothing
 * to compare with, and the tests drop out of the build.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "state/extended.h"
#include "state/soft_extended.h"

// The software format is checked against the hardware's own 80-bit long double.
#if LDBL_MANT_DIG == 64

namespace volpara {
namespace {

// Copies the raw sign, exponent and significand, so no rounding can happen here and the
// conversions under test are not needed to build their own inputs.
SoftExtended soft(long double x) {
    const ExtendedBits bits = extendedBits(x);
    return SoftExtended::fromBits(bits.signExponent, bits.significand);
}

// The same bits, or both not a number (the payload of a NaN does not matter to the rules).
::testing::AssertionResult same(SoftExtended actual, long double expected) {
    // If only one side is NaN, neither success branch is taken and the failure below prints both
    // bit patterns in hex.
    if (std::isnan(expected) && actual.isNaN()) return ::testing::AssertionSuccess();
    const SoftExtended e = soft(expected);
    if (!std::isnan(expected) && e.signExponent() == actual.signExponent() &&
        e.significand() == actual.significand())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "got " << actual.signExponent() << ":" << actual.significand() << " want "
           << e.signExponent() << ":" << e.significand();
}

// Comparing bytes tells 0.0f from -0.0f, which == would call equal; NaN needs its own case because
// its payload may differ.
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}
bool sameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// From 2^63 up to 2^64 neighbouring values of a 64-bit significand are exactly 1 apart, just below
// it 0.5 apart. So two63 + 1 and two63 - 0.5L are both exact. It is also the first value too large
// for long long.
const long double two63 = 9223372036854775808.0L;

// Ties at the last bit, carries out of the significand, cancellation, subnormals and the ends
// of the range; every pair of them goes through every operation.
std::vector<long double> hardValues() {
    const long double inf = std::numeric_limits<long double>::infinity();
    // Several entries aim at narrowing. FLT_MAX * (1 + 2^-25) lies just below the halfway point to
    // overflow and must come back as FLT_MAX. Half of FLT_TRUE_MIN is a tie that goes to the even
    // 0, and 1.5 * DBL_TRUE_MIN one that goes to 2 units. 1 + 2^-24 + 2^-63 must round up as a
    // float; going through double first would drop the 2^-63, leave a tie and wrongly give 1.
    return {0.0L,
            -0.0L,
            1.0L,
            -1.0L,
            0.5L,
            1.5L,
            2.5L,
            -2.5L,
            3.0L,
            0.1L,
            1.0L / 3,
            0.95L,
            0.05L,
            1e-6L,
            10000000.0L,
            123456.789L,
            -0.3L,
            two63,
            two63 + 1,
            two63 - 0.5L,
            18446744073709551615.0L,  // 2^64 - 1
            18446744073709551616.0L,
            std::nextafter(1.0L, 2.0L),
            std::nextafter(1.0L, 0.0L),
            std::nextafter(2.0L, 0.0L),
            1e4000L,
            -1e4000L,
            LDBL_MAX,
            -LDBL_MAX,
            LDBL_MIN,
            LDBL_MIN * 1.5L,
            LDBL_TRUE_MIN,
            LDBL_TRUE_MIN * 12345,
            -LDBL_TRUE_MIN * 3,
            1e-4940L,
            static_cast<long double>(FLT_MAX),
            static_cast<long double>(FLT_MAX) * (1 + 1.0L / (1 << 25)),
            static_cast<long double>(FLT_TRUE_MIN) * 0.5L,
            static_cast<long double>(DBL_MAX),
            static_cast<long double>(DBL_TRUE_MIN) * 1.5L,
            1.0L + 1.0L / (1 << 24) + 1.0L / two63,
            1.0L + 1.0L / (1LL << 53),
            2147483647.5L,
            -2147483648.0L,
            inf,
            -inf,
            std::numeric_limits<long double>::quiet_NaN()};
}

// Random bit patterns: either near one another, so sums and differences interact, or from the
// whole range.
std::vector<long double> randomValues(int count) {
    std::vector<long double> values;
    // The xorshift state must not be zero, since shifts and xors would keep it zero for good. The
    // fixed seed makes a failing pair come back on the next run.
    std::uint64_t x = 88172645463325252u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int i = 0; i < count; ++i) {
        // The 80-bit format stores its leading one explicitly, so bit 63 has to be set for a
        // normal number.
        const std::uint64_t significand = next() | std::uint64_t{1} << 63;
        const std::uint64_t r = next();
        // Even indexes get biased exponents 16363 to 16402, that is 2^-20 to 2^19. Odd ones get 1
        // to 32766, which leaves out 0 (zero and subnormals) and 32767 (infinity and NaN).
        const int exponent =
            i % 2 == 0 ? 16383 + static_cast<int>(r % 40) - 20 : 1 + static_cast<int>(r % 32766);
        long double v = 0;
        const auto signExponent = static_cast<std::uint16_t>(exponent | (r & 0x8000));
        // In memory the significand fills the low eight bytes, and sign and exponent the two after
        // it. Starting from v = 0 gives the format a defined value before its parts are
        // overwritten.
        std::memcpy(&v, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<char*>(&v) + 8, &signExponent, sizeof signExponent);
        values.push_back(v);
    }
    return values;
}

void expectOperationsMatch(long double a, long double b) {
    const SoftExtended x = soft(a);
    const SoftExtended y = soft(b);
    EXPECT_TRUE(same(x + y, a + b)) << a << " + " << b;
    EXPECT_TRUE(same(x - y, a - b)) << a << " - " << b;
    EXPECT_TRUE(same(x * y, a * b)) << a << " * " << b;
    EXPECT_TRUE(same(x / y, a / b)) << a << " / " << b;
    // The comparisons are checked as plain booleans, so the unordered case is covered too: with a
    // NaN operand all five must be false.
    EXPECT_EQ(x == y, a == b) << a << " == " << b;
    EXPECT_EQ(x < y, a < b) << a << " < " << b;
    EXPECT_EQ(x <= y, a <= b) << a << " <= " << b;
    EXPECT_EQ(x > y, a > b) << a << " > " << b;
    EXPECT_EQ(x >= y, a >= b) << a << " >= " << b;
}

TEST(SoftExtended, ArithmeticAndComparisonsMatchTheHardware) {
    const std::vector<long double> hard = hardValues();
    // Both orders of a pair are run, because subtraction, division and the ordering operators are
    // not symmetric.
    for (const long double a : hard)
        for (const long double b : hard)
            expectOperationsMatch(a, b);
    const std::vector<long double> random = randomValues(4000);
    for (std::size_t i = 0; i + 1 < random.size(); ++i)
        expectOperationsMatch(random[i], random[i + 1]);
}

TEST(SoftExtended, ConversionsMatchTheHardware) {
    std::vector<long double> values = hardValues();
    for (const long double v : randomValues(2000))
        values.push_back(v);
    for (const long double v : values) {
        const SoftExtended x = soft(v);
        EXPECT_TRUE(sameFloat(static_cast<float>(x), static_cast<float>(v))) << v;
        EXPECT_TRUE(sameDouble(static_cast<double>(x), static_cast<double>(v))) << v;
        EXPECT_TRUE(same(x.floor(), std::floor(v))) << v;
        EXPECT_TRUE(same(x.ceil(), std::ceil(v))) << v;
        // Under the default rounding mode nearbyint takes ties to the even integer, so 2.5 must
        // become 2 and 1.5 also 2.
        EXPECT_TRUE(same(x.nearest(), std::nearbyint(v))) << v;
        EXPECT_TRUE(same(-x, -v)) << v;
        EXPECT_TRUE(same(x.abs(), std::fabs(v))) << v;
        EXPECT_TRUE(same(soft(static_cast<long double>(x)), v)) << v;
        // Converting a value out of range to an integer is undefined in C++, so the hardware side
        // may only be asked within it. NaN fails this test and the next one, and is skipped by
        // both.
        if (std::fabs(v) < two63) {
            EXPECT_EQ(static_cast<long long>(x), static_cast<long long>(v)) << v;
        }
        // The bounds are exclusive and one beyond the int range because the cast truncates:
        // 2147483647.5 is allowed and gives 2147483647.
        if (v > -2147483649.0L && v < 2147483648.0L) {
            EXPECT_EQ(static_cast<int>(x), static_cast<int>(v)) << v;
        }
    }
    for (const float f :
         {0.0f, -0.0f, 0.1f, -3.5f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN * 7,
          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(same(SoftExtended(f), static_cast<long double>(f))) << f;
    for (const double d : {0.0, -0.0, 0.1, 1e300, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, DBL_TRUE_MIN * 3,
                           -std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(same(SoftExtended(d), static_cast<long double>(d))) << d;
    // 2^53 + 1 shows whether the value passes through a double, which would lose the last bit.
    // LLONG_MIN has a magnitude of 2^63, which does not fit in a long long when negated.
    for (const long long i : {0LL, 1LL, -1LL, 4500LL, (1LL << 53) + 1, LLONG_MAX, LLONG_MIN})
        EXPECT_TRUE(same(SoftExtended(i), static_cast<long double>(i))) << i;
    // Uses all 64 bits of the significand; read as a signed number the same bits would be -1.
    EXPECT_TRUE(same(SoftExtended(UINT64_MAX), static_cast<long double>(UINT64_MAX)));
}

TEST(SoftExtended, TakesApartToTheHardwaresBits) {
    // The negative zero has its sign only in signExponent, and DBL_TRUE_MIN, subnormal as a
    // double, is a normal number in the wider exponent range.
    for (const double d : {0.0, -0.0, 1500.25, -1e300, DBL_TRUE_MIN}) {
        const ExtendedBits a = extendedBits(SoftExtended(d));
        const ExtendedBits b = extendedBits(static_cast<long double>(d));
        EXPECT_EQ(a.signExponent, b.signExponent) << d;
        EXPECT_EQ(a.significand, b.significand) << d;
    }
}

// The software literal is the value the compiler gives the long double literal.
TEST(SoftExtended, DecimalLiteralsRoundAsTheCompilerDoes) {
    struct Literal {
        SoftExtended parsed;
        long double compiled;
    };
// Makes both halves from one spelling: 0.95 turns into the string "0.95" and the literal 0.95L, so
// the two cannot drift apart when an entry is edited.
#define VOLPARA_LITERAL(text)                     \
    Literal {                                     \
        SoftExtended::fromDecimal(#text), text##L \
    }
    const Literal literals[] = {VOLPARA_LITERAL(0.95),
                                VOLPARA_LITERAL(0.05),
                                VOLPARA_LITERAL(0.01),
                                VOLPARA_LITERAL(0.001),
                                VOLPARA_LITERAL(0.0001),
                                VOLPARA_LITERAL(0.15),
                                VOLPARA_LITERAL(0.35),
                                VOLPARA_LITERAL(1.15),
                                VOLPARA_LITERAL(1e-6),
                                VOLPARA_LITERAL(1e6),
                                VOLPARA_LITERAL(1e9),
                                VOLPARA_LITERAL(3.0),
                                VOLPARA_LITERAL(2147483647.0),
                                VOLPARA_LITERAL(0.1),
                                VOLPARA_LITERAL(1.2),
                                VOLPARA_LITERAL(123456.789),
                                VOLPARA_LITERAL(9.999999999999999999e-1),
                                VOLPARA_LITERAL(1234567890123456789e19)};
#undef VOLPARA_LITERAL
    for (const Literal& l : literals)
        EXPECT_TRUE(same(l.parsed, l.compiled)) << l.compiled;
}

}  // namespace
}  // namespace volpara

#endif
