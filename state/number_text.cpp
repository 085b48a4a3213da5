#include "state/number_text.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace volpara {
namespace {

// The C library reads and writes numbers in the locale of the thread; the "C" locale for the
// length of one call keeps a toolkit's locale out of the files.
class ClassicLocale {
  public:
    ClassicLocale() : previous_(classic() ? uselocale(classic()) : nullptr) {}
    ~ClassicLocale() {
        if (previous_) uselocale(previous_);
    }
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;

  private:
    static locale_t classic() {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return locale;
    }
    locale_t previous_;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The plain decimal grammar; reports whether any digit of the significand is not zero.
bool isDecimal(std::string_view text, bool& nonZero) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    nonZero = false;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        nonZero = nonZero || text[i] != '0';
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits)
            nonZero = nonZero || text[i] != '0';
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

}  // namespace

std::string formatGeneral(double value) {
    char text[32];
    const ClassicLocale classic;
    const int length = std::snprintf(text, sizeof text, "%.6g", value);
    return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::optional<double> parseDecimal(std::string_view text) {
    bool nonZero = false;
    if (!isDecimal(text, nonZero)) return std::nullopt;
    const std::string word(text);
    double value = 0;
    {
        const ClassicLocale classic;
        value = std::strtod(word.c_str(), nullptr);
    }
    // strtod reports subnormal results as a range error too; only infinity and a value lost
    // to zero are out of range.
    if (std::isinf(value) || (value == 0 && nonZero)) return std::nullopt;
    return value;
}

}  // namespace volpara
