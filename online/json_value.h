#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace volpara::online {

// A JSON value as the server's messages hold them: small, read once, so a plain tree.
struct JsonValue {
    enum class Kind { Null, Bool, Integer, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool flag = false;
    std::int64_t integer = 0;  // for Integer: a number without fraction or exponent
    std::string text;          // for String
    std::vector<JsonValue> items;
    // An object's members as two lists side by side: a pair holding the incomplete JsonValue
    // is refused by some standard libraries.
    std::vector<std::string> memberNames;
    std::vector<JsonValue> memberValues;

    // The member `name` of an object of that kind, else null.
    const JsonValue* member(std::string_view name, Kind of) const;
    // The member as a string, or nothing when it is missing or no string.
    std::optional<std::string> string(std::string_view name) const;
    std::optional<std::int64_t> integerMember(std::string_view name) const;
};

// Parses one whole JSON text; nothing when it is not JSON, nests deeper than 32 levels or has
// anything but blanks after the value.
std::optional<JsonValue> parseJson(std::string_view text);

// A JSON string literal of UTF-8 `text`.
std::string jsonQuote(std::string_view text);

}  // namespace volpara::online
