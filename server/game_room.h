#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/script_runner.h"
#include "server/game_store.h"

namespace volpara::server {

enum class Refusal { None, NotYourTurn, Refused };

struct Outcome {
    Refusal refusal = Refusal::None;
    std::string message;    // why it was refused
    bool newMonth = false;  // the command began a month: time for a snapshot
};

// One game in play: the headless core that runs every accepted command exactly as volpara-cli
// runs a script line with its answers queued.
class GameRoom {
  public:
    // A new two-player game with the dialog's values, its generator seeded with `seed`.
    GameRoom(const GameOptions& options, std::uint32_t seed);
    // A stored game: its snapshot with the commands after it played again. Throws
    // std::runtime_error when the snapshot is damaged or a command no longer plays.
    explicit GameRoom(const StoredGame& stored);

    // Whether the game runs and its turn is the seat's firm's (1: player1Company, 2:
    // player2Company).
    bool inTurn(int seat);
    // Checks the seat's turn and the command, then runs it; on a refusal nothing changed.
    Outcome apply(int seat, const std::string& line, const std::vector<std::string>& answers);

    // A command stored by any process, played again; false when it no longer plays.
    bool replay(const StoredCommand& command);
    bool running();

    std::int64_t seq() const { return seq_; }
    const GameOptions& options() const { return options_; }
    std::string snapshot();
    // The state hash as the protocol writes it, without writing the snapshot (and its history).
    std::string stateHash();
    std::string savedGame();

  private:
    bool run(const std::string& line, const std::vector<std::string>& answers);

    GameOptions options_;
    std::ostringstream transcript_;
    headless::ScriptRunner runner_;
    std::int64_t seq_ = 0;
};

// Whether `line` is one of the commands a player sends over the network (clicks, selections,
// typed text, mouse presses, the game's menu items), not one that reaches files or the device.
bool isPlayerCommand(const std::string& line);

}  // namespace volpara::server
