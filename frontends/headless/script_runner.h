#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "frontends/headless/transcript.h"
#include "ui/main_window.h"

namespace volpara::headless {

// Splits a script line into arguments, as online::splitLine splits it into words.
std::optional<std::vector<std::string>> splitArguments(std::string_view line);

enum class ScriptResult { Finished, Closed, ScriptError };

class ScriptRunner;
using Arguments = std::vector<std::string>;

// The arguments count of a command that checks its arguments itself.
inline constexpr int anyArguments = -1;

// One command of a script: its name, how many arguments it takes, what they are, what the
// player does with it (for --help, translated where it is shown), and what runs it (given the
// whole line, the name first).
struct ScriptCommand {
    std::string_view name;
    int arguments;
    std::string_view usage;
    const char* description;
    bool (ScriptRunner::*run)(const Arguments& args);
};

// The headless game: one main window on headless services, driven by script commands, its
// transcript written to `out`.
class ScriptRunner {
  public:
    ScriptRunner(std::ostream& out, SettingsFile settings, std::uint32_t seed);

    // Runs every line; stops at the first script error (after its `error` line) or once the
    // window has closed.
    ScriptResult run(std::istream& script);
    // One line; false on a script error or when the window has closed.
    bool runLine(std::string_view line);
    bool closed() const { return closed_; }
    // One line with the answers its questions get ("yes"/"no"), as a network game plays a
    // player's command: answers it leaves untaken are forgotten, not kept for a later line.
    bool runWithAnswers(std::string_view line, const std::vector<std::string>& answers);

    MainWindow& window() { return window_; }
    HeadlessAudio& audio() { return audio_; }

    // Every command, in the order a listing shows them.
    static std::span<const ScriptCommand> scriptCommands();

  private:
    static const ScriptCommand commands[];

    bool command(const Arguments& args);
    bool fail(const std::string& text);
    // What happens between two commands: the close request, the repaint the game asked for,
    // the sound notifications owed, and the animation run to its end.
    void settle();
    // The commands.
    bool newGame(const Arguments& args);
    bool openGame(const Arguments& args);
    bool saveGameAs(const Arguments& args);
    bool saveGame(const Arguments& args);
    bool queueFile(const Arguments& args);
    bool next(const Arguments& args);
    bool click(const Arguments& args);
    bool menu(const Arguments& args);
    bool select(const Arguments& args);
    bool type(const Arguments& args);
    bool mouse(const Arguments& args);
    bool answer(const Arguments& args);
    bool close(const Arguments& args);
    bool panel(const Arguments& args);
    bool state(const Arguments& args);

    // The file dialog that `command` opens is answered with FILE, or cancelled.
    bool chooseFile(const std::string& answer, MenuCommand command);
    bool clickButton(const std::string& name);
    // The control NAME of that kind, when it is visible; else null after a script error.
    Control* visibleControl(const std::string& name, ControlKind kind);
    void printPanel();

    Transcript out_;
    HeadlessDialogs dialogs_{out_};
    HeadlessFileDialogs files_{dialogs_};
    HeadlessHelp help_{out_};
    NullCanvas canvas_;
    HeadlessAudio audio_{&out_};
    HeadlessTimer timer_;
    HeadlessWindowHost host_{out_};
    MainWindow window_;
    bool closed_ = false;
    int lineNumber_ = 0;
};

}  // namespace volpara::headless
