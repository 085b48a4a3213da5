#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "frontends/headless/transcript.h"
#include "setup/saved_game.h"
#include "tests/server/network_player.h"
#include "tests/server/postgres_for_tests.h"
#include "tests/server/server_process.h"

namespace volpara::server::test {
namespace {

std::filesystem::path freshDir() {
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     (std::string("volpara_server_") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A script sends far faster than a player clicks.
const std::vector<std::string> scriptedPace = {"--messages-per-second", "100000",
                                               "--messages-per-minute", "1000000"};

// The player in turn plays the action in its own core and sends it; both devices must then
// hold the state the server announces.
void act(NetworkPlayer& me, NetworkPlayer& other, Action action) {
    if (action.line == "select ListBox1 *") {
        const Control& list = me.controls()[brandList];
        if (!list.visible || list.items.empty()) return;
        action.line = "select ListBox1 " + headless::quoted(list.items.front());
    }
    // A panel left open hides "Nächste Runde": close it first.
    if (action.line == "next" && !me.controls()[endTurnButton].visible)
        act(me, other, {"click Button10", {}});
    // What its own core refuses, a device does not send.
    if (!me.runner.runWithAnswers(action.line, action.answers)) return;
    json::array answers;
    for (const std::string& a : action.answers)
        answers.push_back(json::string(a));
    me.client->send(
        {{"type", "command"}, {"seq", me.seq + 1}, {"line", action.line}, {"answers", answers}});
    const json::object mine = me.client->receive();
    ASSERT_EQ(mine.at("type").as_string(), "accepted") << json::serialize(mine);
    ASSERT_EQ(mine.at("seq").as_int64(), me.seq + 1);
    ASSERT_EQ(mine.at("hash").as_string(), me.hash()) << action.line;
    ++me.seq;

    const json::object theirs = other.client->receive();
    ASSERT_EQ(json::serialize(theirs), json::serialize(mine));
    ASSERT_TRUE(
        other.runner.runWithAnswers(std::string(theirs.at("line").as_string()), action.answers));
    ASSERT_EQ(other.hash(), theirs.at("hash").as_string()) << action.line;
    ++other.seq;
}

void playMonths(NetworkPlayer& one, NetworkPlayer& two, int months, std::mt19937& random) {
    const int last = one.runner.window().game().state.monthCounter + months;
    while (one.runner.window().game().state.monthCounter < last &&
           one.runner.window().game().ui.gameRunning) {
        NetworkPlayer& me = one.inTurn() ? one : two;
        NetworkPlayer& other = &me == &one ? two : one;
        ASSERT_TRUE(me.inTurn());
        for (const Action& a : turnActions(random)) {
            act(me, other, a);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// The same game on either store: SQLite in the data folder, or PostgreSQL.
struct ServerGames : ::testing::TestWithParam<const char*> {
    std::vector<std::string> arguments() const {
        std::vector<std::string> a = scriptedPace;
        if (std::string(GetParam()) == "Postgres") {
            a.push_back("--database");
            a.push_back(sharedCluster().freshDatabase());
        }
        return a;
    }
};

INSTANTIATE_TEST_SUITE_P(Stores, ServerGames, ::testing::Values("Sqlite", "Postgres"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(ServerGames, TwoPlayersOnTwoDevicesStayInStepForManyMonths) {
    const auto dir = freshDir();
    ServerProcess server(dir.string(), arguments());
    std::mt19937 random(2027);
    NetworkPlayer one, two;
    startGame(server.port(), one, two);
    const int startMonth = one.runner.window().game().state.monthCounter;
    playMonths(one, two, 18, random);
    if (HasFatalFailure()) return;

    // Player two closes the tab and comes back with the link.
    two.client.reset();
    two.runner.window().restore(GameSnapshot{});
    two.connect(server.port());
    two.join();
    EXPECT_EQ(two.hash(), one.hash());
    playMonths(one, two, 18, random);
    if (HasFatalFailure()) return;
    EXPECT_EQ(one.runner.window().game().state.monthCounter, startMonth + 36);

    one.client->send({{"type", "snapshot"}});
    const json::object state = one.client->receive();
    EXPECT_EQ(state.at("hash").as_string(), one.hash());
    EXPECT_EQ(state.at("hash").as_string(), two.hash());

    // The saved game downloaded from the server is the game on the device.
    two.client->send({{"type", "savedGame"}});
    const json::object saved = two.client->receive();
    ASSERT_EQ(saved.at("type").as_string(), "savedGame");
    const std::optional<std::string> file = base64Decode(std::string(saved.at("data").as_string()));
    ASSERT_TRUE(file);
    // Read as the desktop program's "Öffnen" reads it.
    const auto path = dir / "downloaded.vsg";
    std::ofstream(path, std::ios::binary) << *file;
    GameState loaded;
    ASSERT_EQ(loadGameFile(path.string(), loaded), LoadOutcome::Loaded);
    EXPECT_EQ(writeSavedGame(loaded), writeSavedGame(two.runner.window().game().state));
}

}  // namespace
}  // namespace volpara::server::test
