#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "state/extended.h"

namespace volpara {

// What buying steps of one cost out of a budget leaves: the budget, the city's balance, and
// how many steps were bought.
template <class T>
struct StepsBought {
    T left;
    T balance;
    long long steps = 0;
};

namespace expansion_detail {

// A finite value as a whole number times a power of two, the whole number odd (or zero).
struct Scaled {
    bool negative = false;
    std::uint64_t magnitude = 0;
    int exponent = 0;
};

// Nothing for infinities, NaNs, subnormals and encodings the hardware would not produce.
constexpr std::optional<Scaled> scaled(ExtendedBits bits) {
    const int biased = bits.signExponent & 0x7fff;
    const bool negative = (bits.signExponent & 0x8000) != 0;
    if (bits.significand == 0)
        return biased == 0 ? std::optional<Scaled>(Scaled{negative, 0, 0}) : std::nullopt;
    if (biased == 0 || biased == 0x7fff || (bits.significand >> 63) == 0) return std::nullopt;
    const int zeros = std::countr_zero(bits.significand);
    return Scaled{negative, bits.significand >> zeros, biased - 16383 - 63 + zeros};
}

// The magnitude as a multiple of 2^unit, if that still fits 64 bits.
constexpr std::optional<std::uint64_t> inUnits(const Scaled& v, int unit) {
    if (v.magnitude == 0) return std::uint64_t{0};
    const int shift = v.exponent - unit;
    if (shift > std::countl_zero(v.magnitude)) return std::nullopt;
    return v.magnitude << shift;
}

}  // namespace expansion_detail

// The step-by-step purchase (while left > 1500 and left >= step: both lose a step) in one go,
// where that is provably the same to the bit: all three values whole multiples of one power of
// two, with every sum the steps would pass through fitting the 64-bit significand at that
// power, so that no step rounds. Nothing where that does not hold. Wants step > 0.
template <class T>
std::optional<StepsBought<T>> stepsInClosedForm(T left, T balance, T step) {
    using expansion_detail::inUnits;
    using expansion_detail::scaled;
    const auto l = scaled(extendedBits(left));
    const auto s = scaled(extendedBits(step));
    const auto b = scaled(extendedBits(balance));
    if (!l || !s || !b || l->negative || s->negative || s->magnitude == 0) return std::nullopt;
    int unit = std::min(l->exponent, s->exponent);
    if (b->magnitude != 0) unit = std::min(unit, b->exponent);
    const auto budgetUnits = inUnits(*l, unit);
    const auto stepUnits = inUnits(*s, unit);
    const auto balanceUnits = inUnits(*b, unit);
    if (!budgetUnits || !stepUnits || !balanceUnits) return std::nullopt;
    // A whole number of units is above 1500 exactly when it is above floor(1500 / 2^unit).
    constexpr std::uint64_t kept = 1500;
    if (unit < 0 && -unit > std::countl_zero(kept)) return std::nullopt;
    const std::uint64_t keptUnits =
        unit < 0 ? kept << -unit : (unit < 64 ? kept >> unit : std::uint64_t{0});
    if (*budgetUnits <= keptUnits) return std::nullopt;
    // Steps start while the budget is above 1500 and covers the step.
    const std::uint64_t steps =
        std::min((*budgetUnits - keptUnits - 1) / *stepUnits + 1, *budgetUnits / *stepUnits);
    const std::uint64_t spentUnits = steps * *stepUnits;  // at most the budget
    if (steps > (std::uint64_t{1} << 62)) return std::nullopt;
    // A balance at or above zero stays within the spending of zero; one below it grows.
    if (b->negative && spentUnits > ~*balanceUnits) return std::nullopt;
    const T spent = T(static_cast<long long>(steps)) * step;
    return StepsBought<T>{left - spent, balance - spent, static_cast<long long>(steps)};
}

}  // namespace volpara
