#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "actions/action_panel.h"
#include "actions/controls.h"
#include "state/game_state.h"
#include "state/history.h"

namespace volpara {

// Everything that decides a running game's future, exactly: two cores that hold the same
// snapshot play every later command alike. The device's sound switch is left out; it is the
// player's own and changes nothing in the game.
struct GameSnapshot {
    GameState state;
    bool gameRunning = false;
    int actionMode = 0;
    bool showStandings = true;
    std::uint64_t random = 0;
    Controls controls;
    // What the strip shows, for the platform's repaint after a restore.
    std::vector<PanelText> panelTexts;
    // The figures of the months gone by, for the history window; no month when the snapshot
    // carried none. It decides nothing, so the state hash leaves it out.
    GameHistory history;
};

// The snapshot file: "VSNP", the format's version, then tagged sections (each with its own
// version and length) and an FNV-1a checksum of all bytes before it. The game's sections come
// first and every snapshot has them; after them come the sections kept beside the game (the
// history, "HIST"), which a snapshot written before they existed lacks. Little-endian
// throughout; money as the extended format's 80 bits, floats as their 32 bits, so nothing is
// rounded.
inline constexpr std::uint32_t snapshotVersion = 1;

std::string writeSnapshot(const GameSnapshot& snapshot);

// Reads a whole snapshot into `out` only when the checksum holds, every section is known in its
// version and read to its end, none of the game's is missing, and every value lies in its
// field's range (as the saved-game reader checks them); otherwise false and `out` is untouched.
bool readSnapshot(std::string_view bytes, GameSnapshot& out);

// The state hash: the checksum of the game's sections as a snapshot without the sections beside
// them would end, so equal hashes mean equal games, whatever history each device has seen.
std::uint64_t snapshotHash(std::string_view snapshot);
// The same hash without writing the sections beside the game.
std::uint64_t snapshotHash(const GameSnapshot& snapshot);
// 16 lower-case hex digits.
std::string hashText(std::uint64_t hash);

}  // namespace volpara
