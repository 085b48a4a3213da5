#pragma once

#include <array>
#include <boost/json/object.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/event_log.h"
#include "server/game_room.h"
#include "server/game_store.h"
#include "server/metrics.h"

namespace volpara::server {

using ConnectionId = std::uint64_t;
using Clock = std::chrono::steady_clock;

// Where the hub's answers go: the network, or a test's record of them.
class Outbox {
  public:
    virtual ~Outbox() = default;
    virtual void send(ConnectionId connection, std::string text) = 0;
    // Closes the connection after what was sent to it (a flood, an oversized message).
    virtual void close(ConnectionId connection) = 0;
};

// Where a batch's commit runs. Without one the games' thread commits and waits for the disk
// itself; the server gives the commits a thread of their own, so that the next batch gathers
// while the disk flushes.
class CommitRunner {
  public:
    virtual ~CommitRunner() = default;
    // Runs `commit` away from the games' thread, then `done` back on it.
    virtual void run(std::function<void()> commit, std::function<void()> done) = 0;
};

struct Limits {
    std::size_t messageBytes = 65536;
    int messagesPerSecond = 40;
    int messagesPerMinute = 600;
    int gamesPerAddressAndHour = 20;
    std::chrono::seconds idleGame{300};
};

// The network game's protocol, apart from the network: every message a client sends, the games
// in play, their seats and the batch of writes that must be durable before anyone hears of it.
// Single-threaded: the server calls it from its games' thread only; only a commit, with the rows
// it stores, may run on a thread of its own (CommitRunner).
class Hub {
  public:
    explicit Hub(GameStore& store, Limits limits = {}, Metrics* metrics = nullptr,
                 EventLog* log = nullptr);
    // Where answers go; set before the first message.
    void setOutbox(Outbox& outbox) { outbox_ = &outbox; }
    // Commits run there from now on; null: on the calling thread.
    void setCommitRunner(CommitRunner* runner) { runner_ = runner; }
    const Limits& limits() const { return limits_; }

    void opened(ConnectionId connection, std::string address);
    void received(ConnectionId connection, std::string_view text, Clock::time_point now);
    void closed(ConnectionId connection);

    // Makes the batch durable, then sends every answer held back for it. The server calls it
    // once it has handled the messages that had arrived; nothing reaches a client before.
    // While a commit is under way the batch gathers on and is committed when that one is done.
    void flush();
    // Runs `then` once every write taken so far is settled and its answers are sent.
    void whenSettled(std::function<void()> then);

    // Games without a connection and untouched for Limits::idleGame leave memory.
    void dropIdleGames(Clock::time_point now);
    std::size_t gamesInMemory() const { return games_.size(); }

    // Another server process stored commands of the game up to `seq`: a game in memory plays
    // them and tells its seats here, as if they had been sent here.
    // `command`, when known, is the one numbered `seq`.
    void storedElsewhere(const std::string& game, std::int64_t seq,
                         const StoredCommand* command = nullptr);
    // The same for every game in memory, after news from other processes may have been missed.
    void catchUpAll();
    // Compares the games held for connected seats with the database and catches up those that
    // other processes moved on without this one hearing of it.
    void sweep();
    // Asks the database whether it answers, for the health endpoint.
    void probeDatabase();
    // Removes from the database the games that ended longer than `age` ago.
    void removeFinishedGames(std::chrono::seconds age);

  private:
    struct Connection {
        std::string address;
        std::string game;  // empty until joined
        int seat = 0;
        Clock::time_point secondStart{}, minuteStart{};
        int inSecond = 0, inMinute = 0;
    };
    struct Game {
        std::unique_ptr<GameRoom> room;  // null: to be rebuilt from the database
        std::array<std::string, 2> secretHashes;
        std::set<ConnectionId> members;
        Clock::time_point lastUsed{};
    };
    // How an answer fares when its game's writes are not stored: the sender of a command or
    // the asker of a state learns why; the other seat never hears of the command.
    enum class Kind { Plain, ToSender, ToOther };
    struct Answer {
        ConnectionId to;
        std::string text;  // empty: close the connection
        std::string game;  // the game whose batch writes it depends on, if any
        Kind kind = Kind::Plain;
        std::int64_t seq = 0;
        Clock::time_point received{};  // when the command arrived, for its latency
    };

    bool withinRate(Connection& c, Clock::time_point now);
    void handle(ConnectionId id, Connection& c, std::string_view text, Clock::time_point now);
    void create(ConnectionId id, Connection& c, const boost::json::object& message,
                Clock::time_point now);
    void join(ConnectionId id, Connection& c, const boost::json::object& message,
              Clock::time_point now);
    void command(ConnectionId id, Connection& c, const boost::json::object& message,
                 Clock::time_point now);
    Game* loaded(const std::string& game, Clock::time_point now);
    void catchUp(const std::string& game, Game& g);
    void announce(Game& g, const StoredCommand& c);
    void deliver(Answer& a);
    void answer(ConnectionId to, std::string text, std::string game = {}, Kind kind = Kind::Plain);
    void error(ConnectionId to, std::string_view code, std::string_view message,
               const std::int64_t* seq = nullptr);
    std::string stateMessage(const std::string& game, Game& g, int seat);
    void leave(ConnectionId id, Connection& c);
    // A batch handed to the store, with the answers held back for it.
    struct Commit {
        Batch batch;
        std::vector<Answer> answers;
        CommitResult result;
        double seconds = 0;
    };
    void settle(Commit& done);
    // Writes of the game wait for a commit: it must stay in memory as it is.
    bool unsettled(const std::string& game) const;
    void refuseUnstored(Answer& a, bool conflict);

    GameStore& store_;
    // The store is one connection: a read here never meets a commit under way there.
    std::mutex storeUse_;
    Outbox* outbox_ = nullptr;
    CommitRunner* runner_ = nullptr;
    Limits limits_;
    std::map<ConnectionId, Connection> connections_;
    std::map<std::string, Game> games_;
    std::map<std::string, std::deque<Clock::time_point>> gamesByAddress_;
    void event(std::string_view name, boost::json::object fields);
    template <class F>
    auto timedRead(F&& read);

    Metrics ownMetrics_;
    Metrics& metrics_;
    EventLog* log_;
    std::vector<Answer> pending_;
    Batch batch_;                         // the writes not yet committed, by game
    std::shared_ptr<Commit> committing_;  // the batch under way, if any
    std::vector<std::function<void()>> whenSettled_;
    std::set<std::string> lateNews_;  // games other processes moved on while they had writes here
};

}  // namespace volpara::server
