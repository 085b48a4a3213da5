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

// The 80-bit extended format of x86 (sign, 15-bit exponent, 64-bit significand with its integer
// bit) in software, for machines whose long double is another type. It rounds to nearest, ties
// to even, after every operation and converts to and from float, double and the integers as the
// hardware does, so the rules give the same results bit for bit everywhere.
class SoftExtended {
  public:
    constexpr SoftExtended() = default;
    template <std::integral T>
    constexpr SoftExtended(T value) {  // NOLINT: converts as the built-in type does
        const bool negative = value < 0;
        const std::uint64_t magnitude = negative
                                            ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                            : static_cast<std::uint64_t>(value);
        if (magnitude != 0) *this = rounded(negative, magnitude, 0);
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

    explicit constexpr operator float() const {
        return __builtin_bit_cast(float, static_cast<std::uint32_t>(toIeee(single)));
    }
    explicit constexpr operator double() const {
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

    constexpr SoftExtended operator-() const {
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

    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return sum(a, b); }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return sum(a, -b); }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
        return product(a, b);
    }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
        return quotient(a, b);
    }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        return compare(a, b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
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

    static constexpr SoftExtended rounded(bool negative, Uint128 s, int e) {
        if (s == 0) return fromBits(negative ? 0x8000 : 0, 0);
        const Rounded r = roundTo(s, e, extended);
        const auto se = static_cast<std::uint16_t>(encode(negative, r, extended));
        return fromBits(se, r.infinite ? std::uint64_t{1} << 63 : r.m);
    }

    static constexpr SoftExtended nan() { return fromBits(0xffff, 0xc000000000000000u); }
    static constexpr SoftExtended infinity(bool negative) {
        return fromBits(negative ? 0xffff : 0x7fff, std::uint64_t{1} << 63);
    }

    static constexpr SoftExtended fromIeee(std::uint64_t bits, const Format& f) {
        const int signShift = f.fractionBits + f.exponentBits;
        const bool negative = ((bits >> signShift) & 1) != 0;
        const std::uint64_t field =
            (bits >> f.fractionBits) & ((std::uint64_t{1} << f.exponentBits) - 1);
        std::uint64_t fraction = bits & ((std::uint64_t{1} << f.fractionBits) - 1);
        if (field == (std::uint64_t{1} << f.exponentBits) - 1)
            return fraction != 0 ? nan() : infinity(negative);
        int e = f.minExponent;
        if (field != 0) {
            fraction |= std::uint64_t{1} << f.fractionBits;
            e += static_cast<int>(field) - 1;
        }
        return rounded(negative, fraction, e);
    }

    constexpr std::uint64_t toIeee(const Format& f) const {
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
            // Beyond the range, and -2^63 itself, give the hardware's "integer indefinite".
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

    static constexpr SoftExtended sum(SoftExtended a, SoftExtended b) {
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
        Uint128 ma = Uint128{a.significand_} << (62 + std::countl_zero(a.significand_));
        Uint128 mb = Uint128{b.significand_} << (62 + std::countl_zero(b.significand_));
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
            const bool lost = (mb & ((Uint128{1} << d) - 1)) != 0;
            mb = (mb >> d) | (lost ? 1 : 0);
        }
        if (signA == signB) return rounded(signA, ma + mb, ea);
        if (ma == mb) return SoftExtended{};
        return rounded(signA, ma - mb, ea);
    }

    static constexpr SoftExtended product(SoftExtended a, SoftExtended b) {
        const bool negative = a.negative() != b.negative();
        if (a.isNaN() || b.isNaN()) return nan();
        if (a.isInfinite() || b.isInfinite()) {
            if (a.isZero() || b.isZero()) return nan();
            return infinity(negative);
        }
        if (a.significand_ == 0 || b.significand_ == 0) return fromBits(negative ? 0x8000 : 0, 0);
        return rounded(negative, Uint128{a.significand_} * b.significand_,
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
        const Uint128 dividend = Uint128{ma} << 64;
        Uint128 q = dividend / mb;
        Uint128 r = dividend - q * mb;
        for (int i = 0; i < 2; ++i) {
            r <<= 1;
            q <<= 1;
            if (r >= mb) {
                r -= mb;
                q |= 1;
            }
        }
        const int e = (a.exponentOfUnit() - za) - (b.exponentOfUnit() - zb) - 64 - 3;
        return rounded(negative, (q << 1) | (r != 0 ? 1 : 0), e);
    }

    static constexpr std::partial_ordering compare(SoftExtended a, SoftExtended b) {
        if (a.isNaN() || b.isNaN()) return std::partial_ordering::unordered;
        if (a.significand_ == 0 && b.significand_ == 0) return std::partial_ordering::equivalent;
        if (a.negative() != b.negative())
            return a.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        const auto key = [](SoftExtended x) {
            return (Uint128{static_cast<std::uint64_t>(x.biased())} << 64) | x.significand_;
        };
        const Uint128 ka = key(a);
        const Uint128 kb = key(b);
        if (ka == kb) return std::partial_ordering::equivalent;
        const bool less = a.negative() ? ka > kb : ka < kb;
        return less ? std::partial_ordering::less : std::partial_ordering::greater;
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
