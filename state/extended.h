#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "state/soft_extended.h"

namespace volpara {

// The rules' extended precision: x86's 80-bit format, the hardware's long double where it has
// one and the same format in software elsewhere (WebAssembly), so a game plays the same
// everywhere. Literals of this type are written with _ext (0.95_ext).
#if LDBL_MANT_DIG == 64 && !defined(VOLPARA_SOFT_EXTENDED)
using Extended = long double;
constexpr Extended operator""_ext(long double value) {
    return value;
}
inline Extended extendedFloor(Extended x) {
    return std::floor(x);
}
inline Extended extendedCeil(Extended x) {
    return std::ceil(x);
}
inline Extended extendedNearest(Extended x) {
    return std::nearbyint(x);
}
inline Extended extendedAbs(Extended x) {
    return std::fabs(x);
}
inline bool isNaN(Extended x) {
    return std::isnan(x);
}
inline bool isFinite(Extended x) {
    return std::isfinite(x);
}
#else
using Extended = SoftExtended;
consteval Extended operator""_ext(const char* digits) {
    return SoftExtended::fromDecimal(digits);
}
constexpr Extended extendedFloor(Extended x) {
    return x.floor();
}
constexpr Extended extendedCeil(Extended x) {
    return x.ceil();
}
constexpr Extended extendedNearest(Extended x) {
    return x.nearest();
}
constexpr Extended extendedAbs(Extended x) {
    return x.abs();
}
constexpr bool isNaN(Extended x) {
    return x.isNaN();
}
constexpr bool isFinite(Extended x) {
    return !x.isNaN() && !x.isInfinite();
}
#endif

// An extended value's bits as the format lays them out: the sign and the biased exponent, and
// the 64-bit significand with its integer bit.
struct ExtendedBits {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
};
constexpr ExtendedBits extendedBits(SoftExtended x) {
    return {x.signExponent(), x.significand()};
}
#if LDBL_MANT_DIG == 64
inline ExtendedBits extendedBits(long double x) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &x, sizeof bits.significand);
    std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + sizeof bits.significand,
                sizeof bits.signExponent);
    return bits;
}
#endif

// The value those bits lay out; the inverse of extendedBits.
inline Extended extendedFromBits(ExtendedBits bits) {
#if LDBL_MANT_DIG == 64 && !defined(VOLPARA_SOFT_EXTENDED)
    long double x = 0;
    std::memcpy(&x, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&x) + sizeof bits.significand, &bits.signExponent,
                sizeof bits.signExponent);
    return x;
#else
    return SoftExtended::fromBits(bits.signExponent, bits.significand);
#endif
}

// Whether a stored value's sign bit is set (also for -0 and a negative NaN), read from its
// bytes in place: a hot loop is spared the x87 load, or the store and reload of a copy.
constexpr bool signBitSet(const SoftExtended& x) {
    return x.negative();
}
#if LDBL_MANT_DIG == 64
inline bool signBitSet(const long double& x) {
    std::uint16_t signExponent;
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + sizeof(std::uint64_t),
                sizeof signExponent);
    return (signExponent & 0x8000) != 0;
}
#endif

}  // namespace volpara
