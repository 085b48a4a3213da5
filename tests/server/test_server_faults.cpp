#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "frontends/headless/transcript.h"
#include "server/game_store.h"
#include "tests/server/network_player.h"
#include "tests/server/server_process.h"

namespace volpara::server::test {
namespace {

// One game of the fault test: both devices, every command they know was accepted (heard, or
// found stored after a break), and the action on its way.
struct FaultGame {
    NetworkPlayer one, two;
    std::map<std::int64_t, std::string> accepted;
    std::vector<Action> plan;  // what the player in turn does next
    std::optional<Action> sent;
    NetworkPlayer* sender = nullptr;
    bool broken = false;

    std::int64_t lastAccepted() const { return accepted.empty() ? 0 : accepted.rbegin()->first; }
    NetworkPlayer& inTurn() { return one.inTurn() ? one : two; }
    NetworkPlayer& other(NetworkPlayer& p) { return &p == &one ? two : one; }
};

// A device that lost its connection tries again with growing pauses until it has joined and
// holds the game as the server has it, as a player's device does.
void resume(NetworkPlayer& p, unsigned short port) {
    auto pause = std::chrono::milliseconds(10);
    for (int attempt = 0; attempt < 200; ++attempt) {
        try {
            p.client.reset();
            p.connect(port);
            p.join();
            return;
        } catch (const std::exception&) {
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(500));
        }
    }
    throw std::runtime_error("the device never got back into the game");
}

// The next action of the player in turn, sent; false when there is nothing to send this round.
bool sendNext(FaultGame& g, std::mt19937& random) {
    NetworkPlayer& me = g.inTurn();
    if (!me.inTurn()) return false;
    if (g.plan.empty()) g.plan = turnActions(random);
    Action action = g.plan.front();
    if (action.line == "select ListBox1 *") {
        const Control& list = me.controls()[brandList];
        action.line = list.visible && !list.items.empty()
                          ? "select ListBox1 " + headless::quoted(list.items.front())
                          : "";
    }
    // A panel left open hides "Nächste Runde": close it first, "next" stays planned.
    if (action.line == "next" && !me.controls()[endTurnButton].visible)
        action = {"click Button10", {}};
    else
        g.plan.erase(g.plan.begin());
    if (action.line.empty() || !me.runner.runWithAnswers(action.line, action.answers)) return false;
    json::array answers;
    for (const std::string& a : action.answers)
        answers.push_back(json::string(a));
    g.sent = action;
    g.sender = &me;
    me.client->send(
        {{"type", "command"}, {"seq", me.seq + 1}, {"line", action.line}, {"answers", answers}});
    return true;
}

// Both devices hear of the command sent; a device that loses its connection breaks the game
// until it has resumed.
void hearSent(FaultGame& g) {
    NetworkPlayer& me = *g.sender;
    NetworkPlayer& other = g.other(me);
    const json::object mine = me.client->receive();
    ASSERT_EQ(mine.at("type").as_string(), "accepted") << json::serialize(mine);
    ASSERT_EQ(mine.at("seq").as_int64(), me.seq + 1);
    ASSERT_EQ(mine.at("hash").as_string(), me.hash()) << g.sent->line;
    me.seq = mine.at("seq").as_int64();
    g.accepted[me.seq] = g.sent->line;
    g.sent.reset();
    const json::object theirs = other.client->receive();
    ASSERT_EQ(json::serialize(theirs), json::serialize(mine));
    std::vector<std::string> answers;
    for (const json::value& a : theirs.at("answers").as_array())
        answers.emplace_back(a.as_string());
    ASSERT_TRUE(other.runner.runWithAnswers(std::string(theirs.at("line").as_string()), answers));
    ASSERT_EQ(other.hash(), theirs.at("hash").as_string());
    other.seq = me.seq;
}

std::vector<StoredCommand> storedCommands(const std::string& database, const std::string& game) {
    sqlite3* db = nullptr;
    std::vector<StoredCommand> out;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT seq, line FROM commands WHERE game = ? ORDER BY seq", -1, &s,
                           nullptr);
        sqlite3_bind_text(s, 1, game.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW)
            out.push_back({sqlite3_column_int64(s, 0),
                           0,
                           reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                           {},
                           {}});
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

TEST(ServerFaults, KilledAtRandomMomentsItLosesNoAcceptedCommandAndEveryGameGoesOn) {
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     ("volpara_faults_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::vector<std::string> pace = {"--messages-per-second", "100000",
                                           "--messages-per-minute", "1000000",
                                           "--games-per-hour",      "100000"};
    constexpr int gameCount = 100;
#ifdef __SANITIZE_ADDRESS__
    constexpr std::int64_t commandsEach = 30;  // the cores run many times slower there
#else
    constexpr std::int64_t commandsEach = 60;
#endif
    constexpr int killsAtLeast = 10;

    auto server = std::make_unique<ServerProcess>(dir.string(), pace);
    const unsigned short port = server->port();
    std::vector<std::string> again = pace;
    again.insert(again.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});

    std::vector<std::unique_ptr<FaultGame>> games;
    for (int i = 0; i < gameCount; ++i) {
        games.push_back(std::make_unique<FaultGame>());
        startGame(port, games.back()->one, games.back()->two);
    }

    // SIGKILL at random moments, then started again on the same port and folder. Each time
    // the games first play on for a while, so that they are not forever only resuming.
    std::atomic<bool> done{false};
    std::atomic<int> kills{0};
    std::atomic<int> heard{0};
    std::thread killer([&] {
        std::mt19937 random(4711);
        while (!done) {
            const int until = heard + 50 + static_cast<int>(random() % 150);
            while (!done && heard < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
            if (done) break;
            server->stop(SIGKILL);
            for (int attempt = 0;; ++attempt) {
                try {
                    server = std::make_unique<ServerProcess>(dir.string(), again);
                    break;
                } catch (const std::exception&) {
                    if (attempt == 50) return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
            ++kills;
        }
    });

    std::mt19937 random(2027);
    auto finished = [&](FaultGame& g) {
        return g.lastAccepted() >= commandsEach || g.one.runner.window().game().ui.gameRunning != 1;
    };
    for (int round = 0; round < 5000; ++round) {
        bool allFinished = true;
        for (auto& g : games) {
            if (finished(*g)) continue;
            allFinished = false;
            try {
                sendNext(*g, random);
            } catch (const std::exception&) {
                g->broken = true;
            }
        }
        if (allFinished && kills >= killsAtLeast) break;
        for (auto& g : games) {
            if (g->broken || !g->sent) continue;
            try {
                hearSent(*g);
                ++heard;
            } catch (const boost::system::system_error&) {
                g->broken = true;
            }
            if (HasFatalFailure()) break;
        }
        if (HasFatalFailure()) break;
        for (auto& g : games) {
            if (!g->broken) continue;
            // Whatever was accepted is still there; the command on its way may or may not be.
            resume(g->one, port);
            resume(g->two, port);
            const std::int64_t seq = g->one.seq;
            ASSERT_EQ(g->two.seq, seq);
            ASSERT_GE(seq, g->lastAccepted()) << "an accepted command was lost";
            ASSERT_LE(seq, g->lastAccepted() + (g->sent ? 1 : 0));
            if (seq > g->lastAccepted()) g->accepted[seq] = g->sent->line;
            g->sent.reset();
            g->plan.clear();
            g->broken = false;
        }
    }
    done = true;
    killer.join();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(kills, killsAtLeast);

    // After a last restart every game stands where its devices have it, and the database holds
    // exactly the commands they heard accepted.
    server->stop(SIGKILL);
    server = std::make_unique<ServerProcess>(dir.string(), again);
    for (auto& g : games) {
        NetworkPlayer later;
        later.game = g->one.game;
        later.seat = 1;
        later.secret = g->one.secret;
        later.connect(port);
        later.join();
        EXPECT_EQ(later.seq, g->lastAccepted());
        EXPECT_EQ(later.hash(), g->one.hash());
        EXPECT_EQ(later.hash(), g->two.hash());
    }
    server.reset();
    for (auto& g : games) {
        EXPECT_TRUE(finished(*g));
        const std::vector<StoredCommand> stored =
            storedCommands((dir / "volpara-games.sqlite").string(), g->one.game);
        ASSERT_EQ(stored.size(), g->accepted.size()) << g->one.game;
        for (const StoredCommand& c : stored)
            EXPECT_EQ(c.line, g->accepted[c.seq]) << g->one.game << " command " << c.seq;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace volpara::server::test
