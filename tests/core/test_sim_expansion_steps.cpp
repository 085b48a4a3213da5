#include <gtest/gtest.h>

#include <cfloat>
#include <type_traits>

#include "simulation/expansion_steps.h"
#include "state/extended.h"
#include "state/soft_extended.h"

// The one-go purchase is checked against the steps themselves, in the hardware's 80-bit
// long double and in the software format.
#if LDBL_MANT_DIG == 64

namespace volpara {
namespace {

template <class T>
T as(long double x) {
    if constexpr (std::is_same_v<T, long double>) {
        return x;
    } else {
        const ExtendedBits bits = extendedBits(x);
        return SoftExtended::fromBits(bits.signExponent, bits.significand);
    }
}

template <class T>
StepsBought<T> stepByStep(T left, T balance, T step) {
    long long steps = 0;
    while (left > 1500 && left >= step) {
        left -= step;
        balance -= step;
        ++steps;
    }
    return {left, balance, steps};
}

bool sameBits(ExtendedBits a, ExtendedBits b) {
    return a.signExponent == b.signExponent && a.significand == b.significand;
}

const long double two64 = 18446744073709551616.0L;

struct Case {
    long double budget, balance, step;
    bool inOneGo;
};
const Case cases[] = {
    {100000, 50000, 1234, true},
    {1500 + 7 * 250, 0, 250, true},  // stops on 1500 itself
    {1501, 0, 250, true},
    {1500.5L, -0.0L, 0.25L, true},
    {2000, 0, 2000, true},  // the budget spent to zero
    {10000.5L, 3.25L, 333.75L, true},
    {5000.01L, 17, 1000, true},
    {5000.01L, 17.3L, 1000,
     false},  // two fractions whose sums need too many bits  // cents that are no binary fraction
    {3000, 0, 1000.1L, false},
    {20000, -1e6L, 999, true},
    {5120, 1, 1024, true},  // 1500 between two multiples of the unit
    {24576, 0, 4096, true},
    {two64 - 1, 0, 9223372036854775807.0L, true},  // the whole significand
    {5000, -(two64 - 4000), 999, true},            // the balance just still fits
    {5000, -(two64 - 1000), 999, false},           // and here it would round
    {10000, 1e25L, 1000, false},
    {two64 * 4, 0, two64 * 2 + 4, false},
    {1e300L, 0, 1e300L / 3, true},  // far above 1500, yet every step exact
};

template <class T>
void checkEveryCase() {
    for (const Case& c : cases) {
        const T budget = as<T>(c.budget), balance = as<T>(c.balance), step = as<T>(c.step);
        const StepsBought<T> want = stepByStep(budget, balance, step);
        const auto got = stepsInClosedForm(budget, balance, step);
        ASSERT_EQ(got.has_value(), c.inOneGo) << static_cast<double>(c.budget);
        if (!got) continue;
        EXPECT_EQ(got->steps, want.steps) << static_cast<double>(c.budget);
        EXPECT_TRUE(sameBits(extendedBits(got->left), extendedBits(want.left)));
        EXPECT_TRUE(sameBits(extendedBits(got->balance), extendedBits(want.balance)));
    }
}

TEST(ExpansionSteps, InOneGoOnlyWhereEveryStepIsExact) {
    checkEveryCase<long double>();
    checkEveryCase<SoftExtended>();
}

}  // namespace
}  // namespace volpara

#endif
