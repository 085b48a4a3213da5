#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "setup/file_io.h"
#include "state/game_state.h"

namespace volpara {

// The saved-game file: one value a line (CR LF). The main blocks (the turn, the cities, the
// brands, the firms' accounts, the breweries) are followed, behind the marker, by the extension
// (the game's settings, the standing orders and construction, and in a two-player game both
// players' names); files of the earlier format end with the main blocks. Windows-1252 on disk.
inline constexpr int savedGameMarker = 132;
// Money is stored as trunc((money + offset) * multiplier) in a 32-bit int.
inline constexpr Extended savedMoneyOffset = 10000000.0_ext;
inline constexpr int savedMoneyMultiplier = 10;
// A saved game is some 25 kB; no file larger than this is one, and none is read.
inline constexpr std::size_t savedGameFileLimit = 1 << 20;
// The longest name read from a file, in characters: the longest a player can type.
inline constexpr std::size_t savedNameLimit = 59;

// The whole file as it goes to disk. Names are written whole, with "~" for every space from the
// second character on; money beyond what the int can hold is stored as the int's limit.
std::string writeSavedGame(const GameState& s);

// Reads a whole file into a copy of `s` and commits it only when every value is in its field's
// range and the file is complete: the main blocks followed by nothing but white space (the
// earlier format, which gets its defaults) or by a complete, consistent extension and nothing
// more. Otherwise returns false and `s` is untouched. The caller sets gameRunning and shows the
// loaded game.
bool readSavedGame(std::string_view bytes, GameState& s);

// Writes the file unnamed or beside `path` and puts it in place only when every byte is on the
// disk; on failure `path` is as it was and the outcome says why.
WriteOutcome saveGameFile(const GameState& s, const std::string& path);

enum class LoadOutcome { Loaded, CannotOpen, NotASavedGame };
// CannotOpen when the file cannot be read at all; NotASavedGame when it is far larger than any
// saved game or readSavedGame refused it. `s` is untouched unless Loaded.
LoadOutcome loadGameFile(const std::string& path, GameState& s);

}  // namespace volpara
