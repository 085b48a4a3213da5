#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "setup/file_io.h"
#include "state/history.h"

namespace volpara {

// The history is kept beside a saved game, never in it, so saved games keep their format:
// "NAME.vsg" has its figures in "NAME.vsg-verlauf".
inline constexpr std::string_view historyFileSuffix = "-verlauf";
std::string historyPathFor(const std::string& savedGamePath);
// Far more months than anybody plays, and still a file read whole without worry.
inline constexpr std::size_t historyFileLimit = 64u << 20;

// Names the contents of a saved game, so a history file is read only for the game it was
// written with.
std::uint64_t savedGameHash(std::string_view savedGameBytes);

// The history as bytes, bound to the saved game whose hash is given: each figure as the
// difference from the month before, so a month takes some two hundred bytes, and a checksum
// at the end. Also what a snapshot or an automatic save keeps beside its game.
std::string encodeHistory(const GameHistory& history, std::uint64_t gameHash);

// The history in `bytes` when they are a whole, undamaged history of the game with `gameHash`;
// nothing otherwise.
std::optional<GameHistory> decodeHistory(std::string_view bytes, std::uint64_t gameHash);

// Writes the history of the game saved as `savedGameBytes` beside `savedGamePath`, as the
// saved game itself is written.
WriteOutcome saveHistoryBeside(const std::string& savedGamePath, std::string_view savedGameBytes,
                               const GameHistory& history);

// The history beside the saved game at `savedGamePath` when it belongs to that file's
// contents; nothing when there is none, it is damaged or it belongs to another game.
std::optional<GameHistory> loadHistoryBeside(const std::string& savedGamePath);

}  // namespace volpara
