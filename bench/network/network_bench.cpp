// The network game under load on loopback: volpara-server processes on one store (SQLite, or
// PostgreSQL shared by all), GAMES games in play with each game's two seats connected to two
// different processes, and the seat in turn sending commands. Measures the commands completed a
// second (stored, and heard by the other seat) and the time from a command sent to the other
// seat receiving it. bench/network/run.sh runs it against PostgreSQL with one and three
// processes.
//
//   volpara_network_bench [--database URI | --data DIR] [--processes N] [--games N]
//                         [--rate COMMANDS-A-SECOND (0: each game as fast as it is answered)]
//                         [--seconds N]
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/websocket_seat.h"
#include "tests/server/launch_server.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace json = boost::json;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string database;
    std::string data = "/tmp/volpara-network-bench";
    int processes = 1;
    int games = 10000;
    int rate = 0;
    int seconds = 10;
};

// volpara-server as a child process, its port read from the line it prints.
struct Server {
    pid_t pid = -1;
    unsigned short port = 0;
    explicit Server(const Options& o) {
        std::vector<std::string> args = {
            VOLPARA_SERVER_PROGRAM,  "--listen",  "127.0.0.1:0",           "--no-event-log",
            "--messages-per-second", "1000000",   "--messages-per-minute", "100000000",
            "--games-per-hour",      "100000000", "--quiet-seconds",       "3600"};
        if (o.database.empty()) {
            args.push_back("--data");
            args.push_back(o.data);
        } else {
            args.push_back("--database");
            args.push_back(o.database);
        }
        const volpara::server::test::LaunchedServer server =
            volpara::server::test::launchServer(std::move(args));
        pid = server.pid;
        port = server.port;
    }
    ~Server() {
        kill(pid, SIGKILL);  // its clients are still connected: no need to wait for them
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

using Seat = volpara::bench::WebSocketSeat;

struct Totals {
    bool measuring = false;
    std::uint64_t completed = 0;
    std::uint64_t refused = 0;
    std::vector<double> latencies;  // seconds, command sent to the other seat hearing it
    int ready = 0;
};

// A game whose seat in turn opens and closes a panel: commands the server stores and
// announces like any other, without the month's simulation in between.
struct Game {
    std::shared_ptr<Seat> seats[2];
    std::string id, secrets[2];
    unsigned short port2 = 0;  // the process of the second seat
    int actor = 0;             // the seat that sends
    std::int64_t seq = 0;
    Clock::time_point sentAt{};
    bool mine = false, theirs = false, inFlight = false;
    bool open = false;
    Totals* totals = nullptr;
    std::function<void()> done;  // after a command completes

    void command() {
        inFlight = true;
        mine = theirs = false;
        sentAt = Clock::now();
        const char* line = open ? "click Button10" : "menu MarketShares1";
        seats[actor]->send(
            json::serialize(json::object{{"type", "command"}, {"seq", seq + 1}, {"line", line}}));
    }
    void heard(int seat, const json::object& m) {
        const json::string& type = m.at("type").as_string();
        if (type == "error") {
            if (!inFlight) return;
            // The other seat is in turn: it sends from now on.
            ++totals->refused;
            inFlight = false;
            if (m.at("code").as_string() == "not-your-turn") actor = 1 - actor;
            command();
            return;
        }
        if (type != "accepted" || !inFlight || m.at("seq").as_int64() != seq + 1) return;
        if (seat == actor) mine = true;
        if (seat != actor) {
            theirs = true;
            if (totals->measuring)
                totals->latencies.push_back(
                    std::chrono::duration<double>(Clock::now() - sentAt).count());
        }
        if (mine && theirs) {
            ++seq;
            open = !open;
            inFlight = false;
            if (totals->measuring) ++totals->completed;
            done();
        }
    }
};

tcp::endpoint loopback(unsigned short port) {
    return {asio::ip::make_address("127.0.0.1"), port};
}

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// What one load process measured.
struct Result {
    std::uint64_t completed = 0, refused = 0;
    double setup = 0, measured = 0;
};

// Plays games [first, first + count) through the servers; says on `out` when they are set up,
// waits for a byte on `go`, then measures and writes its Result and latencies to `out`.
void drive(const Options& o, const std::vector<unsigned short>& ports, int first, int count,
           int out, int go) {
    asio::io_context io(1);
    Totals totals;
    std::vector<std::unique_ptr<Game>> games;
    std::vector<std::unique_ptr<asio::steady_timer>> timers;
    std::mt19937 random(1);
    const auto period = o.rate > 0
                            ? std::chrono::duration<double>(static_cast<double>(o.games) / o.rate)
                            : std::chrono::duration<double>(0);

    // Sets up the games a few hundred at a time: create and join on one process, join the other
    // seat on the next.
    int started = 0;
    std::function<void()> startNext = [&] {
        if (started >= count) return;
        const int i = started++;
        auto g = std::make_unique<Game>();
        Game& game = *g;
        games.push_back(std::move(g));
        game.totals = &totals;
        const int one = (first + i) % o.processes, second = (first + i + 1) % o.processes;
        for (int s = 0; s < 2; ++s) {
            game.seats[s] = std::make_shared<Seat>(io);
            game.seats[s]->heard = [&game, s, &totals, &startNext](const json::object& m) {
                const json::string& type = m.at("type").as_string();
                if (type == "created") {
                    game.id = std::string(m.at("game").as_string());
                    game.secrets[0] = std::string(m.at("secrets").as_array()[0].as_string());
                    game.secrets[1] = std::string(m.at("secrets").as_array()[1].as_string());
                    game.seats[0]->send(json::serialize(json::object{{"type", "join"},
                                                                     {"game", game.id},
                                                                     {"seat", 1},
                                                                     {"secret", game.secrets[0]}}));
                    return;
                }
                if (type == "state") {
                    if (s == 0) {
                        game.seats[1]->open(loopback(game.port2), [&game] {
                            game.seats[1]->send(
                                json::serialize(json::object{{"type", "join"},
                                                             {"game", game.id},
                                                             {"seat", 2},
                                                             {"secret", game.secrets[1]}}));
                        });
                    } else {
                        ++totals.ready;
                        startNext();
                    }
                    return;
                }
                game.heard(s, m);
            };
        }
        game.port2 = ports[static_cast<std::size_t>(second)];
        game.seats[0]->open(loopback(ports[static_cast<std::size_t>(one)]), [&game] {
            game.seats[0]->send(json::serialize(json::object{{"type", "create"},
                                                             {"options",
                                                              {{"map", 2},
                                                               {"pro", false},
                                                               {"build", true},
                                                               {"events", true},
                                                               {"name1", "Anna"},
                                                               {"name2", "Ben"}}}}));
        });
    };
    const auto setupStart = Clock::now();
    for (int k = 0; k < 200; ++k)
        startNext();
    while (totals.ready < count)
        io.run_one();
    Result result;
    result.setup = std::chrono::duration<double>(Clock::now() - setupStart).count();
    char byte = 'r';
    if (write(out, &byte, 1) != 1 || read(go, &byte, 1) != 1) _exit(1);

    // Each game at its own pace: as soon as answered, or at its slot of the rate.
    for (auto& g : games) {
        Game& game = *g;
        if (o.rate <= 0) {
            game.done = [&game] { game.command(); };
            game.command();
            continue;
        }
        timers.push_back(std::make_unique<asio::steady_timer>(io));
        asio::steady_timer& timer = *timers.back();
        auto tick = std::make_shared<std::function<void()>>();
        game.done = [] {};
        *tick = [&game, &timer, period, tick] {
            if (!game.inFlight) game.command();
            timer.expires_at(timer.expiry() + std::chrono::duration_cast<Clock::duration>(period));
            timer.async_wait([tick](beast::error_code ec) {
                if (!ec) (*tick)();
            });
        };
        timer.expires_after(std::chrono::duration_cast<Clock::duration>(
            period * std::uniform_real_distribution<double>(0, 1)(random)));
        timer.async_wait([tick](beast::error_code ec) {
            if (!ec) (*tick)();
        });
    }
    io.run_for(std::chrono::seconds(3));  // warm up
    totals.measuring = true;
    const auto start = Clock::now();
    io.run_for(std::chrono::seconds(o.seconds));
    const double measured = std::chrono::duration<double>(Clock::now() - start).count();
    totals.measuring = false;

    result.measured = measured;
    result.completed = totals.completed;
    result.refused = totals.refused;
    bool written = write(out, &result, sizeof result) == sizeof result;
    const std::size_t n = totals.latencies.size();
    written = written && write(out, &n, sizeof n) == sizeof n;
    for (std::size_t at = 0; written && at < n;) {
        const ssize_t w = write(out, totals.latencies.data() + at, (n - at) * sizeof(double));
        written = w > 0;
        at += static_cast<std::size_t>(std::max<ssize_t>(w, 0)) / sizeof(double);
    }
    _exit(written ? 0 : 1);
}

bool readAll(int fd, void* data, std::size_t size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t r = read(fd, at, size);
        if (r <= 0) return false;
        at += r;
        size -= static_cast<std::size_t>(r);
    }
    return true;
}

int run(const Options& o) {
    // Two sockets a game on each side: as many files as the system gives, and the load spread
    // over processes of at most 5,000 games (10,000 sockets) each.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    std::vector<std::unique_ptr<Server>> servers;
    std::vector<unsigned short> ports;
    for (int i = 0; i < o.processes; ++i) {
        servers.push_back(std::make_unique<Server>(o));
        ports.push_back(servers.back()->port);
    }
    const int loads = (o.games + 4999) / 5000;
    struct Load {
        pid_t pid;
        int out, go;
    };
    std::vector<Load> children;
    for (int k = 0; k < loads; ++k) {
        const int first = o.games * k / loads, count = o.games * (k + 1) / loads - first;
        int out[2], go[2];
        if (pipe(out) != 0 || pipe(go) != 0) throw std::runtime_error("pipe");
        const pid_t pid = fork();
        if (pid == 0) {
            close(out[0]);
            close(go[1]);
            try {
                drive(o, ports, first, count, out[1], go[0]);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "volpara_network_bench: %s\n", e.what());
            }
            _exit(1);
        }
        close(out[1]);
        close(go[0]);
        children.push_back({pid, out[0], go[1]});
    }
    // All set up before any measures: the windows are the same.
    for (const Load& c : children) {
        char byte = 0;
        if (!readAll(c.out, &byte, 1)) throw std::runtime_error("a load process failed");
    }
    for (const Load& c : children)
        if (write(c.go, "g", 1) != 1) throw std::runtime_error("a load process is gone");
    Result total;
    std::vector<double> latencies;
    for (const Load& c : children) {
        Result r;
        std::size_t n = 0;
        if (!readAll(c.out, &r, sizeof r) || !readAll(c.out, &n, sizeof n))
            throw std::runtime_error("a load process failed");
        std::vector<double> l(n);
        if (!readAll(c.out, l.data(), n * sizeof(double)))
            throw std::runtime_error("a load process failed");
        latencies.insert(latencies.end(), l.begin(), l.end());
        total.completed += r.completed;
        total.refused += r.refused;
        total.setup = std::max(total.setup, r.setup);
        total.measured = std::max(total.measured, r.measured);
    }
    const double p50 = percentile(latencies, 0.5), p99 = percentile(latencies, 0.99);
    std::printf(
        "store=%s processes=%d games=%d rate=%s setup=%.1fs commands/s=%.0f "
        "p50=%.2fms p99=%.2fms refused=%llu\n",
        o.database.empty() ? "sqlite" : "postgresql", o.processes, o.games,
        o.rate > 0 ? std::to_string(o.rate).c_str() : "max", total.setup,
        static_cast<double>(total.completed) / total.measured, p50 * 1e3, p99 * 1e3,
        static_cast<unsigned long long>(total.refused));
    std::fflush(stdout);
    servers.clear();
    for (const Load& c : children) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--database") o.database = value;
        if (arg == "--data") o.data = value;
        if (arg == "--processes") o.processes = std::stoi(value);
        if (arg == "--games") o.games = std::stoi(value);
        if (arg == "--rate") o.rate = std::stoi(value);
        if (arg == "--seconds") o.seconds = std::stoi(value);
    }
    try {
        return run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "volpara_network_bench: %s\n", e.what());
        return 1;
    }
}
