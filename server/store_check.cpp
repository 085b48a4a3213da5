/*
 * Checks one stored game by playing it: a GameRoom is built from the snapshot alone, then given
 * the later commands one by one. The first failure ends the check, since anything after it would
 * start from a wrong state. An empty string means success.
 */
#include "server/store_check.h"

#include <memory>

#include "server/game_room.h"

namespace volpara::server {

std::string checkGame(GameStore& store, const std::string& game) {
    std::optional<StoredGame> stored = store.load(game);
    if (!stored) return "its options, seats or snapshot are missing or unreadable";
    const std::vector<StoredCommand> commands = std::move(stored->commands);
    // Taken out so that the room starts at the snapshot itself and the loop below can check each
    // command after its own replay.
    stored->commands.clear();
    std::unique_ptr<GameRoom> room;
    try {
        room = std::make_unique<GameRoom>(*stored);
    } catch (const std::exception&) {
        return "its snapshot after command " + std::to_string(stored->snapshotSeq) + " is damaged";
    }
    if (stored->snapshotSeq > 0) {
        // Starting one earlier brings in the snapshot's own command: for snapshot 40 it asks after
        // 39 and expects 40 first.
        const std::vector<StoredCommand> before =
            store.commandsAfter(game, stored->snapshotSeq - 1);
        if (before.empty() || before.front().seq != stored->snapshotSeq)
            return "command " + std::to_string(stored->snapshotSeq) +
                   ", the snapshot's, is missing";
        if (!before.front().hash.empty() && before.front().hash != room->stateHash())
            return "its snapshot is not the state after command " +
                   std::to_string(stored->snapshotSeq);
    }
    for (const StoredCommand& c : commands) {
        if (c.seq != room->seq() + 1)
            return "command " + std::to_string(room->seq() + 1) + " is missing";
        if (!room->replay(c)) return "command " + std::to_string(c.seq) + " does not play again";
        if (!c.hash.empty() && c.hash != room->stateHash())
            return "the state after command " + std::to_string(c.seq) + " is not the stored one";
    }
    return {};
}

}  // namespace volpara::server
