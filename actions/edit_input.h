#pragma once

#include <string>
#include <string_view>

namespace volpara {

// A number typed into an edit field, read the way the game reads it: only the first
// `maxChars` characters count, leading blanks are skipped, a point is the separator, and
// conversion stops at the first character that does not fit. The digits are kept as typed, so
// cutting to whole litres or cents works on the decimal value, not on its nearest double.
struct TypedNumber {
    bool negative = false;
    std::string digits;  // without leading or trailing zeros; empty for zero
    long exponent = 0;   // value = digits x 10^exponent

    bool isPositive() const { return !negative && !digits.empty(); }
    // Truncated toward zero; beyond the int range it sticks at INT_MAX or INT_MIN.
    int truncated() const;
    // Cut down toward zero to whole hundredths; negative gives 0. Sticks at 10^15, far beyond
    // any price a float can tell apart to the cent.
    long long wholeCents() const;
};

TypedNumber readTypedNumber(std::string_view text, int maxChars);

// The typed amount truncated toward zero (litres, steps, dollars).
int readWholeNumber(std::string_view text, int maxChars);

// A price from a price field (four characters count), cut down to whole cents; negative and
// unreadable input give 0. A decimal comma counts as the point ("2,5" is 2.50).
float readPrice(std::string_view text);

// The first n characters (not bytes) of UTF-8 text.
std::string_view firstChars(std::string_view utf8, int n);

}  // namespace volpara
