// volpara-server's figures on loopback: many games in play with both seats connected, the
// time from a command sent to the other seat hearing it at a steady rate, the memory a game
// in play takes, and how soon a server with many stored games answers after its start.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/websocket_seat.h"
#include "server/game_room.h"
#include "server/secrets.h"
#include "server/sqlite_store.h"
#include "tests/server/launch_server.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace json = boost::json;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using volpara::server::GameOptions;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Takes a copy, so the caller's order is kept. An even count gives the upper of the two middle
// values: index 2 of 4. An empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Sorts the caller's vector in place, and main relies on that to read the maximum from its end.
// With 200 values p = 0.99 picks index 198; the clamp keeps p = 1 inside the vector.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// volpara-server as a child process; the port read back from the line it prints.
struct Server {
    // Stays -1 until the launch succeeds. The destructor must not pass that on, since kill with -1
    // signals every process it may reach.
    pid_t pid = -1;
    unsigned short port = 0;
    // Taken before the launch, so times measured from it include starting the process itself.
    Clock::time_point started;

    // Port 0 lets the system pick a free port, which is why the real one has to be read back. The
    // log is written into dataDir too.
    Server(const std::string& program, const std::string& dataDir,
           const std::vector<std::string>& extra) {
        started = Clock::now();
        std::vector<std::string> args = {program, "--listen", "127.0.0.1:0", "--data", dataDir};
        args.insert(args.end(), extra.begin(), extra.end());
        const volpara::server::test::LaunchedServer server =
            volpara::server::test::launchServer(std::move(args), dataDir + "/server.log");
        pid = server.pid;
        port = server.port;
    }
    // SIGKILL gives the server no chance to shut down in order. Waiting for it afterwards reaps
    // the child and makes sure that it is gone before the next run deletes its directory.
    ~Server() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // The server's resident memory in KiB.
    long residentKiB() const {
        // The line reads like "VmRSS:   51200 kB": substr(6) drops the label, and stol skips the
        // blanks and stops at the unit. Without such a line the result is 0.
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        return 0;
    }
};

using Device = volpara::bench::WebSocketSeat;

// A turn as a player might spend it, always allowed: a look at the market shares, the panel
// closed, "Nächste Runde".
const std::array<const char*, 3> turn = {"menu MarketShares1", "click Button10", "next"};

// One game as the load sees it. At most one command is in flight per game, and that is what lets a
// single sender, sent time and expected number describe it.
struct Game {
    std::string id;
    std::array<std::string, 2> secrets;
    std::array<std::shared_ptr<Device>, 2> seats;
    // Counts the seats in play; commands start at 2. A game that gets only one connection has its
    // missing seat counted in advance.
    int joined = 0;
    int inTurn = 0;  // 0: seat 1
    int sender = 0;  // of the command on its way
    // Number of the last command heard as accepted. The next one is sent as seq + 1, and seq
    // itself moves only once the other seat has heard it.
    std::int64_t seq = 0;
    std::size_t step = 0;
    bool inFlight = false;
    Clock::time_point sent;
};

// The games and their devices, and the commands at a steady rate.
struct Load {
    // Declared before the games so that it is destroyed after them: their devices are built on
    // this context.
    asio::io_context io;
    tcp::endpoint at;
    std::vector<Game> games;
    // made counts the games created, ready those with their seats joined, and starting is the
    // index of the next game to start.
    std::size_t made = 0, ready = 0, starting = 0;
    // Indexes of the two-seat games with no command in flight. sendNext is called for a game just
    // taken out, and heard puts it back once, so no index is in here twice.
    std::vector<std::size_t> idle;
    std::vector<double> latencies;
    long refused = 0;
    bool measuring = false;
    // The fixed seed gives every run the same sequence of random numbers for picking games.
    std::mt19937 random{2027};

    std::size_t bothSeats;  // the games whose second seat connects too
    // The address handed to each device for its own end of the connection.
    asio::ip::address local;

    Load(unsigned short port, std::size_t count, std::size_t bothSeats, asio::ip::address local)
        : at(asio::ip::make_address("127.0.0.1"), port),
          games(count),
          bothSeats(bothSeats),
          local(local) {}

    // The game must already be out of idle and have both seats open. The sender is noted
    // separately because heard has to tell the sender's copy of the answer from the other seat's.
    void sendNext(std::size_t g) {
        Game& game = games[g];
        game.inFlight = true;
        game.sender = game.inTurn;
        game.sent = Clock::now();
        game.seats[game.inTurn]->send(json::serialize(
            json::object{{"type", "command"}, {"seq", game.seq + 1}, {"line", turn[game.step]}}));
    }
    // Ends the command in flight, either on an error or when the seat that did not send it hears
    // it accepted. The number matters as well as the seat: say seat 0 sends 3, and seat 1 hears it
    // and sends 4. Seat 0's late copy of 3 now comes from the seat that is not the sender while a
    // command is in flight, and only 3 != 4 rules it out.
    void heard(std::size_t g, int seat, const json::object& m) {
        Game& game = games[g];
        const std::string_view type = m.at("type").as_string();
        if (type == "error" && game.inFlight) {
            // The turn is the other seat's: it plays on from there.
            if (refused++ < 3) std::fprintf(stderr, "refused: %s\n", json::serialize(m).c_str());
            // seq is left alone, so the next command goes out under the same number as the refused
            // one.
            game.inTurn = 1 - game.inTurn;
            game.step = 0;
            game.inFlight = false;
            idle.push_back(g);
            return;
        }
        // By its number: the sender's own copy of the command before may arrive after the turn
        // has passed on.
        if (type != "accepted" || seat == game.sender || !game.inFlight ||
            m.at("seq").as_int64() != game.seq + 1)
            return;
        // The other seat's device has it: that is the figure.
        if (measuring) latencies.push_back(seconds(Clock::now() - game.sent) * 1000);
        game.seq = m.at("seq").as_int64();
        // The last entry of turn is "next", so after the third accepted command the other seat
        // starts again at step 0.
        if (++game.step == turn.size()) {
            game.step = 0;
            game.inTurn = 1 - game.inTurn;
        }
        game.inFlight = false;
        idle.push_back(g);
    }

    // Prepares both devices but opens only seat 1's, since the second seat can join only with the
    // id and secret that come back in "created". The callbacks hold the index g and look the game
    // up again when they run.
    void startGame(std::size_t g) {
        Game& game = games[g];
        for (int s = 0; s < 2; ++s) {
            game.seats[s] = std::make_shared<Device>(io, local);
            game.seats[s]->heard = [this, g, s](const json::object& m) { message(g, s, m); };
        }
        game.seats[0]->open(at, [this, g] {
            games[g].seats[0]->send(
                R"({"type":"create","options":{"map":1,"pro":false,"build":true,"events":true,)"
                R"("name1":"Anna","name2":"Ben"}})");
        });
    }
    // Seats count from 0 here and from 1 in the protocol. The id and secrets must have been filled
    // in by "created".
    void join(std::size_t g, int seat) {
        Game& game = games[g];
        game.seats[seat]->send(json::serialize(json::object{{"type", "join"},
                                                            {"game", game.id},
                                                            {"seat", seat + 1},
                                                            {"secret", game.secrets[seat]}}));
    }
    // Takes a game through its set-up: "created" brings the id and secrets and lets the seats
    // join, each "state" confirms one seat, and after the second one everything goes to heard.
    // Other messages that arrive before then are dropped.
    void message(std::size_t g, int seat, const json::object& m) {
        Game& game = games[g];
        const std::string_view type = m.at("type").as_string();
        if (type == "created") {
            game.id = std::string(m.at("game").as_string());
            game.secrets = {std::string(m.at("secrets").as_array()[0].as_string()),
                            std::string(m.at("secrets").as_array()[1].as_string())};
            ++made;
            join(g, 0);
            // Games below bothSeats connect their second device. For the rest joined goes to 1 at
            // once, so the first seat's "state" already brings it to 2.
            if (g < bothSeats)
                game.seats[1]->open(at, [this, g] { join(g, 1); });
            else
                ++game.joined;  // in play with one seat: the process has no descriptor left
            return;
        }
        if (type == "state") {
            // Each game that becomes ready starts the next, which keeps the number being set up
            // constant until none are left to start. Only two-seat games become idle, because a
            // latency is taken at the seat that did not send.
            if (++game.joined == 2) {
                ++ready;
                if (g < bothSeats) idle.push_back(g);
                if (starting < games.size()) startGame(starting++);
            }
            return;
        }
        if (game.joined == 2) heard(g, seat, m);
    }

    // Makes every game with both seats joined, a few hundred at a time.
    double setUp() {
        // The loop counts with the member itself, so message carries on where it stops: with 2,500
        // games, 0 to 299 start here and each one that gets ready starts another. No callback runs
        // until run_for below, so the two cannot interleave.
        const Clock::time_point start = Clock::now();
        for (starting = 0; starting < std::min<std::size_t>(games.size(), 300); ++starting)
            startGame(starting);
        std::size_t shown = 0;
        while (ready < games.size()) {
            // Runs in short slices so that the count of ready games is checked, and progress
            // printed, in between.
            io.run_for(std::chrono::milliseconds(100));
            if (ready >= shown + 1000) {
                shown = ready;
                std::fprintf(stderr, "  %zu games ready after %.1f s\n", ready,
                             seconds(Clock::now() - start));
            }
        }
        return seconds(Clock::now() - start);
    }

    // Commands at `rate` a second for `duration`; the latencies of those heard.
    void play(double rate, Clock::duration duration) {
        latencies.clear();
        refused = 0;
        measuring = true;
        const Clock::time_point start = Clock::now();
        // The number of commands that should have gone out by now. It comes from the elapsed time
        // and not from counting ticks, so a late tick catches up: at 1,250 a second, 2.5 are due
        // after 2 ms and two have been sent.
        double due = 0;
        long sent = 0;
        asio::steady_timer tick(io);
        // Re-arms the timer through itself, so the function and the locals it refers to must
        // outlive the ticks. Once the duration is over it returns without re-arming, which ends
        // the chain.
        std::function<void()> onTick = [&] {
            const Clock::time_point now = Clock::now();
            if (now - start >= duration) return;
            due = rate * seconds(now - start);
            // With no idle game the backlog waits for a later tick. Latency counts from the actual
            // send, so such a wait shows in the rate heard and not in the latencies.
            while (sent < static_cast<long>(due) && !idle.empty()) {
                const std::size_t i = random() % idle.size();
                const std::size_t g = idle[i];
                // Fills the gap with the last entry instead of shifting the rest; order does not
                // matter, as the pick is random.
                idle[i] = idle.back();
                idle.pop_back();
                sendNext(g);
                ++sent;
            }
            tick.expires_after(std::chrono::microseconds(500));
            tick.async_wait([&](beast::error_code) { onTick(); });
        };
        onTick();
        while (Clock::now() - start < duration)
            io.run_for(std::chrono::milliseconds(50));
        // Answers that arrive during the drain below still advance their games but add no latency.
        measuring = false;
        // What is still on its way arrives before the next run.
        const Clock::time_point drain = Clock::now();
        // When all two-seat games are idle, nothing is in flight. The five seconds bound the wait
        // should an answer fail to come.
        while (idle.size() < std::min(bothSeats, games.size()) &&
               Clock::now() - drain < std::chrono::seconds(5))
            io.run_for(std::chrono::milliseconds(50));
    }
};

// A database of `count` stored games, each a new two-player game, made once.
void storeGames(const std::string& dataDir, int count) {
    // Leaves a database that already holds enough games as it is, and otherwise adds only the
    // missing ones. All games share one snapshot and one secret for both seats, the one
    // firstAnswers joins with.
    std::filesystem::create_directories(dataDir);
    volpara::server::SqliteStore store(dataDir + "/volpara-games.sqlite");
    if (store.gameCount() >= count) return;
    GameOptions options;
    options.name1 = "Anna";
    options.name2 = "Ben";
    const std::string snapshot = volpara::server::GameRoom(options, 1).snapshot();
    const std::string hash = volpara::server::secretHash("0123456789abcdef0123456789abcdef");
    // Ids are the running number in hex, so adding resumes at the current count: 12,000 games
    // present means that the next id is that of number 12000.
    for (int made = static_cast<int>(store.gameCount()); made < count;) {
        volpara::server::Batch batch;
        // Commits in batches of 5,000, so 100,000 new games take 20 commits.
        for (int i = 0; i < 5000 && made < count; ++i, ++made) {
            char id[17];
            // Sixteen hex digits and the terminator fill the 17 characters: 50000 becomes
            // 000000000000c350. firstAnswers must format its id in the same way to find a game.
            std::snprintf(id, sizeof id, "%016x", made);
            batch[id].created = volpara::server::StoredGame{options, {hash, hash}, 0, snapshot, {}};
        }
        if (!store.commit(batch).ok) throw std::runtime_error("cannot store the games");
    }
}

// From the server's start to its first answer over HTTP, and to the first game it serves.
std::pair<double, double> firstAnswers(const std::string& program, const std::string& dataDir,
                                       int stored) {
    // Picks a game from the middle of the stored ids; with 100,000 stored that is number 50000.
    // Both times returned count from the same launch, so the second includes the HTTP exchange
    // before it.
    char id[17];
    std::snprintf(id, sizeof id, "%016x", stored / 2);
    Server server(program, dataDir, {});
    asio::io_context io;
    double api = 0;
    {
        tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), server.port});
        http::request<http::empty_body> request{http::verb::get, "/api/server", 11};
        request.set(http::field::host, "127.0.0.1");
        http::write(socket, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(socket, buffer, response);
        if (response.result() != http::status::ok) throw std::runtime_error("no /api/server");
        // Taken after the whole response has been read and its status checked.
        api = seconds(Clock::now() - server.started);
    }
    websocket::stream<tcp::socket> ws(io);
    ws.next_layer().connect({asio::ip::make_address("127.0.0.1"), server.port});
    ws.handshake("127.0.0.1", "/ws");
    ws.write(asio::buffer(
        json::serialize(json::object{{"type", "join"},
                                     {"game", id},
                                     {"seat", 1},
                                     {"secret", "0123456789abcdef0123456789abcdef"}})));
    beast::flat_buffer buffer;
    // Blocks for the first message after the join, which has to be the game's state; anything else
    // means that the figure would not measure a served game.
    ws.read(buffer);
    if (json::parse(beast::buffers_to_string(buffer.data())).at("type").as_string() != "state")
        throw std::runtime_error("the stored game was not served: " +
                                 beast::buffers_to_string(buffer.data()));
    return {api, seconds(Clock::now() - server.started)};
}

// Tries to raise the hard limit along with the soft one, which needs privileges, and otherwise
// settles for the present hard limit. With 21,000 wanted and a hard limit of 4,096 the result is
// 4,096. The max keeps a higher hard limit from being lowered.
void raiseFileLimit(rlim_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    rlimit raised{wanted, std::max(limit.rlim_max, wanted)};
    if (setrlimit(RLIMIT_NOFILE, &raised) != 0) {
        raised = {limit.rlim_max, limit.rlim_max};
        setrlimit(RLIMIT_NOFILE, &raised);
    }
    getrlimit(RLIMIT_NOFILE, &limit);
    std::printf("file descriptors: %llu (wanted %llu)\n",
                static_cast<unsigned long long>(limit.rlim_cur),
                static_cast<unsigned long long>(wanted));
}

}  // namespace

int main(int argc, char** argv) {
    int games = 10000, runs = 3, stored = 100000, playSeconds = 10;
    double rate = 5000;
    std::string data = "volpara-server-bench";
    // Options come in pairs of name and value. Unknown names are skipped with their value, and a
    // last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--games") games = std::stoi(argv[i + 1]);
        if (arg == "--runs") runs = std::stoi(argv[i + 1]);
        if (arg == "--stored") stored = std::stoi(argv[i + 1]);
        if (arg == "--seconds") playSeconds = std::stoi(argv[i + 1]);
        if (arg == "--rate") rate = std::stod(argv[i + 1]);
        if (arg == "--data") data = argv[i + 1];
    }
    // Writing to a pipe or socket whose reader is gone now returns an error instead of ending the
    // process, so the checks on write get to act. The forked workers inherit this.
    signal(SIGPIPE, SIG_IGN);
    // Line buffering holds even when the output goes to a file, so each run's figures appear as
    // soon as they are printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    // Child processes inherit the limit, so it must be raised before the server and the workers
    // start. Two seats a game plus 1,000 spare makes 21,000 for 10,000 games.
    raiseFileLimit(static_cast<rlim_t>(2 * games + 1000));
    const std::string program = VOLPARA_SERVER_PROGRAM;
    const std::string playDir = data + "/play";
    // Only the play directory is cleared; the stored games beside it are kept for the next call.
    std::filesystem::remove_all(playDir);
    std::filesystem::create_directories(playDir);

    // The devices in a few processes of their own: one process may hold only so many sockets.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Holds back 40 descriptors below the limit. With a limit of 15,000 and 10,000 games this
    // gives 14,960 clients: 4,960 games with both seats connected and 5,040 with one.
    const std::size_t clientsMost = static_cast<std::size_t>(files.rlim_cur) - 40;
    const std::size_t clients =
        std::min<std::size_t>(2 * static_cast<std::size_t>(games), clientsMost);
    constexpr int workers = 4;
    std::vector<double> setUps, perGame, p50s, p99s, maxima, rates;
    for (int run = 0; run < runs; ++run) {
        std::filesystem::remove_all(playDir);
        std::filesystem::create_directories(playDir);
        Server server(program, playDir,
                      {"--games-per-hour", "1000000", "--messages-per-second", "1000",
                       "--messages-per-minute", "100000"});
        usleep(200 * 1000);
        // The baseline for memory per game, read after a short pause and before any worker
        // connects.
        const long before = server.residentKiB();
        const Clock::time_point start = Clock::now();
        // The parent's ends of a worker's three pipes: it reads ready and results and writes go.
        struct Worker {
            pid_t pid;
            int ready, go, results;
        };
        std::vector<Worker> pool;
        std::size_t bothLeft = clients - static_cast<std::size_t>(games);
        for (int w = 0; w < workers; ++w) {
            // The remainder goes to the first workers: 10 games are split 3, 3, 2, 2.
            const std::size_t share =
                static_cast<std::size_t>(games / workers + (w < games % workers ? 1 : 0));
            // Two-seat games are dealt out from the first worker on: 4,960 of them over shares of
            // 2,500 give 2,500, 2,460, 0 and 0.
            const std::size_t both = std::min(share, bothLeft);
            bothLeft -= both;
            int ready[2], go[2], results[2];
            if (pipe(ready) || pipe(go) || pipe(results)) throw std::runtime_error("pipe");
            const pid_t pid = fork();
            if (pid == 0) {
                Load load(server.port, share, both,
                          asio::ip::make_address("127.1." + std::to_string(run + 1) + "." +
                                                 std::to_string(w + 1)));
                load.setUp();
                char byte = 'R';
                // Reports that set-up is done, then blocks until the parent says go, so that no
                // worker sends commands while others are still connecting.
                if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(1);
                load.play(rate / workers, std::chrono::seconds(playSeconds));
                // The parent reads in exactly this order: the count, the refusals, then the
                // latencies as raw doubles.
                const long count = static_cast<long>(load.latencies.size());
                if (write(results[1], &count, sizeof count) < 0 ||
                    write(results[1], &load.refused, sizeof load.refused) < 0)
                    _exit(1);
                const char* bytes = reinterpret_cast<const char*>(load.latencies.data());
                std::size_t left = load.latencies.size() * sizeof(double);
                // A pipe may take only part of the data at once, so the rest is written in further
                // rounds.
                while (left > 0) {
                    const ssize_t n = write(results[1], bytes, left);
                    if (n <= 0) _exit(1);
                    bytes += n;
                    left -= static_cast<std::size_t>(n);
                }
                // Leaves without running destructors: the worker holds a copy of the parent's
                // Server, whose destructor would kill the server still in use.
                _exit(0);
            }
            pool.push_back({pid, ready[0], go[1], results[0]});
        }
        for (Worker& w : pool) {
            char byte = 0;
            if (read(w.ready, &byte, 1) != 1) throw std::runtime_error("a worker failed to set up");
        }
        // Runs from before the first fork until the slowest worker is ready.
        setUps.push_back(seconds(Clock::now() - start));
        // Read while the workers wait for their go, so the figure covers games that are joined but
        // have had no commands yet.
        const long after = server.residentKiB();
        // Growth from 50,000 to 450,000 KiB over 10,000 games gives 40 KiB each.
        perGame.push_back(static_cast<double>(after - before) / games);
        for (Worker& w : pool)
            if (write(w.go, "G", 1) != 1) throw std::runtime_error("a worker is gone");
        std::vector<double> latencies;
        long refused = 0;
        for (Worker& w : pool) {
            long count = 0, theirs = 0;
            if (read(w.results, &count, sizeof count) != sizeof count ||
                read(w.results, &theirs, sizeof theirs) != sizeof theirs)
                throw std::runtime_error("a worker gave no figures");
            refused += theirs;
            std::vector<double> part(static_cast<std::size_t>(count));
            char* bytes = reinterpret_cast<char*>(part.data());
            std::size_t left = part.size() * sizeof(double);
            while (left > 0) {
                const ssize_t n = read(w.results, bytes, left);
                if (n <= 0) throw std::runtime_error("a worker's figures were cut");
                bytes += n;
                left -= static_cast<std::size_t>(n);
            }
            latencies.insert(latencies.end(), part.begin(), part.end());
            // Only after the results are read: a worker with more data than its pipe holds blocks
            // in write until the parent empties it, and waiting for it first would hang both.
            waitpid(w.pid, nullptr, 0);
            close(w.ready);
            close(w.go);
            close(w.results);
        }
        const double heard = static_cast<double>(latencies.size()) / playSeconds;
        rates.push_back(heard);
        p50s.push_back(percentile(latencies, 0.50));
        p99s.push_back(percentile(latencies, 0.99));
        // The calls to percentile have left the latencies sorted, so the last one is the largest.
        maxima.push_back(latencies.empty() ? 0 : latencies.back());
        std::printf(
            "run %d: %d games in play, %zu clients connected, set up in %.1f s; %.1f KiB a game "
            "(server %ld -> %ld KiB); %.0f commands/s heard, %ld refused; the other seat heard "
            "a command after p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
            run + 1, games, clients, setUps.back(), perGame.back(), before, after, heard, refused,
            p50s.back(), p99s.back(), maxima.back());
    }

    // With --stored 0 both lists stay empty and their rows print 0.
    std::vector<double> apis, firstGames;
    if (stored > 0) {
        const Clock::time_point start = Clock::now();
        storeGames(data + "/stored", stored);
        std::printf("%d stored games ready in %.1f s\n", stored, seconds(Clock::now() - start));
        // Each round launches a fresh server on the same stored games, so the start is measured
        // anew every time.
        for (int run = 0; run < runs; ++run) {
            const auto [api, game] = firstAnswers(program, data + "/stored", stored);
            apis.push_back(api * 1000);
            firstGames.push_back(game * 1000);
        }
    }

    // Sorts its own copy to find the minimum. The yardstick is only printed beside the figures;
    // nothing is compared with it, and missing one does not change the exit code.
    auto row = [](const char* what, std::vector<double> v, const char* unit, const char* yard) {
        std::sort(v.begin(), v.end());
        std::printf("| %-52s | %10.2f | %10.2f | %-14s | %s\n", what, v.empty() ? 0 : v.front(),
                    median(v), unit, yard);
    };
    std::printf("\n| figure (%d runs) | min | median | unit | yardstick\n", runs);
    row("games in play, both seats connected: set-up time", setUps, "s",
        "10,000 games, 20,000 clients");
    row("memory a game in play (server RSS / games)", perGame, "KiB", "< 64 KiB");
    row("commands heard a second", rates, "1/s", "5,000/s");
    row("command sent -> other seat's device: p50", p50s, "ms", "");
    row("command sent -> other seat's device: p99", p99s, "ms", "< 10 ms");
    row("command sent -> other seat's device: max", maxima, "ms", "");
    row("start -> first HTTP answer, 100,000 stored games", apis, "ms", "< 1000 ms");
    row("start -> first stored game served", firstGames, "ms", "< 1000 ms");
    return 0;
}
