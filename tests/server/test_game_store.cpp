/*
 * Runs the same expectations against the SQLite and the PostgreSQL game store: what a batch
 * commits must come back byte for byte, also through a second store opened on the same database.
 * The parameterised tests take a fresh place and an open store from their fixture, commit batches
 * keyed by game id and read them back. Tests outside the fixture cover what needs its own setup:
 * SQLite's log under steady load, a game passed between both stores and compared with one kept in
 * memory, and a PostgreSQL server that stops and returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "server/game_room.h"
#include "server/postgres_store.h"
#include "server/sqlite_store.h"
#include "tests/server/network_player.h"
#include "tests/server/postgres_for_tests.h"
#include "ui/snapshot.h"

namespace volpara::server::test {
namespace {

enum class Kind { Sqlite, Postgres };

// Opens a store again on the same database, as another process would.
struct Place {
    Kind kind;
    std::string where;  // the SQLite file or the PostgreSQL URI
    std::unique_ptr<GameStore> open() const {
        if (kind == Kind::Sqlite) return std::make_unique<SqliteStore>(where);
        return std::make_unique<PostgresStore>(where);
    }
};

// The random suffix gives each call a database of its own, so tests neither see each other's games
// nor trip over what an earlier run left behind.
Place freshPlace(Kind kind) {
    if (kind == Kind::Postgres) return {kind, sharedCluster().freshDatabase()};
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("volpara_store_" + randomHex(6));
    std::filesystem::create_directories(dir);
    return {kind, (dir / "games.sqlite").string()};
}

// Quotes and non-ASCII letters in the names show whether a store escapes and encodes text
// properly. The game starts at sequence 0 with no commands, so the first command committed to it
// is number 1.
StoredGame newGame(const std::string& snapshot) {
    GameOptions o;
    o.map = 3;
    o.name1 = "Jürgen \"J\"";
    o.name2 = "Zoë";
    o.language = "en";
    return {o, {std::string(64, 'a'), std::string(64, 'b')}, 0, snapshot, {}};
}

Batch created(const std::string& game, const std::string& snapshot) {
    Batch b;
    b[game].created = newGame(snapshot);
    return b;
}

// The order of the members matters: `store` is opened from `place`, so `place` has to be
// initialised first.
struct GameStoreTest : ::testing::TestWithParam<Kind> {
    Place place = freshPlace(GetParam());
    std::unique_ptr<GameStore> store = place.open();
};

TEST_P(GameStoreTest, KeepsAGameExactly) {
    // The lengths are given because a string built from the bare literal would end at its first
    // zero byte. Zero and high bytes show that a snapshot is stored as binary, not as text.
    const std::string first("first\0\xff snapshot", 17), later("later\0\x80", 7);
    ASSERT_TRUE(store->commit(created("0123456789abcdef", first)).ok);
    Batch b;
    GameWrites& w = b["0123456789abcdef"];
    w.commands = {{1, 1, "type Edit2 \"3,50 €\"", {}, "h1"},
                  {2, 1, "click Button7", {"yes", "no"}, "h2"},
                  {3, 2, "next", {"no"}, "h3"}};
    // The snapshot covers commands 1 and 2, so a load has to return it with command 3 alone, while
    // commandsAfter(…, 0) below still finds all three.
    w.snapshotSeq = 2;
    w.snapshot = later;
    ASSERT_TRUE(b.size() == 1 && store->commit(b).stored("0123456789abcdef"));

    const std::optional<StoredGame> g = place.open()->load("0123456789abcdef");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->options.name1, "Jürgen \"J\"");
    EXPECT_EQ(g->options.name2, "Zoë");
    EXPECT_EQ(g->options.map, 3);
    EXPECT_EQ(g->options.language, "en");
    EXPECT_EQ(g->secretHashes[1], std::string(64, 'b'));
    EXPECT_EQ(g->snapshotSeq, 2);
    EXPECT_EQ(g->snapshot, later);
    ASSERT_EQ(g->commands.size(), 1u);
    EXPECT_EQ(g->commands[0].seq, 3);
    EXPECT_EQ(g->commands[0].seat, 2);
    EXPECT_EQ(g->commands[0].answers, std::vector<std::string>{"no"});
    EXPECT_EQ(g->commands[0].hash, "h3");
    const std::vector<StoredCommand> all = store->commandsAfter("0123456789abcdef", 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].line, "type Edit2 \"3,50 €\"");
    EXPECT_TRUE(all[0].answers.empty());
    EXPECT_EQ(all[1].answers, (std::vector<std::string>{"yes", "no"}));

    EXPECT_FALSE(store->load("fedcba9876543210"));
    EXPECT_EQ(store->games(), std::vector<std::string>{"0123456789abcdef"});
    EXPECT_EQ(store->gameCount(), 1);
    EXPECT_TRUE(store->reachable());
}

TEST_P(GameStoreTest, ACommandNumberTakenElsewhereLeavesOnlyItsGameOut) {
    ASSERT_TRUE(store->commit(created("aaaaaaaaaaaaaaaa", "s0")).ok);
    const std::unique_ptr<GameStore> other = place.open();  // a second server process
    Batch mine;
    mine["aaaaaaaaaaaaaaaa"].commands = {{1, 1, "click Button1", {}, "mine"}};
    ASSERT_TRUE(store->commit(mine).stored("aaaaaaaaaaaaaaaa"));

    // Command 1 of the first game is already taken by `mine`. Command 2 is free, but must be
    // dropped with it, as must the snapshot at 2; the new game in the same batch has no conflict.
    Batch theirs = created("bbbbbbbbbbbbbbbb", "s0");
    GameWrites& w = theirs["aaaaaaaaaaaaaaaa"];
    w.commands = {{1, 1, "click Button2", {}, "theirs"}, {2, 1, "next", {}, "theirs2"}};
    w.snapshotSeq = 2;
    w.snapshot = "theirs";
    const CommitResult r = other->commit(theirs);
    // Keeping the rest of the batch is asked of PostgreSQL alone. For SQLite the test demands just
    // that the game in conflict is left unchanged.
    if (GetParam() == Kind::Postgres) {
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.outOfStep, std::set<std::string>{"aaaaaaaaaaaaaaaa"});
        EXPECT_TRUE(r.stored("bbbbbbbbbbbbbbbb"));
        EXPECT_TRUE(store->load("bbbbbbbbbbbbbbbb"));
    }
    EXPECT_FALSE(r.stored("aaaaaaaaaaaaaaaa"));
    // None of the game's writes of that batch was kept.
    const std::optional<StoredGame> g = store->load("aaaaaaaaaaaaaaaa");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->snapshot, "s0");
    ASSERT_EQ(g->commands.size(), 1u);
    EXPECT_EQ(g->commands[0].hash, "mine");
}

TEST_P(GameStoreTest, FinishedGamesLeaveAfterTheirAgeAndOthersStay) {
    Batch b = created("1111111111111111", "s");
    b["2222222222222222"].created = newGame("s");
    ASSERT_TRUE(store->commit(b).ok);
    Batch end;
    end["1111111111111111"].commands = {{1, 1, "next", {}, "h"}};
    end["1111111111111111"].finished = true;
    ASSERT_TRUE(store->commit(end).ok);

    // The game has finished this moment, so an age of one hour spares it and an age of zero takes
    // it. The second game never finished and must survive both calls.
    EXPECT_TRUE(store->removeFinished(std::chrono::hours(1)).empty());
    EXPECT_EQ(store->removeFinished(std::chrono::seconds(0)),
              std::vector<std::string>{"1111111111111111"});
    EXPECT_FALSE(store->load("1111111111111111"));
    EXPECT_TRUE(store->commandsAfter("1111111111111111", 0).empty());
    EXPECT_TRUE(store->load("2222222222222222"));
}

// The lambda puts the store's name at the end of each test's name, where gtest would otherwise put
// an index.
INSTANTIATE_TEST_SUITE_P(Stores, GameStoreTest, ::testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& info) {
                             return info.param == Kind::Sqlite ? "Sqlite" : "Postgres";
                         });

// The log's pages are moved into the database away from the commits; under commits without a
// pause it must still not grow without end, and nothing committed may be lost on the way.
TEST(SqliteStoreLog, StaysBoundedUnderCommitsWithoutPauseAndLosesNothing) {
    const Place place = freshPlace(Kind::Sqlite);
    const std::string game = "00000000000000aa";
    std::mt19937 random(7);
    auto snapshot = [&] {
        std::string s(200 * 1024, '\0');
        for (char& c : s)
            c = static_cast<char>(random());
        return s;
    };
    std::string last;
    std::uintmax_t largest = 0;
    {
        SqliteStore store(place.where);
        ASSERT_TRUE(store.commit(created(game, snapshot())).ok);
        for (int seq = 1; seq <= 400; ++seq) {  // 80 MB of snapshots
            Batch b;
            b[game].commands = {{seq, 1, "next", {}, "h"}};
            b[game].snapshotSeq = seq;
            // `last` keeps a copy of the newest snapshot for the comparison after the store is
            // reopened.
            b[game].snapshot = last = snapshot();
            ASSERT_TRUE(store.commit(b).ok) << seq;
            // Measured while the store is open, since SQLite normally deletes the -wal file when
            // the last connection closes.
            largest = std::max(largest, std::filesystem::file_size(place.where + "-wal"));
        }
    }
    // The limit is 56 * 1,048,576 = 58,720,256 bytes, while the loop writes 400 * 204,800 =
    // 81,920,000 bytes of snapshots, so a log that is never reused would exceed it.
    EXPECT_LT(largest, 56u << 20) << "the log grows with every commit";
    SqliteStore again(place.where);
    const std::optional<StoredGame> g = again.load(game);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->snapshotSeq, 400);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary strings of 200 KB
    // each.
    EXPECT_TRUE(g->snapshot == last);
    EXPECT_EQ(again.commandsAfter(game, 0).size(), 400u);
}

std::string hashOf(GameRoom& room) {
    return hashText(snapshotHash(room.snapshot()));
}

// One seat's turn on the room, as a device would send it; what the core refuses is not stored.
void playTurn(GameRoom& room, std::mt19937& random, GameWrites& writes) {
    // Asked once, before any line runs, because an accepted "next" can pass the turn on while the
    // commands must still carry the seat that sent them.
    const int seat = room.inTurn(1) ? 1 : 2;
    auto run = [&](const std::string& line, const std::vector<std::string>& answers) {
        const Outcome o = room.apply(seat, line, answers);
        if (o.refusal != Refusal::None) return false;
        // Number and hash are read after the command was applied, so they describe the state it
        // led to. A snapshot is added just when a month begins; in between, the stored commands
        // have to carry the game.
        writes.commands.push_back({room.seq(), seat, line, answers, hashOf(room)});
        if (o.newMonth) {
            writes.snapshotSeq = room.seq();
            writes.snapshot = room.snapshot();
        }
        return true;
    };
    // "next" is held back from the loop because its result counts: if it is refused, Button10 is
    // clicked and "next" tried once more.
    for (const Action& a : turnActions(random))
        if (a.line != "next") run(a.line, a.answers);
    if (!run("next", {})) {
        run("click Button10", {});
        run("next", {});
    }
}

TEST(GameStores, AGamePlayedAlternatelyThroughSqliteAndPostgresEndsTheSame) {
    const Place places[] = {freshPlace(Kind::Sqlite), freshPlace(Kind::Postgres)};
    std::unique_ptr<GameStore> stores[] = {places[0].open(), places[1].open()};
    GameOptions options;
    options.name1 = "Anna";
    options.name2 = "Ben";
    // The reference game: it is played in memory from start to end and never loaded from a store.
    GameRoom straight(options, 77);
    Batch first;
    first["abcdefabcdef0123"].created = StoredGame{options, {"a", "b"}, 0, straight.snapshot(), {}};
    for (auto& s : stores)
        ASSERT_TRUE(s->commit(first).ok);

    // Two generators with the same seed, one for each room, so both draw the same actions. A
    // shared one would hand the second room different numbers.
    std::mt19937 random(5), same(5);
    for (int turn = 0; turn < 16; ++turn) {
        // Each turn the game comes back from the other store, as from another process.
        std::optional<StoredGame> stored = stores[turn % 2]->load("abcdefabcdef0123");
        ASSERT_TRUE(stored);
        GameRoom room(*stored);
        ASSERT_EQ(hashOf(room), hashOf(straight)) << "turn " << turn;
        Batch b;
        playTurn(room, random, b["abcdefabcdef0123"]);
        // Needed just as a place for playTurn to write to; it is never committed.
        Batch unused;
        playTurn(straight, same, unused["abcdefabcdef0123"]);
        for (auto& s : stores)
            ASSERT_TRUE(s->commit(b).ok);
    }
    for (auto& s : stores) {
        GameRoom back(*s->load("abcdefabcdef0123"));
        EXPECT_EQ(hashOf(back), hashOf(straight));
        EXPECT_EQ(back.seq(), straight.seq());
    }
}

TEST(GameStores, PostgresAwayRefusesEverythingAndStoresNothingThenComesBack) {
    // A cluster of its own, because pausing the shared one would take the database away from other
    // tests.
    PostgresCluster cluster;
    const std::string url = cluster.freshDatabase();
    PostgresStore store(url);
    ASSERT_TRUE(store.commit(created("0000000000000001", "s")).ok);
    cluster.pause();
    Batch b = created("0000000000000002", "s");
    b["0000000000000001"].commands = {{1, 1, "next", {}, "h"}};
    EXPECT_FALSE(store.commit(b).ok);
    // An outage shows in two ways: commit reports it in its result, load throws.
    EXPECT_THROW(store.load("0000000000000001"), StoreUnavailable);
    EXPECT_FALSE(store.reachable());
    cluster.resume();
    // The same store object has to find its way back to the server, without being opened again.
    EXPECT_TRUE(store.reachable());
    EXPECT_FALSE(store.load("0000000000000002"));
    EXPECT_TRUE(store.load("0000000000000001")->commands.empty());
    // The refused batch is sent again unchanged. It can succeed because neither the new game nor
    // command 1 was kept the first time.
    EXPECT_TRUE(store.commit(b).ok);
    EXPECT_EQ(store.gameCount(), 2);
}

}  // namespace
}  // namespace volpara::server::test
