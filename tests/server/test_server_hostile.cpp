#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/server/network_player.h"
#include "tests/server/server_process.h"

namespace volpara::server::test {
namespace {

struct HostileFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                ("volpara_hostile_" + std::to_string(getpid()));
    std::unique_ptr<ServerProcess> server;
    NetworkPlayer one, two;

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        server = std::make_unique<ServerProcess>(dir.string());
        startGame(server->port(), one, two);
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    // The game as the server holds it, asked through seat one.
    std::string serverHash() {
        one.client->send({{"type", "snapshot"}});
        return std::string(one.client->receive().at("hash").as_string());
    }
};

std::string command(std::int64_t seq, const std::string& line) {
    return json::serialize(json::object{{"type", "command"}, {"seq", seq}, {"line", line}});
}

TEST_F(HostileFixture, EveryHostileMessageIsRefusedAndChangesNothing) {
    const std::string before = serverHash();
    const std::string zeros(32, '0');
    enum class Who { Stranger, SeatOne, SeatTwo };
    struct Case {
        const char* what;
        Who who;
        std::string message;
        const char* code;
    };
    const Case cases[] = {
        {"wrong secret", Who::Stranger,
         json::serialize(
             json::object{{"type", "join"}, {"game", one.game}, {"seat", 1}, {"secret", zeros}}),
         "no-game"},
        {"the other seat's secret", Who::Stranger,
         json::serialize(json::object{
             {"type", "join"}, {"game", one.game}, {"seat", 1}, {"secret", two.secret}}),
         "no-game"},
        {"no such game", Who::Stranger,
         json::serialize(json::object{
             {"type", "join"}, {"game", "0123456789abcdef"}, {"seat", 1}, {"secret", one.secret}}),
         "no-game"},
        {"a seat that does not exist", Who::Stranger,
         json::serialize(json::object{
             {"type", "join"}, {"game", one.game}, {"seat", 3}, {"secret", one.secret}}),
         "no-game"},
        {"a command before joining", Who::Stranger, command(1, "next"), "not-joined"},
        {"a snapshot before joining", Who::Stranger, R"({"type":"snapshot"})", "not-joined"},
        {"a command out of turn", Who::SeatTwo, command(1, "next"), "not-your-turn"},
        {"a control that does not exist", Who::SeatOne, command(1, "click Button99"), "refused"},
        {"a hidden control", Who::SeatOne, command(1, "type Edit5 \"100\""), "refused"},
        {"an entry not in the list", Who::SeatOne, command(1, "select ListBox4 \"Atlantis\""),
         "refused"},
        {"a file on the server", Who::SeatOne, command(1, "saveas /tmp/volpara-hostile.vsg"),
         "refused"},
        {"the window closed", Who::SeatOne, command(1, "close"), "refused"},
        {"a menu item for the device", Who::SeatOne, command(1, "menu Open1"), "refused"},
        {"an open quote", Who::SeatOne, command(1, "type Edit5 \"100"), "refused"},
        {"an answer that is no answer", Who::SeatOne,
         json::serialize(json::object{
             {"type", "command"}, {"seq", 1}, {"line", "next"}, {"answers", {"maybe"}}}),
         "refused"},
        {"a number out of step", Who::SeatOne, command(7, "next"), "out-of-step"},
        {"not JSON", Who::SeatOne, "next", "bad-message"},
        {"not an object", Who::SeatOne, "[1,2,3]", "bad-message"},
        {"no type", Who::SeatOne, R"({"line":"next"})", "bad-message"},
        {"an unknown type", Who::SeatOne, R"({"type":"shutdown"})", "bad-message"},
        {"a command without its number", Who::SeatOne, R"({"type":"command","line":"next"})",
         "bad-message"},
        {"a number as text", Who::SeatOne, R"({"type":"command","seq":"1","line":"next"})",
         "bad-message"},
        {"deeply nested", Who::SeatOne, std::string(500, '[') + std::string(500, ']'),
         "bad-message"},
        {"bad options for a new game", Who::Stranger,
         R"({"type":"create","options":{"map":9,"pro":false,"build":true,"events":true,"name1":"a","name2":"b"}})",
         "bad-message"},
    };
    for (const Case& c : cases) {
        NetworkPlayer stranger;
        WsClient* client = one.client.get();
        if (c.who == Who::SeatTwo) client = two.client.get();
        if (c.who == Who::Stranger) {
            stranger.connect(server->port());
            client = stranger.client.get();
        }
        client->sendText(c.message);
        const json::object answer = client->receive();
        EXPECT_EQ(answer.at("type").as_string(), "error")
            << c.what << ": " << json::serialize(answer);
        EXPECT_EQ(answer.at("code").as_string(), c.code)
            << c.what << ": " << json::serialize(answer);
        // A refusal names nobody and shows nothing of the game.
        EXPECT_EQ(json::serialize(answer).find("Anna"), std::string::npos) << c.what;
    }
    EXPECT_EQ(serverHash(), before);
    // Seat two, refused once, still plays when its turn comes.
    one.runner.runLine("next");
    one.client->send({{"type", "command"}, {"seq", 1}, {"line", "next"}});
    EXPECT_EQ(one.client->receive().at("type").as_string(), "accepted");
    EXPECT_EQ(two.client->receive().at("type").as_string(), "accepted");
}

TEST_F(HostileFixture, OversizedFloodingAndForeignConnectionsAreCutOffAndOthersPlayOn) {
    {
        WsClient big(server->port());
        big.sendText(std::string(70000, 'x'));
        EXPECT_ANY_THROW(big.receive()) << "an oversized message closes the connection";
    }
    {
        WsClient flood(server->port());
        std::string last;
        EXPECT_ANY_THROW({
            for (int i = 0; i < 200; ++i)
                flood.sendText(R"({"type":"ping"})");
            for (;;) {
                const json::object m = flood.receive();
                if (m.at("type").as_string() == "error")
                    last = std::string(m.at("code").as_string());
            }
        });
        EXPECT_EQ(last, "rate-limited");
    }
    {
        WsClient binary(server->port());
        binary.stream().binary(true);
        binary.stream().write(boost::asio::buffer(std::string(R"({"type":"ping"})")));
        EXPECT_EQ(binary.receive().at("code").as_string(), "bad-message");
    }
    EXPECT_ANY_THROW(WsClient(server->port(), "https://elsewhere.example"))
        << "a page from another site may not connect";
    WsClient sameSite(server->port(), "http://127.0.0.1:" + std::to_string(server->port()));
    sameSite.send({{"type", "ping"}});
    EXPECT_EQ(sameSite.receive().at("type").as_string(), "pong");

    one.client->send({{"type", "ping"}});
    EXPECT_EQ(one.client->receive().at("type").as_string(), "pong");
}

TEST_F(HostileFixture, TheLogShowsTheGameButNeverASecret) {
    NetworkPlayer thief;
    thief.connect(server->port());
    thief.game = one.game;
    thief.seat = 2;
    thief.secret = one.secret;
    EXPECT_ANY_THROW(thief.join());
    server.reset();  // all written
    std::ostringstream log;
    log << std::ifstream(dir / "server.log").rdbuf();
    EXPECT_NE(log.str().find(R"("game":")" + one.game), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find(one.secret), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find(two.secret), std::string::npos) << log.str();
}

TEST(ServerConnections, ThoseThatSayNothingAreClosedAndThoseThatPingStay) {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("volpara_quiet_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ServerProcess server(dir.string(), {"--quiet-seconds", "1"});
    namespace asio = boost::asio;
    asio::io_context io;
    asio::ip::tcp::socket silent(io);
    silent.connect({asio::ip::make_address("127.0.0.1"), server.port()});
    WsClient quiet(server.port()), talker(server.port());
    for (int i = 0; i < 6; ++i) {
        usleep(400 * 1000);
        talker.send({{"type", "ping"}});
        EXPECT_EQ(talker.receive().at("type").as_string(), "pong");
    }
    // Closed, not merely silent.
    boost::beast::flat_buffer buffer;
    const boost::system::error_code ec = quiet.read(buffer, std::chrono::seconds(3));
    EXPECT_TRUE(ec && ec != asio::error::timed_out)
        << "a quiet WebSocket stays open: " << ec.message();
    char byte = 0;
    boost::system::error_code silentEnd = asio::error::timed_out;
    silent.async_read_some(asio::buffer(&byte, 1),
                           [&](boost::system::error_code e, std::size_t) { silentEnd = e; });
    io.run_for(std::chrono::seconds(3));
    EXPECT_EQ(silentEnd, asio::error::eof)
        << "a connection that never asked for anything stays open";
    std::filesystem::remove_all(dir);
}

// Processor time the process has used, in clock ticks.
long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);  // user and system time
    return ticks;
}

TEST(ServerConnections, OutOfFileDescriptorsItWaitsInsteadOfSpinningAndServesAgainLater) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' runtime in the server needs descriptors of its own";
#endif
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("volpara_files_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ServerProcess server(dir.string(), {}, 48);
    // More connections than the server has descriptors: those beyond wait in its queue.
    boost::asio::io_context io;
    std::vector<boost::asio::ip::tcp::socket> many;
    for (int i = 0; i < 60; ++i) {
        many.emplace_back(io);
        many.back().connect({boost::asio::ip::make_address("127.0.0.1"), server.port()});
    }
    usleep(200 * 1000);
    const long before = cpuTicks(server.pid());
    usleep(1000 * 1000);
    EXPECT_LT(cpuTicks(server.pid()) - before, 30) << "a second of accepting at full speed";
    many.clear();
    usleep(300 * 1000);
    WsClient later(server.port());
    later.send({{"type", "ping"}});
    EXPECT_EQ(later.receive().at("type").as_string(), "pong");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace volpara::server::test
