// volpara-server: keeps two-player games played over the network and serves the browser
// version.
#include <sys/resource.h>

#include <array>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "server/commit_thread.h"
#include "server/event_log.h"
#include "server/hub.h"
#include "server/metrics.h"
#include "server/postgres_news.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"
#include "server/store_check.h"
#include "server/web_server.h"

namespace {

// Turns the command line into options, then either checks the stored games once or serves until
// SIGINT or SIGTERM. Parsing comes first and can end the program with its own exit code; after
// that the file limit is raised and a store is opened, SQLite or PostgreSQL. When serving, two
// event loops share one hub: the network's runs on the main thread, the games' on a second.
// Stopping goes in a fixed order: the network loop ends, the web server is destroyed, the hub is
// flushed on the games' thread, and that thread is joined. What the hub points to is declared
// before it and so outlives it.
constexpr std::string_view usage =
    "Usage: volpara-server [--listen ADDR:PORT] [--web DIR] [--data DIR] [OPTION...]\n"
    "Keeps VOLPARA! games that two players play over the network, and serves the\n"
    "browser version, all on one address.\n"
    "\n"
    "  --listen ADDR:PORT    where to listen (default 127.0.0.1:8080; port 0: any)\n"
    "  --web DIR             the browser version's folder to serve (default: none)\n"
    "  --data DIR            the folder of the games' SQLite database (default: .)\n"
    "  --database URI        keep the games in PostgreSQL instead (postgresql://...),\n"
    "                        shared by any number of server processes\n"
    "  --allow-origin URL    a further origin whose pages may connect (repeatable)\n"
    "  --messages-per-second N, --messages-per-minute N\n"
    "                        the most messages one connection may send (40, 600)\n"
    "  --games-per-hour N    the most new games from one address in an hour (20)\n"
    "  --idle-minutes N      how long a game nobody plays stays in memory (5)\n"
    "  --quiet-seconds N     how long a connection may say nothing before it is\n"
    "                        closed (120)\n"
    "  --trust-forwarded-for behind a reverse proxy on this machine: take the client's\n"
    "                        address from X-Forwarded-For\n"
    "  --remove-finished-after DAYS\n"
    "                        remove games that ended DAYS days ago (default 90; 0: never)\n"
    "  --no-event-log        write no line per game event to the standard error\n"
    "  --check               rebuild every stored game and name those that do not come\n"
    "                        back to their stored state; then exit\n"
    "  --help                show this text\n"
    "  --version             show the version\n";

// The result of parsing. Values given in minutes, seconds or days are not kept as such here:
// parseArguments converts them into the durations inside `server` and `limits` once every argument
// is read.
struct Arguments {
    volpara::server::ServerOptions server;
    volpara::server::Limits limits;
    std::string dataDir = ".";
    std::string database;  // a PostgreSQL URI; empty: SQLite in dataDir
    bool check = false;
    bool eventLog = true;
};

// Splits at the last colon, so an IPv6 address keeps its own: "[::1]:8080" gives "::1" and 8080.
// An empty host, as in ":8080", is refused. `options` is written only after all checks, so a
// refused text leaves it as it was.
bool parseListen(std::string_view text, volpara::server::ServerOptions& options) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must reach the end of the text: "80x" stops at the x and is refused, and so is
    // 65536, which would not fit the unsigned short.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || value > 65535)
        return false;
    options.address = std::string(host);
    options.port = static_cast<unsigned short>(value);
    return true;
}

// Nullopt with a message when the arguments are wrong or only asked for help or the version;
// `exitCode` says which.
std::optional<Arguments> parseArguments(int argc, char** argv, int& exitCode) {
    Arguments a;
    // Plain ints, because the table below needs an int to write to while the fields they end up in
    // are durations. Their defaults must agree with the usage text.
    int idleMinutes = 5;
    int quietSeconds = 120;
    int removeDays = 90;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Arguments are handled strictly from left to right, so help is shown only if nothing
        // before it was wrong: "--bogus --help" ends with the unknown option and exit code 1.
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            exitCode = 0;
            return std::nullopt;
        }
        if (arg == "--version") {
            std::cout << "volpara-server " << VOLPARA_VERSION << '\n'
                      << "Licence: GPL-3.0-or-later, the GNU General Public License version 3\n"
                      << "or later. This is free software; there is NO WARRANTY.\n";
            exitCode = 0;
            return std::nullopt;
        }
        if (arg == "--trust-forwarded-for" || arg == "--check" || arg == "--no-event-log") {
            if (arg == "--trust-forwarded-for") a.server.trustForwardedFor = true;
            if (arg == "--check") a.check = true;
            if (arg == "--no-event-log") a.eventLog = false;
            continue;
        }
        // The numeric options share one parsing path: each name is paired with the int it sets,
        // and a null `count` afterwards means the option is not numeric.
        const std::array<std::pair<std::string_view, int*>, 6> counts = {{
            {"--messages-per-second", &a.limits.messagesPerSecond},
            {"--messages-per-minute", &a.limits.messagesPerMinute},
            {"--games-per-hour", &a.limits.gamesPerAddressAndHour},
            {"--idle-minutes", &idleMinutes},
            {"--quiet-seconds", &quietSeconds},
            {"--remove-finished-after", &removeDays},
        }};
        int* count = nullptr;
        for (const auto& [name, target] : counts)
            if (arg == name) count = target;
        const bool takesValue = count || arg == "--listen" || arg == "--web" || arg == "--data" ||
                                arg == "--allow-origin" || arg == "--database";
        // Asked before looking for a value, so a mistyped option at the end of the line is
        // reported as unknown and not as lacking a value.
        if (!takesValue) {
            std::cerr << "volpara-server: unknown option " << arg << '\n' << usage;
            exitCode = 1;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            std::cerr << "volpara-server: " << arg << " needs a value\n" << usage;
            exitCode = 1;
            return std::nullopt;
        }
        // Takes the next argument whatever it looks like and skips it in the loop: "--web --check"
        // names a folder "--check" and starts no check.
        const std::string value = argv[++i];
        if (arg == "--listen" && !parseListen(value, a.server)) {
            std::cerr << "volpara-server: --listen needs ADDR:PORT, not \"" << value << "\"\n";
            exitCode = 1;
            return std::nullopt;
        }
        if (count) {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), *count);
            // The whole value must be a number that fits an int. The least is 1, except for
            // --remove-finished-after, where 0 is allowed: "0" fails for --games-per-hour, "-1"
            // fails for both.
            if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
                *count < (count == &removeDays ? 0 : 1)) {
                std::cerr << "volpara-server: " << arg << " needs a positive number\n";
                exitCode = 1;
                return std::nullopt;
            }
        }
        if (arg == "--web") a.server.webDir = value;
        if (arg == "--data") a.dataDir = value;
        if (arg == "--database") {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test for the two URI schemes.
            if (value.rfind("postgresql://", 0) != 0 && value.rfind("postgres://", 0) != 0) {
                std::cerr << "volpara-server: --database needs a postgresql:// URI\n";
                exitCode = 1;
                return std::nullopt;
            }
            a.database = value;
        }
        // Origins add up, while repeating one of the other options that take a value replaces the
        // earlier value.
        if (arg == "--allow-origin") a.server.allowedOrigins.push_back(value);
    }
    a.limits.idleGame = std::chrono::minutes(idleMinutes);
    a.server.idleConnection = std::chrono::seconds(quietSeconds);
    // Days become hours: the default 90 gives 2160 hours, and 0 gives a zero duration.
    a.server.removeFinishedAfter = std::chrono::hours(24) * removeDays;
    return a;
}

// Every connection is a file descriptor: take all the system allows this process.
void raiseFileLimit() {
    rlimit limit{};
    // The soft limit may be raised up to the hard one without privileges. If reading or setting it
    // fails, the server goes on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

std::unique_ptr<volpara::server::GameStore> openStore(const Arguments& a) {
    if (!a.database.empty()) return std::make_unique<volpara::server::PostgresStore>(a.database);
    std::error_code ec;
    // The form with an error code does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(a.dataDir, ec);
    return std::make_unique<volpara::server::SqliteStore>(
        (std::filesystem::path(a.dataDir) / "volpara-games.sqlite").string());
}

// Every stored game rebuilt; 0 when all are sound, 1 when some are not (named on the standard
// output), 2 when the database could not be read.
int checkStore(volpara::server::GameStore& store) {
    try {
        const std::vector<std::string> games = store.games();
        std::size_t damaged = 0;
        for (const std::string& game : games) {
            // An empty text means the game came back to its stored state; otherwise it says what
            // differs. One damaged game does not end the loop, so all of them are named.
            const std::string problem = volpara::server::checkGame(store, game);
            if (problem.empty()) continue;
            ++damaged;
            std::cout << "damaged " << game << ": " << problem << '\n';
        }
        std::cout << games.size() << " games checked, " << damaged << " damaged" << std::endl;
        return damaged ? 1 : 0;
    } catch (const volpara::server::StoreUnavailable& e) {
        std::cerr << "volpara-server: " << e.what() << '\n';
        return 2;
    }
}

int run(int argc, char** argv) {
    namespace server = volpara::server;
    int exitCode = 0;
    std::optional<Arguments> a = parseArguments(argc, argv, exitCode);
    if (!a) return exitCode;
    if (!a->server.webDir.empty() && !std::filesystem::is_directory(a->server.webDir)) {
        std::cerr << "volpara-server: --web " << a->server.webDir << " is no folder\n";
        return 1;
    }
    raiseFileLimit();
    if (a->check) {
        try {
            // The temporary store lives until the end of this full expression, so it stays open
            // for the whole check.
            return checkStore(*openStore(*a));
        } catch (const std::runtime_error& e) {
            std::cerr << "volpara-server: " << e.what() << '\n';
            return 2;
        }
    }
    const std::unique_ptr<server::GameStore> store = openStore(*a);

    server::Metrics metrics;
    // A null stream is how --no-event-log reaches the log; the calls to it below stay the same.
    server::EventLog log(a->eventLog ? &std::cerr : nullptr);
    server::Hub hub(*store, a->limits, &metrics, &log);
    a->server.metrics = &metrics;

    // The network on this thread; the games, their cores and the database on their own.
    // The games' loop outlives the network's: the server's state, released last by the network's
    // loop, holds timers of both.
    boost::asio::io_context games(1);
    boost::asio::io_context network(1);
    // Without this guard games.run() would return as soon as the loop had nothing to do, and the
    // games' thread would end early.
    auto keepGames = boost::asio::make_work_guard(games);
    // Each batch's disk flush on a thread of its own, while the next batch gathers.
    server::CommitThread commits(games);
    hub.setCommitRunner(&commits);
    // An optional, so that the server can be destroyed at a chosen point of the shutdown, before
    // the games' thread is joined.
    std::optional<server::WebServer> web(std::in_place, network, games, hub, a->server);
    std::unique_ptr<server::PostgresNews> news;
    // The cast gives null for the SQLite store; `news` then stays empty and no listener is made.
    if (const auto* postgres = dynamic_cast<server::PostgresStore*>(store.get()))
        news = std::make_unique<server::PostgresNews>(
            games, postgres->url(), postgres->origin(),
            [&hub](const server::News& n) {
                // The command is handed on only when the news carries it complete; otherwise the
                // hub gets just the game and the sequence number, with a null pointer.
                hub.storedElsewhere(n.game, n.command.seq, n.complete ? &n.command : nullptr);
                hub.flush();
            },
            [&hub] {
                hub.catchUpAll();
                hub.flush();
            });
    // Started after the hub, the web server and the news are set up, so that setup on this thread
    // does not run beside the games' loop.
    std::thread gameThread([&games] { games.run(); });

    boost::asio::signal_set signals(network, SIGINT, SIGTERM);
    // Runs as an ordinary handler inside network.run(), not in signal context, so it may log and
    // call the server. The loop is stopped only when the web server reports that it has finished
    // stopping.
    signals.async_wait([&](const boost::system::error_code& ec, int) {
        if (ec) return;
        log.write("stopping", {});
        web->stop([&network] { network.stop(); });
    });

    const bool ipv6 = a->server.address.find(':') != std::string::npos;
    std::cout << "volpara-server: listening on http://" << (ipv6 ? "[" : "") << a->server.address
              << (ipv6 ? "]" : "") << ":" << web->port() << "/" << std::endl;
    log.write("started",
              {{"port", web->port()}, {"database", a->database.empty() ? "sqlite" : "postgresql"}});
    network.run();

    // Whatever the games' thread still holds is stored; then its loop runs out of work, the
    // server's timers there cancelled, and the thread ends.
    web.reset();
    // Posted, so that the hub is flushed on the thread that runs its loop. The news goes first, so
    // it can bring nothing more after the last flush; the guard goes last, so the loop cannot run
    // dry before the flush.
    boost::asio::post(games, [&] {
        news.reset();
        hub.flush();
        keepGames.reset();
    });
    // Must come before the locals are destroyed: the thread uses them, and destroying a
    // std::thread that is still joinable ends the program.
    gameThread.join();
    log.write("stopped", {});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        // Failures that run() does not handle itself, such as an exception while opening the store
        // to serve, end here as one line and exit code 1.
        std::cerr << "volpara-server: " << e.what() << '\n';
        return 1;
    }
}
