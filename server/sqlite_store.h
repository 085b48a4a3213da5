#pragma once

#include <memory>
#include <string>

#include "server/game_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace volpara::server {

// The games in one SQLite file in the data folder, in WAL mode with synchronous=FULL, so a
// committed batch survives a crash of the process or the machine. A commit appends to the log
// and flushes it; moving the log into the database (a checkpoint, two more flushes) is done on
// a thread of its own, so that no commit waits for it.
class SqliteStore final : public GameStore {
  public:
    // Opens or creates the database; throws std::runtime_error, saying why, when it cannot.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<StoredGame> load(const std::string& game) override;
    std::vector<StoredCommand> commandsAfter(const std::string& game, std::int64_t seq) override;
    CommitResult commit(const Batch& batch) override;
    std::vector<std::string> games() override;
    std::vector<std::string> removeFinished(std::chrono::seconds age) override;
    bool reachable() override;
    std::int64_t gameCount() override;

  private:
    class Statement;
    class Checkpointer;
    void execute(const char* sql);
    bool hasColumn(const char* table, const char* column);
    bool write(const std::string& game, const GameWrites& writes, bool& conflict);
    sqlite3* db_ = nullptr;
    std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace volpara::server
