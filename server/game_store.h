#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

// An accepted command: its number, the seat (1 or 2) that sent it, the command line and the
// answers its questions got ("yes"/"no").
struct StoredCommand {
    std::int64_t seq = 0;
    int seat = 0;
    std::string line;
    std::vector<std::string> answers;
};

struct StoredGame {
    GameOptions options;
    std::array<std::string, 2> secretHashes;  // per seat, hex SHA-256 of the secret
    std::int64_t snapshotSeq = 0;             // the command the snapshot was taken after
    std::string snapshot;
    std::vector<StoredCommand> commands;  // those after the snapshot, in order
};

// Where games are kept. Writes are gathered into a batch that becomes durable as a whole when
// commit() returns true; nothing may be told to a player before that. SQLite today; a store
// for PostgreSQL, shared by several server processes, implements the same.
class GameStore {
  public:
    virtual ~GameStore() = default;

    virtual std::optional<StoredGame> load(const std::string& game) = 0;

    virtual void begin() = 0;
    virtual void addGame(const std::string& game, const StoredGame& stored) = 0;
    virtual void addCommand(const std::string& game, const StoredCommand& command) = 0;
    // Replaces the game's snapshot with a later one.
    virtual void addSnapshot(const std::string& game, std::int64_t seq,
                             const std::string& snapshot) = 0;
    // False when anything of the batch failed: then none of it was stored.
    virtual bool commit() = 0;

    virtual std::int64_t gameCount() = 0;
};

}  // namespace volpara::server
