#pragma once

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace volpara {

__extension__ using Uint128 = unsigned __int128;

// The few operations of the month are inlined where they are used: a call would pass every
// value through memory in WebAssembly.
#define VOLPARA_INLINE [[gnu::always_inline]]
#define VOLPARA_OUTLINE [[gnu::noinline]]

// The 80-bit extended format of x86 (sign, 15-bit exponent, 64-bit significand with its integer
// bit) in software, for machines whose long double is another type. It rounds to nearest, ties
// to even, after every operation and converts to and from float, double and the integers as the
// hardware does, so the rules give the same results bit for bit everywhere.
class SoftExtended {
  public:
    constexpr SoftExtended() = default;
    template <std::integral T>
    constexpr SoftExtended(T value) {  // implicit and exact, as the built-in type converts
        const bool negative = value < 0;
        const std::uint64_t magnitude = negative
                                            ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
        if (magnitude == 0) return;
        const int zeros = std::countl_zero(magnitude);
        significand_ = magnitude << zeros;
        signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (16383 + 63 - zeros));
    }
    constexpr SoftExtended(float value)
        : SoftExtended(fromIeee(__builtin_bit_cast(std::uint32_t, value), single)) {}
    constexpr SoftExtended(double value)
        : SoftExtended(fromIeee(__builtin_bit_cast(std::uint64_t, value), binary64)) {}
    // A long double literal is already rounded to the machine's own format; write _ext literals.
    SoftExtended(long double) = delete;

    static constexpr SoftExtended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    // Decimal digits with an optional point and exponent, such as a literal holds: the one value
    // nearest to it, as the compiler rounds a long double literal. At most 19 digits and a power
    // of ten up to 10^19, so that one exact division or multiplication gives it.
    static consteval SoftExtended fromDecimal(const char* text);

    VOLPARA_INLINE explicit constexpr operator float() const {
        return __builtin_bit_cast(float, static_cast<std::uint32_t>(toIeee(single)));
    }
    VOLPARA_INLINE explicit constexpr operator double() const {
        return __builtin_bit_cast(double, toIeee(binary64));
    }
    explicit constexpr operator long long() const { return truncated(); }
    explicit constexpr operator int() const {
        const long long value = truncated();
        return value < INT32_MIN || value > INT32_MAX ? INT32_MIN : static_cast<int>(value);
    }
    // Exact, for printf: every value of this format is one of a wider long double.
    explicit operator long double() const {
        if (isNaN()) return std::numeric_limits<long double>::quiet_NaN();
        const long double magnitude =
            isInfinite() ? std::numeric_limits<long double>::infinity()
                         : std::ldexp(static_cast<long double>(significand_), exponentOfUnit());
        return negative() ? -magnitude : magnitude;
    }

    constexpr bool isNaN() const { return biased() == maxBiased && (significand_ << 1) != 0; }
    constexpr bool isInfinite() const { return biased() == maxBiased && (significand_ << 1) == 0; }
    constexpr bool isZero() const { return significand_ == 0 && biased() != maxBiased; }
    constexpr bool negative() const { return (signExponent_ & 0x8000) != 0; }

    VOLPARA_INLINE constexpr SoftExtended operator-() const {
        return fromBits(static_cast<std::uint16_t>(signExponent_ ^ 0x8000), significand_);
    }
    constexpr SoftExtended abs() const {
        return fromBits(static_cast<std::uint16_t>(signExponent_ & 0x7fff), significand_);
    }
    // The whole number below (floor), above (ceil) or nearest, ties to even (nearbyint); the
    // sign of a zero result is the sign of the value, as in the C library.
    constexpr SoftExtended floor() const { return toWhole(WholeRounding::Down); }
    constexpr SoftExtended ceil() const { return toWhole(WholeRounding::Up); }
    constexpr SoftExtended nearest() const { return toWhole(WholeRounding::NearestEven); }

    VOLPARA_INLINE friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
        return sum(a, b);
    }
    VOLPARA_INLINE friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
        return sum(a, -b);
    }
    VOLPARA_INLINE friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
        return product(a, b);
    }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
        return quotient(a, b);
    }
    VOLPARA_INLINE constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    VOLPARA_INLINE constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    VOLPARA_INLINE constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    VOLPARA_INLINE friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        return compare(a, b) == std::partial_ordering::equivalent;
    }
    VOLPARA_INLINE friend constexpr std::partial_ordering operator<=>(SoftExtended a,
                                                                      SoftExtended b) {
        return compare(a, b);
    }

  private:
    // value = m * 2^e with m below 2^precision; e from minExponent, up to maxExponent for a
    // significand with its top bit set.
    struct Format {
        int precision;
        int minExponent;
        int maxExponent;
        int fractionBits;  // in the encoding, without the integer bit
        int exponentBits;
        bool explicitIntegerBit;
    };
    static constexpr Format extended{64, -16445, 16320, 63, 15, true};
    static constexpr Format single{24, -149, 104, 23, 8, false};
    static constexpr Format binary64{53, -1074, 971, 52, 11, false};
    static constexpr int maxBiased = 0x7fff;

    struct Rounded {
        std::uint64_t m = 0;
        int e = 0;
        bool infinite = false;
    };

    constexpr int biased() const { return signExponent_ & 0x7fff; }
    // The exponent of the significand's lowest bit.
    constexpr int exponentOfUnit() const { return (biased() == 0 ? 1 : biased()) - 16383 - 63; }

    static constexpr int bitLength(Uint128 x) {
        const auto high = static_cast<std::uint64_t>(x >> 64);
        return high != 0 ? 128 - std::countl_zero(high)
                         : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
    }

    // 128-bit shifts by 0 < n < 128 and the 64 x 64-bit product, in 64-bit operations.
    static constexpr Uint128 shiftLeft(Uint128 x, int n) {
        const auto high = static_cast<std::uint64_t>(x >> 64);
        const auto low = static_cast<std::uint64_t>(x);
        if (n >= 64) return Uint128{low << (n - 64)} << 64;
        return (Uint128{(high << n) | (low >> (64 - n))} << 64) | (low << n);
    }
    static constexpr Uint128 shiftRight(Uint128 x, int n) {
        const auto high = static_cast<std::uint64_t>(x >> 64);
        const auto low = static_cast<std::uint64_t>(x);
        if (n >= 64) return high >> (n - 64);
        return (Uint128{high >> n} << 64) | (low >> n) | (high << (64 - n));
    }
    VOLPARA_INLINE static constexpr Uint128 multiply(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
        const std::uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
        const std::uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
        return (Uint128{high} << 64) | (middle << 32) | (p00 & 0xffffffffu);
    }

    // The value s * 2^e (s not zero) rounded to nearest, ties to even, into format f.
    static constexpr Rounded roundTo(Uint128 s, int e, const Format& f) {
        int shift = bitLength(s) - f.precision;
        if (e + shift < f.minExponent) shift = f.minExponent - e;
        Uint128 m = 0;
        if (shift <= 0) {
            m = s << -shift;
        } else if (shift <= 128) {
            m = shift == 128 ? 0 : s >> shift;
            const Uint128 rest = shift == 128 ? s : s & ((Uint128{1} << shift) - 1);
            const Uint128 half = Uint128{1} << (shift - 1);
            if (rest > half || (rest == half && (m & 1) != 0)) ++m;
        }
        e += shift;
        if ((m >> f.precision) != 0) {
            m >>= 1;
            ++e;
        }
        return {static_cast<std::uint64_t>(m), e, e > f.maxExponent};
    }

    static constexpr std::uint64_t encode(bool negative, const Rounded& r, const Format& f) {
        const std::uint64_t maxExponentField = (std::uint64_t{1} << f.exponentBits) - 1;
        const std::uint64_t integerBit = std::uint64_t{1} << f.fractionBits;
        std::uint64_t field = 0;
        std::uint64_t fraction = r.m;
        if (r.infinite) {
            field = maxExponentField;
            fraction = f.explicitIntegerBit ? integerBit : 0;
        } else if ((r.m & integerBit) != 0) {
            field = static_cast<std::uint64_t>(r.e - f.minExponent + 1);
            if (!f.explicitIntegerBit) fraction &= integerBit - 1;
        }
        const int fieldShift = f.explicitIntegerBit ? 0 : f.fractionBits;
        const std::uint64_t sign = negative ? std::uint64_t{1} << f.exponentBits : 0;
        return ((sign | field) << fieldShift) | (f.explicitIntegerBit ? 0 : fraction);
    }

    // (m + rest / 2^64) * 2^(biased - 16446), m with its top bit set and biased in the normal
    // range, rounded to nearest, ties to even.
    VOLPARA_INLINE static constexpr SoftExtended roundedNormal(bool negative, std::uint64_t m,
                                                               std::uint64_t rest, int biased) {
        constexpr std::uint64_t half = std::uint64_t{1} << 63;
        if (rest > half || (rest == half && (m & 1) != 0)) {
            if (++m == 0) {
                m = half;
                if (++biased == maxBiased) return infinity(negative);
            }
        }
        return fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), m);
    }

    // The value s * 2^e rounded into this format. The top 64 bits of s are the significand
    // and the rest decides the rounding, in 64-bit halves, since WebAssembly has no 128-bit
    // shifts; only results outside the normal range take the general way.
    VOLPARA_INLINE static constexpr SoftExtended rounded(bool negative, Uint128 s, int e) {
        if (s == 0) return fromBits(negative ? 0x8000 : 0, 0);
        const auto high = static_cast<std::uint64_t>(s >> 64);
        const auto low = static_cast<std::uint64_t>(s);
        std::uint64_t m = 0;
        std::uint64_t rest = 0;
        int biased = 0;
        if (high == 0) {
            const int zeros = std::countl_zero(low);
            m = low << zeros;
            biased = e - zeros + 16446;
        } else {
            const int zeros = std::countl_zero(high);
            m = zeros == 0 ? high : (high << zeros) | (low >> (64 - zeros));
            rest = low << zeros;
            biased = e + 64 - zeros + 16446;
        }
        if (biased >= 1 && biased < maxBiased) return roundedNormal(negative, m, rest, biased);
        return roundedOutside(negative, s, e);
    }
    // Subnormal results and overflow.
    VOLPARA_OUTLINE static constexpr SoftExtended roundedOutside(bool negative, Uint128 s, int e) {
        const Rounded r = roundTo(s, e, extended);
        const auto se = static_cast<std::uint16_t>(encode(negative, r, extended));
        return fromBits(se, r.infinite ? std::uint64_t{1} << 63 : r.m);
    }

    static constexpr SoftExtended nan() { return fromBits(0xffff, 0xc000000000000000u); }
    static constexpr SoftExtended infinity(bool negative) {
        return fromBits(negative ? 0xffff : 0x7fff, std::uint64_t{1} << 63);
    }

    VOLPARA_INLINE static constexpr SoftExtended fromIeee(std::uint64_t bits, const Format& f) {
        const int signShift = f.fractionBits + f.exponentBits;
        const bool negative = ((bits >> signShift) & 1) != 0;
        const std::uint64_t field =
            (bits >> f.fractionBits) & ((std::uint64_t{1} << f.exponentBits) - 1);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << f.fractionBits) - 1);
        if (field == (std::uint64_t{1} << f.exponentBits) - 1)
            return fraction != 0 ? nan() : infinity(negative);
        if (field != 0) {
            const int bias = (1 << (f.exponentBits - 1)) - 1;
            return fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) |
                                                       (static_cast<int>(field) - bias + 16383)),
                            (fraction | std::uint64_t{1} << f.fractionBits)
                                << (63 - f.fractionBits));
        }
        return rounded(negative, fraction, f.minExponent);  // zero or subnormal
    }

    // Normal values that stay normal in format f round in 64 bits here.
    VOLPARA_INLINE constexpr std::uint64_t toIeee(const Format& f) const {
        const int shift = 63 - f.fractionBits;
        const int maxField = (1 << f.exponentBits) - 1;
        int field = biased() - 16383 + (maxField >> 1);
        if (biased() != 0 && (significand_ >> 63) != 0 && field >= 1 && field < maxField) {
            constexpr std::uint64_t half = std::uint64_t{1} << 63;
            std::uint64_t m = significand_ >> shift;
            const std::uint64_t rest = significand_ << (64 - shift);
            if (rest > half || (rest == half && (m & 1) != 0)) {
                if ((++m >> (f.fractionBits + 1)) != 0) {
                    m >>= 1;
                    ++field;
                }
            }
            if (field < maxField) {
                const std::uint64_t sign = negative() ? std::uint64_t{1} << f.exponentBits : 0;
                return ((sign | static_cast<std::uint64_t>(field)) << f.fractionBits) |
                       (m & ((std::uint64_t{1} << f.fractionBits) - 1));
            }
        }
        return otherToIeee(f);
    }
    VOLPARA_OUTLINE constexpr std::uint64_t otherToIeee(const Format& f) const {
        const int signShift = f.fractionBits + f.exponentBits;
        const std::uint64_t sign = negative() ? std::uint64_t{1} << signShift : 0;
        const std::uint64_t allOnes = (std::uint64_t{1} << f.exponentBits) - 1;
        if (isNaN())
            return sign | (allOnes << f.fractionBits) | (std::uint64_t{1} << (f.fractionBits - 1));
        if (isInfinite()) return sign | (allOnes << f.fractionBits);
        if (significand_ == 0) return sign;
        return encode(negative(), roundTo(significand_, exponentOfUnit(), f), f);
    }

    constexpr long long truncated() const {
        constexpr long long indefinite = std::numeric_limits<long long>::min();
        if (isNaN() || isInfinite()) return indefinite;
        const int e = exponentOfUnit();
        std::uint64_t magnitude = 0;
        if (e >= 0) {
            // Beyond the range: the hardware's "integer indefinite", which is -2^63.
            if (significand_ != 0 && bitLength(significand_) + e > 63) return indefinite;
            magnitude = significand_ << e;
        } else if (e > -64) {
            magnitude = significand_ >> -e;
        }
        const auto value = static_cast<long long>(magnitude);
        return negative() ? -value : value;
    }

    enum class WholeRounding { Down, Up, NearestEven };
    constexpr SoftExtended toWhole(WholeRounding mode) const {
        const int e = exponentOfUnit();
        if (isNaN() || isInfinite() || isZero() || e >= 0) return *this;
        const int shift = -e;
        const Uint128 s = significand_;
        Uint128 whole = shift >= 128 ? 0 : s >> shift;
        const Uint128 rest = shift >= 128 ? s : s & ((Uint128{1} << shift) - 1);
        if (mode != WholeRounding::NearestEven) {
            if (rest != 0 && negative() == (mode == WholeRounding::Down)) ++whole;
        } else if (shift <= 128) {
            const Uint128 half = Uint128{1} << (shift - 1);
            if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
        }
        return rounded(negative(), whole, 0);
    }

    VOLPARA_INLINE static constexpr SoftExtended sum(SoftExtended a, SoftExtended b) {
        const bool normalA = a.biased() - 1u < maxBiased - 1u;
        const bool normalB = b.biased() - 1u < maxBiased - 1u;
        if (normalA && normalB) return normalSum(a, b);
        // Many balances and costs are zero.
        if (normalA && b.biased() == 0 && b.significand_ == 0) return a;
        if (normalB && a.biased() == 0 && a.significand_ == 0) return b;
        return otherSum(a, b);
    }
    // Zeros, subnormals, infinities and NaNs.
    VOLPARA_OUTLINE static constexpr SoftExtended otherSum(SoftExtended a, SoftExtended b) {
        if (a.isNaN() || b.isNaN()) return nan();
        if (a.isInfinite() || b.isInfinite()) {
            if (a.isInfinite() && b.isInfinite() && a.negative() != b.negative()) return nan();
            return a.isInfinite() ? a : b;
        }
        if (a.significand_ == 0) {
            if (b.significand_ != 0) return b;
            return fromBits(a.negative() && b.negative() ? 0x8000 : 0, 0);
        }
        if (b.significand_ == 0) return a;
        // Both with the top bit at 125, so that a sum stays below 2^127 and 62 bits below
        // the significand keep the rounding exact; what drops off the smaller one is kept
        // as a sticky lowest bit.
        int ea = a.exponentOfUnit();
        int eb = b.exponentOfUnit();
        Uint128 ma = Uint128{a.significand_ << std::countl_zero(a.significand_)} << 62;
        Uint128 mb = Uint128{b.significand_ << std::countl_zero(b.significand_)} << 62;
        ea -= 62 + std::countl_zero(a.significand_);
        eb -= 62 + std::countl_zero(b.significand_);
        bool signA = a.negative();
        bool signB = b.negative();
        if (ea < eb || (ea == eb && ma < mb)) {
            std::swap(ma, mb);
            std::swap(ea, eb);
            std::swap(signA, signB);
        }
        const int d = ea - eb;
        if (d >= 127) {
            mb = 1;
        } else if (d > 0) {
            const bool lost = shiftLeft(mb, 128 - d) != 0;
            mb = shiftRight(mb, d) | (lost ? 1 : 0);
        }
        if (signA == signB) return rounded(signA, ma + mb, ea);
        if (ma == mb) return SoftExtended{};
        return rounded(signA, ma - mb, ea);
    }

    // Two normal numbers: the smaller one's significand as whole bits and the fraction below
    // (rest, left-aligned, a sticky lowest bit for what lies further down), all in 64 bits.
    VOLPARA_INLINE static constexpr SoftExtended normalSum(SoftExtended a, SoftExtended b) {
        if (a.biased() < b.biased() ||
            (a.biased() == b.biased() && a.significand_ < b.significand_))
            std::swap(a, b);
        const int d = a.biased() - b.biased();
        const std::uint64_t mb = b.significand_;
        std::uint64_t whole = 0;
        std::uint64_t rest = 0;
        if (d == 0) {
            whole = mb;
        } else if (d < 64) {
            whole = mb >> d;
            rest = mb << (64 - d);
        } else if (d == 64) {
            rest = mb;
        } else if (d < 128) {
            rest = (mb >> (d - 64)) | ((mb << (128 - d)) != 0 ? 1 : 0);
        } else {
            rest = 1;
        }
        const bool negative = a.negative();
        if (a.negative() == b.negative()) {
            const std::uint64_t m = a.significand_ + whole;
            if (m >= a.significand_) return roundedNormal(negative, m, rest, a.biased());
            // Carried out of the top bit: one bit further down.
            const std::uint64_t lower = (m << 63) | (rest >> 1) | (rest & 1);
            if (a.biased() + 1 == maxBiased) return infinity(negative);
            return roundedNormal(negative, (m >> 1) | std::uint64_t{1} << 63, lower,
                                 a.biased() + 1);
        }
        const std::uint64_t low = std::uint64_t{0} - rest;
        const std::uint64_t high = a.significand_ - whole - (rest != 0 ? 1 : 0);
        if (high == 0 && low == 0) return SoftExtended{};
        if ((high >> 63) != 0) return roundedNormal(negative, high, low, a.biased());
        return rounded(negative, (Uint128{high} << 64) | low, a.biased() - 16446 - 64);
    }

    VOLPARA_INLINE static constexpr SoftExtended product(SoftExtended a, SoftExtended b) {
        const bool negative = a.negative() != b.negative();
        if (a.isNaN() || b.isNaN()) return nan();
        if (a.isInfinite() || b.isInfinite()) {
            if (a.isZero() || b.isZero()) return nan();
            return infinity(negative);
        }
        if (a.significand_ == 0 || b.significand_ == 0) return fromBits(negative ? 0x8000 : 0, 0);
        return rounded(negative, multiply(a.significand_, b.significand_),
                       a.exponentOfUnit() + b.exponentOfUnit());
    }

    static constexpr SoftExtended quotient(SoftExtended a, SoftExtended b) {
        const bool negative = a.negative() != b.negative();
        if (a.isNaN() || b.isNaN()) return nan();
        if (a.isInfinite()) return b.isInfinite() ? nan() : infinity(negative);
        if (b.isInfinite()) return fromBits(negative ? 0x8000 : 0, 0);
        if (b.significand_ == 0) return a.significand_ == 0 ? nan() : infinity(negative);
        if (a.significand_ == 0) return fromBits(negative ? 0x8000 : 0, 0);
        const int za = std::countl_zero(a.significand_);
        const int zb = std::countl_zero(b.significand_);
        const std::uint64_t ma = a.significand_ << za;
        const std::uint64_t mb = b.significand_ << zb;
        // 2^63 <= ma, mb < 2^64: the quotient of ma * 2^64 has 64 or 65 bits; two more bits
        // and a sticky bit for what remains make the rounding exact.
        const bool top = ma >= mb;
        std::uint64_t r = top ? ma - mb : ma;
        std::uint64_t q = divideHalves(r, mb);
        std::uint64_t bits = 0;
        for (int i = 0; i < 2; ++i) {
            const bool carry = (r >> 63) != 0;
            r <<= 1;
            bits <<= 1;
            if (carry || r >= mb) {
                r -= mb;
                bits |= 1;
            }
        }
        const Uint128 s = (Uint128{(top ? 8u : 0u) | (q >> 61)} << 64) | (q << 3) | (bits << 1) |
                          (r != 0 ? 1 : 0);
        const int e = (a.exponentOfUnit() - za) - (b.exponentOfUnit() - zb) - 64 - 3;
        return rounded(negative, s, e);
    }

    // (high * 2^64) / v for high < v and v with its top bit set, by 32-bit digits (as in
    // Hacker's Delight's divlu); high becomes the remainder. WebAssembly divides 64 bits
    // natively but 128 bits only by a slow library loop.
    static constexpr std::uint64_t divideHalves(std::uint64_t& high, std::uint64_t v) {
        constexpr std::uint64_t base = std::uint64_t{1} << 32;
        const std::uint64_t v1 = v >> 32;
        const std::uint64_t v0 = v & 0xffffffffu;
        std::uint64_t q1 = high / v1;
        std::uint64_t rhat = high - q1 * v1;
        while (q1 >= base || q1 * v0 > rhat * base) {
            --q1;
            rhat += v1;
            if (rhat >= base) break;
        }
        const std::uint64_t middle = high * base - q1 * v;
        std::uint64_t q0 = middle / v1;
        rhat = middle - q0 * v1;
        while (q0 >= base || q0 * v0 > rhat * base) {
            --q0;
            rhat += v1;
            if (rhat >= base) break;
        }
        high = middle * base - q0 * v;
        return q1 * base + q0;
    }

    VOLPARA_INLINE static constexpr std::partial_ordering compare(SoftExtended a, SoftExtended b) {
        if (a.isNaN() || b.isNaN()) return std::partial_ordering::unordered;
        if (a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_)
            return std::partial_ordering::equivalent;
        if (a.significand_ == 0 && b.significand_ == 0) return std::partial_ordering::equivalent;
        if (a.negative() != b.negative())
            return a.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        const bool smaller =
            a.biased() != b.biased() ? a.biased() < b.biased() : a.significand_ < b.significand_;
        return smaller != a.negative() ? std::partial_ordering::less
                                       : std::partial_ordering::greater;
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// Not a constant expression, so a literal the parser cannot take exactly fails to compile.
inline void unsupportedExtendedLiteral() {}

consteval SoftExtended SoftExtended::fromDecimal(const char* text) {
    std::uint64_t digits = 0;
    int count = 0;
    int scale = 0;
    bool point = false;
    const char* p = text;
    for (; (*p >= '0' && *p <= '9') || *p == '.' || *p == '\''; ++p) {
        if (*p == '\'') continue;
        if (*p == '.') {
            point = true;
            continue;
        }
        if (digits != 0 || *p != '0') ++count;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (point) --scale;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool minus = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        int exponent = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            exponent = exponent * 10 + (*p - '0');
        scale += minus ? -exponent : exponent;
    }
    if (*p != '\0' || count > 19 || scale > 19 || scale < -19) unsupportedExtendedLiteral();
    std::uint64_t power = 1;
    for (int i = 0; i < (scale < 0 ? -scale : scale); ++i)
        power *= 10;
    const SoftExtended value(digits);
    return scale < 0 ? value / SoftExtended(power) : value * SoftExtended(power);
}

}  // namespace volpara

#undef VOLPARA_INLINE
#undef VOLPARA_OUTLINE
