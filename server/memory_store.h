#pragma once

#include <map>

#include "server/game_store.h"

namespace volpara::server {

// Games kept in memory only, gone when the process ends: for the fuzzer, the benchmarks and
// the tests of the protocol apart from a database.
class MemoryStore final : public GameStore {
  public:
    std::optional<StoredGame> load(const std::string& game) override;
    std::vector<StoredCommand> commandsAfter(const std::string& game, std::int64_t seq) override;
    CommitResult commit(const Batch& batch) override;
    std::vector<std::string> games() override;
    std::vector<std::string> removeFinished(std::chrono::seconds age) override;
    bool reachable() override { return true; }
    std::int64_t gameCount() override { return static_cast<std::int64_t>(games_.size()); }

    // A test's disk that is full: every commit fails until it is set back.
    bool failCommits = false;
    int loads = 0;  // how often a game was read back

  private:
    struct Kept {
        StoredGame game;
        bool finished = false;
    };
    std::map<std::string, Kept> games_;
};

}  // namespace volpara::server
