#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/headless/script_runner.h"
#include "frontends/headless/state_json.h"
#include "state/fnv1a.h"
#include "ui/snapshot.h"

namespace volpara::headless {
namespace {

SettingsFile memorySettings() {
    return SettingsFile(std::make_shared<MemorySettingsStorage>());
}

struct Player {
    std::ostringstream out;
    ScriptRunner runner;
    explicit Player(std::uint32_t seed) : runner(out, memorySettings(), seed) {}
    void play(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            ASSERT_TRUE(runner.runLine(line)) << line << "\n" << out.str();
    }
    std::string snapshot() { return writeSnapshot(runner.window().snapshot()); }
    std::string json() {
        return stateJson(runner.window().game().state, runner.window().game().ui);
    }
};

// A two-player game some months in, with a panel open, a typed field and a selection: the
// state, the generator and the controls all carry something.
const std::vector<std::string> opening = {
    "new map=2 two=1 name1=\"Anna Ä\" name2=Ben",
    "next 5",
    "mouse left 400 200",
    "click Button4",
};
const std::vector<std::string> continuation = {
    "type Edit5 \"120\"", "click Button10", "click Button6", "type Edit2 \"2,10\"",
    "click Button9",      "next 7",         "menu New2",     "click Button10",
};

TEST(UiSnapshot, RestoredGameContinuesExactlyAsTheOriginal) {
    Player original(7);
    original.play(opening);
    const std::string bytes = original.snapshot();

    GameSnapshot read;
    ASSERT_TRUE(readSnapshot(bytes, read));
    EXPECT_TRUE(writeSnapshot(read) == bytes);

    // Another seed and no game of its own: everything it plays from now comes from the snapshot.
    Player copy(99);
    copy.runner.window().restore(read);
    EXPECT_TRUE(copy.snapshot() == bytes);
    EXPECT_EQ(copy.runner.window().caption(), original.runner.window().caption());

    original.play(continuation);
    copy.play(continuation);
    EXPECT_EQ(copy.json(), original.json());
    EXPECT_EQ(hashText(snapshotHash(copy.snapshot())), hashText(snapshotHash(original.snapshot())));
    EXPECT_FALSE(original.snapshot() == bytes);
    EXPECT_EQ(hashText(0x0123456789abcdefu), "0123456789abcdef");
}

// The months gone by travel with the snapshot, so a device that takes one can show them; they
// stay out of the state hash, and a snapshot without them (as written before they were kept)
// still reads, its history then known from its month on.
TEST(UiSnapshot, HistoryTravelsAlongButStaysOutOfTheHash) {
    Player original(7);
    original.play(opening);
    const GameHistory& kept = original.runner.window().game().history;
    ASSERT_GT(kept.months.size(), 1u);
    const std::string bytes = original.snapshot();

    GameSnapshot read;
    ASSERT_TRUE(readSnapshot(bytes, read));
    EXPECT_EQ(read.history, kept);
    GameSnapshot bare = read;
    bare.history = {};
    const std::string bareBytes = writeSnapshot(bare);
    EXPECT_EQ(bareBytes.find("HIST"), std::string::npos);
    EXPECT_EQ(snapshotHash(bareBytes), snapshotHash(bytes));
    EXPECT_EQ(snapshotHash(read), snapshotHash(bytes));
    EXPECT_EQ(snapshotHash(bareBytes),
              fnv1a(std::string_view(bareBytes).substr(0, bareBytes.size() - 8)));

    Player copy(99);
    copy.play({"new map=3", "next 30"});
    copy.runner.window().restore(read);
    EXPECT_EQ(copy.runner.window().game().history, kept);

    GameSnapshot readBare;
    ASSERT_TRUE(readSnapshot(bareBytes, readBare));
    copy.runner.window().restore(readBare);
    const GameHistory& fresh = copy.runner.window().game().history;
    ASSERT_EQ(fresh.months.size(), 1u);
    EXPECT_EQ(fresh.firstMonth(), read.state.monthCounter);
    EXPECT_EQ(fresh.months.back(), kept.months.back());
}

// Changes the body and writes a checksum that fits, as a careless or hostile writer would.
std::string resealed(std::string bytes, std::size_t at, const std::string& replacement) {
    bytes.resize(bytes.size() - 8);
    bytes.replace(at, replacement.size(), replacement);
    const std::uint64_t sum = fnv1a(bytes);
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>((sum >> (8 * i)) & 0xff);
    return bytes;
}

TEST(UiSnapshot, DamagedOrForeignSnapshotsAreRefusedAndChangeNothing) {
    Player player(3);
    player.play(opening);
    const std::string good = player.snapshot();
    // Magic, version, then the first section's tag, version and length: the game state starts
    // at byte 20, currentCompany is its seventh int.
    const std::size_t state = 20;
    const std::size_t currentCompany = state + 6 * 4;
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    // The history's section is the last before the checksum.
    const std::size_t historyAt = good.rfind("HIST");
    ASSERT_NE(historyAt, std::string::npos);
    const std::string history = good.substr(historyAt, good.size() - 8 - historyAt);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut to the header", good.substr(0, 12)},
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"last byte missing", good.substr(0, good.size() - 1)},
        {"a byte appended", good + '\0'},
        {"a bit flipped", flipped},
        {"not a snapshot", resealed(good, 0, "VSG!")},
        {"a later format version", resealed(good, 4, std::string("\x02\0\0\0", 4))},
        {"a later section version", resealed(good, 12, std::string("\x02\0\0\0", 4))},
        {"an unknown section", resealed(good, 8, "HIST")},
        {"a section length past the end", resealed(good, 16, "\xff\xff\xff\x7f")},
        {"currentCompany out of range",
         resealed(good, currentCompany, std::string("\x0a\0\0\0", 4))},
        {"mapNumber 0", resealed(good, state, std::string("\0\0\0\0", 4))},
        {"bytes left over after the sections",
         resealed(good + std::string(8, '\0'), good.size() - 8, std::string(8, '\0'))},
        {"the history twice", resealed(good + history, good.size() - 8, history)},
        {"a later history version", resealed(good, historyAt + 4, std::string("\x02\0\0\0", 4))},
        {"a damaged history", resealed(good, historyAt + 12 + 20, "\xff")},
    };
    for (const Case& c : cases) {
        GameSnapshot out;
        out.state.monthCounter = -5;
        EXPECT_FALSE(readSnapshot(c.bytes, out)) << c.what;
        EXPECT_EQ(out.state.monthCounter, -5) << c.what;
    }
    GameSnapshot out;
    EXPECT_TRUE(readSnapshot(good, out));
}

}  // namespace
}  // namespace volpara::headless
