/*
 * Parses JSON text into a JsonValue tree by recursive descent, and quotes strings for sending.
 * Parser keeps one cursor, at_, over a borrowed view; value() looks at the next character and
 * hands over to object, array, string or number, which move the cursor past what they read. A
 * false from one of them travels straight up and whole() then returns nothing, so no half-built
 * tree gets out.
 */
#include "online/json_value.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "setup/cp1252.h"

namespace volpara::online {

namespace {

// Bounds the recursion, and so the stack, that nested input can demand. The outermost value has
// depth 0, so depth 32 is still read and 33 is refused.
constexpr int maxDepth = 32;

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> whole() {
        JsonValue v;
        if (!value(v, 0)) return std::nullopt;
        blanks();
        if (at_ != text_.size()) return std::nullopt;
        return v;
    }

  private:
    void blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool take(char c) {
        blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Does not look at what follows the word: truex matches true, and the leftover x then fails in
    // whole() or at the comma or bracket the caller expects.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    // Needs a freshly built v: false and null rely on the default fields, and string() appends to
    // text.
    bool value(JsonValue& v, int depth) {
        if (depth > maxDepth) return false;
        blanks();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') return object(v, depth);
        if (c == '[') return array(v, depth);
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            return string(v.text);
        }
        if (word("true")) {
            v.kind = JsonValue::Kind::Bool;
            v.flag = true;
            return true;
        }
        if (word("false")) {
            v.kind = JsonValue::Kind::Bool;
            return true;
        }
        if (word("null")) return true;
        return number(v);
    }

    bool object(JsonValue& v, int depth) {
        ++at_;
        v.kind = JsonValue::Kind::Object;
        if (take('}')) return true;
        // After a comma another name must follow, so {"a":1,} is refused. Duplicate names are all
        // stored; member() finds the first.
        do {
            blanks();
            std::string name;
            if (at_ >= text_.size() || text_[at_] != '"' || !string(name)) return false;
            if (!take(':')) return false;
            JsonValue member;
            if (!value(member, depth + 1)) return false;
            v.memberNames.push_back(std::move(name));
            v.memberValues.push_back(std::move(member));
        } while (take(','));
        return take('}');
    }

    bool array(JsonValue& v, int depth) {
        ++at_;
        v.kind = JsonValue::Kind::Array;
        if (take(']')) return true;
        do {
            JsonValue item;
            if (!value(item, depth + 1)) return false;
            v.items.push_back(std::move(item));
        } while (take(','));
        return take(']');
    }

    bool number(JsonValue& v) {
        const std::size_t start = at_;
        bool integral = true;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const std::size_t digits = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        if (at_ == digits) return false;
        while (at_ < text_.size() &&
               (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E' || text_[at_] == '+' ||
                text_[at_] == '-' || (text_[at_] >= '0' && text_[at_] <= '9'))) {
            integral = false;
            ++at_;
        }
        v.kind = JsonValue::Kind::Number;
        if (!integral) return true;
        const auto [end, error] =
            std::from_chars(text_.data() + start, text_.data() + at_, v.integer);
        // Digits alone are not enough, they must fit 64 bits: 42 becomes an Integer, while
        // 99999999999999999999 stays a Number with integer at 0, as does 1.5, whose value is not
        // kept.
        if (error == std::errc() && end == text_.data() + at_) v.kind = JsonValue::Kind::Integer;
        return true;
    }

    // Reads exactly four digits in either case, shifting each in from the right: 00e9 gives 0xE9.
    bool hex4(unsigned& out) {
        if (at_ + 4 > text_.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Starts on the opening quote and appends the decoded text to out, leaving the cursor after
    // the closing quote. Text that ends before that quote is a failure.
    bool string(std::string& out) {
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // The cast matters where char is signed: a UTF-8 byte from 0x80 up would be negative
            // and be refused as a control character.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!hex4(code)) return false;
                    // A character above 0xFFFF comes as two escapes: D83D then DE00 gives 0x10000
                    // + 0x3D * 0x400 + 0x200 = 0x1F600. Either half alone is refused, as it has no
                    // UTF-8 form.
                    if (code >= 0xD800 && code < 0xDC00) {
                        unsigned low = 0;
                        if (!word("\\u") || !hex4(low) || low < 0xDC00 || low >= 0xE000)
                            return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code < 0xE000) {
                        return false;
                    }
                    appendUtf8(out, static_cast<char32_t>(code));
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

// Only the first member of that name counts: if its kind differs, the result is null even when a
// later duplicate would fit. The pointer leads into this tree and lives no longer than it.
const JsonValue* JsonValue::member(std::string_view name, Kind of) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == name) return memberValues[i].kind == of ? &memberValues[i] : nullptr;
    return nullptr;
}

std::optional<std::string> JsonValue::string(std::string_view name) const {
    const JsonValue* v = member(name, Kind::String);
    if (!v) return std::nullopt;
    return v->text;
}

std::optional<std::int64_t> JsonValue::integerMember(std::string_view name) const {
    const JsonValue* v = member(name, Kind::Integer);
    if (!v) return std::nullopt;
    return v->integer;
}

std::optional<JsonValue> parseJson(std::string_view text) {
    return Parser(text).whole();
}

std::string jsonQuote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Other control characters take the numeric form, six characters and a terminating
                // null, which fit the buffer of eight. Bytes from 0x80 up pass unchanged, so UTF-8
                // stays intact.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + '"';
}

}  // namespace volpara::online
