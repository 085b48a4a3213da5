// volpara-cli: the game without a window, played from a script of commands.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/headless/script_runner.h"
#include "state/language.h"

namespace {

constexpr std::string_view usage =
    "Usage: volpara-cli [--seed N] [--settings FILE] [--lang CODE] [SCRIPT]\n"
    "Plays VOLPARA! without a window: reads one command a line from SCRIPT\n"
    "(standard input when SCRIPT is missing or \"-\") and prints what the player\n"
    "would see and hear, one event a line.\n"
    "\n"
    "  --seed N         seed the game's generator with N (default: the clock)\n"
    "  --settings FILE  the settings file (default: $VOLPARA_SETTINGS, else\n"
    "                   $XDG_CONFIG_HOME/volpara/volpara!.ini)\n"
    "  --lang CODE      the language of the game's texts: de (default) or en\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 when the script ran to its end, 2 on a script error,\n"
    "1 when the program itself failed.\n";

// Accepts decimal digits and nothing else: from_chars takes no sign or leading space for an
// unsigned type, and the pointer test rejects trailing text such as "12x". A number too large for
// unsigned long long is refused, while a smaller one keeps its low 32 bits, so 4294967297 seeds
// like 1.
std::optional<std::uint32_t> parseSeed(std::string_view text) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
}

// Reads the arguments, opens the script and plays it, returning the exit status. Bad arguments and
// an unreadable script end with 1, before any game is set up; 2 is kept for errors within the
// script.
int run(int argc, char** argv) {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> settingsPath;
    std::optional<std::string> scriptPath;
    // Arguments take effect from left to right: --help ends the program at once, but a bad option
    // before it is reported instead. A repeated option overrides the earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "volpara-cli " << VOLPARA_VERSION << '\n'
                      << "Licence: GPL-3.0-or-later, the GNU General Public License version 3\n"
                      << "or later. This is free software; there is NO WARRANTY.\n";
            return 0;
        }
        if (arg == "--seed" || arg == "--settings" || arg == "--lang") {
            if (i + 1 >= argc) {
                std::cerr << "volpara-cli: " << arg << " needs a value\n" << usage;
                return 1;
            }
            // The next argument is taken as the value whatever it looks like, even when it starts
            // with a dash.
            const std::string_view value = argv[++i];
            if (arg == "--settings") {
                settingsPath = std::string(value);
            } else if (arg == "--lang") {
                // German unless asked: scripts rely on the transcript as it is.
                if (!volpara::setLanguage(value)) {
                    std::cerr << "volpara-cli: no texts in the language \"" << value << "\"\n";
                    return 1;
                }
            } else if (!(seed = parseSeed(value))) {
                // The condition assigns the seed and then tests whether there is one, not its
                // value, so a seed of 0 is accepted.
                std::cerr << "volpara-cli: --seed needs a non-negative number, not \"" << value
                          << "\"\n";
                return 1;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            std::cerr << "volpara-cli: unknown option " << arg << '\n' << usage;
            return 1;
        } else if (scriptPath) {
            std::cerr << "volpara-cli: only one script, please\n" << usage;
            return 1;
        } else {
            // A lone "-" arrives here as well; it counts as the one script and selects standard
            // input below.
            scriptPath = std::string(arg);
        }
    }

    // Declared outside the branch because script may point to it until the runner has finished.
    std::ifstream file;
    std::istream* script = &std::cin;
    if (scriptPath && *scriptPath != "-") {
        file.open(*scriptPath, std::ios::binary);
        if (!file) {
            std::cerr << "volpara-cli: cannot read " << *scriptPath << '\n';
            return 1;
        }
        script = &file;
    }

    // SettingsFile::defaultPath() already honours VOLPARA_SETTINGS.
    volpara::SettingsFile settings(settingsPath ? *settingsPath
                                                : volpara::SettingsFile::defaultPath());
    // Without --seed each start plays differently; a fixed seed is what makes a run repeatable.
    const std::uint32_t startSeed = seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr));
    volpara::headless::ScriptRunner runner(std::cout, std::move(settings), startSeed);
    const volpara::headless::ScriptResult result = runner.run(*script);
    // Flushed before the test, so that a failed write, to a full disk for instance, shows in the
    // stream's state. Lost output then yields 1 even if the script had an error too.
    std::cout.flush();
    if (!std::cout) return 1;
    return result == volpara::headless::ScriptResult::ScriptError ? 2 : 0;
}

}  // namespace

// Turns every exception that leaves run into a message and status 1, so that it does not end in
// std::terminate.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "volpara-cli: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "volpara-cli: unexpected failure\n";
    }
    return 1;
}
