#pragma once

#include <string>
#include <string_view>

#include "state/game_state.h"

namespace volpara {

// The saved-game file: one value a line (CR LF), blocks A to E, the extension block F behind
// its marker, and block G with both players' names in a two-player game. Windows-1252 on disk.
inline constexpr int savedGameMarker = 132;
// Money is stored as trunc((money + offset) * multiplier) in a 32-bit int.
inline constexpr long double savedMoneyOffset = 10000000.0L;
inline constexpr int savedMoneyMultiplier = 10;
// The longest name read from a file, in characters: the longest a player can type.
inline constexpr std::size_t savedNameLimit = 59;

// The whole file as it goes to disk. Names are written whole, with "~" for every space from the
// second character on; money beyond what the int can hold is stored as the int's limit.
std::string writeSavedGame(const GameState& s);

// Reads a whole file into a copy of `s` and commits it only when the file was read through
// block E with every value in its field's range; otherwise returns false and `s` is untouched.
// A missing or broken extension block gives the defaults of a file written before it existed.
// The caller sets gameRunning and shows the loaded game.
bool readSavedGame(std::string_view bytes, GameState& s);

// Writes beside `path` and renames over it only when every byte is on the disk; false on any
// failure, and then `path` is as it was.
bool saveGameFile(const GameState& s, const std::string& path);

enum class LoadOutcome { Loaded, CannotOpen };
// CannotOpen when the file cannot be read, is far larger than any saved game, or was refused by
// readSavedGame; `s` is then untouched.
LoadOutcome loadGameFile(const std::string& path, GameState& s);

}  // namespace volpara
