#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace volpara::server {

// The new-game dialog's values of a network game; "2-Spieler-Modus" is always on.
struct GameOptions {
    int map = 1;
    bool proMode = false;
    bool buildTimes = true;
    bool events = true;
    std::string name1;
    std::string name2;
    // Both devices show the game in this language: list entries are chosen by their text.
    std::string language = "de";
};

// An accepted command: its number, the seat (1 or 2) that sent it, the command line, the
// answers its questions got ("yes"/"no") and the state hash after it (empty in games stored
// before the hash was kept).
struct StoredCommand {
    std::int64_t seq = 0;
    int seat = 0;
    std::string line;
    std::vector<std::string> answers;
    std::string hash;
};

// A command's answers in one column of either database: the words joined by blanks (each
// answer is a single word), and back.
std::string joinAnswers(const std::vector<std::string>& answers);
std::vector<std::string> splitAnswers(const std::string& text);

struct StoredGame {
    GameOptions options;
    std::array<std::string, 2> secretHashes;  // per seat, hex SHA-256 of the secret
    std::int64_t snapshotSeq = 0;             // the command the snapshot was taken after
    std::string snapshot;
    std::vector<StoredCommand> commands;  // those after the snapshot, in order
};

// One game's writes in a batch; they are stored all together or not at all.
struct GameWrites {
    std::optional<StoredGame> created;    // a new game: options, seats, first snapshot
    std::vector<StoredCommand> commands;  // in order
    std::int64_t snapshotSeq = -1;        // a later snapshot replaces the stored one when >= 0
    std::string snapshot;
    bool finished = false;  // the game ended: its age counts from now
};
using Batch = std::map<std::string, GameWrites>;

struct CommitResult {
    bool ok = true;  // false: the database failed and nothing of the batch was stored
    // Games left out because another server process stored a command with the same number
    // first; everything else of the batch is stored.
    std::set<std::string> outOfStep;
    bool stored(const std::string& game) const { return ok && !outOfStep.count(game); }
};

// The database cannot be reached or failed: nothing was read or changed, and the same call may
// succeed later.
struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where games are kept: SQLite for one server process, PostgreSQL shared by many. A batch is
// durable when commit() returns; nothing may be told to a player before that. Reads throw
// StoreUnavailable when the database is away.
class GameStore {
  public:
    virtual ~GameStore() = default;

    // Nullopt when there is no such game (or its rows are unreadable).
    virtual std::optional<StoredGame> load(const std::string& game) = 0;
    // The game's commands numbered after `seq`, in order: what other processes stored since.
    virtual std::vector<StoredCommand> commandsAfter(const std::string& game, std::int64_t seq) = 0;
    virtual CommitResult commit(const Batch& batch) = 0;

    // Every stored game's id, for a check of the whole database.
    virtual std::vector<std::string> games() = 0;
    // Removes the games that ended longer than `age` ago; their ids.
    virtual std::vector<std::string> removeFinished(std::chrono::seconds age) = 0;
    // The highest command number stored of each of `games` (those with none left out): how a
    // process sees that news of another's commands passed it by. A store only one process uses
    // need not tell.
    virtual std::map<std::string, std::int64_t> latestSeqs(const std::vector<std::string>& games) {
        (void)games;
        return {};
    }
    // Whether the database answers now.
    virtual bool reachable() = 0;
    virtual std::int64_t gameCount() = 0;
};

}  // namespace volpara::server
