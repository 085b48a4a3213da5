/*
 * Drives a Hub through opened, received, flush and closed, and reads its answers from a
 * RecordingOutbox. Each test starts with one game already created over the protocol and with a
 * clock that moves only when the test moves it. The plain fixture lets a commit end before its
 * answer is read. GroupCommit puts a commit runner in between, so that a test can play, join or
 * fail while a commit is still under way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json.hpp>
#include <deque>
#include <functional>
#include <sstream>

#include "server/event_log.h"
#include "server/hub.h"
#include "server/memory_store.h"
#include "tests/server/recording_outbox.h"

namespace volpara::server::test {
namespace {

namespace json = boost::json;

// The protocol without a network: a hub over games kept in memory, on a clock of its own.
struct HubFixture : ::testing::Test {
    MemoryStore store;
    std::ostringstream logText;
    // Needs logText declared before it, as members are built in order and the log keeps writing
    // into that stream.
    EventLog log{&logText};
    Limits limits;
    std::unique_ptr<Hub> hub;
    RecordingOutbox out;
    Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
    std::string game;
    std::array<std::string, 2> secrets;
    ConnectionId nextId = 1;

    void SetUp() override {
        limits.idleGame = std::chrono::seconds(60);
        limits.gamesPerAddressAndHour = 3;
        hub = std::make_unique<Hub>(store, limits, nullptr, &log);
        hub->setOutbox(out);
        const ConnectionId maker = open();
        json::object created = say(maker, create);
        ASSERT_EQ(created.at("type").as_string(), "created") << json::serialize(created);
        game = std::string(created.at("game").as_string());
        secrets = {std::string(created.at("secrets").as_array()[0].as_string()),
                   std::string(created.at("secrets").as_array()[1].as_string())};
        // With the maker gone, only connections that a test opens itself can hold the game; the
        // idle test counts on this.
        hub->closed(maker);
    }
    static constexpr const char* create = R"({"type":"create","options":{"map":1,"pro":false,)"
                                          R"("build":true,"events":true,"name1":"A","name2":"B"}})";

    // Ids count up and are not used twice, so out.last(id) can't return what an earlier connection
    // heard. Connections opened without an address share one allowance for new games.
    ConnectionId open(const std::string& address = "127.0.0.1") {
        const ConnectionId id = nextId++;
        hub->opened(id, address);
        return id;
    }
    // Works only while commits end within received or flush. Once a commit runner is set, the
    // answer to a command waits for finishOne, and this would return an older message.
    json::object say(ConnectionId id, const std::string& text) {
        hub->received(id, text, now);
        hub->flush();
        return out.last(id);
    }
    // Seats count from 1 and the secrets from 0, so seat 2 sends secrets[1]. Any seat but 1 or 2
    // would read outside the array.
    json::object join(ConnectionId id, int seat) {
        return say(
            id,
            json::serialize(json::object{
                {"type", "join"}, {"game", game}, {"seat", seat}, {"secret", secrets[seat - 1]}}));
    }
};

TEST_F(HubFixture, AnIdleGameLeavesMemoryAndComesBackAsItStoodOnTheNextJoin) {
    EXPECT_EQ(hub->gamesInMemory(), 1u);
    const ConnectionId one = open();
    join(one, 1);
    const json::object accepted = say(one, R"({"type":"command","seq":1,"line":"next"})");
    ASSERT_EQ(accepted.at("type").as_string(), "accepted") << json::serialize(accepted);

    // Held by a connection, a game stays however long nobody acts.
    now += std::chrono::hours(2);
    hub->dropIdleGames(now);
    EXPECT_EQ(hub->gamesInMemory(), 1u);

    // The idle time doesn't run from the last command, which is two hours old by now: 59 seconds
    // after the close the game is still there, and at exactly 60 it goes.
    hub->closed(one);
    now += limits.idleGame - std::chrono::seconds(1);
    hub->dropIdleGames(now);
    EXPECT_EQ(hub->gamesInMemory(), 1u) << "dropped before its time";
    now += std::chrono::seconds(1);
    hub->dropIdleGames(now);
    EXPECT_EQ(hub->gamesInMemory(), 0u);

    const int loadsBefore = store.loads;
    const json::object state = join(open(), 2);
    ASSERT_EQ(state.at("type").as_string(), "state") << json::serialize(state);
    EXPECT_EQ(store.loads, loadsBefore + 1);
    EXPECT_EQ(hub->gamesInMemory(), 1u);
    // The one command played before the drop is back, and the equal hash shows that replaying it
    // led to the same game.
    EXPECT_EQ(state.at("seq").as_int64(), 1);
    EXPECT_EQ(state.at("hash"), accepted.at("hash"));
}

TEST_F(HubFixture, ACommandThatCannotBeStoredIsNotAcceptedAndTheGameGoesOnFromTheStore) {
    const ConnectionId one = open(), two = open();
    join(one, 1);
    join(two, 2);
    store.failCommits = true;
    const json::object failed = say(one, R"({"type":"command","seq":1,"line":"next"})");
    EXPECT_EQ(failed.at("code").as_string(), "server-error") << json::serialize(failed);
    EXPECT_TRUE(out.last(two).at("type").as_string() == "state") << "seat two heard nothing";

    store.failCommits = false;
    // The failed command used up no number: the game stands at 0 again, and the same command 1 is
    // accepted on the second try.
    EXPECT_EQ(join(one, 1).at("seq").as_int64(), 0);
    EXPECT_EQ(say(one, R"({"type":"command","seq":1,"line":"next"})").at("type").as_string(),
              "accepted");
}

// Commits held until the test lets each one end, as a slow disk would.
struct HeldCommits : CommitRunner {
    std::deque<std::pair<std::function<void()>, std::function<void()>>> queued;
    void run(std::function<void()> commit, std::function<void()> done) override {
        queued.emplace_back(std::move(commit), std::move(done));
    }
    // The pair leaves the queue before it runs, because done may queue the next commit. Afterwards
    // queued holds just what is still waiting.
    void finishOne() {
        ASSERT_FALSE(queued.empty()) << "no commit under way";
        auto [commit, done] = std::move(queued.front());
        queued.pop_front();
        commit();
        done();
    }
};

struct GroupCommit : HubFixture {
    HeldCommits commits;
    ConnectionId one = 0, two = 0;
    void SetUp() override {
        HubFixture::SetUp();
        one = open();
        two = open();
        join(one, 1);
        join(two, 2);
        // Set only after both joins, so that say could read their answers at once and each test
        // starts with an empty queue.
        hub->setCommitRunner(&commits);
    }
    // Counts everything since the fixture began, so tests compare it with a count taken earlier.
    std::size_t heardBy(ConnectionId to) const {
        return static_cast<std::size_t>(std::count_if(
            out.sent.begin(), out.sent.end(), [&](const auto& s) { return s.first == to; }));
    }
    void send(ConnectionId from, int seq, const char* line) {
        hub->received(
            from, json::serialize(json::object{{"type", "command"}, {"seq", seq}, {"line", line}}),
            now);
        hub->flush();
    }
};

TEST_F(GroupCommit, TheNextBatchGathersWhileOneIsCommittedAndEachIsToldOnlyOnceStored) {
    const std::size_t oneHeard = heardBy(one), twoHeard = heardBy(two);
    send(one, 1, "menu MarketShares1");
    send(one, 2, "click Button10");
    ASSERT_EQ(commits.queued.size(), 1u) << "the second waits for the first commit";
    EXPECT_EQ(heardBy(one), oneHeard);
    EXPECT_EQ(heardBy(two), twoHeard) << "told before stored";

    commits.finishOne();
    EXPECT_EQ(out.last(one).at("seq").as_int64(), 1);
    EXPECT_EQ(out.last(two).at("seq").as_int64(), 1);
    ASSERT_EQ(commits.queued.size(), 1u) << "what gathered meanwhile is committed next";
    // Two commands are played but one is stored: the second sits in the commit now queued, which
    // hasn't run.
    EXPECT_EQ(store.commandsAfter(game, 0).size(), 1u);

    commits.finishOne();
    EXPECT_EQ(out.last(one).at("seq").as_int64(), 2);
    EXPECT_EQ(out.last(two).at("seq").as_int64(), 2);
    EXPECT_EQ(store.commandsAfter(game, 0).size(), 2u);
    EXPECT_TRUE(commits.queued.empty());
}

TEST_F(GroupCommit, ACommitThatFailsTakesWhatWasPlayedOnItMeanwhileWithIt) {
    // A second game, whose command gathers beside the first game's but builds on nothing unstored.
    const ConnectionId maker = open("192.0.2.1"), three = open();
    hub->received(maker, create, now);
    hub->flush();
    // Creating a game needs a commit too, so "created" can be read only after this. The join below
    // needs none and is answered on flush.
    commits.finishOne();
    const json::object made = out.last(maker);
    const std::string other(made.at("game").as_string());
    hub->received(three,
                  json::serialize(json::object{{"type", "join"},
                                               {"game", other},
                                               {"seat", 1},
                                               {"secret", made.at("secrets").as_array()[0]}}),
                  now);
    hub->flush();
    ASSERT_EQ(out.last(three).at("type").as_string(), "state");

    // Marks where the messages of the failing part begin; the loop further down sorts them by seat
    // from here.
    const std::size_t twoHeard = heardBy(two), mark = out.sent.size();
    store.failCommits = true;  // the disk is full
    send(one, 1, "menu MarketShares1");
    send(one, 2, "click Button10");
    send(three, 1, "menu MarketShares1");
    // Seat two comes again meanwhile: the state it would get holds the unstored commands.
    hub->received(two,
                  json::serialize(json::object{
                      {"type", "join"}, {"game", game}, {"seat", 2}, {"secret", secrets[1]}}),
                  now);
    hub->flush();
    commits.finishOne();
    EXPECT_EQ(out.last(one).at("code").as_string(), "server-error");
    EXPECT_EQ(out.last(one).at("seq").as_int64(), 1);
    EXPECT_EQ(heardBy(two), twoHeard) << "seat two hears of no command";

    // The other game's command was played on what is stored: it is committed next, on its own.
    store.failCommits = false;
    // Seat one's command 2 was played on the lost command 1 and falls with it, which leaves only
    // the other game's command to store.
    ASSERT_EQ(commits.queued.size(), 1u);
    commits.finishOne();
    EXPECT_EQ(out.last(three).at("type").as_string(), "accepted");
    EXPECT_EQ(store.commandsAfter(other, 0).size(), 1u);
    std::vector<json::object> toOne, toTwo;
    for (std::size_t i = mark; i < out.sent.size(); ++i) {
        if (out.sent[i].first == one) toOne.push_back(out.sent[i].second);
        if (out.sent[i].first == two) toTwo.push_back(out.sent[i].second);
    }
    // One error for each lost command: number 1 came with the first finishOne, number 2 only with
    // the second.
    ASSERT_EQ(toOne.size(), 2u);
    EXPECT_EQ(toOne.back().at("code").as_string(), "server-error") << json::serialize(toOne.back());
    EXPECT_EQ(toOne.back().at("seq").as_int64(), 2);
    // The join is answered with an error instead of a state that would have shown commands never
    // stored.
    ASSERT_EQ(toTwo.size(), 1u);
    EXPECT_EQ(toTwo[0].at("code").as_string(), "server-error") << json::serialize(toTwo[0]);

    // The first game goes on from what is stored: nothing of it.
    EXPECT_TRUE(store.commandsAfter(game, 0).empty());
    // Number 1 is free again and seat one needs no new join. Seat two hears of the command as
    // well, despite its refused join.
    send(one, 1, "next");
    commits.finishOne();
    EXPECT_EQ(out.last(one).at("type").as_string(), "accepted") << json::serialize(out.last(one));
    EXPECT_EQ(out.last(two).at("seq").as_int64(), 1);
    ASSERT_EQ(store.commandsAfter(game, 0).size(), 1u);
    EXPECT_EQ(store.commandsAfter(game, 0)[0].line, "next");
}

TEST_F(HubFixture, NewGamesAreLimitedPerAddressAndHour) {
    const ConnectionId here = open();
    EXPECT_EQ(say(here, create).at("type").as_string(), "created");
    EXPECT_EQ(say(here, create).at("type").as_string(), "created");
    // Third create here, but the fourth for this address, counting the one in SetUp.
    EXPECT_EQ(say(here, create).at("code").as_string(), "too-many-games");
    EXPECT_EQ(say(open(), create).at("code").as_string(), "too-many-games") << "a new connection";
    EXPECT_EQ(say(open("192.0.2.7"), create).at("type").as_string(), "created");
    now += std::chrono::minutes(59);
    EXPECT_EQ(say(here, create).at("code").as_string(), "too-many-games");
    // All three games were created at the same moment, so they stop counting together when the
    // full hour is reached.
    now += std::chrono::minutes(1);
    EXPECT_EQ(say(here, create).at("type").as_string(), "created");
}

TEST_F(HubFixture, TheLogNamesTheGameButNoSecret) {
    join(open(), 1);
    const std::string guess(32, 'a');
    // A real secret, but of the other seat.
    say(open(), json::serialize(json::object{
                    {"type", "join"}, {"game", game}, {"seat", 2}, {"secret", secrets[0]}}));
    say(open(), json::serialize(json::object{
                    {"type", "join"}, {"game", game}, {"seat", 1}, {"secret", guess}}));
    say(open(), json::serialize(json::object{
                    {"type", "join"}, {"game", game}, {"seat", 2}, {"secret", secrets[1]}}));
    const std::string text = logText.str();
    // Shows that the log was written at all; the searches below would also succeed on an empty
    // text.
    EXPECT_NE(text.find(game), std::string::npos) << text;
    for (const std::string& secret : {secrets[0], secrets[1], guess})
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

}  // namespace
}  // namespace volpara::server::test
