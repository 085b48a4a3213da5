// The settings file on arbitrary bytes: reading never crashes, and writing one value reads
// back as written while every other value stays as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "setup/cp1252.h"
#include "setup/names.h"
#include "setup/settings_file.h"

namespace {

// Whether the file is taken as UTF-8 rather than Windows-1252.
bool readAsUtf8(std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && volpara::isValidUtf8(bytes);
}

std::string trimBlanks(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void check(volpara::SettingsFile& settings, const volpara::MemorySettingsStorage& storage,
           const std::string& bytes) {
    using namespace volpara;
    const std::string name1 = settings.readString("Namen", "Spieler1", "", 30);
    const std::string holder = settings.readString("high", "MAP1", "-", 60);
    const int points = settings.readInt("High", "Punkte1", 7);
    for (const int buffer : {0, 1, 2, 4096})
        settings.readString("Namen", "Spieler2", "abc", buffer);

    // Any value Windows-1252 can hold, taken from the input itself.
    const std::string value = cp1252ToUtf8(std::string_view(bytes).substr(0, 48));
    if (settings.writeString("High", "Punkte2", value) != WriteOutcome::Written) __builtin_trap();
    // The file is now Windows-1252. Where its bytes happen to form UTF-8 they are taken as
    // UTF-8, as a file an editor saved would be, and read as other text.
    if (readAsUtf8(storage.bytes())) return;
    if (settings.readString("High", "Punkte2", "", 4096) !=
        trimBlanks(stripControlCharacters(value)))
        __builtin_trap();
    if (settings.readString("Namen", "Spieler1", "", 30) != name1) __builtin_trap();
    if (settings.readString("high", "MAP1", "-", 60) != holder) __builtin_trap();
    if (settings.readInt("High", "Punkte1", 7) != points) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto storage = std::make_shared<volpara::MemorySettingsStorage>(bytes);
    volpara::SettingsFile settings(storage);
    check(settings, *storage, bytes);
    return 0;
}
