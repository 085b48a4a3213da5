// What the history of a long game takes: its bytes on disk and in memory after a thousand
// months (the yardstick: well under a megabyte), and the time to write and read it, alone and
// inside the snapshot a network game writes after every command.

#include <benchmark/benchmark.h>

#include "prepared_game.h"
#include "setup/history_file.h"
#include "simulation/month_record.h"
#include "simulation/turn.h"
#include "ui/snapshot.h"

namespace volpara {
namespace {

constexpr std::size_t months = 1000;

// A two-player game, so both players' cities are recorded, a thousand months on.
const Game& longGame() {
    static const Game game = [] {
        Game g = bench::seededGame({.map = 1, .twoPlayers = true});
        g.history = startHistory(g.state);
        while (g.history.months.size() < months + 1)
            endTurn(g);
        return g;
    }();
    return game;
}

void countSizes(benchmark::State& state, const GameHistory& h, std::size_t fileBytes) {
    state.counters["months"] = static_cast<double>(h.months.size());
    state.counters["file bytes"] = static_cast<double>(fileBytes);
    state.counters["file bytes/month"] = static_cast<double>(fileBytes) / h.months.size();
    // What the vector holds, and what it has taken from the heap with its spare room.
    state.counters["memory bytes"] =
        static_cast<double>(sizeof(GameHistory) + h.months.size() * sizeof(MonthRecord));
    state.counters["memory bytes reserved"] =
        static_cast<double>(sizeof(GameHistory) + h.months.capacity() * sizeof(MonthRecord));
}

void BM_HistoryEncode(benchmark::State& state) {
    const GameHistory& h = longGame().history;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string file = encodeHistory(h, 1);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    countSizes(state, h, bytes);
}
BENCHMARK(BM_HistoryEncode)->Unit(benchmark::kMicrosecond);

void BM_HistoryDecode(benchmark::State& state) {
    const GameHistory& h = longGame().history;
    const std::string file = encodeHistory(h, 1);
    for (auto _ : state) {
        std::optional<GameHistory> back = decodeHistory(file, 1);
        if (!back || back->months.size() != h.months.size()) {
            state.SkipWithError("the history did not read back");
            return;
        }
        benchmark::DoNotOptimize(back->months.data());
    }
    countSizes(state, h, file.size());
}
BENCHMARK(BM_HistoryDecode)->Unit(benchmark::kMicrosecond);

// The snapshot of the thousandth month, with its history (range 1) and without (range 0, the
// yardstick): a network game writes one after every command to take its state hash.
void BM_SnapshotOfALongGame(benchmark::State& state) {
    const Game& g = longGame();
    GameSnapshot snapshot;
    snapshot.state = g.state;
    snapshot.gameRunning = g.ui.gameRunning;
    snapshot.random = g.random.rawState();
    if (state.range(0) != 0) snapshot.history = g.history;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string written = writeSnapshot(snapshot);
        bytes = written.size();
        benchmark::DoNotOptimize(snapshotHash(written));
    }
    state.counters["snapshot bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SnapshotOfALongGame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace volpara
