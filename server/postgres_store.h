#pragma once

#include <string>

#include "server/game_store.h"

struct pg_conn;

namespace volpara::server {

// The games in PostgreSQL, shared by any number of server processes. The key of a command is
// its game and number, so of two processes that accept a command with one number the second
// finds its game out of step. Every stored command is announced on the channel `newsChannel`
// (LISTEN/NOTIFY) to the others. Not thread-safe: one thread uses one store.
class PostgresStore final : public GameStore {
  public:
    static constexpr const char* newsChannel = "volpara_commands";

    // `url` is a libpq connection URI (postgresql://…). Creates the tables if they are missing;
    // throws std::runtime_error, saying why, when the database cannot be reached.
    explicit PostgresStore(std::string url);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    std::optional<StoredGame> load(const std::string& game) override;
    std::vector<StoredCommand> commandsAfter(const std::string& game, std::int64_t seq) override;
    CommitResult commit(const Batch& batch) override;
    std::vector<std::string> games() override;
    std::vector<std::string> removeFinished(std::chrono::seconds age) override;
    std::map<std::string, std::int64_t> latestSeqs(const std::vector<std::string>& games) override;
    bool reachable() override;
    std::int64_t gameCount() override;

    // This process's mark on the news it sends, so that it can pass over its own.
    const std::string& origin() const { return origin_; }
    const std::string& url() const { return url_; }

  private:
    class Result;
    bool connected();
    Result query(const char* sql, std::initializer_list<std::string_view> params,
                 int binaryParam = -1);
    // Sends the batch without the games in `leftOut`; true when it is stored, else the game
    // whose command number was taken, or empty when the database failed.
    bool send(const Batch& batch, const std::set<std::string>& leftOut, std::string& conflict);

    std::string url_;
    std::string origin_;
    pg_conn* conn_ = nullptr;
};

// A libpq connection made from the URI with the server's timeouts: connecting, each statement
// and an unanswering network give up after some seconds instead of hanging the server.
pg_conn* connectPostgres(const std::string& url);

// The payload of one piece of news: the game, the command and who sent it.
std::string newsPayload(const std::string& game, const StoredCommand& command,
                        const std::string& origin);
struct News {
    std::string game;
    std::string origin;
    StoredCommand command;
    bool complete = false;  // false: only game and number; the command is read from the database
};
std::optional<News> parseNews(std::string_view payload);

}  // namespace volpara::server
