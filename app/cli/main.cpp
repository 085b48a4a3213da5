// volpara-cli: the game without a window, played from a script of commands.
#include <algorithm>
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

using volpara::N_;
using volpara::tr;

namespace {

// Only marked for translation here; printHelp() looks the text up once the language is set. It
// ends with the heading of the command list, which is printed right after it.
constexpr const char* usage =
    N_("Aufruf: volpara-cli [--seed N] [--settings DATEI] [--lang SPRACHE] [SKRIPT]\n"
       "Spielt VOLPARA! ohne Fenster: liest einen Befehl je Zeile aus SKRIPT (von der\n"
       "Standardeingabe, wenn SKRIPT fehlt oder \"-\" ist) und schreibt, was der Spieler\n"
       "sehen und hören würde, ein Ereignis je Zeile.\n"
       "\n"
       "  --seed N          startet den Zufallsgenerator mit N (ohne: mit der Uhr)\n"
       "  --settings DATEI  die Einstellungsdatei (ohne: $VOLPARA_SETTINGS, sonst\n"
       "                    $XDG_CONFIG_HOME/volpara/volpara!.ini)\n"
       "  --lang SPRACHE    die Sprache der Texte des Spiels: de (ohne Angabe) oder en;\n"
       "                    auch die dieser Hilfe (ohne: die des Desktops)\n"
       "  --help            zeigt diese Hilfe\n"
       "  --version         zeigt die Version\n"
       "\n"
       "Die Befehle des Skripts, einer je Zeile (# beginnt eine Bemerkung):\n");
// Kept apart from the usage text because the command list goes between the two.
constexpr const char* exitStatus =
    N_("Rückgabewert: 0, wenn das Skript bis zu seinem Ende lief, 2 bei einem Fehler im\n"
       "Skript, 1, wenn das Programm selbst scheiterte.\n");

// Writes `line` and `words`, each word after a blank, going on in further lines of `indent`
// columns, so that no line is longer than 80 columns but for a word that is.
void printWrapped(std::ostream& out, std::string line, std::string_view words, std::size_t indent) {
    // Characters, not bytes: the texts carry umlauts and dashes.
    const auto columns = [](std::string_view text) {
        return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so "ü"
            // with its two bytes is one column.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    };
    bool wordInLine = false;
    for (std::string_view rest = words; !rest.empty();) {
        const std::string_view word = rest.substr(0, rest.find(' '));
        // The last word has no blank after it, so the step is capped at what is left; removing
        // more than that would be undefined.
        rest.remove_prefix(std::min(word.size() + 1, rest.size()));
        // A line of exactly 80 columns stays: 74 + 1 + 5 fits, one more breaks. Without a word in
        // the line there is no break, so an overlong first word does not leave an empty line
        // behind.
        if (wordInLine && columns(line) + 1 + columns(word) > 80) {
            out << line << '\n';
            // One column short, as the blank before the word fills the last one; indent must
            // therefore be at least 1.
            line.assign(indent - 1, ' ');
        }
        line += ' ';
        line += word;
        wordInLine = true;
    }
    out << line << '\n';
}

// The help in the language --lang names, else in the desktop's: unlike the transcript, it is
// read by a person. The game's language is left as it was.
void printHelp(std::ostream& out, int argc, char** argv) {
    const std::string kept(volpara::language());
    volpara::setLanguage(volpara::languageFromEnvironment([](std::string_view name) {
        const char* value = std::getenv(std::string(name).c_str());
        return std::string(value ? value : "");
    }));
    // The whole command line is searched, because run() stops at --help and would not have seen a
    // --lang after it. A --lang without a value is passed over.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--lang") volpara::setLanguage(argv[i + 1]);
    out << tr(usage);
    for (const volpara::headless::ScriptCommand& command :
         volpara::headless::ScriptRunner::scriptCommands()) {
        printWrapped(out, "  " + std::string(command.name), command.usage, 4);
        // Five blanks and the one set before each word give the six columns that the following
        // lines are indented by.
        printWrapped(out, std::string(5, ' '), tr(command.description), 6);
    }
    out << '\n' << tr(exitStatus);
    volpara::setLanguage(kept);
}

// Takes plain decimal digits and nothing else: "-1", "+1", " 5" and "12x" all give no seed, and so
// does a number too large for 64 bits.
std::optional<std::uint32_t> parseSeed(std::string_view text) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // Larger numbers keep their low 32 bits, so 4294967297 starts the same game as 1.
    return static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
}

// Reads the options from left to right, opens the script and plays it. Returns 0 for a script that
// ran through and for --help or --version, 1 for bad arguments or failed input or output, and 2
// for an error in the script.
int run(int argc, char** argv) {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> settingsPath;
    std::optional<std::string> scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp(std::cout, argc, argv);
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
                std::cerr << "volpara-cli: " << arg << " needs a value\n";
                printHelp(std::cerr, argc, argv);
                return 1;
            }
            // Advancing i here keeps the value from being read as an option or a script name.
            // Whatever follows is taken, so "--seed --help" is refused as a bad seed.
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
                std::cerr << "volpara-cli: --seed needs a non-negative number, not \"" << value
                          << "\"\n";
                return 1;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            std::cerr << "volpara-cli: unknown option " << arg << '\n';
            printHelp(std::cerr, argc, argv);
            return 1;
        } else if (scriptPath) {
            std::cerr << "volpara-cli: only one script, please\n";
            printHelp(std::cerr, argc, argv);
            return 1;
        } else {
            // A lone "-" also arrives here and counts as the one script allowed; it is turned into
            // standard input below.
            scriptPath = std::string(arg);
        }
    }

    // Declared outside the block that opens it, since script points to it until the run is over.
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
    // Tests whether a seed was given, not its value, so --seed 0 is honoured and does not fall
    // back to the clock.
    const std::uint32_t startSeed = seed ? *seed : static_cast<std::uint32_t>(std::time(nullptr));
    volpara::headless::ScriptRunner runner(std::cout, std::move(settings), startSeed);
    const volpara::headless::ScriptResult result = runner.run(*script);
    // Flushed before the test, so that output still in the buffer can fail too, on a full disk for
    // example. Such a failure returns 1 even if the script had an error, because the transcript is
    // incomplete.
    std::cout.flush();
    if (!std::cout) return 1;
    return result == volpara::headless::ScriptResult::ScriptError ? 2 : 0;
}

}  // namespace

// Exceptions that leave run() end here with a message and exit code 1, which keeps 2 for errors in
// the script.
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
