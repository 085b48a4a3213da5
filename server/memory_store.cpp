/*
 * Holds games in a map by id and answers reads and commits from it, much as a database would. A
 * commit checks each game's part of the batch against the last sequence number stored, then
 * appends the commands; load hands back a copy trimmed by the snapshot. Nothing here locks, so
 * callers must not overlap calls.
 */
#include "server/memory_store.h"

#include <algorithm>

namespace volpara::server {

std::optional<StoredGame> MemoryStore::load(const std::string& game) {
    const auto it = games_.find(game);
    if (it == games_.end()) return std::nullopt;
    ++loads;
    StoredGame g = it->second.game;
    // The trimming is done on the copy: with a snapshot at 5 and commands 1 to 7, the caller gets
    // 6 and 7, while commandsAfter can still return all seven.
    std::erase_if(g.commands, [&](const StoredCommand& c) { return c.seq <= g.snapshotSeq; });
    return g;
}

std::vector<StoredCommand> MemoryStore::commandsAfter(const std::string& game, std::int64_t seq) {
    std::vector<StoredCommand> out;
    if (const auto it = games_.find(game); it != games_.end())
        for (const StoredCommand& c : it->second.game.commands)
            if (c.seq > seq) out.push_back(c);
    return out;
}

CommitResult MemoryStore::commit(const Batch& batch) {
    // Fails before any game is touched, so a failed batch leaves nothing behind.
    if (failCommits) return {false, {}};
    CommitResult result;
    for (const auto& [id, writes] : batch) {
        const auto it = games_.find(id);
        // The last sequence number taken: 0 for an unknown game, the snapshot's when no commands
        // are kept, else that of the newest command.
        const std::int64_t last = it == games_.end() ? 0
                                  : it->second.game.commands.empty()
                                      ? it->second.game.snapshotSeq
                                      : it->second.game.commands.back().seq;
        // A new game must not exist yet; any other must exist, and its first new command must
        // follow on directly. After 7, a batch starting at 8 fits, one starting at 7 or 9 clashes.
        // Only the first number is checked, so the batch must be in order.
        const bool clash = writes.created
                               ? it != games_.end()
                               : it == games_.end() || (!writes.commands.empty() &&
                                                        writes.commands.front().seq != last + 1);
        if (clash) {
            // A clash skips this game alone; the rest of the batch is still stored.
            result.outOfStep.insert(id);
            continue;
        }
        Kept& kept = games_[id];
        if (writes.created) kept.game = *writes.created;
        StoredGame& g = kept.game;
        g.commands.insert(g.commands.end(), writes.commands.begin(), writes.commands.end());
        // A negative snapshotSeq means the batch brings no snapshot, and the old one stays.
        if (writes.snapshotSeq >= 0) {
            // The commands stay, as the database keeps them; a load needs only the later ones.
            g.snapshotSeq = writes.snapshotSeq;
            g.snapshot = writes.snapshot;
        }
        // Once finished, a game stays so, even if a later batch doesn't say it.
        kept.finished = kept.finished || writes.finished;
    }
    return result;
}

std::vector<std::string> MemoryStore::games() {
    std::vector<std::string> out;
    for (const auto& [id, kept] : games_)
        out.push_back(id);
    return out;
}

std::vector<std::string> MemoryStore::removeFinished(std::chrono::seconds) {
    // No clock here: a finished game counts as old at once.
    std::vector<std::string> out;
    for (auto it = games_.begin(); it != games_.end();) {
        if (it->second.finished) {
            // The id is copied out before erase destroys the node that holds it.
            out.push_back(it->first);
            it = games_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

}  // namespace volpara::server
