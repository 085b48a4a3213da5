// Several volpara-server processes on one PostgreSQL: the two seats of each game on different
// processes, one process killed while they play, the database stopped for a while.
#include <gtest/gtest.h>

#include <atomic>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "frontends/headless/transcript.h"
#include "server/game_room.h"
#include "server/postgres_store.h"
#include "tests/server/network_player.h"
#include "tests/server/postgres_for_tests.h"
#include "tests/server/server_process.h"

namespace volpara::server::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

std::vector<std::string> serverArguments(const std::string& database) {
    return {"--database",
            database,
            "--messages-per-second",
            "100000",
            "--messages-per-minute",
            "1000000",
            "--games-per-hour",
            "100000",
            "--no-event-log"};
}

std::string dataDir() {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("volpara_processes_" + randomHex(6));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// The server processes, and which of them still run.
struct Processes {
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<unsigned short> ports;
    std::vector<std::atomic<bool>> alive;
    Processes(int n, const std::string& database) : alive(static_cast<std::size_t>(n)) {
        const std::string dir = dataDir();
        for (int i = 0; i < n; ++i) {
            servers.push_back(std::make_unique<ServerProcess>(dir, serverArguments(database)));
            ports.push_back(servers.back()->port());
            alive[static_cast<std::size_t>(i)] = true;
        }
    }
    void kill(int i) {
        alive[static_cast<std::size_t>(i)] = false;
        servers[static_cast<std::size_t>(i)]->stop(SIGKILL);
    }
    // A running process other than `avoid`, starting the search at `from`.
    int live(int from, int avoid) const {
        const int n = static_cast<int>(ports.size());
        for (int k = 0; k < 2 * n; ++k) {
            const int i = (from + k) % n;
            if (alive[static_cast<std::size_t>(i)] && (i != avoid || k >= n)) return i;
        }
        return -1;
    }
};

// A game whose seats play through their own processes; any fault of the line makes both seats
// connect again, to whatever runs, and take the state the database holds.
struct SharedGame {
    NetworkPlayer seats[2];
    int at[2] = {0, 1};
    std::string initialSnapshot;  // the game as created, to replay the stored commands on
    std::map<std::int64_t, std::string> accepted;  // every acceptance a seat saw
    std::mt19937 random;
    int reconnects = 0;

    bool join(int s, const Processes& p) {
        NetworkPlayer& me = seats[s];
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int i = p.live(at[s] + (attempt > 0 ? 1 : 0), at[1 - s]);
            if (i < 0) return false;
            at[s] = i;
            try {
                me.client.reset();
                me.connect(p.ports[static_cast<std::size_t>(i)]);
                me.join();
                return true;
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        return false;
    }
    bool resync(const Processes& p) {
        ++reconnects;
        if (!join(0, p) || !join(1, p)) return false;
        return seats[0].hash() == seats[1].hash();
    }
};

// One action of the seat in turn; false when the line or the server failed it, so that the
// game must resync. A real fault (a hash that differs) is thrown.
bool act(SharedGame& g, NetworkPlayer& me, NetworkPlayer& other, Action action) {
    if (action.line == "select ListBox1 *") {
        const Control& list = me.controls()[brandList];
        if (!list.visible || list.items.empty()) return true;
        action.line = "select ListBox1 " + headless::quoted(list.items.front());
    }
    if (action.line == "next" && !me.controls()[endTurnButton].visible)
        if (!act(g, me, other, {"click Button10", {}})) return false;
    if (!me.runner.runWithAnswers(action.line, action.answers)) return true;
    try {
        json::array answers;
        for (const std::string& a : action.answers)
            answers.push_back(json::string(a));
        me.client->send({{"type", "command"},
                         {"seq", me.seq + 1},
                         {"line", action.line},
                         {"answers", answers}});
        const json::object mine = me.client->receive();
        if (mine.at("type").as_string() != "accepted") return false;
        if (mine.at("seq").as_int64() != me.seq + 1 || mine.at("hash").as_string() != me.hash())
            throw std::logic_error("the server's state differs after " + action.line);
        me.seq = mine.at("seq").as_int64();
        g.accepted[me.seq] = action.line;

        const json::object theirs = other.client->receive();
        if (theirs.at("type").as_string() == "state") {
            other.load(theirs);
            return other.seq == me.seq;
        }
        if (theirs.at("type").as_string() != "accepted" || theirs.at("seq").as_int64() != me.seq)
            return false;
        if (!other.runner.runWithAnswers(std::string(theirs.at("line").as_string()),
                                         action.answers) ||
            other.hash() != theirs.at("hash").as_string())
            throw std::logic_error("the other seat's state differs after " + action.line);
        other.seq = me.seq;
        return true;
    } catch (const boost::system::system_error&) {
        return false;  // the line broke: a process died
    }
}

int month(SharedGame& g) {
    return g.seats[0].runner.window().game().state.monthCounter;
}

// One turn of whoever is in turn; false when the game had to resync and could not.
bool playTurn(SharedGame& g, const Processes& p) {
    NetworkPlayer& me = g.seats[0].inTurn() ? g.seats[0] : g.seats[1];
    NetworkPlayer& other = &me == &g.seats[0] ? g.seats[1] : g.seats[0];
    if (!me.inTurn()) return g.resync(p);
    for (const Action& a : turnActions(g.random))
        if (!act(g, me, other, a)) return g.resync(p);
    return true;
}

// Every game's stored commands, numbered 1, 2, … without a gap, hold every command a seat saw
// accepted and, played on the game as created, give the state both seats hold.
void expectStoredGamesReplay(std::vector<std::unique_ptr<SharedGame>>& games,
                             const std::string& database) {
    PostgresStore store(database);
    for (auto& g : games) {
        const std::string& id = g->seats[0].game;
        std::vector<StoredCommand> commands = store.commandsAfter(id, 0);
        for (std::size_t i = 0; i < commands.size(); ++i)
            ASSERT_EQ(commands[i].seq, static_cast<std::int64_t>(i + 1)) << id;
        ASSERT_EQ(static_cast<std::int64_t>(commands.size()), g->seats[0].seq) << id;
        for (const auto& [seq, line] : g->accepted)
            EXPECT_EQ(commands[static_cast<std::size_t>(seq - 1)].line, line) << id << " " << seq;
        std::optional<StoredGame> stored = store.load(id);
        ASSERT_TRUE(stored);
        stored->snapshotSeq = 0;
        stored->snapshot = g->initialSnapshot;
        stored->commands = commands;
        GameRoom replayed(*stored);
        const std::string hash = hashText(snapshotHash(replayed.snapshot()));
        EXPECT_EQ(hash, g->seats[0].hash()) << id;
        EXPECT_EQ(hash, g->seats[1].hash()) << id;
    }
}

std::string initialSnapshot(NetworkPlayer& p) {
    return writeSnapshot(p.runner.window().snapshot());
}

// `volpara-server --check`: its exit status and what it printed.
std::pair<int, std::string> check(const std::string& database) {
    const std::string command =
        std::string(VOLPARA_SERVER_PROGRAM) + " --check --database '" + database + "'";
    FILE* out = popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    while (out && std::fgets(buffer, sizeof buffer, out))
        text += buffer;
    const int status = out ? pclose(out) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(ServerProcesses, ThreeProcessesShareTheGamesAndOneKilledLosesNothing) {
    const int gameCount = 200;
    const int months = sanitized ? 2 : 12;
    const std::string database = sharedCluster().freshDatabase();
    Processes p(3, database);

    std::vector<std::unique_ptr<SharedGame>> games;
    for (int i = 0; i < gameCount; ++i) {
        auto g = std::make_unique<SharedGame>();
        g->random.seed(static_cast<unsigned>(1000 + i));
        g->at[0] = i % 3;
        g->at[1] = (i + 1) % 3;
        startGame(p.ports[static_cast<std::size_t>(g->at[0])], g->seats[0], g->seats[1]);
        g->initialSnapshot = initialSnapshot(g->seats[0]);
        // Seat two comes back through another process than seat one's.
        g->seats[1].client.reset();
        g->seats[1].connect(p.ports[static_cast<std::size_t>(g->at[1])]);
        g->seats[1].join();
        games.push_back(std::move(g));
    }
    const int startMonth = month(*games[0]);

    // Eight players' hands, each playing its games a turn at a time in turn.
    std::atomic<int> turns{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    std::vector<std::thread> hands;
    const int handCount = 8;
    for (int h = 0; h < handCount; ++h)
        hands.emplace_back([&, h] {
            try {
                for (bool more = true; more;) {
                    more = false;
                    for (int i = h; i < gameCount; i += handCount) {
                        SharedGame& g = *games[static_cast<std::size_t>(i)];
                        if (month(g) >= startMonth + months) continue;
                        more = true;
                        if (!playTurn(g, p))
                            throw std::runtime_error("game " + std::to_string(i) +
                                                     " could not resync");
                        ++turns;
                    }
                }
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(failuresMutex);
                failures.push_back(e.what());
            }
        });
    // Half way through, the first process dies with everything it held.
    const int half = gameCount * months;  // two turns a month
    while (turns < half && failures.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    p.kill(0);
    for (std::thread& t : hands)
        t.join();
    ASSERT_TRUE(failures.empty()) << failures.front();

    int reconnects = 0;
    for (auto& g : games) {
        EXPECT_EQ(month(*g), startMonth + months);
        reconnects += g->reconnects;
    }
    // The seats of the killed process were a third of all.
    EXPECT_GE(reconnects, gameCount / 3);
    expectStoredGamesReplay(games, database);
    if (HasFailure()) return;

    // The whole database checks out; a command whose stored state is changed does not.
    const auto [sound, report] = check(database);
    EXPECT_EQ(sound, 0) << report;
    EXPECT_NE(report.find("200 games checked, 0 damaged"), std::string::npos) << report;
    const std::string& victim = games[7]->seats[0].game;
    PostgresCluster::executeOn(
        database, "UPDATE commands SET hash = '0123456789abcdef' WHERE game = '" + victim +
                      "' AND seq = (SELECT max(seq) FROM commands WHERE game = '" + victim + "')");
    const auto [damaged, named] = check(database);
    EXPECT_EQ(damaged, 1);
    EXPECT_NE(named.find("damaged " + victim), std::string::npos) << named;
    EXPECT_NE(named.find("200 games checked, 1 damaged"), std::string::npos) << named;
}

// The HTTP status of GET `target`.
int httpStatus(unsigned short port, const std::string& target) {
    namespace beast = boost::beast;
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    beast::http::request<beast::http::empty_body> request{beast::http::verb::get, target, 11};
    request.set(beast::http::field::host, "127.0.0.1");
    beast::http::write(stream, request);
    beast::flat_buffer buffer;
    beast::http::response<beast::http::string_body> response;
    beast::http::read(stream, buffer, response);
    return static_cast<int>(response.result_int());
}

TEST(ServerProcesses, TheDatabaseAwayForTenSecondsRefusesCommandsThenPlayGoesOn) {
    PostgresCluster cluster;
    const std::string database = cluster.freshDatabase();
    Processes p(2, database);
    std::vector<std::unique_ptr<SharedGame>> games;
    games.push_back(std::make_unique<SharedGame>());
    SharedGame& g = *games[0];
    g.random.seed(99);
    startGame(p.ports[0], g.seats[0], g.seats[1]);
    g.initialSnapshot = initialSnapshot(g.seats[0]);
    ASSERT_TRUE(g.join(1, p));
    const int start = month(g);
    while (month(g) < start + 2)
        ASSERT_TRUE(playTurn(g, p));
    EXPECT_EQ(httpStatus(p.ports[0], "/healthz"), 200);

    cluster.pause();
    const auto away = std::chrono::steady_clock::now();
    NetworkPlayer& me = g.seats[0].inTurn() ? g.seats[0] : g.seats[1];
    ASSERT_TRUE(me.runner.runWithAnswers("menu MarketShares1", {}));
    me.client->send({{"type", "command"}, {"seq", me.seq + 1}, {"line", "menu MarketShares1"}});
    const json::object refused = me.client->receive();
    EXPECT_EQ(refused.at("code").as_string(), "server-error") << json::serialize(refused);
    EXPECT_NE(std::string(refused.at("message").as_string()).find("try again"), std::string::npos);
    // The server itself still answers, and says that it cannot take games now.
    me.client->send({{"type", "ping"}});
    EXPECT_EQ(me.client->receive().at("type").as_string(), "pong");
    for (int tries = 0; tries < 50 && httpStatus(p.ports[0], "/healthz") != 503; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(httpStatus(p.ports[0], "/healthz"), 503);
    // Asking again while it is away gets the same answer; nothing changes meanwhile.
    me.client->send({{"type", "snapshot"}});
    EXPECT_EQ(me.client->receive().at("code").as_string(), "server-error");
    std::this_thread::sleep_until(away + std::chrono::seconds(10));
    cluster.resume();

    // The device asks for the game as it stands, which is without the refused command.
    me.client->send({{"type", "snapshot"}});
    me.load(me.client->receive());
    NetworkPlayer& other = &me == &g.seats[0] ? g.seats[1] : g.seats[0];
    EXPECT_EQ(me.hash(), other.hash());
    while (month(g) < start + 4)
        ASSERT_TRUE(playTurn(g, p));
    for (int tries = 0; tries < 50 && httpStatus(p.ports[0], "/healthz") != 200; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(httpStatus(p.ports[0], "/healthz"), 200);
    expectStoredGamesReplay(games, database);
}

TEST(ServerProcesses, SigtermStoresWhatCameAndTellsEveryClientToReconnect) {
    const std::string database = sharedCluster().freshDatabase();
    Processes p(1, database);
    NetworkPlayer one, two;
    startGame(p.ports[0], one, two);
    const unsigned short port = p.ports[0];
    int status = -1;
    std::thread stopping([&] { status = p.servers[0]->stop(SIGTERM); });
    for (NetworkPlayer* seat : {&one, &two}) {
        boost::beast::flat_buffer buffer;
        const boost::system::error_code ec = seat->client->read(buffer);
        EXPECT_EQ(ec, boost::beast::websocket::error::closed) << ec.message();
        EXPECT_EQ(seat->client->stream().reason().code, 1012);
    }
    stopping.join();
    EXPECT_EQ(status, 0);
    EXPECT_THROW(WsClient{port}, boost::system::system_error);
}

TEST(ServerProcesses, MetricsCountWhatTheServerDid) {
    const std::string database = sharedCluster().freshDatabase();
    Processes p(1, database);
    NetworkPlayer one, two;
    startGame(p.ports[0], one, two);
    one.client->send({{"type", "command"}, {"seq", 5}, {"line", "next"}});
    EXPECT_EQ(one.client->receive().at("code").as_string(), "out-of-step");

    namespace beast = boost::beast;
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), p.ports[0]});
    beast::http::request<beast::http::empty_body> request{beast::http::verb::get, "/metrics", 11};
    request.set(beast::http::field::host, "127.0.0.1");
    beast::http::write(stream, request);
    beast::flat_buffer buffer;
    beast::http::response<beast::http::string_body> response;
    beast::http::read(stream, buffer, response);
    const std::string& text = response.body();
    for (const char* line :
         {"volpara_games_in_play 1\n", "volpara_connections 2\n",
          "volpara_refused_messages_total{reason=\"out-of-step\"} 1\n", "volpara_database_up 1\n",
          "volpara_command_latency_seconds_bucket{le=\"+Inf\"} 0\n",
          "# TYPE volpara_database_latency_seconds histogram\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

}  // namespace
}  // namespace volpara::server::test
