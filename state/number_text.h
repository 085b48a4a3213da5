#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volpara {

// Float text for files, the same in every build and whatever locale a toolkit has set.

// "%g": six significant digits, trailing zeros dropped, always a point.
std::string formatGeneral(double value);

// A whole word in decimal notation: an optional "-", digits with an optional point, an optional
// exponent. Nothing else (no blanks, "+", hexadecimal, "inf" or "nan"), and nothing whose value
// is too large for a double or so small that it would read as zero.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace volpara
