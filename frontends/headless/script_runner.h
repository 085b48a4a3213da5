#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/headless_platform.h"
#include "frontends/headless/transcript.h"
#include "ui/main_window.h"

namespace volpara::headless {

// Splits a script line into arguments: blanks separate, double quotes group (also in the
// middle of an argument, as in name1="Zwei Worte"), \" and \\ escape inside quotes. Nothing
// when a quote is left open.
std::optional<std::vector<std::string>> splitArguments(std::string_view line);

enum class ScriptResult { Finished, Closed, ScriptError };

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

    MainWindow& window() { return window_; }
    HeadlessAudio& audio() { return audio_; }

  private:
    bool command(const std::vector<std::string>& args);
    bool fail(const std::string& text);
    // What happens between two commands: the close request, the repaint the game asked for,
    // the sound notifications owed, and the animation run to its end.
    void settle();
    bool newGame(const std::vector<std::string>& args);
    bool clickButton(const std::string& name);
    bool next(const std::vector<std::string>& args);
    bool mouse(const std::vector<std::string>& args);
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
