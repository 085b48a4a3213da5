// Two hubs on one database, as two server processes: a number taken by one is out of step for
// the other, and news of a command stored elsewhere reaches the seats held here.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <type_traits>

#include "server/hub.h"
#include "server/postgres_store.h"
#include "server/secrets.h"
#include "server/sqlite_store.h"
#include "tests/server/postgres_for_tests.h"
#include "tests/server/recording_outbox.h"

namespace volpara::server::test {
namespace {

namespace json = boost::json;

template <class Store>
struct ProcessOn {
    Store store;
    Hub hub{store};
    RecordingOutbox out;
    explicit ProcessOn(const std::string& where) : store(where) { hub.setOutbox(out); }
    json::object say(ConnectionId id, const std::string& text) {
        hub.received(id, text, Clock::now());
        hub.flush();
        return out.to(id).back();
    }
};

template <class Store>
struct Sharing : ::testing::Test {
    static std::string place() {
        if constexpr (std::is_same_v<Store, PostgresStore>) return sharedCluster().freshDatabase();
        return (std::filesystem::path(::testing::TempDir()) /
                ("volpara_hubs_" + randomHex(6) + ".sqlite"))
            .string();
    }
    std::string where = place();
    ProcessOn<Store> a{where}, b{where};
    std::string game;
    std::array<std::string, 2> secrets;

    void SetUp() override {
        a.hub.opened(1, "x");
        const json::object created = a.say(
            1, R"({"type":"create","options":{"map":1,"pro":false,"build":true,"events":true,)"
               R"("name1":"A","name2":"B"}})");
        ASSERT_EQ(created.at("type").as_string(), "created") << json::serialize(created);
        game = std::string(created.at("game").as_string());
        secrets = {std::string(created.at("secrets").as_array()[0].as_string()),
                   std::string(created.at("secrets").as_array()[1].as_string())};
    }
    std::string join(int seat) const {
        return json::serialize(json::object{
            {"type", "join"}, {"game", game}, {"seat", seat}, {"secret", secrets[seat - 1]}});
    }
};

using SharedStore = Sharing<SqliteStore>;
using SharedPostgres = Sharing<PostgresStore>;

TEST_F(SharedStore, ANumberTakenByAnotherProcessIsOutOfStepAndItsSeatsGetTheStoredGame) {
    // Seat one open on both processes (two tabs behind a load balancer), seat two on b.
    ASSERT_EQ(a.say(1, join(1)).at("type").as_string(), "state");
    b.hub.opened(7, "y");
    b.hub.opened(8, "z");
    ASSERT_EQ(b.say(7, join(1)).at("type").as_string(), "state");
    ASSERT_EQ(b.say(8, join(2)).at("type").as_string(), "state");

    const json::object first =
        a.say(1, R"({"type":"command","seq":1,"line":"menu MarketShares1"})");
    ASSERT_EQ(first.at("type").as_string(), "accepted") << json::serialize(first);
    // b has not heard of it yet: it runs a different command 1, which the database refuses.
    b.say(7, R"({"type":"command","seq":1,"line":"click Button6"})");
    const std::vector<json::object> toSender = b.out.to(7);
    ASSERT_GE(toSender.size(), 2u);
    const json::object& second = toSender[toSender.size() - 2];
    EXPECT_EQ(second.at("code").as_string(), "out-of-step") << json::serialize(second);
    EXPECT_EQ(second.at("seq").as_int64(), 1);
    // Both of b's seats now hold what the database holds: a's command 1.
    for (const ConnectionId seat : {ConnectionId{7}, ConnectionId{8}}) {
        const json::object state = b.out.to(seat).back();
        ASSERT_EQ(state.at("type").as_string(), "state") << json::serialize(state);
        EXPECT_EQ(state.at("seq").as_int64(), 1);
        EXPECT_EQ(state.at("hash"), first.at("hash"));
    }
    for (const auto& [to, m] : b.out.sent)
        EXPECT_NE(m.at("type").as_string(), "accepted") << "b announced what it never stored";
}

TEST_F(SharedStore, NewsFromAnotherProcessReachesTheSeatsHereInOrder) {
    ASSERT_EQ(a.say(1, join(1)).at("type").as_string(), "state");
    b.hub.opened(8, "z");
    ASSERT_EQ(b.say(8, join(2)).at("type").as_string(), "state");
    const json::object one = a.say(1, R"({"type":"command","seq":1,"line":"menu MarketShares1"})");
    const json::object two = a.say(1, R"({"type":"command","seq":2,"line":"click Button10"})");
    ASSERT_EQ(two.at("type").as_string(), "accepted") << json::serialize(two);

    // The news of command 2 came first, without the command: b reads both from the database.
    b.hub.storedElsewhere(game, 2);
    b.hub.flush();
    const std::vector<json::object> heard = b.out.to(8);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(json::serialize(heard[heard.size() - 2]), json::serialize(one));
    EXPECT_EQ(json::serialize(heard.back()), json::serialize(two));
    // Old news changes nothing.
    b.hub.storedElsewhere(game, 1);
    b.hub.flush();
    EXPECT_EQ(b.out.to(8).size(), heard.size());
}

// News lost on the way (a broken line, a process gone between its commit and its news): the
// periodic sweep finds the game moved on and catches up.
TEST_F(SharedPostgres, TheSweepCatchesUpWhatNoNewsSaid) {
    ASSERT_EQ(a.say(1, join(1)).at("type").as_string(), "state");
    b.hub.opened(8, "z");
    ASSERT_EQ(b.say(8, join(2)).at("type").as_string(), "state");
    const json::object one = a.say(1, R"({"type":"command","seq":1,"line":"menu MarketShares1"})");
    ASSERT_EQ(one.at("type").as_string(), "accepted") << json::serialize(one);
    b.hub.sweep();
    b.hub.flush();
    EXPECT_EQ(json::serialize(b.out.to(8).back()), json::serialize(one));
    const std::size_t heard = b.out.to(8).size();
    b.hub.sweep();
    b.hub.flush();
    EXPECT_EQ(b.out.to(8).size(), heard);
}

}  // namespace
}  // namespace volpara::server::test
