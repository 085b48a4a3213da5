/*
 * Checks the conversion between UTF-8 and Windows-1252 and the cleaning and shortening of names.
 * Names stay in UTF-8 throughout, so their cases mix in characters of several bytes.
 */
#include <gtest/gtest.h>

#include "setup/cp1252.h"
#include "setup/names.h"

namespace volpara {
namespace {

TEST(Cp1252, GermanTextRoundTrips) {
    const std::string utf8 = "Größe Übermut Äpfel ß „Herby´s“ 5 € – Waldschlößchen";
    const std::string bytes = utf8ToCp1252(utf8);
    EXPECT_EQ(bytes,
              "Gr\xF6\xDF"
              "e \xDC"
              "bermut \xC4"
              "pfel \xDF \x84Herby\xB4s\x93 5 \x80 \x96 Waldschl\xF6\xDF"
              "chen");
    EXPECT_EQ(cp1252ToUtf8(bytes), utf8);
}

TEST(Cp1252, EveryByteRoundTripsIncludingTheUnassignedOnes) {
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 and never reach 256.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    // These five bytes have no assigned character, so each maps to the control code point of the
    // same number and nothing is lost on the way back.
    EXPECT_EQ(cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

TEST(Cp1252, UnmappableAndInvalidInputBecomesQuestionMarks) {
    const struct {
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"日本", "??"},
        {"a\xC3", "a?"},               // cut-off sequence at the end
        {"\xE2\x82x", "??x"},          // cut-off sequence before a letter
        {"\xC0\xAF", "??"},            // overlong '/'
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond Unicode
        {"\xFF\xFE", "??"},
        {"\u0085", "?"},  // a C1 control Windows-1252 has no byte for
    };
    // A valid character without a counterpart gives one question mark whatever its length, so the
    // three bytes of 日 become one. Malformed input gives one per byte, so E2 82 becomes two.
    for (const auto& c : cases)
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
}

TEST(Names, StripControlCharacters) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Hans\r\nMeier", "HansMeier"},
        {"\tTab\x7F", "Tab"},
        {std::string("nul\0x", 5), "nulx"},
        {"a\u0085b\u009Fc", "abc"},          // C1 controls, NEL among them
        {"Müller\u00A0´", "Müller\u00A0´"},  // no-break space and accent are characters
    };
    // The NUL row passes its length, 5, since a plain literal would end at the NUL.
    for (const auto& c : cases)
        EXPECT_EQ(stripControlCharacters(c.in), c.out) << c.in;
}

TEST(Names, CleanPlayerName) {
    const struct {
        std::string typed;
        std::string name;
    } cases[] = {
        {"  Hans  Meier \n", "Hans  Meier"},
        {"Jörg", "Jörg"},
        {"   ", ""},
        {" \t\r\n ", ""},
        {"", ""},
    };
    // Only the ends are trimmed; the double space inside the first name stays.
    for (const auto& c : cases)
        EXPECT_EQ(cleanPlayerName(c.typed), c.name) << c.typed;
}

TEST(Names, FirstCharactersCountsCharactersNotBytes) {
    // The expected three characters take six bytes, so counting bytes would cut inside the second.
    EXPECT_EQ(firstCharacters("äöüß", 3), "äöü");
    EXPECT_EQ(firstCharacters("ab", 5), "ab");
}

}  // namespace
}  // namespace volpara
