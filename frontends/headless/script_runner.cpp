/*
 * Plays the game from lines of text: a line is split into words, looked up in a command table and
 * carried out on the real window class, which runs on the headless platform objects. Answers for a
 * dialog have to be stored before the command that opens it, because the dialog is answered inside
 * that call. After a command succeeds, settle() handles a close request, paints, delivers sound
 * notifications and runs the animation. A command that fails prints an error with the line number
 * and returns false, which ends run().
 */
#include "frontends/headless/script_runner.h"

#include <charconv>

#include "frontends/headless/state_json.h"
#include "online/player_command.h"
#include "state/language.h"
#include "state/text_format.h"
#include "ui/new_game_dialog.h"

namespace volpara::headless {

namespace {

// Far more ticks than any animation takes (51); a guard, never reached by the game.
constexpr int maxTicksPerCommand = 10000;

std::optional<long long> parseInteger(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "-12" gives -12, while "12x" stops before the end, and an
    // empty text or one too large for long long gives nothing.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// An empty result means neither 0 nor 1, so callers must test for it before they use the value;
// "01" and "yes" are refused.
std::optional<bool> parseFlag(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

// The row of the new-game dialog's binding that `new` names by `key`, or nullptr.
template <typename Rows>
const typename Rows::value_type* withKey(const Rows& rows, std::string_view key) {
    // The result points into rows, so the table passed in must outlive it.
    for (const auto& row : rows) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

}  // namespace

std::optional<std::vector<std::string>> splitArguments(std::string_view line) {
    // The network game carries these lines and must read them as the script does.
    return online::splitLine(line);
}

ScriptRunner::ScriptRunner(std::ostream& out, SettingsFile settings, std::uint32_t seed)
    : out_(out),
      window_(Platform{dialogs_, files_, help_, canvas_, audio_, timer_, host_},
              std::move(settings)) {
    // Set before create(), so that an animation started there would be printed as well. The lambda
    // holds this, so the runner must stay where it is as long as the window can call it.
    window_.setAnimationListener([this](int city, int target, int kind) {
        out_.line(formatText("animation %d %d %d", city, target, kind));
    });
    window_.create(seed);
    // Brings the new window to rest, so that what its creation left owing is dealt with before the
    // first command.
    settle();
}

ScriptResult ScriptRunner::run(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
        // runLine() also returns false for the line that closes the window, so closed_ decides
        // whether the stop was a regular close or an error. Closing on the very last line
        // therefore gives Closed and not Finished.
        if (!runLine(line)) return closed_ ? ScriptResult::Closed : ScriptResult::ScriptError;
    }
    return ScriptResult::Finished;
}

bool ScriptRunner::runLine(std::string_view line) {
    // Counted before any check, so blank lines and comments count too and an error names the line
    // as it stands in the script.
    ++lineNumber_;
    if (closed_) return false;
    const std::size_t start = line.find_first_not_of(" \t\r");
    // A line of blanks only has no start, which must be tested before line[start] is read. The \r
    // is among the blanks because getline leaves it on lines ending in CRLF. A # opens a comment
    // only as the first character that is not blank.
    if (start == std::string_view::npos || line[start] == '#') return true;
    const std::optional<std::vector<std::string>> args = splitArguments(line);
    if (!args) return fail("unterminated quote");
    if (args->empty()) return true;
    // A failed command is not settled; its error is the last thing this line prints.
    if (!command(*args)) return false;
    settle();
    // False here does not mean an error: the command worked, but the window has closed and takes
    // no further lines.
    return !closed_;
}

bool ScriptRunner::runWithAnswers(std::string_view line, const std::vector<std::string>& answers) {
    // Answers left by earlier `answer` commands would shift the given ones, so that the first
    // question of this line got the wrong one.
    dialogs_.dropAnswers();
    for (const std::string& a : answers) {
        if (a != "yes" && a != "no") return fail("answer " + quoted(a));
        dialogs_.queueAnswer(a == "yes");
    }
    const bool ran = runLine(line);
    // Answers the line did not ask for are dropped, whether it succeeded or not, so they cannot
    // reach a question of a later command.
    dialogs_.dropAnswers();
    return ran;
}

// Always returns false, so that a command can print its error and give up in one return statement.
bool ScriptRunner::fail(const std::string& text) {
    out_.line(formatText("error line %d: ", lineNumber_) + text);
    return false;
}

void ScriptRunner::settle() {
    // Taking the request clears it, so a close that mayClose() turns down is forgotten and not
    // asked about again after the next command. mayClose() is called only when there is a request.
    if (host_.takeCloseRequest() && window_.mayClose()) {
        out_.line("closed");
        closed_ = true;
        return;
    }
    window_.paintIfInvalidated();
    // A repaint may play a sound, and a notification may in principle start none; loop until
    // nothing is owed.
    for (int n = audio_.takePendingNotifications(); n > 0; n = audio_.takePendingNotifications())
        for (int i = 0; i < n; ++i)
            window_.onSoundNotify();
    // Ticks follow each other without waiting until the window switches the timer off; the limit
    // ends the loop if it never does. A sound started by a tick is notified in the next settle().
    for (int tick = 0; timer_.enabled() && tick < maxTicksPerCommand; ++tick)
        window_.animationTick();
}

// clang-format off
const ScriptCommand ScriptRunner::commands[] = {
    {"new",    anyArguments, "[map=1|2|3] [pro=0|1] [two=0|1] [build=0|1] [events=0|1] "
                             "[name1=TEXT] [name2=TEXT] | cancel",
     N_("Spiel → Neu: der Dialog, wie angegeben ausgefüllt, mit „OK“; cancel: „Abbrechen“"),
     &ScriptRunner::newGame},
    {"open",   1,            "FILE|cancel",
     N_("Spiel → Öffnen, FILE gewählt; cancel: der Dialog wird abgebrochen"),
     &ScriptRunner::openGame},
    {"saveas", 1,            "FILE|cancel",
     N_("Spiel → Speichern als, FILE gewählt; cancel: der Dialog wird abgebrochen"),
     &ScriptRunner::saveGameAs},
    {"save",   0,            "",
     N_("Spiel → Speichern; ein Dialog dabei bekommt die mit file vorgemerkte Datei"),
     &ScriptRunner::saveGame},
    {"file",   1,            "FILE",
     N_("merkt FILE als Antwort für den nächsten Dateidialog vor"),
     &ScriptRunner::queueFile},
    {"next",   anyArguments, "[N]",
     N_("drückt N-mal „Nächste Runde“ (ohne N einmal)"),
     &ScriptRunner::next},
    {"click",  1,            "NAME",
     N_("drückt die Schaltfläche NAME: Button1 … Button10, OKBtn eines offenen Dialogs"),
     &ScriptRunner::click},
    {"menu",   1,            "NAME",
     N_("wählt den Menüpunkt NAME: New1, Open1, Save1, Saveas1, Exit1, New2, Delete1, "
        "DisplayChange1, MarketShares1, Bestopponent1, Highscore1, History1, on1, off1, Contents1, "
        "Info1"),
     &ScriptRunner::menu},
    {"select", 2,            "NAME TEXT",
     N_("wählt in der Liste NAME den Eintrag TEXT"),
     &ScriptRunner::select},
    {"type",   2,            "NAME TEXT",
     N_("setzt den Text des Eingabefelds NAME auf TEXT"),
     &ScriptRunner::type},
    {"mouse",  anyArguments, "left|right|middle X Y [double]",
     N_("drückt diese Maustaste im Fenster am Punkt X, Y; double: der zweite Druck eines "
        "Doppelklicks"),
     &ScriptRunner::mouse},
    {"answer", anyArguments, "yes|no ...",
     N_("merkt Antworten für die nächsten Ja/Nein-Fragen vor (eine Frage ohne: no)"),
     &ScriptRunner::answer},
    {"close",  0,            "",
     N_("bittet das Hauptfenster, sich zu schließen (wie mit der Titelleiste)"),
     &ScriptRunner::close},
    {"panel",  0,            "",
     N_("schreibt die Leiste unter der Karte, wie sie steht"),
     &ScriptRunner::panel},
    {"state",  0,            "",
     N_("schreibt den ganzen Spielzustand als eine Zeile JSON"),
     &ScriptRunner::state},
};
// clang-format on

std::span<const ScriptCommand> ScriptRunner::scriptCommands() {
    // The span views the static table, so a caller may keep it as long as the program runs.
    return commands;
}

bool ScriptRunner::command(const Arguments& args) {
    // Relies on at least one word being there; runLine() returns early for an empty list.
    const std::string& name = args[0];
    for (const ScriptCommand& command : commands) {
        if (command.name != name) continue;
        const int n = command.arguments;
        // args also holds the command's name, hence the 1: "select" takes 2 and needs 3 words.
        // Commands marked anyArguments check their own count.
        if (n != anyArguments && args.size() != static_cast<std::size_t>(n) + 1)
            return fail("\"" + name + "\" takes " + std::to_string(n) +
                        (n == 1 ? " argument" : " arguments"));
        return (this->*command.run)(args);
    }
    return fail("unknown command " + quoted(name));
}

bool ScriptRunner::openGame(const Arguments& args) {
    return chooseFile(args[1], MenuCommand::OpenGame);
}

bool ScriptRunner::saveGameAs(const Arguments& args) {
    return chooseFile(args[1], MenuCommand::SaveGameAs);
}

bool ScriptRunner::chooseFile(const std::string& answer, MenuCommand command) {
    // Has to be set before the menu click, which asks for the file while it runs. An empty answer
    // stands for cancelling.
    files_.answerNext(answer == "cancel" ? std::nullopt : std::optional(answer));
    window_.menuClick(command);
    // Saving with no game running shows no dialog; the answer is not kept for later.
    files_.dropNextAnswer();
    // True says that the menu item was chosen, not that a file was opened or saved.
    return true;
}

bool ScriptRunner::saveGame(const Arguments&) {
    // Gives no answer of its own, unlike chooseFile(): a file dialog opened here takes the next
    // file from the queue and is cancelled if there is none.
    window_.menuClick(MenuCommand::SaveGame);
    return true;
}

bool ScriptRunner::queueFile(const Arguments& args) {
    // Several `file` commands add up and are used in the order given; a file stays queued until a
    // dialog takes it.
    files_.queue(args[1]);
    return true;
}

bool ScriptRunner::click(const Arguments& args) {
    return clickButton(args[1]);
}

bool ScriptRunner::menu(const Arguments& args) {
    const std::optional<MenuCommand> command = findMenuCommand(args[1]);
    if (!command) return fail("no menu item " + quoted(args[1]));
    window_.menuClick(*command);
    return true;
}

// Whenever this returns nullptr the error is already printed, so callers only return false;
// calling fail() again would report the same line twice.
Control* ScriptRunner::visibleControl(const std::string& name, ControlKind kind) {
    const std::optional<ControlId> id = Controls::find(name);
    // The kind is compared as well, so a button's name given to `select` is reported as no list
    // box. The test for a missing id has to come first, as *id needs a value.
    if (!id || window_.controls()[*id].kind != kind) {
        fail(std::string("no ") + (kind == ControlKind::ListBox ? "list box " : "edit field ") +
             quoted(name));
        return nullptr;
    }
    Control& control = window_.controls()[*id];
    if (!control.visible) {
        fail(name + " is hidden");
        return nullptr;
    }
    return &control;
}

bool ScriptRunner::select(const Arguments& args) {
    Control* control = visibleControl(args[1], ControlKind::ListBox);
    if (!control) return false;
    if (!control->selectText(args[2])) return fail(args[1] + " has no entry " + quoted(args[2]));
    return true;
}

bool ScriptRunner::type(const Arguments& args) {
    Control* control = visibleControl(args[1], ControlKind::Edit);
    if (!control) return false;
    // Replaces the whole text at once; no single key presses are played.
    control->text = args[2];
    return true;
}

bool ScriptRunner::answer(const Arguments& args) {
    if (args.size() < 2) return fail("\"answer\" takes yes or no, one or more");
    // All words are checked before the first is queued, so "answer yes maybe" fails without
    // leaving a yes behind for a later question.
    for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i] != "yes" && args[i] != "no") return fail("answer " + quoted(args[i]));
    for (std::size_t i = 1; i < args.size(); ++i)
        dialogs_.queueAnswer(args[i] == "yes");
    return true;
}

bool ScriptRunner::close(const Arguments&) {
    // Only notes the wish. The settle() after this command asks the window whether it may close,
    // so answers to a question it puts then must be queued before `close`.
    host_.requestClose();
    return true;
}

bool ScriptRunner::panel(const Arguments&) {
    printPanel();
    return true;
}

bool ScriptRunner::state(const Arguments&) {
    out_.line("state " + stateJson(window_.game().state, window_.game().ui));
    return true;
}

bool ScriptRunner::newGame(const Arguments& args) {
    NewGameAnswer answer;
    // "cancel" counts only as the sole argument; next to others it has no = and is refused below.
    if (args.size() == 2 && args[1] == "cancel") {
        answer.cancel = true;
    } else {
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string& arg = args[i];
            // Splits at the first =, so "name1=A=B" gives the key name1 and the text A=B. Without
            // a = the key is the whole argument, but the check below returns before it is used.
            const std::size_t eq = arg.find('=');
            const std::string key = arg.substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
            if (eq == std::string::npos) return fail("new: expected KEY=VALUE, got " + quoted(arg));
            if (const NewGameNameField* field = withKey(newGameNameFields, key)) {
                // A key given twice is no error; the later value replaces the earlier one, and the
                // same goes for map and the ticks.
                answer.names[field->item] = value;
            } else if (key == "map") {
                if (value != "1" && value != "2" && value != "3")
                    return fail("new: map must be 1, 2 or 3");
                // The value is exactly one of three digits here, so '2' - '0' gives 2.
                answer.map = value[0] - '0';
            } else {
                const NewGameCheckBox* box = withKey(newGameCheckBoxes, key);
                if (!box) return fail("new: unknown option " + quoted(key));
                const std::optional<bool> flag = parseFlag(value);
                if (!flag) return fail("new: " + key + " must be 0 or 1");
                answer.ticks[box->item] = *flag;
            }
        }
    }
    // Handed over only when every argument has been read, so a bad option opens no dialog and
    // leaves no half-filled answer. It must come before the click, which runs the dialog.
    dialogs_.setNewGameAnswer(std::move(answer));
    window_.menuClick(MenuCommand::NewGame);
    return true;
}

bool ScriptRunner::clickButton(const std::string& name) {
    if (name == "OKBtn") {
        // Modal dialogs have been answered already; only the modeless about box stays open.
        if (!dialogs_.infoDialogOpen()) return fail("no dialog is open");
        dialogs_.clickInfoOk();
        return true;
    }
    const std::optional<ControlId> id = Controls::find(name);
    if (!id || window_.controls()[*id].kind != ControlKind::Button)
        return fail("no button " + quoted(name));
    // A hidden button could not be pressed in the window either, so the script gets an error
    // instead of a click.
    if (!window_.controls()[*id].visible) return fail(name + " is hidden");
    window_.buttonClick(*id);
    return true;
}

bool ScriptRunner::next(const Arguments& args) {
    long long times = 1;
    if (args.size() > 2) return fail("\"next\" takes at most one argument");
    if (args.size() == 2) {
        const std::optional<long long> n = parseInteger(args[1]);
        // Refuses 0 and negative numbers as well as text that is no number, so the loop below
        // presses the button at least once.
        if (!n || *n < 1) return fail("next: " + quoted(args[1]) + " is not a positive number");
        times = *n;
    }
    for (long long i = 0; i < times; ++i) {
        // Settles between two presses but not after the last, which runLine() does. "next 3" thus
        // presses, settles, presses, settles and presses.
        if (i > 0) {
            settle();
            // The window closed between two rounds. No error is printed, and run() tells the case
            // by closed_.
            if (closed_) return false;
        }
        // If the button is hidden by now, the remaining rounds are given up with an error; those
        // already played stay played.
        if (!clickButton("Button8")) return false;
    }
    return true;
}

bool ScriptRunner::mouse(const Arguments& args) {
    // The counts include the command's own name: 4 words without "double", 5 with it.
    if (args.size() != 4 && args.size() != 5)
        return fail("\"mouse\" takes left|right|middle X Y [double]");
    // Needs no starting value, as each branch below either sets it or returns.
    MouseButton button;
    if (args[1] == "left")
        button = MouseButton::Left;
    else if (args[1] == "right")
        button = MouseButton::Right;
    else if (args[1] == "middle")
        button = MouseButton::Middle;
    else
        return fail("mouse: no button " + quoted(args[1]));
    const std::optional<long long> x = parseInteger(args[2]);
    const std::optional<long long> y = parseInteger(args[3]);
    // The limits are checked before the casts to int, which would change a number such as
    // 5000000000. Negative positions are allowed down to the limit.
    if (!x || !y || *x < -100000 || *x > 100000 || *y < -100000 || *y > 100000)
        return fail("mouse: bad position");
    if (args.size() == 5 && args[4] != "double") return fail("mouse: " + quoted(args[4]));
    // Five words mean a double click here, since the line above has refused any fifth word but
    // "double".
    window_.mousePress(button, args.size() == 5, static_cast<int>(*x), static_cast<int>(*y));
    return true;
}

void ScriptRunner::printPanel() {
    out_.line(formatText("panel %d", window_.game().ui.actionMode));
    // For right-aligned text x is the right edge, so it gets a word of its own, "rtext", as the
    // recorded drawing calls do.
    for (const PanelText& t : window_.panel().texts())
        out_.line(formatText(t.rightAligned ? "rtext %d %d " : "text %d %d ", t.x, t.y) +
                  quoted(t.text));
    for (const Control& c : window_.panel().controls().all()) {
        // Hidden controls are left out, in keeping with `click`, `select` and `type`, which refuse
        // them.
        if (!c.visible) continue;
        const std::string name(c.name);
        switch (c.kind) {
            case ControlKind::Button:
                out_.line("button " + name + " " + quoted(c.caption));
                break;
            // The braces are needed: without them the jump to the Edit case would pass the
            // initialisation of line, which C++ does not allow.
            case ControlKind::ListBox: {
                std::string line = "list " + name;
                for (const std::string& item : c.items)
                    line += " " + quoted(item);
                out_.line(line + formatText(" selected=%d", c.selected));
                break;
            }
            case ControlKind::Edit:
                out_.line("edit " + name + " " + quoted(c.text));
                break;
        }
    }
}

}  // namespace volpara::headless
