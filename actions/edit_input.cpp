/*
 * Reads numbers from edit fields without going through floating point until the end.
 * readTypedNumber splits the text into sign, significant digits and a decimal exponent; the
 * TypedNumber methods then cut that to an int or to cents through wholePart. Price fields first
 * pass through readPriceText, which settles the separator.
 */
#include "actions/edit_input.h"

#include <climits>
#include <string>

namespace volpara {

namespace {

constexpr int priceChars = 4;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole part of digits x 10^shift, or `limit` once it would pass it.
long long wholePart(const std::string& digits, long shift, long long limit) {
    if (digits.empty()) return 0;
    // A negative shift drops digits from the end, a positive one appends zeros: "25" with shift -1
    // has one whole digit and gives 2, with shift 2 it has four and gives 2500.
    const long wholeDigits = static_cast<long>(digits.size()) + shift;
    if (wholeDigits <= 0) return 0;
    // The first digit is never zero, so 19 or more whole digits exceed the limits passed in here;
    // stopping early also keeps `value` from overflowing.
    if (wholeDigits > 18) return limit;
    long long value = 0;
    for (long i = 0; i < wholeDigits; ++i) {
        const int d =
            i < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(i)] - '0' : 0;
        value = value * 10 + d;
        if (value > limit) return limit;
    }
    return value;
}

}  // namespace

TypedNumber readTypedNumber(std::string_view text, int maxChars) {
    // Bytes are counted as characters here: everything up to the first non-ASCII byte is
    // ASCII, and conversion stops there anyway.
    if (maxChars < 0) maxChars = 0;
    text = text.substr(0, static_cast<std::size_t>(maxChars));
    TypedNumber n;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) n.negative = text[i++] == '-';

    bool anyDigit = false;
    bool afterPoint = false;
    long fractionDigits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        anyDigit = true;
        if (afterPoint) ++fractionDigits;
        // Leading zeros are dropped but still counted as fraction digits, so "0.05" becomes digits
        // "5" with exponent -2.
        if (!n.digits.empty() || c != '0') n.digits += c;
    }
    if (!anyDigit) return TypedNumber{};
    n.readable = true;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // A separate index looks ahead, because an "e" without digits after it is no exponent:
        // "3e+" reads as 3.
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        if (j < text.size() && isDigit(text[j])) {
            // Further digits are consumed but ignored once the exponent reaches 100000, which
            // keeps it from overflowing.
            for (; j < text.size() && isDigit(text[j]); ++j)
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
            if (negativeExponent) exponent = -exponent;
        }
    }
    n.exponent = exponent - fractionDigits;
    // Moves trailing zeros into the exponent: "1500" becomes "15" with exponent 2.
    while (!n.digits.empty() && n.digits.back() == '0') {
        n.digits.pop_back();
        ++n.exponent;
    }
    // "-0" counts as plain zero, so isAmount accepts it.
    if (n.digits.empty()) n.negative = false;
    return n;
}

int TypedNumber::truncated() const {
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    const long long whole = wholePart(digits, exponent, limit);
    return static_cast<int>(negative ? -whole : whole);
}

bool TypedNumber::fitsInt() const {
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    // The cap is one above the limit, so that a value sticking there can be told from one that is
    // exactly the limit.
    return wholePart(digits, exponent, limit + 1) <= limit;
}

long long TypedNumber::wholeCents() const {
    if (negative) return 0;
    // Two more places turn the value into cents: "2.5" is 25 with exponent -1, giving 250.
    return wholePart(digits, exponent + 2, 1'000'000'000'000'000LL);
}

int readWholeNumber(std::string_view text, int maxChars) {
    return readTypedNumber(text, maxChars).truncated();
}

TypedNumber readPriceText(std::string_view text) {
    // German players write prices with a decimal comma; where it comes before any point, it
    // separates the cents as the point does.
    std::string typed(text.substr(0, priceChars));
    // Only the first separator is changed; a second one ends the conversion, so "1,2," reads as
    // 1.2.
    if (const std::size_t at = typed.find_first_of(".,"); at != std::string::npos) typed[at] = '.';
    return readTypedNumber(typed, priceChars);
}

float readPrice(std::string_view text) {
    return static_cast<float>(static_cast<double>(readPriceText(text).wholeCents()) / 100.0);
}

std::string_view firstChars(std::string_view utf8, int n) {
    std::size_t i = 0;
    for (int count = 0; i < utf8.size() && count < n; ++count) {
        ++i;
        // Continuation bytes have the top bits 10 and belong to the character before, so the cut
        // never splits an umlaut.
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
            ++i;
    }
    return utf8.substr(0, i);
}

}  // namespace volpara
