#include "setup/settings_file.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "setup/cp1252.h"
#include "setup/file_io.h"
#include "setup/names.h"

namespace volpara {
namespace {

// A settings file is a few hundred bytes; anything this large is not ours to rewrite.
constexpr std::size_t settingsFileLimit = 1 << 20;

// Views into the file's bytes, or into the new texts of a write, which outlive them.
struct Line {
    std::string_view text;  // without its line ending
    std::string_view eol;   // "\r\n", "\n", "\r", or empty for a last line without one
};

// CR LF, LF and CR alone all end a line, as editors write them.
std::vector<Line> splitLines(std::string_view bytes) {
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        Line line{bytes.substr(0, end), {}};
        if (end == std::string_view::npos) {
            bytes = {};
        } else {
            const std::size_t length = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
            line.eol = bytes.substr(end, length);
            bytes.remove_prefix(end + length);
        }
        lines.push_back(line);
    }
    return lines;
}

// The file as Windows-1252, whatever an editor saved it as: a file that is valid UTF-8 and
// not plain ASCII is taken as UTF-8, without its byte-order mark. A write gives the whole file
// back in Windows-1252.
std::string asCp1252(std::string bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || !isValidUtf8(bytes)) return bytes;
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::string_view text = bytes;
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    return utf8ToCp1252(text);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Ends a last line that has no line ending.
void endLine(Line& line, std::string_view eol) {
    if (line.eol.empty()) line.eol = eol;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Case folding of Windows-1252 letters: ASCII and the Latin-1 capitals.
unsigned char foldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(static_cast<unsigned char>(a[i])) !=
            foldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::optional<std::string_view> sectionHeader(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    return trim(line.substr(0, line.find(']')));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entry(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Entry{trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

struct Location {
    std::optional<std::size_t> section;  // the header line of the first matching section
    std::size_t sectionEnd = 0;          // the next header line, or the end of the file
    std::optional<std::size_t> key;      // the first matching entry inside that section
};

Location locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto header = sectionHeader(lines[i].text);
        if (!where.section) {
            if (header && equalsIgnoringCase(*header, section)) where.section = i;
            continue;
        }
        if (header) {
            where.sectionEnd = i;
            return where;
        }
        if (!where.key) {
            const auto e = entry(lines[i].text);
            if (e && equalsIgnoringCase(e->key, key)) where.key = i;
        }
    }
    where.sectionEnd = lines.size();
    return where;
}

// Section and key names as the file holds them.
std::string profileName(std::string_view utf8) {
    const std::string clean = stripControlCharacters(utf8);
    return utf8ToCp1252(trim(clean));
}

// The file's text in Windows-1252. Of a file beyond the limit the lines that fit are read,
// so that its entries stay in view; the program never replaces such a file.
struct SettingsText {
    ReadStatus status = ReadStatus::Failed;
    int error = 0;
    std::string bytes;
};

SettingsText readSettings(const SettingsStorage& storage) {
    FileContents file = storage.read(settingsFileLimit);
    if (file.status == ReadStatus::TooLarge) {
        const std::size_t lastEnd = file.bytes.find_last_of("\r\n");
        file.bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    return {file.status, file.error, asCp1252(std::move(file.bytes))};
}

// The raw Windows-1252 value, trimmed; nothing when the file, section or key is missing.
std::optional<std::string> findValue(const SettingsStorage& storage, std::string_view section,
                                     std::string_view key) {
    const SettingsText file = readSettings(storage);
    const std::vector<Line> lines = splitLines(file.bytes);
    const Location where = locate(lines, profileName(section), profileName(key));
    if (!where.key) return std::nullopt;
    return std::string(entry(lines[*where.key].text)->value);
}

class FileStorage final : public SettingsStorage {
  public:
    explicit FileStorage(std::string path) : path_(std::move(path)) {}
    FileContents read(std::size_t limit) const override { return readFileLimited(path_, limit); }
    WriteOutcome replace(std::string_view bytes) override {
        return writeFileAtomically(path_, bytes, CreateDirectories::Yes);
    }

  private:
    std::string path_;
};

std::string getEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

SettingsFile::SettingsFile(std::string path)
    : storage_(std::make_shared<FileStorage>(std::move(path))) {}

std::string SettingsFile::readString(std::string_view section, std::string_view key,
                                     std::string_view fallback, int bufferSize) const {
    if (bufferSize <= 0) return {};
    const auto limit = static_cast<std::size_t>(bufferSize - 1);
    const std::optional<std::string> value = findValue(*storage_, section, key);
    if (!value) return firstCharacters(fallback, limit);
    // One byte is one character in Windows-1252, so the cut counts characters.
    return stripControlCharacters(cp1252ToUtf8(std::string_view(*value).substr(0, limit)));
}

int SettingsFile::readInt(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string> value = findValue(*storage_, section, key);
    if (!value) return fallback;
    std::string_view digits = *value;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    long long result = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') break;
        result = result * 10 + (c - '0');
        if (result > static_cast<long long>(INT_MAX) + 1)
            result = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) result = -result;
    if (result > INT_MAX) result = INT_MAX;
    return static_cast<int>(result);
}

WriteOutcome SettingsFile::writeString(std::string_view section, std::string_view key,
                                       std::string_view value) {
    const WriteOutcome outcome = write(section, key, value);
    if (outcome != WriteOutcome::Written && writeFailed_) writeFailed_(outcome);
    return outcome;
}

WriteOutcome SettingsFile::write(std::string_view section, std::string_view key,
                                 std::string_view value) {
    const std::string sectionBytes = profileName(section);
    const std::string keyBytes = profileName(key);
    const std::string valueBytes = utf8ToCp1252(stripControlCharacters(value));
    // Names that the file could not hold as written would turn into other sections or keys.
    if (sectionBytes.empty() || sectionBytes.find(']') != std::string::npos)
        return WriteOutcome::Failed;
    if (keyBytes.empty() || keyBytes.find('=') != std::string::npos || keyBytes.front() == '[' ||
        keyBytes.front() == ';')
        return WriteOutcome::Failed;

    const SettingsText file = readSettings(*storage_);
    // A file we cannot read whole is left alone rather than replaced by a part of it.
    if (file.status == ReadStatus::TooLarge) return WriteOutcome::TooLarge;
    if (file.status == ReadStatus::Failed) return outcomeOfError(file.error);
    std::vector<Line> lines = splitLines(file.bytes);

    std::string_view eol = "\r\n";
    for (const Line& line : lines) {
        if (!line.eol.empty()) {
            eol = line.eol;
            break;
        }
    }
    const std::string newEntry = keyBytes + "=" + valueBytes;
    const std::string newHeader = "[" + sectionBytes + "]";
    const Location where = locate(lines, sectionBytes, keyBytes);
    if (where.key) {
        lines[*where.key].text = newEntry;
    } else if (where.section) {
        // After the section's last entry, before the blank lines that part it from the next.
        std::size_t after = *where.section;
        for (std::size_t i = *where.section + 1; i < where.sectionEnd; ++i) {
            if (!trim(lines[i].text).empty()) after = i;
        }
        endLine(lines[after], eol);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), Line{newEntry, eol});
    } else {
        if (!lines.empty()) endLine(lines.back(), eol);
        lines.push_back(Line{newHeader, eol});
        lines.push_back(Line{newEntry, eol});
    }

    std::string bytes;
    for (const Line& line : lines) {
        bytes += line.text;
        bytes += line.eol;
    }
    return storage_->replace(bytes);
}

std::string SettingsFile::defaultPath() {
    const std::string overridden = getEnv("VOLPARA_SETTINGS");
    if (!overridden.empty()) return overridden;
    const std::string config = getEnv("XDG_CONFIG_HOME");
    // Relative values are to be ignored, so the file does not move with the working directory.
    if (!config.empty() && config.front() == '/') return config + "/volpara/volpara!.ini";
    const std::string home = getEnv("HOME");
    if (!home.empty()) return home + "/.config/volpara/volpara!.ini";
    return "volpara!.ini";
}

}  // namespace volpara
