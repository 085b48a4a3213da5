/*
 * Plays one game by feeding script lines to a headless runner. One constructor starts the game
 * with a "new" line, the other restores a snapshot and replays what followed it; afterwards
 * apply() takes live commands and replay() stored ones, both through run(). seq_ is the number of
 * the last command that played, and the transcript is what apply() reads the reason for a refusal
 * from.
 */
#include "server/game_room.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "frontends/headless/transcript.h"
#include "setup/saved_game.h"
#include "state/language.h"
#include "ui/snapshot.h"

namespace volpara::server {

namespace {

SettingsFile noSettings() {
    return SettingsFile(std::make_shared<MemorySettingsStorage>());
}

// The menu items that change the shared game or only show it; files, sound, help and the
// about box stay on the device.
constexpr std::array<std::string_view, 6> playerMenuItems = {
    "New2", "Delete1", "MarketShares1", "DisplayChange1", "Bestopponent1", "Highscore1"};

// Map 2 with the other options at their defaults begins "new map=2 pro=0 two=1 build=1 events=1",
// followed by the two quoted names.
std::string newGameLine(const GameOptions& o) {
    return "new map=" + std::to_string(o.map) + " pro=" + (o.proMode ? "1" : "0") +
           " two=1 build=" + (o.buildTimes ? "1" : "0") + " events=" + (o.events ? "1" : "0") +
           " name1=" + headless::quoted(o.name1) + " name2=" + headless::quoted(o.name2);
}

}  // namespace

bool isPlayerCommand(const std::string& line) {
    const std::optional<std::vector<std::string>> args = headless::splitArguments(line);
    if (!args || args->empty()) return false;
    const std::string& name = (*args)[0];
    if (name == "next") return args->size() == 1;
    if (name == "click") return args->size() == 2 && (*args)[1] != "OKBtn";
    if (name == "menu")
        return args->size() == 2 && std::find(playerMenuItems.begin(), playerMenuItems.end(),
                                              (*args)[1]) != playerMenuItems.end();
    // For these three the arguments are not looked at here; the runner has to accept or refuse
    // them.
    return name == "select" || name == "type" || name == "mouse";
}

GameRoom::GameRoom(const GameOptions& options, std::uint32_t seed)
    : options_(options), runner_(transcript_, noSettings(), seed) {
    setLanguage(options_.language);
    if (!runner_.runLine(newGameLine(options_)) || !runner_.window().game().ui.gameRunning)
        throw std::runtime_error("the new game did not start");
}

// seq_ starts at the snapshot's number, so a snapshot taken after command 40 needs 41 as the first
// command to replay.
GameRoom::GameRoom(const StoredGame& stored)
    : options_(stored.options), runner_(transcript_, noSettings(), 0), seq_(stored.snapshotSeq) {
    setLanguage(options_.language);
    GameSnapshot snapshot;
    if (!readSnapshot(stored.snapshot, snapshot))
        throw std::runtime_error("the stored snapshot is damaged");
    runner_.window().restore(snapshot);
    for (const StoredCommand& c : stored.commands)
        if (!replay(c)) throw std::runtime_error("a stored command does not play again");
}

bool GameRoom::replay(const StoredCommand& c) {
    // The language is not set per room, so it is set again before a command runs: another room may
    // have chosen a different one since.
    setLanguage(options_.language);
    // A gap or a repeat is refused before anything runs, and seq_ moves on only after success.
    if (c.seq != seq_ + 1 || !run(c.line, c.answers)) return false;
    seq_ = c.seq;
    return true;
}

bool GameRoom::running() {
    return runner_.window().game().ui.gameRunning == 1;
}

bool GameRoom::inTurn(int seat) {
    const GameState& s = runner_.window().game().state;
    const int company = seat == 1 ? s.player1Company : s.player2Company;
    return runner_.window().game().ui.gameRunning && s.currentCompany == company;
}

Outcome GameRoom::apply(int seat, const std::string& line,
                        const std::vector<std::string>& answers) {
    const GameState& s = runner_.window().game().state;
    if (!inTurn(seat)) return {Refusal::NotYourTurn, "it is not this seat's turn"};
    if (!isPlayerCommand(line)) return {Refusal::Refused, "not a player's command"};
    setLanguage(options_.language);
    // Copied before the run, because s refers to the live state that the command changes.
    const int month = s.monthCounter;
    if (!run(line, answers)) {
        // The reason is the transcript from its last "error line " on, or the whole transcript
        // when it has none, without the newlines at its end.
        std::string why = transcript_.str();
        why = why.substr(why.rfind("error line ") == std::string::npos ? 0
                                                                       : why.rfind("error line "));
        while (!why.empty() && why.back() == '\n')
            why.pop_back();
        return {Refusal::Refused, why};
    }
    ++seq_;
    return {Refusal::None, {}, s.monthCounter != month};
}

bool GameRoom::run(const std::string& line, const std::vector<std::string>& answers) {
    // Emptied first, so that a refusal's text comes from this command and not from an earlier one.
    transcript_.str({});
    return runner_.runWithAnswers(line, answers);
}

std::string GameRoom::snapshot() {
    return writeSnapshot(runner_.window().snapshot());
}

std::string GameRoom::stateHash() {
    return hashText(snapshotHash(runner_.window().snapshot()));
}

std::string GameRoom::savedGame() {
    return writeSavedGame(runner_.window().game().state);
}

}  // namespace volpara::server
