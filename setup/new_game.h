#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"
#include "state/random.h"

namespace volpara {

// The longest name the new-game dialog reads for a player.
inline constexpr std::size_t typedNameLimit = 59;

// What the player chose for a new game, whatever window asked for it.
struct NewGameOptions {
    int map = 1;
    bool proMode = false;
    bool twoPlayers = false;
    bool buildTimes = true;
    bool events = true;
    std::string player1Name = {};  // as typed
    std::string player2Name = {};  // as typed, read only in a two-player game
};

// The name a typed one gives the firm: cut to the dialog's limit and cleaned of blanks. Empty
// when nothing is left, and then the firm keeps its own name.
std::string playerNameFromTyped(const std::string& typed);

// Everything "OK" in the new-game dialog sets off up to the caption: options, the players'
// firms and names, every starting value. The caller then remembers the names, sets the
// caption, shows the takeover messages, opens panel 1 and repaints.
void startNewGame(GameState& s, UiFlags& ui, Random& random, const NewGameOptions& options);

// Which brewery each player takes over, player one first.
std::vector<std::string> takeoverMessages(const GameState& s);

}  // namespace volpara
