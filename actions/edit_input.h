#pragma once

#include <string>
#include <string_view>

namespace volpara {

// A number typed into an edit field, read the way the game reads it: only the first
// `maxChars` characters count, leading blanks are skipped, a point is the separator, and
// conversion stops at the first character that does not fit. The digits are kept as typed, so
// cutting to whole litres or cents works on the decimal value, not on its nearest double.
struct TypedNumber {
    bool readable = false;  // something could be converted; else the value is 0
    bool negative = false;
    std::string digits;  // without leading or trailing zeros; empty for zero
    long exponent = 0;   // value = digits x 10^exponent

    bool isPositive() const { return !negative && !digits.empty(); }
    // What a player can mean by an amount or a price: a number, and not below zero.
    bool isAmount() const { return readable && !negative; }
    // Truncated toward zero; beyond the int range it sticks at INT_MAX or INT_MIN.
    int truncated() const;
    // Whether the value truncated toward zero lies within the int range.
    bool fitsInt() const;
    // Cut down toward zero to whole hundredths; negative gives 0. Sticks at 10^15, far beyond
    // any price a float can tell apart to the cent.
    long long wholeCents() const;
};

TypedNumber readTypedNumber(std::string_view text, int maxChars);

// The typed amount truncated toward zero (litres, steps, dollars).
int readWholeNumber(std::string_view text, int maxChars);

// The number in a price field: four characters count, and a decimal comma counts as the point
// ("2,5" is 2.50).
TypedNumber readPriceText(std::string_view text);

// A price from a price field, cut down to whole cents; negative and unreadable input give 0.
float readPrice(std::string_view text);

// The first n characters (not bytes) of UTF-8 text.
std::string_view firstChars(std::string_view utf8, int n);

}  // namespace volpara
